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

// One button of the pre-run upgrade panel: the runner card fills its labels and looks.
struct UpgradeButtonParts {
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Image> backImage;
  engine::Ref<engine::Animation> attentionAnimation;
  engine::Ref<engine::Image> currencyIcon;
  engine::Ref<engine::Text> levelText;
  engine::Ref<engine::Text> priceText;
  // The panel above the button that shows the level, and the button's own panel.
  engine::Ref<engine::GameObject> levelPanel;
  engine::Ref<engine::GameObject> buttonPanel;
};

// The pre-run upgrade panel, hidden until the runner card shows it.
struct UpgradePanelParts {
  engine::Ref<engine::GameObject> panel;
  UpgradeButtonParts value;
  UpgradeButtonParts resell;
};

struct MainCanvasParts {
  engine::Ref<MainCanvas> canvas;
  UpgradePanelParts upgradePanel;
  engine::Ref<SettingsPanel> settingsPanel;
};

// The main canvas of the runner scenes ("Main Canvas"): money and gem counters with their
// animations and the restart button at the top, the settings button between runs, the
// first-levels hint, the win and lose panels, the pre-run upgrade panel, the settings panel with
// the version label, the scene's event system, and the old layout's buttons swapped in when the
// game plays the old layout.
MainCanvasParts SpawnMainCanvas(engine::World& world);

}  // namespace deckrunner
