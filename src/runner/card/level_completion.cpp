// The end of a level on the runner card: the player sells the card (for its value times its
// resell factor, or that times the wheel's factor after a rewarded video) or keeps it in the
// collection; either way the level is completed in one save, and the screen that follows opens
// (skin panel, chest room or card packs, then the battle prompt or the win).
#include <algorithm>
#include <memory>
#include <string>

#include "cards/card_context.h"
#include "cards/card_helpers.h"
#include "cards/cards_manager.h"
#include "core/game_hooks.h"
#include "core/game_manager.h"
#include "core/preference_keys.h"
#include "core/save_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/animator.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/graphic.h"
#include "presentation/audio_controller.h"
#include "presentation/main_canvas.h"
#include "runner/camera/camera_holder.h"
#include "runner/card/card_controller.h"
#include "runner/card/runner_card_context.h"
#include "runner/player/player_controller.h"
#include "services/ads_manager.h"
#include "services/analytics.h"

namespace deckrunner {
namespace {

// From this level on every completed level moves the kind of things spawned on the course on.
constexpr int kFirstLevelCyclingSpawnables = 4;
constexpr int kSpawnableTypes = 6;
// Courses completed with one card count up to this under the classic progression.
constexpr int kMaximumClassicCourseLevel = 25;
// Keys that open the chest room.
constexpr int kChestRoomKeys = 3;
// The most a battle pays per level number: a thousand, times half, times five, times five.
constexpr float kBattlePrizePerLevel = 12500;
// Owned copies a battle needs.
constexpr std::size_t kBattleCards = 4;
// The effects left in the hand by a sale or a keep.
constexpr float kEffectLifetime = 2;
const engine::Vec3 kEffectPosition{0, 0.5f, 0};
// Without a pack screen, the pause the pack bar would have taken before the battle prompt.
constexpr float kPackStepPause = 0.75f;

// Holds the save manager's writes back for the steps of one completion, so that the file gets
// all of it in one write.
class SaveHold {
 public:
  SaveHold() : save_(SaveManager::instance) {
    if (SaveManager* save = save_.get()) save->HoldSaves();
  }
  ~SaveHold() {
    if (SaveManager* save = save_.get()) save->ReleaseSaves();
  }
  SaveHold(const SaveHold&) = delete;
  SaveHold& operator=(const SaveHold&) = delete;

 private:
  engine::Ref<SaveManager> save_;
};

void PlaySound(const std::string& name) {
  if (AudioController* audio = AudioController::instance.get()) audio->PlaySFX(name);
}

Analytics* Events() {
  return Analytics::instance.get();
}

}  // namespace

float CardController::SellVideoFactor() const {
  // The wheel sets the factor when the player stops it; a sale for a video never pays less than
  // the free one.
  return std::max(static_cast<float>(runner_card::Game().rewardSellMultiplier), 1.0f);
}

float CardController::SellAmount(float factor) const {
  return cardValue * factor * cardResellValue;
}

void CardController::SellButtonFunction(bool isFree) {
  if (!isEol) return;
  if (isFree) {
    Sell(1, true);
    return;
  }
  if (AdsManager* ads = AdsManager::instance.get())
    ads->SellMultiplierButton();
  else
    engine::Log::Warning("runner card: no ad manager to show the sale's video");
}

void CardController::RewardSellMultiplier() {
  Sell(SellVideoFactor(), false);
}

void CardController::Sell(float factor, bool isFree) {
  // A second tap in the same frame, or a video reward arriving late, must not sell twice.
  if (!isEol) return;
  GameManager& game = runner_card::Game();
  if (isFree) VariablesExtensions::HapticFeedback(engine::HapticPattern::Selection);
  PlaySound("Cash SFX");
  SpawnUnderHand(sellParticles);
  if (card) card->SetActive(false);
  if (!isFree) cardValue *= factor;
  const float amount = cardValue * cardResellValue;
  game.SetCurrency(game.Currency() + amount);
  if (Analytics* analytics = Events()) {
    analytics->CardAnalytics("CardSelling", cardLevel);
    analytics->PlayerGetMoney("SellCard", amount);
  }
  if (MainCanvas* canvas = MainCanvas::instance.get()) canvas->CurrencyTextAnimation();
  LevelComplete();
}

void CardController::KeepButtonFunction() {
  if (!isEol || !cardData) return;
  // Adding the card saves; the completion's counters must reach the same write.
  SaveHold hold;
  VariablesExtensions::HapticFeedback(engine::HapticPattern::Selection);
  PlaySound("card keep");
  if (cardAnimator) cardAnimator->SetBool("isCardEol", false);
  SpawnUnderHand(keepParticles);
  VariablesExtensions::SaveCard(*cardData, cardLevel);
  CardVariables& record = Record();
  const auto level = static_cast<std::size_t>(std::max(cardLevel, 0));
  if (level < record.cardColor.size()) record.cardColor[level] = cardColor;
  if (Analytics* analytics = Events()) analytics->CardAnalytics("CardKeeping", cardLevel);
  if (runner_card::Game().linear_progression)
    KeepingLinearCardEol();
  else if (const auto& keep = Hooks().keepEolCard)
    keep();
  LevelComplete();
}

void CardController::CardUpgradeButtonFunction() {
  if (!isEol) return;
  if (AdsManager* ads = AdsManager::instance.get())
    ads->CardUpgradeRv();
  else
    engine::Log::Warning("runner card: no ad manager to show the upgrade's video");
}

void CardController::ShowAd() {
  GameManager& game = runner_card::Game();
  if (!game.interstitial_after_sell_keep || game.interstitial_between_levels) return;
  const auto& show = Hooks().showInterstitial;
  if (!show) return;
  if (game.interstitial_level_based) {
    if (game.levelNo == 2) show("First Interstitial");
    return;
  }
  if (game.levelNo == game.int_level_start) {
    show("First Interstitial");
    return;
  }
  if (game.levelNo < game.int_level_start) return;
  game.interstitial_interval =
      static_cast<float>(game.levelNo <= 9 ? game.is_timer_before_lvlten : game.is_timer__lvlten);
  if (game.timeSinceLastVideoAd >= game.interstitial_interval) show("Interstitial");
}

void CardController::LevelComplete() {
  GameManager& game = runner_card::Game();
  SaveHold hold;
  isEol = false;
  if (priceTag) priceTag->SetActive(false);
  const GameHooks& hooks = Hooks();
  if (hooks.setAlbumDeckActive) hooks.setAlbumDeckActive(true);
  OpenNextScreen();

  if (game.levelNo >= kFirstLevelCyclingSpawnables)
    game.spawnableType = (game.spawnableType + 1) % kSpawnableTypes;
  if (game.start_rv_card && game.levelNo >= game.start_rv_card_level)
    game.levelsWithoutStartRv += 1;
  if (cardData) {
    CardVariables& record = Record();
    record.courseLevel = game.linear_progression
                             ? record.courseLevel + 1
                             : std::clamp(record.courseLevel + 1, 0, kMaximumClassicCourseLevel);
    courseLevel = record.courseLevel;
  }
  if (Analytics* analytics = Events()) analytics->PlayerTotalMoney(game.Currency());
  if (hooks.trackLevelCompleted) hooks.trackLevelCompleted();

  game.levelNo += 1;
  engine::PlayerPrefs::SetInt(PrefKeys::kCurrentLevel, game.levelNo);
  game.positiveGatesTriggered = 0;
  game.totalPositiveGates = 0;
  game.negativeGatesTriggered = 0;
  game.totalNegativeGates = 0;
  game.isLevelWithColorGate = false;
  game.hasPassedColorGate = false;
  game.isLevelWithUpgradeGate = false;
  game.hasPassedUpgradeGate = false;
  game.player_speed =
      std::clamp(game.player_speed + game.hand_progressive_speed, 0.0f, game.hand_max_speed);
  card_context::WriteSave();
}

// The first screen in line that can open; each one leads on to the next in its own time, and
// the last, the battle prompt, ends the level.
void CardController::OpenNextScreen() {
  const GameManager& game = runner_card::Game();
  const GameHooks& hooks = Hooks();
  if (game.hasCollectedHandSkin && hooks.openSkinPanel && hooks.openSkinPanel(0)) return;
  if (game.hasCollectedCardBackdSkin && hooks.openSkinPanel && hooks.openSkinPanel(1)) return;
  if (game.keysOwned >= kChestRoomKeys && hooks.openChestRoom && hooks.openChestRoom()) return;
  if (hooks.activateCardPackManager && hooks.activateCardPackManager()) return;
  StartRoutine(BattlePromptAfterPause());
}

engine::Routine CardController::BattlePromptAfterPause() {
  co_await engine::WaitSeconds{kPackStepPause};
  ShowBattlePrompt();
}

void CardController::ShowBattlePrompt() {
  GameManager& game = runner_card::Game();
  const SaveData* save = card_context::ActiveSave();
  std::size_t cards = 0;
  if (game.basketball_available)
    cards = cardData ? VariablesExtensions::GetUnlockedCardType(*cardData).size() : 0;
  else if (save)
    cards = static_cast<std::size_t>(std::max(save->cardsOwnedAmount, 0));
  const bool fights = game.battle_version == 1 || game.battle_version == 2;
  if (fights && game.first_battle_level < game.levelNo - 1 && cards > kBattleCards &&
      game.battle_frequency != "never") {
    if (Analytics* analytics = Events()) analytics->BattlePrompt();
    const float prize = static_cast<float>(game.levelNo) * kBattlePrizePerLevel *
                        static_cast<float>(game.game_values_multiplier);
    if (battlePrizeText)
      battlePrizeText->text = "Earn Up To $" + VariablesExtensions::Rounding(prize);
    if (battlePromptPanel) battlePromptPanel->SetActive(true);
    return;
  }
  game.SetHasWon(true);
}

void CardController::BattleButtonFunction(const std::string& selection) {
  GameManager& game = runner_card::Game();
  if (selection == "No") {
    if (battlePromptPanel) battlePromptPanel->SetActive(false);
    if (GameManager* running = GameManager::instance.get()) running->RestartFunction();
    return;
  }
  if (selection != "Yes") return;
  if (battlePromptPanel) battlePromptPanel->SetActive(false);
  if (game.battle_version == 1) {
    if (SaveData* save = card_context::ActiveSave()) save->battleCount += 1;
    card_context::WriteSave();
    if (battleLoadingScreen) battleLoadingScreen->SetActive(true);
    return;
  }
  const auto& openPicker = Hooks().openBattlePickCollectionDeck;
  if (!openPicker) {
    // Without the album's card picker there is no battle to go to: the next level starts.
    engine::Log::Warning("runner card: no battle card picker; going on to the next level");
    if (GameManager* running = GameManager::instance.get()) running->RestartFunction();
    return;
  }
  game.playingState = PlayingState::Battling;
  openPicker();
}

void CardController::SetChestCard(engine::SpritePtr cardImage, int cardType, int cardId,
                                  int cardLevel) {
  chestCardType = cardType;
  chestCardId = cardId;
  chestCardLevel = cardLevel;
  chestCardTriggered = true;
  if (chestCardImage && cardImage) chestCardImage->sprite = std::move(cardImage);
}

void CardController::ClaimChestCard() {
  // The claim button may be tapped twice before the screen goes.
  if (!chestCardTriggered) return;
  chestCardTriggered = false;
  if (chestCardScreen) chestCardScreen->SetActive(false);
  const CardsManager* cards = CardsManager::instance.get();
  if (CardDataPtr won = cards ? cards->CardAt(chestCardType, chestCardId) : nullptr)
    VariablesExtensions::SaveCard(*won, chestCardLevel);
  else
    engine::Log::Warning("runner card: the chest card " + std::to_string(chestCardType) + "/" +
                         std::to_string(chestCardId) + " is not in the catalogue");
  CameraHolder* camera = CameraHolder::instance.get();
  if (PlayerController* player = PlayerController::instance.get(); camera && player)
    camera->transform().SetParent(&player->transform());
  BeginEndFight(true);
  if (camera) camera->RestoreTransformMatrixBeforeEnemyKilledAndFlying(true);
  if (runner_card::Game().linear_progression)
    UpdateLinearCardEol();
  else if (const auto& redraw = Hooks().setEolCharacterCards)
    redraw();
}

void CardController::SpawnUnderHand(const ObjectTemplate& effect) {
  const PlayerController* player = PlayerController::instance.get();
  if (!effect || !player || !player->hand) return;
  engine::GameObject& spawned = effect(world(), &player->hand->transform());
  spawned.transform().SetLocalPosition(kEffectPosition);
  world().Destroy(spawned, kEffectLifetime);
}

}  // namespace deckrunner
