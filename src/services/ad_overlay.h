#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
class Text;
class World;
class SimulatedAdNetwork;
}  // namespace engine

namespace deckrunner {

// The full-screen ad of the simulated ad network as the player sees it: a screen over everything
// with the kind of ad, its placement name, the seconds left and a close button. Closing before the
// end pays no reward. It shows nothing while no ad is up, and nothing under a real ad service,
// which draws its own ads.
class AdOverlay : public engine::Component {
 public:
  // Hidden while no ad is up; covers the screen and takes every tap while one is.
  engine::Ref<engine::GameObject> screen;
  engine::Ref<engine::Text> kindText;
  engine::Ref<engine::Text> placementText;
  engine::Ref<engine::Text> countdownText;
  engine::Ref<engine::Text> hintText;

  // The close button's action.
  void CloseAd();

  void Awake() override;
  void LateUpdate() override;

 private:
  static engine::SimulatedAdNetwork* Network();
  void Refresh();
};

// The overlay on a canvas above every other one, under `parent`.
AdOverlay& SpawnAdOverlay(engine::World& world, engine::GameObject& parent);

}  // namespace deckrunner
