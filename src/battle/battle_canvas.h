#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
class Text;
class World;
}  // namespace engine

namespace deckrunner {

class BattleController;

// The battle's interface, kept in step with the battle and the game state every frame: the money
// counter, the score line, a banner naming the winner of each round, and the panels of a won or
// lost battle whose button leads back to the runner.
class BattleCanvas : public engine::Component {
 public:
  engine::Ref<engine::Text> moneyText;
  engine::Ref<engine::Text> scoreText;
  engine::Ref<engine::Text> bannerText;
  engine::Ref<engine::Text> winningsText;
  engine::Ref<engine::GameObject> winningPanel;
  engine::Ref<engine::Text> winningPanelText;
  engine::Ref<engine::GameObject> losingPanel;
  // Seconds a round's banner stays.
  float bannerSeconds = 1.4f;

  void Update() override;

 private:
  int _roundsShown = 0;
  float _bannerLeft = 0;
};

// The battle's canvas, wired to `battle` (its winnings panel, buttons and hint text).
void SpawnBattleCanvas(engine::World& world, BattleController& battle);

}  // namespace deckrunner
