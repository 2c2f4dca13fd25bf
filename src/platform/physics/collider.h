#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/transform.h"
#include "platform/physics/shapes.h"

namespace engine {

class Physics;
class Rigidbody;

// A solid or trigger volume that follows its object's transform (position, rotation and scale).
// It takes part in the physics world while it is enabled on an active object. A trigger only
// reports overlaps; a solid collider also stops dynamic bodies.
class Collider : public Component, private TransformWatcher {
 public:
  bool isTrigger = false;

  // The body that moves this collider: the nearest enabled Rigidbody on this object or a parent;
  // nullptr for a static collider.
  Rigidbody* attachedRigidbody() const;
  // World-space axis-aligned box around the collider as its transform stands now.
  Bounds bounds() const { return WorldShape().bounds(); }
  // Point of the collider nearest to p (p itself when inside).
  Vec3 ClosestPoint(Vec3 p) const { return WorldShape().ClosestPoint(p); }
  virtual Shape WorldShape() const = 0;

  void OnEnable() final;
  void OnDisable() final;
  void OnDestroy() final;

 private:
  friend class Physics;
  template <class T>
  friend class ColliderValue;
  // The world box the queries know may be out of date.
  void TransformChanged() override;
  void ValuesChanged();
  // The world shape, its box and the body as the physics world last worked them out: a collider
  // that neither moves nor changes keeps them. Its transform and its own values mark them stale.
  struct Cache {
    Shape shape;
    Bounds bounds;
    bool shapeStale = true;
    Rigidbody* body = nullptr;
    bool bodyStale = true;
    std::uint64_t bodyGeneration = 0;
  };
  mutable Cache cache_;
  std::uint32_t physicsId_ = 0;
  // Pairs of the last step this collider is part of.
  std::uint32_t pairCount_ = 0;
  bool registered_ = false;
  // The physics world this collider is registered with, and its place in the queries' tree and
  // in the list of colliders the queries have to look at again.
  Physics* physics_ = nullptr;
  std::int32_t queryLeaf_ = -1;
  std::int32_t staleSlot_ = -1;
  bool unboxed_ = false;
};

// One of a collider's own values (centre, size, radius...), which the game may set at any time:
// setting it tells the physics world's queries that the collider's box is out of date.
template <class T>
class ColliderValue {
 public:
  ColliderValue(Collider& owner, T value) : owner_(&owner), value_(value) {}
  ColliderValue(const ColliderValue&) = delete;
  ColliderValue& operator=(const ColliderValue& other) { return *this = other.value_; }
  ColliderValue& operator=(const T& value) {
    value_ = value;
    owner_->ValuesChanged();
    return *this;
  }
  operator const T&() const { return value_; }
  const T& value() const { return value_; }

 private:
  Collider* owner_;
  T value_;
};

// A vector value reads its parts as a plain vector does (size.x); a part is not set alone, since
// the physics world would not hear of it: the whole value is set.
template <>
class ColliderValue<Vec3> {
 public:
  ColliderValue(Collider& owner, Vec3 value) : owner_(&owner), value_(value) {}
  ColliderValue(const ColliderValue&) = delete;
  ColliderValue& operator=(const ColliderValue& other) { return *this = other.value_; }
  ColliderValue& operator=(const Vec3& value) {
    value_ = value;
    owner_->ValuesChanged();
    return *this;
  }
  operator const Vec3&() const { return value_; }
  const Vec3& value() const { return value_; }

 private:
  Collider* owner_;
  Vec3 value_;

 public:
  const float& x = value_.x;
  const float& y = value_.y;
  const float& z = value_.z;
};

class BoxCollider : public Collider {
 public:
  ColliderValue<Vec3> center{*this, {}};
  ColliderValue<Vec3> size{*this, {1, 1, 1}};
  Shape WorldShape() const override;
};

class SphereCollider : public Collider {
 public:
  ColliderValue<Vec3> center{*this, {}};
  ColliderValue<float> radius{*this, 0.5f};
  Shape WorldShape() const override;
};

// A cylinder with hemispherical ends along a local axis (direction 0 = X, 1 = Y, 2 = Z); height is
// the whole length, ends included.
class CapsuleCollider : public Collider {
 public:
  ColliderValue<Vec3> center{*this, {}};
  ColliderValue<float> radius{*this, 0.5f};
  ColliderValue<float> height{*this, 2.0f};
  ColliderValue<int> direction{*this, 1};
  Shape WorldShape() const override;
};

}  // namespace engine
