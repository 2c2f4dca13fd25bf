#pragma once

#include <optional>

#include "platform/core/math.h"

namespace engine {

// Axis-aligned box in world space.
struct Bounds {
  Vec3 min;
  Vec3 max;

  Vec3 center() const { return (min + max) * 0.5f; }
  Vec3 size() const { return max - min; }
  bool Intersects(const Bounds& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
           min.z <= o.max.z && max.z >= o.min.z;
  }
  bool Contains(Vec3 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z &&
           p.z <= max.z;
  }
  Bounds Expanded(float amount) const {
    Vec3 e{amount, amount, amount};
    return {min - e, max + e};
  }
};

// A collider in world space. Boxes are oriented; spheres and capsules are both a segment swept by
// a sphere (a sphere's segment has no length), which lets one set of tests cover the three.
struct Shape {
  enum class Kind { Box, Capsule };
  Kind kind = Kind::Capsule;
  // Box: centre, unit axes and half extents along them.
  Vec3 center;
  Vec3 axes[3] = {Vec3::Right(), Vec3::Up(), Vec3::Forward()};
  Vec3 halfExtents;
  // Capsule: segment ends and radius.
  Vec3 a;
  Vec3 b;
  float radius = 0;

  static Shape Box(Vec3 center, Quat rotation, Vec3 halfExtents);
  static Shape Sphere(Vec3 center, float radius);
  static Shape Capsule(Vec3 a, Vec3 b, float radius);

  Bounds bounds() const;
  // Point of the shape (surface or inside) nearest to p; p itself when p is inside.
  Vec3 ClosestPoint(Vec3 p) const;
};

// Where two shapes touch. Moving the first shape by normal * depth separates them; a negative
// depth is the gap between shapes that are close but apart.
struct Contact {
  Vec3 point;
  Vec3 normal;
  float depth = 0;
};

// Contact of two shapes that overlap or are closer than `margin`; nothing otherwise.
std::optional<Contact> Collide(const Shape& first, const Shape& second, float margin = 0);

struct RayShapeHit {
  float distance = 0;
  Vec3 normal;
};

// First crossing of the ray (unit direction) with the shape's surface within maxDistance. A ray
// that starts inside a shape does not hit it.
std::optional<RayShapeHit> RaycastShape(const Shape& shape, Vec3 origin, Vec3 direction,
                                        float maxDistance);

// Closest points between segments [p0, p1] and [q0, q1].
void ClosestPointsOnSegments(Vec3 p0, Vec3 p1, Vec3 q0, Vec3 q1, Vec3& onP, Vec3& onQ);

}  // namespace engine
