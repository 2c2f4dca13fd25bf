#pragma once

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace engine {

// What a component learns when its collider starts touching another solid collider. Seen from the
// receiving side: `collider` and `rigidbody` are the other side's.
struct Collision {
  Ref<Collider> collider;
  // Empty when the other side is static.
  Ref<Rigidbody> rigidbody;
  Vec3 point;
  // Points from the other collider towards the receiving one.
  Vec3 normal;
  // The other side's velocity minus the receiving side's, before the contact was resolved.
  Vec3 relativeVelocity;
};

struct RaycastHit {
  Ref<Collider> collider;
  Ref<Rigidbody> rigidbody;
  Vec3 point;
  Vec3 normal;
  float distance = 0;
};

}  // namespace engine
