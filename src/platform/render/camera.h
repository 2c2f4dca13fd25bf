#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

// A view of the 3D scene. It looks along its transform's forward (+Z) with +Y up. Screen points are
// pixels with the origin at the bottom left and y up, over the Screen module's size.
class Camera : public Component {
 public:
  enum class ClearFlags { Skybox, SolidColor };

  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
  ClearFlags clearFlags = ClearFlags::Skybox;
  bool orthographic = false;
  float orthographicSize = 5;  // half the view height in world units
  // Cameras draw in ascending depth; only the lowest clears with its sky or colour.
  float depth = 0;

  // The first active and enabled camera tagged "MainCamera", or nullptr.
  static Camera* main();

  // World to view space, the OpenGL way (the camera looks down -Z in view space).
  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix(float aspect) const;
  // Screen width over height.
  float aspect() const;
  int pixelWidth() const;
  int pixelHeight() const;

  // x, y: screen pixels; z: distance in front of the camera along its forward axis (negative
  // behind it).
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // The world point at screen x, y and distance z in front of the camera.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  // From the near plane through the screen point, unit direction.
  Ray ScreenPointToRay(Vec2 screen) const;

  // Keep the world's list of live cameras, so that main() needs no search of every object.
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
