#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {
class RectTransform;
class Toggle;
}  // namespace engine

namespace deckrunner {

// The settings panel of the main canvas. While it is shown it holds the version label, moved
// under itself at its place and shown (scale 1); when it hides the label hides too (scale 0). Its
// sound and haptics switches follow the game state each time it opens.
class SettingsPanel : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> versionLabel;
  // Where the label's centre sits on the panel, from the panel's bottom left.
  engine::Vec2 versionLabelPosition{0, 0};
  engine::Ref<engine::Toggle> soundToggle;
  engine::Ref<engine::Toggle> hapticToggle;

  void Open();
  void Close();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace deckrunner
