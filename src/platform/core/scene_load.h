#pragma once

#include <string>

#include "platform/core/event.h"

namespace engine {

// A scene loading in the background. Progress climbs to 0.9 while the scene is prepared and
// stays there until allowSceneActivation is true; the scene then replaces the current one at the
// end of that frame, progress becomes 1 and isDone true.
struct SceneLoadOperation {
  std::string sceneName;
  float progress = 0;
  bool allowSceneActivation = true;
  bool isDone = false;
  Event<> completed;
};

}  // namespace engine
