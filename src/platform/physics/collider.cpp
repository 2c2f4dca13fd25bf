/*
 * Connects colliders to the physics world and turns their local values into world shapes. Enabling
 * registers a collider, and disabling or destroying it unregisters it. A change of transform or
 * value only marks the cached shape stale and queues the collider; Physics calls WorldShape when
 * it next needs the shape.
 */
#include "platform/physics/collider.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"

namespace engine {

namespace {

Vec3 Abs(Vec3 v) {
  return {std::abs(v.x), std::abs(v.y), std::abs(v.z)};
}

float MaxComponent(Vec3 v) {
  return std::max({v.x, v.y, v.z});
}

}  // namespace

Rigidbody* Collider::attachedRigidbody() const {
  auto* physics = world().FindModule<Physics>();
  return physics ? physics->BodyOf(gameObject()) : nullptr;
}

void Collider::OnEnable() {
  world().Module<Physics>().Register(*this);
}

void Collider::OnDisable() {
  if (auto* physics = world().FindModule<Physics>()) physics->Unregister(*this);
}

void Collider::OnDestroy() {
  if (auto* physics = world().FindModule<Physics>()) physics->Unregister(*this);
}

void Collider::TransformChanged() {
  // A new parent may bring another body.
  cache_.shapeStale = cache_.bodyStale = true;
  if (physics_) physics_->MarkStale(*this);
}

void Collider::ValuesChanged() {
  cache_.shapeStale = true;
  if (physics_) physics_->MarkStale(*this);
}

Shape BoxCollider::WorldShape() const {
  const Transform& t = transform();
  // Absolute values keep a mirrored object's box positive: size 2 with scale -3 gives a half
  // extent of 3.
  Vec3 half = Scale(Abs(size.value()), Abs(t.lossyScale())) * 0.5f;
  return Shape::Box(t.TransformPoint(center), t.rotation(), half);
}

Shape SphereCollider::WorldShape() const {
  const Transform& t = transform();
  return Shape::Sphere(t.TransformPoint(center),
                       std::max(radius.value(), 0.0f) * MaxComponent(Abs(t.lossyScale())));
}

Shape CapsuleCollider::WorldShape() const {
  const Transform& t = transform();
  int axis = std::clamp(direction.value(), 0, 2);
  Vec3 scale = Abs(t.lossyScale());
  float radiusScale = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  float r = std::max(radius.value(), 0.0f) * radiusScale;
  // Half the distance between the end centres: height 2 and radius 0.5 unscaled give 0.5. A height
  // shorter than both caps gives 0, which leaves a sphere.
  float half = std::max(0.0f, std::abs(height.value()) * scale[axis] * 0.5f - r);
  Vec3 localAxis;
  localAxis[axis] = 1;
  Vec3 worldAxis = t.rotation() * localAxis;
  Vec3 c = t.TransformPoint(center);
  return Shape::Capsule(c - worldAxis * half, c + worldAxis * half, r);
}

}  // namespace engine
