#pragma once

#include "platform/tween/tween.h"

namespace engine {

class Camera;

// Eases the camera's field of view; the camera is the target key, and the tween stops when the
// camera goes away.
Tween DOFieldOfView(Camera& camera, float endValue, float duration);

}  // namespace engine
