/*
 * Converts between world space and screen pixels for a camera and keeps a per-world list of
 * enabled cameras. Enabling appends to that list and disabling removes from it, so the main-camera
 * lookup walks only the list. The matrices and the point conversions compute the projection
 * separately from the same public fields, so a change to one must be matched in the other. Rays
 * come from the screen-to-world conversion.
 */
#include "platform/render/camera.h"

#include <cmath>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/world.h"
#include "platform/input/screen.h"

namespace engine {
namespace {

// Camera space with +Z forward to the OpenGL view space that looks down -Z.
Mat4 FlipZ() {
  // Relies on a default Mat4 being the identity. A point 5 units ahead, z = 5, becomes z = -5.
  Mat4 m;
  m.m[2][2] = -1;
  return m;
}

// The enabled cameras of a world, in the order they were switched on.
class CameraList : public WorldModule {
 public:
  explicit CameraList(World& world) : WorldModule(world) {}
  std::vector<Ref<Camera>> cameras;
};

}  // namespace

void Camera::OnEnable() {
  world().Module<CameraList>().cameras.emplace_back(*this);
}

void Camera::OnDisable() {
  // References whose camera is gone are dropped in the same pass.
  std::erase_if(world().Module<CameraList>().cameras,
                [this](const Ref<Camera>& c) { return !c || c.get() == this; });
}

Camera* Camera::main() {
  World* world = World::CurrentOrNull();
  CameraList* list = world ? world->FindModule<CameraList>() : nullptr;
  if (!list) return nullptr;
  // With several tagged cameras, the one enabled earliest wins.
  for (const Ref<Camera>& ref : list->cameras)
    if (Camera* c = ref.get(); c && c->isActiveAndEnabled() && c->CompareTag("MainCamera"))
      return c;
  return nullptr;
}

Mat4 Camera::ViewMatrix() const {
  // Unit scale keeps a scaled object from distorting its view.
  Mat4 camToWorld = Mat4::TRS(transform().position(), transform().rotation(), Vec3::One());
  return FlipZ() * camToWorld.Inverse();
}

Mat4 Camera::ProjectionMatrix(float aspectRatio) const {
  if (aspectRatio <= 0) aspectRatio = 1;
  if (orthographic) {
    // Size 5 at aspect 2 spans x from -10 to 10 and y from -5 to 5.
    float h = orthographicSize, w = orthographicSize * aspectRatio;
    return Mat4::Orthographic(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return Mat4::Perspective(fieldOfView, aspectRatio, nearClipPlane, farClipPlane);
}

float Camera::aspect() const {
  return world().Module<Screen>().aspect();
}
int Camera::pixelWidth() const {
  return world().Module<Screen>().width();
}
int Camera::pixelHeight() const {
  return world().Module<Screen>().height();
}

Vec3 Camera::WorldToScreenPoint(Vec3 p) const {
  // Camera-local coordinates: +X right, +Y up, +Z forward.
  Vec3 local = transform().rotation().Inverse() * (p - transform().position());
  float a = aspect();
  float nx, ny;
  if (orthographic) {
    nx = local.x / (orthographicSize * a);
    ny = local.y / orthographicSize;
  } else {
    float t = std::tan(fieldOfView * kDeg2Rad * 0.5f);
    // Keeps the divisor off zero without changing its side. Points behind the camera divide by a
    // negative z and come out mirrored, so callers must check the returned z.
    float z = std::abs(local.z) < 1e-6f ? (local.z < 0 ? -1e-6f : 1e-6f) : local.z;
    nx = local.x / (z * t * a);
    ny = local.y / (z * t);
  }
  return {(nx + 1) * 0.5f * pixelWidth(), (ny + 1) * 0.5f * pixelHeight(), local.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const {
  // A screen without size maps to the view's centre instead of dividing by zero.
  float nx = pixelWidth() > 0 ? s.x / pixelWidth() * 2 - 1 : 0;
  float ny = pixelHeight() > 0 ? s.y / pixelHeight() * 2 - 1 : 0;
  float a = aspect();
  Vec3 local;
  if (orthographic) {
    local = {nx * orthographicSize * a, ny * orthographicSize, s.z};
  } else {
    float t = std::tan(fieldOfView * kDeg2Rad * 0.5f);
    local = {nx * s.z * t * a, ny * s.z * t, s.z};
  }
  return transform().position() + transform().rotation() * local;
}

Ray Camera::ScreenPointToRay(Vec2 s) const {
  Vec3 nearPoint = ScreenToWorldPoint({s.x, s.y, nearClipPlane});
  if (orthographic) return {nearPoint, transform().forward()};
  // Any second depth gives the same line in perspective; one unit further keeps the difference
  // well away from zero.
  Vec3 farPoint = ScreenToWorldPoint({s.x, s.y, nearClipPlane + 1});
  return {nearPoint, (farPoint - nearPoint).Normalized()};
}

}  // namespace engine
