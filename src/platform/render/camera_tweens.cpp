/*
 * Builds a tween that reads and writes a camera's field of view through two callbacks.
 */
#include "platform/render/camera_tweens.h"

#include <functional>

#include "platform/render/camera.h"
#include "platform/tween/value_tweens.h"

namespace engine {

Tween DOFieldOfView(Camera& camera, float endValue, float duration) {
  // The callbacks hold a bare pointer, so they depend on the link to the camera's lifetime.
  Camera* c = &camera;
  return DOTo(std::function<float()>([c] { return c->fieldOfView; }),
              std::function<void(float)>([c](float v) { c->fieldOfView = v; }), endValue, duration)
      .SetTarget(&camera)
      .SetLink(camera);
}

}  // namespace engine
