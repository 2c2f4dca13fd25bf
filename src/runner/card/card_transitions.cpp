// The evolve and devolve transitions of the runner card: the card burns away in the colour of
// the change, takes the materials of its new level and burns back in.
#include "core/game_manager.h"
#include "platform/render/animation.h"
#include "platform/render/animator.h"
#include "platform/render/mesh_renderer.h"
#include "presentation/audio_controller.h"
#include "runner/card/card_controller.h"
#include "runner/card/runner_card_context.h"
#include "runner/environment/environment_controller.h"
#include "runner/gates/gate_controller.h"
#include "runner/player/player_controller.h"

namespace deckrunner {
namespace {

constexpr engine::Color kEvolveBurn{0, 1, 0, 1};
constexpr engine::Color kDevolveBurn{1, 0, 0, 1};
// The burn runs from just below nothing (-0.1) to all (1) in steps of 0.1, one every 0.03 s.
constexpr float kBurnStart = -0.1f;
constexpr float kBurnFull = 1;
constexpr float kBurnStep = 0.1f;
// One pass from -0.1 to 1 takes about eleven steps, or roughly a third of a second; a full
// transition has two passes.
constexpr float kBurnStepSeconds = 0.03f;

}  // namespace

engine::RoutineHandle CardController::UpgradeCard(bool isFlipping) {
  return StartRoutine(UpgradeCardRoutine(isFlipping));
}

engine::RoutineHandle CardController::DowngradCard() {
  return StartRoutine(DowngradCardRoutine());
}

// The level is checked first because the model, materials and power that follow are chosen by it.
// The model changes before the burn here, whereas the downgrade waits until the old card has
// burned away.
engine::Routine CardController::UpgradeCardRoutine(bool isFlipping) {
  CardLevelCheck();
  ChangeCardModelIfNeeded();
  if (isFlipping) {
    if (AudioController* audio = AudioController::instance.get()) audio->PlaySFX("card spin");
    if (PlayerController* player = PlayerController::instance.get()) player->HandUpgradeAnimation();
    if (cardAnimator) cardAnimator->SetTrigger("cardUpgrade");
    if (priceTagAnimation) priceTagAnimation->Play("Price Tag Upgrade Animation");
  }
  // With the simple background the burn-away is skipped, and the card goes straight to the swap
  // and the burn-in.
  if (!runner_card::Game().card_background_simple) {
    SetFade(kBurnStart);
    SetFadeBurnColor(kEvolveBurn);
    float burn = kBurnStart;
    while (burn < kBurnFull) {
      burn += kBurnStep;
      SetFade(burn);
      co_await engine::WaitSeconds{kBurnStepSeconds};
    }
  }
  SwapStep(true);
  // The fade setters reach only the materials that are on the renderer at that moment. SwapStep
  // refreshes the materials, so colour and full burn are set again; otherwise new ones could show
  // unburned for a moment.
  SetFadeBurnColor(kEvolveBurn);
  float burn = kBurnFull;
  SetFade(burn);
  while (burn > kBurnStart) {
    burn -= kBurnStep;
    SetFade(burn);
    co_await engine::WaitSeconds{kBurnStepSeconds};
  }
  // Repeated steps of 0.1 do not add up exactly in floating point, so the resting value is set
  // outright.
  SetFade(kBurnStart);
  FinishStep();
}

engine::Routine CardController::DowngradCardRoutine() {
  CardLevelCheck();
  if (priceTagAnimation) priceTagAnimation->Play("Price Tag Upgrade Animation");
  SetFadeBurnColor(kDevolveBurn);
  float burn = kBurnStart;
  while (burn < kBurnFull) {
    burn += kBurnStep;
    SetFade(burn);
    co_await engine::WaitSeconds{kBurnStepSeconds};
  }
  // At full burn the old card is gone from view, so the change of model is hidden.
  ChangeCardModelIfNeeded();
  SwapStep(false);
  SetFadeBurnColor(kDevolveBurn);
  burn = kBurnFull;
  SetFade(burn);
  while (burn > kBurnStart) {
    burn -= kBurnStep;
    SetFade(burn);
    co_await engine::WaitSeconds{kBurnStepSeconds};
  }
  SetFade(kBurnStart);
  FinishStep();
}

// Without a renderer this does nothing, but the routines still run their full time and finish the
// step. Empty material slots are skipped.
void CardController::SetFade(float amount) {
  if (!cardSkinnedMesh) return;
  for (const engine::MaterialPtr& m : cardSkinnedMesh->materials)
    if (m) m->SetFloat("_FadeAmount", amount);
}

void CardController::SetFadeBurnColor(engine::Color color) {
  if (!cardSkinnedMesh) return;
  for (const engine::MaterialPtr& m : cardSkinnedMesh->materials)
    if (m) m->SetColor("_FadeBurnColor", color);
}

void CardController::SwapStep(bool upgrading) {
  RefreshCardMaterials();
  // The reference lets the flag be cleared in place, so one request leads to one colour change and
  // gate update. Without a request, only the overlay of the present colour is put back on the
  // refreshed materials.
  bool& changed = upgrading ? isCardUpgrading : isCardDowngrading;
  if (changed) {
    changed = false;
    CardColorChanging(cardColor, false);
    if (GateController* gate = GateController::upgradeGateInstance.get()) gate->UpgradeDoorStatus();
    UpdateLinearCardEol();
  } else {
    ApplyColorOverlay(cardColor);
  }
}

void CardController::FinishStep() {
  const CardLevelData* level = CurrentLevel();
  if (!level) return;
  const GameManager& game = runner_card::Game();
  // In linear progression the colour adds to the power: a level power of 10 with colour 2 gives
  // 12.
  cardPower = game.linear_progression ? level->cardPower + cardColor : level->cardPower;
  ApplyLevelBoard();
  EnvironmentController* environment = EnvironmentController::instance.get();
  if (game.automaticEnvironmentChange && environment &&
      environment->environmentType != level->cardEnvironmentType) {
    // The type is stored before spawning, so the next finished step on the same type does not
    // spawn the environment again.
    environment->environmentType = level->cardEnvironmentType;
    environment->SpawnEnvironment();
  }
}

void CardController::ApplyLevelBoard() {
  const CardLevelData* level = CurrentLevel();
  if (!level || !_levelBoardMeshRenderer) return;
  const MaterialList& battle = level->battleMaterials;
  if (runner_card::Game().linear_progression) {
    // The board and the power number of the card's colour.
    const auto colour = static_cast<std::size_t>(cardColor) + 1;
    // The list is a member and keeps the previous level's entries until cleared. Entry 0 is the
    // board and the numbers follow it, so colour 0 takes entry 1 and colour 2 takes entry 3. An
    // entry past the end is left out.
    levelBoardMaterials.clear();
    if (!battle.empty()) levelBoardMaterials.push_back(battle[0]);
    if (colour < battle.size()) levelBoardMaterials.push_back(battle[colour]);
  } else {
    levelBoardMaterials = battle;
  }
  _levelBoardMeshRenderer->materials = levelBoardMaterials;
}

}  // namespace deckrunner
