#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/shapes.h"

namespace engine {

class Rigidbody;

// A solid or trigger volume that follows its object's transform (position, rotation and scale).
// It takes part in the physics world while it is enabled on an active object. A trigger only
// reports overlaps; a solid collider also stops dynamic bodies.
class Collider : public Component {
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
  std::uint32_t physicsId_ = 0;
  // Pairs of the last step this collider is part of.
  std::uint32_t pairCount_ = 0;
  bool registered_ = false;
};

class BoxCollider : public Collider {
 public:
  Vec3 center;
  Vec3 size{1, 1, 1};
  Shape WorldShape() const override;
};

class SphereCollider : public Collider {
 public:
  Vec3 center;
  float radius = 0.5f;
  Shape WorldShape() const override;
};

// A cylinder with hemispherical ends along a local axis (direction 0 = X, 1 = Y, 2 = Z); height is
// the whole length, ends included.
class CapsuleCollider : public Collider {
 public:
  Vec3 center;
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;
  Shape WorldShape() const override;
};

}  // namespace engine
