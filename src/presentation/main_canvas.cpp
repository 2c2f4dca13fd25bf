/*
 * Drives the runner scene's permanent screen layer from three sides. Awake publishes the instance
 * and fills the game hooks, through which other code refreshes counters and switches panels. Start
 * launches a routine that waits for the save before showing first values, and Update follows the
 * playing state each frame. Panels and texts are optional references, checked before use.
 */
#include "presentation/main_canvas.h"

#include "cards/card_helpers.h"
#include "core/game_hooks.h"
#include "core/game_manager.h"
#include "core/save_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/render/animation.h"
#include "platform/ui/graphic.h"

namespace deckrunner {

engine::Ref<MainCanvas> MainCanvas::instance;

void MainCanvas::Awake() {
  instance = *this;
  engine::Ref<MainCanvas> self(*this);
  GameHooks& hooks = Hooks();
  // The hooks can outlive this canvas, so each holds a Ref and does nothing once the canvas is
  // gone.
  hooks.showPanels = [self](PlayingState state) {
    if (self) self->PanelsVisibility(state);
  };
  hooks.refreshMoneyText = [self] {
    if (self) self->UpdateCurrencyText();
  };
  hooks.refreshGemText = [self] {
    if (self) self->UpdateGemsText();
  };
}

void MainCanvas::Start() {
  StartRoutine(FirstFrame());
}

engine::Routine MainCanvas::FirstFrame() {
  // The counters and the attempt count are read only after the save has loaded.
  co_await engine::WaitUntil{
      [] { return SaveManager::instance && SaveManager::instance->hasLoaded; }};
  UpdateCurrencyText();
  UpdateGemsText();
  GameManager* game = GameManager::instance.get();
  if (!game) co_return;
  // The hint shows for a total of up to 2 attempts; from 3 on it stays hidden.
  SetShown(tutorialPanel, game->totalLevelAttempts <= 2);
  SetShown(gemsPanel, !game->hideGems);
}

void MainCanvas::Update() {
  GameManager* game = GameManager::instance.get();
  const bool idle = game && game->playingState == PlayingState::Idle;
  // Compares first, so SetActive runs only on a change. Without a game manager the state counts as
  // not idle and the buttons hide.
  if (menuButtons && menuButtons->activeSelf() != idle) menuButtons->SetActive(idle);
  if (!idle) return;
  const auto& input = world().Module<engine::Input>();
  if (input.touchCount() != 1) return;
  const engine::TouchPhase phase = input.GetTouch(0).phase;
  // A single finger that touches or moves dismisses the hint while idle; two fingers at once do
  // not.
  if (phase == engine::TouchPhase::Began || phase == engine::TouchPhase::Moved)
    SetShown(tutorialPanel, false);
}

void MainCanvas::PanelsVisibility(PlayingState playerState) {
  switch (playerState) {
    case PlayingState::Losing:
      SetShown(losingPanel, true);
      SetShown(winningPanel, false);
      break;
    case PlayingState::Winning:
      SetShown(winningPanel, true);
      SetShown(losingPanel, false);
      break;
    case PlayingState::Playing:
      SetShown(tutorialPanel, false);
      break;
    default:
      break;
  }
}

void MainCanvas::UpdateCurrencyText() {
  GameManager* game = GameManager::instance.get();
  if (!game || !currencyText) return;
  // Money is scaled for display only: 50 with a multiplier of 10 is passed to Rounding as 500.
  // Gems are shown unscaled.
  currencyText->SetText("$" +
                        VariablesExtensions::Rounding(
                            game->Currency() * static_cast<float>(game->game_values_multiplier)));
}

void MainCanvas::UpdateGemsText() {
  GameManager* game = GameManager::instance.get();
  if (!game || !gemsText) return;
  gemsText->SetText(VariablesExtensions::Rounding(static_cast<float>(game->Gems())));
}

engine::RoutineHandle MainCanvas::CurrencyTextAnimation() {
  return StartRoutine(
      CounterAnimation(currencyAnimation, currencyPanel, &MainCanvas::UpdateCurrencyText));
}

engine::RoutineHandle MainCanvas::GemsTextAnimation() {
  return StartRoutine(CounterAnimation(gemsAnimation, gemsPanel, &MainCanvas::UpdateGemsText));
}

engine::Routine MainCanvas::CounterAnimation(engine::Ref<engine::Animation> counter,
                                             engine::Ref<engine::GameObject> panel,
                                             void (MainCanvas::*refresh)()) {
  // The references come in by value because the routine keeps using them after the wait, when the
  // caller's are no longer certain to exist.
  if (counter) counter->Play();
  co_await engine::WaitSeconds{1.0f};
  // A missing panel skips only the bounce; the text is still refreshed.
  if (panel)
    if (auto* bounce = panel->GetComponent<engine::Animation>()) bounce->Play();
  (this->*refresh)();
}

void MainCanvas::RestartLevel() {
  if (GameManager* game = GameManager::instance.get()) game->RestartFunction();
}

void MainCanvas::SetShown(const engine::Ref<engine::GameObject>& panel, bool shown) {
  if (panel) panel->SetActive(shown);
}

}  // namespace deckrunner
