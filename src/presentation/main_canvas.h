#pragma once

#include "core/playing_state.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Animation;
class GameObject;
class Text;
}  // namespace engine

namespace deckrunner {

// The screen layer of the runner scene that is always there: the money and gem counters, the
// first-levels hint, the win and lose panels and the restart control. Code that changes money or
// gems asks it to refresh or animate a counter; the game state asks it for the panels of a new
// playing state.
class MainCanvas : public engine::Component {
 public:
  static engine::Ref<MainCanvas> instance;

  engine::Ref<engine::GameObject> tutorialPanel;
  engine::Ref<engine::GameObject> losingPanel;
  engine::Ref<engine::GameObject> winningPanel;
  engine::Ref<engine::GameObject> currencyPanel;
  engine::Ref<engine::Text> currencyText;
  engine::Ref<engine::Animation> currencyAnimation;
  engine::Ref<engine::GameObject> gemsPanel;
  engine::Ref<engine::Text> gemsText;
  engine::Ref<engine::Animation> gemsAnimation;
  // Shown exactly while the game is Idle.
  engine::Ref<engine::GameObject> menuButtons;

  // Losing: the losing panel instead of the winning one; Winning: the reverse; Playing: the hint
  // goes away. Other states change nothing.
  void PanelsVisibility(PlayingState playerState);
  void UpdateCurrencyText();
  void UpdateGemsText();
  // The counter's own clip at once, then a second later the panel's clip and the fresh value.
  // Each call runs on its own, so two calls within a second refresh the text twice.
  engine::RoutineHandle CurrencyTextAnimation();
  engine::RoutineHandle GemsTextAnimation();
  void RestartLevel();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::Routine FirstFrame();
  engine::Routine CounterAnimation(engine::Ref<engine::Animation> counter,
                                   engine::Ref<engine::GameObject> panel,
                                   void (MainCanvas::*refresh)());
  static void SetShown(const engine::Ref<engine::GameObject>& panel, bool shown);
};

}  // namespace deckrunner
