#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace engine {

class GameObject;
class Transform;

// Something kept from a transform's place in the world (a collider's world box) that wants to
// hear when that place may have changed, without looking at the transform every time it is used.
// It is told once after each time the transform's matrix was worked out and then changed, so a
// watcher that reads the matrix when told keeps hearing of every change.
class TransformWatcher {
 public:
  TransformWatcher() = default;
  TransformWatcher(const TransformWatcher&) = delete;
  TransformWatcher& operator=(const TransformWatcher&) = delete;
  virtual void TransformChanged() = 0;

 protected:
  ~TransformWatcher();

 private:
  friend class Transform;
  Transform* watched_ = nullptr;
  TransformWatcher* nextWatcher_ = nullptr;
};

// Position, rotation and scale of an object relative to its parent. +X is right, +Y up and +Z
// forward. Parent and child links are kept by the world, which unlinks an object before it is
// destroyed, so they never point at a destroyed object.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;
  ~Transform();

  GameObject& gameObject() const { return *owner_; }

  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p);
  Quat localRotation() const { return localRotation_; }
  void SetLocalRotation(Quat q);
  Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::Euler(degrees)); }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s);

  Vec3 position() const;
  void SetPosition(Vec3 p);
  Quat rotation() const;
  void SetRotation(Quat q);
  Vec3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
  Vec3 lossyScale() const;

  Vec3 forward() const { return rotation() * Vec3::Forward(); }
  Vec3 right() const { return rotation() * Vec3::Right(); }
  Vec3 up() const { return rotation() * Vec3::Up(); }

  const Mat4& localToWorldMatrix() const;
  Vec3 TransformPoint(Vec3 p) const { return localToWorldMatrix().MultiplyPoint(p); }
  Vec3 InverseTransformPoint(Vec3 p) const;
  Vec3 TransformDirection(Vec3 d) const { return rotation() * d; }
  Vec3 InverseTransformDirection(Vec3 d) const { return rotation().Inverse() * d; }

  void Translate(Vec3 delta) { SetPosition(position() + delta); }
  void Rotate(Vec3 eulerDegrees) { SetLocalRotation(localRotation_ * Quat::Euler(eulerDegrees)); }
  void LookAt(Vec3 worldTarget, Vec3 up = Vec3::Up());

  Transform* parent() const;
  // Keeps the world position, rotation and scale unless worldPositionStays is false.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform& GetChild(int index) const;
  const std::vector<GameObject*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  // Finds a descendant by a path of names separated by '/', or nullptr.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& other) const;
  Transform& root();

  // Goes up whenever the place of this transform in the world may have changed (its own values,
  // an ancestor's, or its parent), so that something computed from it can tell it is stale.
  std::uint32_t changeCount() const { return changes_; }

  // A watcher watches one transform at a time: watching another leaves the first.
  void Watch(TransformWatcher& watcher);
  void Unwatch(TransformWatcher& watcher);

  // Set by the interface on the objects it lays out: from then on a change of their values or
  // activation tells the world's interface version (other objects pay nothing for it).
  void MarkOnInterface() { onInterface_ = true; }
  bool onInterface() const { return onInterface_; }

 private:
  friend class World;
  void MarkDirty();
  void NoteInterfaceChange();

  GameObject* owner_;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  mutable Mat4 world_{};
  mutable bool dirty_ = true;
  bool onInterface_ = false;
  std::uint32_t changes_ = 0;
  // An intrusive list: most transforms have no watcher and pay one pointer for it.
  TransformWatcher* watchers_ = nullptr;
};

}  // namespace engine
