#pragma once

#include "cards/object_template.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace deckrunner {

// An object a course placed, with the template it was made from.
struct HelpContainer {
  ObjectTemplate objectTemplate;
  engine::Ref<engine::GameObject> spawnedObject;
};

}  // namespace deckrunner
