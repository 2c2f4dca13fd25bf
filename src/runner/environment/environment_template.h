#pragma once

#include <memory>

#include "cards/object_template.h"
#include "platform/render/material.h"

namespace deckrunner {

struct EnvironmentContent;

// The scenery of the runner scene: "Environment" with the EnvironmentController and the themes of
// `content`, and two empty children, "Environment Holder" (the decoration) and "Environment
// Backdrop" (the theme's land or water). The road's two shared materials are handed in so that
// the road and the scenery colour the same ones; a missing one is made fresh in its plain colour
// (read it back from the controller's groundMaterial or groundFrameMaterial). Placing it also
// switches on the scene's linear fog at the authored distances. Nothing is scattered until
// SpawnEnvironment.
ObjectTemplate EnvironmentTemplate(std::shared_ptr<const EnvironmentContent> content,
                                   engine::MaterialPtr groundMaterial,
                                   engine::MaterialPtr groundFrameMaterial);

}  // namespace deckrunner
