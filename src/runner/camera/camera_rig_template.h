#pragma once

#include <memory>

#include "cards/object_template.h"

namespace deckrunner {

struct CameraRigContent;

// The camera rig of the runner scene: "Camera Holder" with the CameraHolder and its authored
// framings, its child "Main Camera" (tag "MainCamera", the scene's view) and, in front of the
// camera, the wind effect "Wind Speed" (stopped until the end of the level starts it). On its
// first frame the rig rides along with the runner's hands.
ObjectTemplate CameraRigTemplate(std::shared_ptr<const CameraRigContent> content);

}  // namespace deckrunner
