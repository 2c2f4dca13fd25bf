#pragma once

#include "platform/core/math.h"

namespace engine {

// Whether a box in object space lies wholly outside the view volume of `modelViewProjection`:
// all its corners beyond one of the six clip planes. Such a box cannot put a pixel on screen, so
// skipping its draw changes nothing in the picture. Boxes behind the camera are caught too (the
// test runs on homogeneous coordinates, before any division).
bool OutsideView(const Mat4& modelViewProjection, Vec3 boxMin, Vec3 boxMax);

}  // namespace engine
