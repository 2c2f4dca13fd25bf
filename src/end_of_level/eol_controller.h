#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace engine {
class Collider;
class ParticleSystem;
}  // namespace engine

namespace deckrunner {

// The end zone at the end of a course. When the runner card reaches it the run stops: the game
// state becomes Eol (or, on the battle road, the card's level board shrinks and the wind streaks
// start), the runner slides to the middle of the road, the card remembers its pose in the hand
// and knows it is in the end zone. The finish runs once. The most recent end zone is `instance`.
class EolController : public engine::Component {
 public:
  static engine::Ref<EolController> instance;

  // The slots of the album page, in child order; the runner card's slot among them.
  std::vector<engine::Ref<engine::GameObject>> characterCards;
  engine::Ref<engine::GameObject> currentCardPlacement;
  // The finish has run; it runs once.
  bool isEolTriggered = false;
  // The end-of-level fight has started.
  bool isFightTriggered = false;
  // Played on a won finish.
  std::vector<engine::Ref<engine::ParticleSystem>> eolConfetti;

  // Finishes the end zone for the body that reached it; the card-only steps run only for the
  // body tagged "Card".
  void EolTriggerFinish(engine::Collider& collider, bool hasWon);
  // Picks the album slot of the runner card's level.
  void SetCardPlacement();

  void Awake() override;
  void OnDestroy() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void SlideRunnerToMiddle();
};

}  // namespace deckrunner
