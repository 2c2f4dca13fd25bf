#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/shapes.h"

namespace engine {

class Collider;

// The colliders' world boxes in a balanced tree, so that a query visits only the branches near
// what it asks about. A leaf keeps its collider's box grown by a margin: a collider that moves a
// little stays inside it and needs no update. Each inner node holds the box around its two
// children; rotations keep the two sides of every node within one level of each other, so a
// course built in order does not become a long chain. Nodes live in one array and are reused.
class BoxTree {
 public:
  static constexpr std::int32_t kNone = -1;
  // How far a leaf's box reaches past its collider's box.
  static constexpr float kMargin = 0.2f;

  // A new leaf for the collider; the box must be finite.
  std::int32_t Insert(const Bounds& box, Collider* collider);
  void Remove(std::int32_t leaf);
  // The leaf follows its collider's new box; nothing changes while the old grown box holds it.
  void Move(std::int32_t leaf, const Bounds& box);
  std::size_t leafCount() const { return leaves_; }

  // Calls visit(collider) for every leaf whose grown box passes test(box); test must pass every
  // box that holds one that passes it, since inner boxes are tested to decide whether to go on.
  template <class Test, class Visit>
  void Query(Test&& test, Visit&& visit) const {
    if (root_ == kNone) return;
    stack_.clear();
    stack_.push_back(root_);
    while (!stack_.empty()) {
      const Node& node = nodes_[static_cast<std::size_t>(stack_.back())];
      stack_.pop_back();
      if (!test(node.box)) continue;
      if (node.left == kNone) {
        visit(node.collider);
      } else {
        stack_.push_back(node.right);
        stack_.push_back(node.left);
      }
    }
  }

 private:
  struct Node {
    Bounds box;
    Collider* collider = nullptr;
    std::int32_t parent = kNone;
    // Both kNone for a leaf.
    std::int32_t left = kNone;
    std::int32_t right = kNone;
    // Leaves are 0; a free node is -1 and chains the free list through parent.
    std::int32_t height = 0;
  };

  Node& at(std::int32_t i) { return nodes_[static_cast<std::size_t>(i)]; }
  std::int32_t NewNode();
  void FreeNode(std::int32_t i);
  void InsertLeaf(std::int32_t leaf);
  void RemoveLeaf(std::int32_t leaf);
  // Refits boxes and heights from i up to the root, rotating where one side grew too deep.
  void Refit(std::int32_t i);
  std::int32_t Balance(std::int32_t i);

  std::vector<Node> nodes_;
  std::int32_t root_ = kNone;
  std::int32_t free_ = kNone;
  std::size_t leaves_ = 0;
  // The query's own stack, kept to avoid an allocation per query.
  mutable std::vector<std::int32_t> stack_;
};

}  // namespace engine
