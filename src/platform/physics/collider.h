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

 protected:
  // What the world shape is made of besides the transform.
  struct ShapeInputs {
    Vec3 center;
    Vec3 size;
    float radius = 0;
    float height = 0;
    int direction = 0;
    bool operator==(const ShapeInputs&) const = default;
  };
  virtual ShapeInputs Inputs() const = 0;

 private:
  friend class Physics;
  // The world shape, its box and the body as the physics world last worked them out, with what
  // they were worked out from: a collider that neither moves nor changes keeps them.
  struct Cache {
    Shape shape;
    Bounds bounds;
    ShapeInputs inputs;
    std::uint32_t transformChanges = 0;
    bool valid = false;
    Rigidbody* body = nullptr;
    std::uint32_t bodyChanges = 0;
    std::uint64_t bodyGeneration = 0;
  };
  mutable Cache cache_;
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

 protected:
  ShapeInputs Inputs() const override;
};

class SphereCollider : public Collider {
 public:
  Vec3 center;
  float radius = 0.5f;
  Shape WorldShape() const override;

 protected:
  ShapeInputs Inputs() const override;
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

 protected:
  ShapeInputs Inputs() const override;
};

}  // namespace engine
