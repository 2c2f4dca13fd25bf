/*
 * Maintains the tree's links, boxes and heights, with nodes addressed by their index in one array.
 * Insertion puts a new inner node above the chosen sibling, and removal takes the leaf's parent
 * out again, so an inner node has two children. Both then hand the lowest changed node to Refit,
 * which climbs to the root, calling Balance at each node before it recomputes that node from its
 * children. Move takes a leaf out and puts it back under the same index, so the index given out by
 * Insert stays good until Remove.
 */
#include "platform/physics/box_tree.h"

#include <algorithm>

namespace engine {

namespace {

Bounds Union(const Bounds& a, const Bounds& b) {
  return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y), std::min(a.min.z, b.min.z)},
          {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y), std::max(a.max.z, b.max.z)}};
}

bool Holds(const Bounds& outer, const Bounds& inner) {
  return outer.min.x <= inner.min.x && outer.min.y <= inner.min.y && outer.min.z <= inner.min.z &&
         inner.max.x <= outer.max.x && inner.max.y <= outer.max.y && inner.max.z <= outer.max.z;
}

// Half the box's edges: what grows when a box is stretched to take in another, in any direction.
float Reach(const Bounds& b) {
  const Vec3 s = b.max - b.min;
  return s.x + s.y + s.z;
}

}  // namespace

std::int32_t BoxTree::NewNode() {
  if (free_ == kNone) {
    // Growing the array can move it, so a Node reference taken before NewNode must not be used
    // after it.
    nodes_.emplace_back();
    return static_cast<std::int32_t>(nodes_.size() - 1);
  }
  const std::int32_t i = free_;
  // The next free index is stored in parent, so it has to be read before the reset below wipes it.
  free_ = at(i).parent;
  at(i) = Node{};
  return i;
}

void BoxTree::FreeNode(std::int32_t i) {
  Node& n = at(i);
  n.collider = nullptr;
  n.left = n.right = kNone;
  n.height = -1;
  n.parent = free_;
  free_ = i;
}

std::int32_t BoxTree::Insert(const Bounds& box, Collider* collider) {
  const std::int32_t leaf = NewNode();
  at(leaf).box = box.Expanded(kMargin);
  at(leaf).collider = collider;
  InsertLeaf(leaf);
  ++leaves_;
  return leaf;
}

void BoxTree::Remove(std::int32_t leaf) {
  RemoveLeaf(leaf);
  FreeNode(leaf);
  --leaves_;
}

void BoxTree::Move(std::int32_t leaf, const Bounds& box) {
  if (Holds(at(leaf).box, box)) return;
  RemoveLeaf(leaf);
  at(leaf).box = box.Expanded(kMargin);
  InsertLeaf(leaf);
}

void BoxTree::InsertLeaf(std::int32_t leaf) {
  if (root_ == kNone) {
    root_ = leaf;
    at(leaf).parent = kNone;
    return;
  }
  // Walk down towards the sibling that makes the tree's boxes grow least.
  const Bounds box = at(leaf).box;
  std::int32_t index = root_;
  // For example, with boxes flat along x, a node spans 0..10 with leaves 0..4 and 5..10, and the
  // new box is -2..0. Combined is 12, so here costs 24 and inherited is 4. The left leaf costs 6 +
  // 4 = 10 and the right one 12 + 4 = 16, so the walk goes left.
  while (at(index).left != kNone) {
    const Node& node = at(index);
    const float combined = Reach(Union(node.box, box));
    // Pairing with this node makes a new parent here; going down makes this node grow.
    const float here = 2 * combined;
    const float inherited = 2 * (combined - Reach(node.box));
    auto descend = [&](std::int32_t child) {
      const Node& c = at(child);
      const float grown = Reach(Union(c.box, box));
      // Stopping at a leaf creates a parent as big as the grown box, so all of it counts; an inner
      // child already exists and counts only its growth.
      return (c.left == kNone ? grown : grown - Reach(c.box)) + inherited;
    };
    const float left = descend(node.left), right = descend(node.right);
    if (here < left && here < right) break;
    index = left < right ? node.left : node.right;
  }
  const std::int32_t sibling = index;
  const std::int32_t oldParent = at(sibling).parent;
  const std::int32_t parent = NewNode();
  at(parent).parent = oldParent;
  at(parent).box = Union(box, at(sibling).box);
  // Balance reads this height before Refit recomputes it.
  at(parent).height = at(sibling).height + 1;
  at(parent).left = sibling;
  at(parent).right = leaf;
  if (oldParent == kNone) {
    root_ = parent;
  } else if (at(oldParent).left == sibling) {
    at(oldParent).left = parent;
  } else {
    at(oldParent).right = parent;
  }
  at(sibling).parent = parent;
  at(leaf).parent = parent;
  Refit(parent);
}

void BoxTree::RemoveLeaf(std::int32_t leaf) {
  if (leaf == root_) {
    root_ = kNone;
    return;
  }
  const std::int32_t parent = at(leaf).parent;
  const std::int32_t grandParent = at(parent).parent;
  const std::int32_t sibling = at(parent).left == leaf ? at(parent).right : at(parent).left;
  at(sibling).parent = grandParent;
  // FreeNode reuses the parent link for the free list, so grandParent and sibling had to be read
  // first.
  FreeNode(parent);
  if (grandParent == kNone) {
    root_ = sibling;
    return;
  }
  if (at(grandParent).left == parent)
    at(grandParent).left = sibling;
  else
    at(grandParent).right = sibling;
  Refit(grandParent);
}

void BoxTree::Refit(std::int32_t i) {
  while (i != kNone) {
    // Another node may now stand in this place; the climb goes on from that one.
    i = Balance(i);
    Node& n = at(i);
    const Node& l = at(n.left);
    const Node& r = at(n.right);
    n.height = 1 + std::max(l.height, r.height);
    n.box = Union(l.box, r.box);
    i = n.parent;
  }
}

// Returns the node that stands in a's place afterwards. With child heights 0 and 2, and
// grandchildren of 1 and 0 under the deeper child, a keeps the two nodes of height 0 and drops to
// height 1, and the deeper child ends on top with height 2.
std::int32_t BoxTree::Balance(std::int32_t a) {
  if (at(a).left == kNone || at(a).height < 2) return a;
  const std::int32_t b = at(a).left, c = at(a).right;
  const std::int32_t lean = at(c).height - at(b).height;
  if (lean >= -1 && lean <= 1) return a;
  // The deeper child takes a's place; a keeps the other child and the shallower grandchild.
  const bool rightDeeper = lean > 1;
  const std::int32_t up = rightDeeper ? c : b;
  const std::int32_t stays = rightDeeper ? b : c;
  const std::int32_t f = at(up).left, g = at(up).right;
  const std::int32_t deep = at(f).height > at(g).height ? f : g;
  const std::int32_t moves = deep == f ? g : f;

  at(up).parent = at(a).parent;
  at(a).parent = up;
  if (at(up).parent == kNone) {
    root_ = up;
  } else if (at(at(up).parent).left == a) {
    at(at(up).parent).left = up;
  } else {
    at(at(up).parent).right = up;
  }
  // Children keep their sides, so a's remaining child stays where it was.
  at(up).left = rightDeeper ? a : deep;
  at(up).right = rightDeeper ? deep : a;
  if (rightDeeper)
    at(a).right = moves;
  else
    at(a).left = moves;
  at(moves).parent = a;

  // a is now below up, so its box and height must be ready before up's are worked out.
  at(a).box = Union(at(stays).box, at(moves).box);
  at(a).height = 1 + std::max(at(stays).height, at(moves).height);
  at(up).box = Union(at(a).box, at(deep).box);
  at(up).height = 1 + std::max(at(a).height, at(deep).height);
  return up;
}

}  // namespace engine
