#pragma once

#include "platform/core/ref.h"

namespace engine {
class Animation;
class Button;
class GameObject;
class Image;
class Text;
class World;
}  // namespace engine

namespace deckrunner {

class MainCanvas;
class SettingsPanel;

struct MainCanvasParts {
  engine::Ref<MainCanvas> canvas;
  engine::Ref<SettingsPanel> settingsPanel;
};

// The main canvas of the runner scenes ("Main Canvas"): money and gem counters with their
// animations and the restart button at the top, the settings button between runs, the
// first-levels hint, the win and lose panels, the pre-run upgrade panel, the settings panel with
// the version label, the scene's event system, and the old layout's buttons swapped in when the
// game plays the old layout.
MainCanvasParts SpawnMainCanvas(engine::World& world);

}  // namespace deckrunner
