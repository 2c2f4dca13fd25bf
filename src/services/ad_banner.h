#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace deckrunner {

// The banner ad along the bottom of the screen, shown while the ad service shows its banner.
class AdBanner : public engine::Component {
 public:
  // Height of the strip in canvas units of the 1080x1920 reference: a standard phone banner.
  static constexpr float kHeight = 150;

  engine::Ref<engine::GameObject> strip;

  void Awake() override;
  void LateUpdate() override;

 private:
  void Refresh();
};

// The banner on its own canvas under `parent`, above the game's interface.
AdBanner& SpawnAdBanner(engine::World& world, engine::GameObject& parent);

}  // namespace deckrunner
