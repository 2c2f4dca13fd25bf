#pragma once

#include <cstdint>
#include <optional>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

enum class ForceMode {
  Force,           // newtons, over the next step, divided by the mass
  Acceleration,    // metres per second squared, over the next step, whatever the mass
  Impulse,         // newton-seconds, at once, divided by the mass
  VelocityChange,  // metres per second, at once, whatever the mass
};

enum class RigidbodyConstraints : unsigned {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
  FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
  FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}

// A body that the physics step moves. A dynamic body falls, takes forces and is pushed out of
// solid colliders; a kinematic body moves only where it is put (MovePosition or its transform) and
// pushes dynamic bodies aside. The body's position is its object's transform; the colliders on
// the object and its children move with it.
class Rigidbody : public Component {
 public:
  Vec3 velocity;
  // Radians per second about each world axis.
  Vec3 angularVelocity;
  // Values at or below zero count as a very light body.
  float mass = 1;
  // Share of the velocity lost per second (0 = none).
  float drag = 0;
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;

  // Ignored by kinematic bodies.
  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  // Puts the body at this world position (or rotation) in the next physics step.
  void MovePosition(Vec3 position);
  void MoveRotation(Quat rotation);

  Vec3 position() const;
  void SetPosition(Vec3 position);
  Quat rotation() const;
  void SetRotation(Quat rotation);

  bool IsFrozen(RigidbodyConstraints flags) const {
    return (constraints & flags) != RigidbodyConstraints::None;
  }
  float effectiveMass() const { return mass > kMinimumMass ? mass : kMinimumMass; }

  void OnEnable() final;
  void OnDisable() final;
  void OnDestroy() final;

 private:
  friend class Physics;
  static constexpr float kMinimumMass = 1e-4f;

  Vec3 pendingAcceleration_;
  std::optional<Vec3> targetPosition_;
  std::optional<Quat> targetRotation_;
  // How the body moved during the last step, which is what a kinematic body is worth in contacts.
  Vec3 stepVelocity_;
  std::uint32_t physicsId_ = 0;
  bool registered_ = false;
  // This step's colliders of the body, as a range of the physics module's working list.
  std::uint32_t stepBegin_ = 0;
  std::uint32_t stepEnd_ = 0;
};

}  // namespace engine
