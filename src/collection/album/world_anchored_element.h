#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace deckrunner {

// Keeps an interface element over a point of the 3D scene as a camera sees it, so that buttons
// and badges stay on the album's card slots whatever the window's shape. The element's parent
// covers the whole canvas. With a world size, the element also takes the size that a rectangle of
// that size (facing the camera) has on screen.
class WorldAnchoredElement : public engine::Component {
 public:
  engine::Ref<engine::Camera> camera;
  engine::Ref<engine::GameObject> target;
  // Added to the target's position, in its own space.
  engine::Vec3 localOffset;
  // Added on screen, in canvas units.
  engine::Vec2 canvasOffset;
  engine::Vec2 worldSize;

  void LateUpdate() override;
  void OnEnable() override { LateUpdate(); }
};

}  // namespace deckrunner
