/*
 * Keeps an object's local position, rotation and scale and derives its world values through the
 * parent links. Setters store a local value and mark the transform and its descendants dirty,
 * which also tells watchers; the world matrix is worked out again only when next read. World
 * setters convert to local values against the parent and go through the local setters. World
 * rotation and scale are gathered by walking up the parents, without the matrix.
 */
#include "platform/core/transform.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace engine {

TransformWatcher::~TransformWatcher() {
  if (watched_) watched_->Unwatch(*this);
}

// Watchers that outlive the transform are cut loose, so their own destructors do not reach back
// into it.
Transform::~Transform() {
  for (TransformWatcher* w = watchers_; w;) {
    TransformWatcher* next = w->nextWatcher_;
    w->watched_ = nullptr;
    w->nextWatcher_ = nullptr;
    w = next;
  }
}

void Transform::Watch(TransformWatcher& watcher) {
  if (watcher.watched_ == this) return;
  if (watcher.watched_) watcher.watched_->Unwatch(watcher);
  watcher.watched_ = this;
  watcher.nextWatcher_ = watchers_;
  watchers_ = &watcher;
}

void Transform::Unwatch(TransformWatcher& watcher) {
  if (watcher.watched_ != this) return;
  for (TransformWatcher** link = &watchers_; *link; link = &(*link)->nextWatcher_) {
    if (*link == &watcher) {
      *link = watcher.nextWatcher_;
      break;
    }
  }
  watcher.watched_ = nullptr;
  watcher.nextWatcher_ = nullptr;
}

void Transform::MarkDirty() {
  // A transform whose matrix is still to be worked out has counted a change since anyone worked
  // it out, and so have its children.
  if (dirty_) return;
  // Set before the watchers are told: one that reads the matrix in TransformChanged gets fresh
  // values and clears the flag again.
  dirty_ = true;
  ++changes_;
  for (TransformWatcher* w = watchers_; w; w = w->nextWatcher_) w->TransformChanged();
  for (GameObject* child : children_) child->transform().MarkDirty();
}

void Transform::NoteInterfaceChange() {
  if (onInterface_) owner_->world().InterfaceChanged();
}

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  // With the flag cleared, MarkDirty counts this change even if nobody has read the matrix since
  // the last one.
  dirty_ = false;
  MarkDirty();
  NoteInterfaceChange();
}

void Transform::SetLocalRotation(Quat q) {
  localRotation_ = q.Normalized();
  dirty_ = false;
  MarkDirty();
  NoteInterfaceChange();
}

void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  dirty_ = false;
  MarkDirty();
  NoteInterfaceChange();
}

const Mat4& Transform::localToWorldMatrix() const {
  if (dirty_) {
    Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
    // The parent is brought up to date first, so a clean transform has only clean ancestors.
    // MarkDirty relies on this when it stops at a dirty one.
    world_ = parent_ ? parent_->transform().localToWorldMatrix() * local : local;
    dirty_ = false;
  }
  return world_;
}

Vec3 Transform::position() const {
  const Mat4& m = localToWorldMatrix();
  return {m.m[3][0], m.m[3][1], m.m[3][2]};
}

void Transform::SetPosition(Vec3 p) {
  SetLocalPosition(parent_ ? parent_->transform().InverseTransformPoint(p) : p);
}

Quat Transform::rotation() const {
  Quat q = localRotation_;
  for (const GameObject* p = parent_; p; p = p->transform().parent_)
    q = p->transform().localRotation_ * q;
  return q;
}

void Transform::SetRotation(Quat q) {
  SetLocalRotation(parent_ ? parent_->transform().rotation().Inverse() * q : q);
}

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (const GameObject* p = parent_; p; p = p->transform().parent_)
    s = Scale(s, p->transform().localScale_);
  return s;
}

Vec3 Transform::InverseTransformPoint(Vec3 p) const {
  return localToWorldMatrix().Inverse().MultiplyPoint(p);
}

void Transform::LookAt(Vec3 target, Vec3 up) {
  Vec3 dir = target - position();
  // Closer than a millionth of a unit there is no usable direction, so the rotation stays.
  if (dir.SqrLength() < 1e-12f) return;
  SetRotation(Quat::LookRotation(dir, up));
}

Transform* Transform::parent() const {
  return parent_ ? &parent_->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent() || newParent == this) return;
  if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
  // Read before the links change, since afterwards these would be measured from the new parent.
  Vec3 pos = position();
  Quat rot = rotation();
  Vec3 scale = lossyScale();
  if (parent_) {
    auto& siblings = parent_->transform().children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), owner_), siblings.end());
  }
  parent_ = newParent ? &newParent->gameObject() : nullptr;
  if (parent_) parent_->transform().children_.push_back(owner_);
  dirty_ = false;
  MarkDirty();
  if (worldPositionStays) {
    SetPosition(pos);
    SetRotation(rot);
    Vec3 ps = parent_ ? parent_->transform().lossyScale() : Vec3::One();
    // A world scale of 6 under a parent scale of 2 becomes 3 locally; where the parent scale is
    // zero the value is kept undivided.
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    SetLocalScale({div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)});
  }
  owner_->world().InterfaceChanged();
  // Whether the object is active may change with its new parent.
  owner_->world().RefreshLifecycle(*owner_);
}

Transform& Transform::GetChild(int index) const {
  // A negative index turns into a huge one, so at() throws for it as for one past the end.
  return children_.at(static_cast<std::size_t>(index))->transform();
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& s = parent_->transform().children_;
  return static_cast<int>(std::find(s.begin(), s.end(), owner_) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->transform().children_;
  s.erase(std::remove(s.begin(), s.end(), owner_), s.end());
  // The index counts places without the object itself: in A, B, C, moving A to 1 gives B, A, C.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, owner_);
  owner_->world().InterfaceChanged();
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->transform().children_.size()));
}

// Takes the first child that matches at each level and does not go back to try a later namesake.
// An empty path gives this transform itself.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (GameObject* child : current->children_)
      if (child->name == part) {
        next = &child->transform();
        break;
      }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

// True for the transform itself as well as for its ancestors.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent())
    if (t == &other) return true;
  return false;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent()) t = t->parent();
  return *t;
}

}  // namespace engine
