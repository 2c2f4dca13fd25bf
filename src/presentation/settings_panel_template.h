#pragma once

#include "platform/core/ref.h"

namespace engine {
class GameObject;
class RectTransform;
class Toggle;
class Transform;
class VideoPlayer;
class World;
}  // namespace engine

namespace deckrunner {

class SettingsPanel;

struct SettingsPanelParts {
  engine::Ref<SettingsPanel> panel;
  engine::Ref<engine::Toggle> soundToggle;
  engine::Ref<engine::Toggle> hapticToggle;
  // Offered on desktop computers only.
  engine::Ref<engine::GameObject> quitButton;
  engine::Ref<engine::VideoPlayer> bannerVideo;
};

// The settings panel over the whole screen, hidden until opened: a looping video banner, the sound
// and haptics switches, a quit button on desktop computers, the close button, and the place where
// `versionLabel` sits while the panel is shown.
SettingsPanelParts SpawnSettingsPanel(engine::World& world, engine::Transform& screen,
                                      engine::Ref<engine::RectTransform> versionLabel);

}  // namespace deckrunner
