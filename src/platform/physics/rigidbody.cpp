/*
 * Keeps continuous forces and move targets as pending values, while impulses, velocity changes and
 * the Set calls act at once; enabling registers the body with the world's Physics.
 */
#include "platform/physics/rigidbody.h"

#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"

namespace engine {

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  if (isKinematic) return;
  switch (mode) {
    case ForceMode::Force:
      pendingAcceleration_ += force / effectiveMass();
      break;
    case ForceMode::Acceleration:
      pendingAcceleration_ += force;
      break;
    case ForceMode::Impulse:
      // With an effective mass of 2, a force of 4 changes velocity by 2 here; Force mode adds that
      // 2 to the pending acceleration.
      velocity += force / effectiveMass();
      break;
    case ForceMode::VelocityChange:
      velocity += force;
      break;
  }
}

void Rigidbody::MovePosition(Vec3 p) {
  targetPosition_ = p;
}
void Rigidbody::MoveRotation(Quat q) {
  targetRotation_ = q.Normalized();
}

Vec3 Rigidbody::position() const {
  return transform().position();
}
void Rigidbody::SetPosition(Vec3 p) {
  // Drops any earlier MovePosition target, which would otherwise outlive this jump.
  targetPosition_.reset();
  transform().SetPosition(p);
}
Quat Rigidbody::rotation() const {
  return transform().rotation();
}
void Rigidbody::SetRotation(Quat q) {
  targetRotation_.reset();
  transform().SetRotation(q);
}

void Rigidbody::OnEnable() {
  world().Module<Physics>().Register(*this);
}

void Rigidbody::OnDisable() {
  if (auto* physics = world().FindModule<Physics>()) physics->Unregister(*this);
}

void Rigidbody::OnDestroy() {
  // Physics holds raw pointers to registered bodies, so a destroyed one must not stay listed.
  if (auto* physics = world().FindModule<Physics>()) physics->Unregister(*this);
}

}  // namespace engine
