/*
 * Turns the live state of a battle and its tournament into JSON for the state dump. The registered
 * callback looks up the controller, tournament and game manager afresh on each dump, takes the
 * battle's own description first and then adds the keys that exist outside a battle too. Both
 * `Describe` methods are defined here, next to the helpers for hands, cards and platforms that the
 * battle's one is built from. Values that are missing come out as null, zero, false or an empty
 * array.
 */
#include "battle/battle_dump.h"

#include <cmath>

#include "battle/battle_card.h"
#include "battle/battle_controller.h"
#include "battle/battle_hand.h"
#include "battle/battle_rules.h"
#include "battle/battle_tournament.h"
#include "battle/tournament_rules.h"
#include "core/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/screen.h"
#include "platform/render/camera.h"
#include "platform/script/state_dump.h"

namespace deckrunner {
namespace {

// Positions are scaled to this size whatever the real window measures, so a script can use the
// same coordinates on every resolution.
constexpr float kReferenceWidth = 1080;
constexpr float kReferenceHeight = 1920;

// A world point on the interface reference screen that scripts use (origin top left, y down),
// rounded to whole pixels; null when no camera sees it.
nlohmann::json OnScreen(const engine::World& world, engine::Vec3 at) {
  const engine::Camera* camera = engine::Camera::main();
  const auto* screen = world.FindModule<engine::Screen>();
  // The size check has to come before the divisions below, which would otherwise divide by zero.
  if (!camera || !screen || screen->width() <= 0 || screen->height() <= 0) return nullptr;
  const engine::Vec3 p = camera->WorldToScreenPoint(at);
  // A depth of zero or less puts the point on or behind the camera's plane, where its x and y mean
  // nothing on screen.
  if (p.z <= 0) return nullptr;
  const float x = p.x / static_cast<float>(screen->width()) * kReferenceWidth;
  // Flips y, since the camera's point counts up from the bottom. On a 540 by 960 screen the point
  // (270, 240) becomes x = 270 / 540 * 1080 = 540 and y = (1 - 0.25) * 1920 = 1440. Nothing is
  // clamped, so a point beyond an edge gives a value outside the reference size.
  const float y = (1 - p.y / static_cast<float>(screen->height())) * kReferenceHeight;
  return nlohmann::json::array({std::round(x), std::round(y)});
}

// Whether the card can merge with an equal one: not at its character's top level, nor an Heirloom.
bool CanMerge(const BattleCard& card) {
  if (!card.cardData) return false;
  const auto& levels = card.cardData->cardLevelData;
  const int count = static_cast<int>(levels.size());
  // The range test must stay ahead of the lookup: it short-circuits, so a negative or too high
  // level never indexes `levels`.
  return card.cardLevel >= 0 && card.cardLevel < count &&
         battle_rules::CanMergeUp(card.cardLevel, count,
                                  levels[static_cast<std::size_t>(card.cardLevel)].rarity);
}

// `mergeable` and `canMerge` differ: the first is the flag the hand sets when a lifted card has an
// equal in the hand, the second depends on the card's level and rarity alone.
nlohmann::json DescribeCard(const engine::World& world, const BattleCard& card) {
  return {{"position", card.cardHandId}, {"type", card.cardType},
          {"id", card.cardId},           {"level", card.cardLevel},
          {"power", card.cardPower},     {"locked", card.isLocked},
          {"grabbed", card.isGrabbed},   {"mergeable", card.isDuplicated},
          {"canMerge", CanMerge(card)},  {"screen", OnScreen(world, card.transform().position())}};
}

nlohmann::json DescribeHand(const engine::World& world, const BattleHand* hand) {
  nlohmann::json cards = nlohmann::json::array();
  if (!hand) return cards;
  // Empty references are skipped, so an index in this array can differ from the slot in the hand;
  // `position` carries the card's own slot number.
  for (const auto& ref : hand->handCards)
    if (const BattleCard* card = ref.get()) cards.push_back(DescribeCard(world, *card));
  return cards;
}

nlohmann::json OnPlatform(const engine::World& world, const engine::Ref<engine::GameObject>& spot) {
  const engine::GameObject* at = spot.get();
  if (!at) return nullptr;
  // A played card is found as a child of the spot, because playing it reparents it there. An empty
  // platform still reports its screen point, with a null `card`.
  const BattleCard* card = at->GetComponentInChildren<BattleCard>();
  return {{"screen", OnScreen(world, at->transform().position())},
          {"card", card ? DescribeCard(world, *card) : nlohmann::json()}};
}

const char* Mode(int battleVersion) {
  switch (battleVersion) {
    case 1:
      return "single";
    case 2:
      return "single picked";
    case 3:
      return "tournament";
    default:
      return "unknown";
  }
}

}  // namespace

void RegisterBattleDump() {
  engine::StateDump::Register("battle", [] {
    nlohmann::json out;
    const BattleController* battle = BattleController::instance.get();
    // Must come before the other keys, as this assignment replaces the whole object. With no
    // battle `out` is still null here, and the first key written turns it into an object.
    if (battle) out = battle->Describe();
    out["inBattle"] = battle != nullptr;
    const BattleTournament* tournament = BattleTournament::instance.get();
    const GameManager* game = GameManager::instance.get();
    out["battlesWon"] = tournament ? tournament->battlesWon : 0;
    out["battlesLost"] = tournament ? tournament->battlesLost : 0;
    out["battlesLevelNo"] = game ? game->battlesLevelNo : 0;
    out["tournament"] = tournament ? tournament->Describe() : nlohmann::json();
    return out;
  });
}

nlohmann::json BattleController::Describe() const {
  const GameManager* game = GameManager::instance.get();
  nlohmann::json out;
  out["mode"] = Mode(game ? game->battle_version : 0);
  // Counts the decided rounds, plus the current one while cards remain to be played: a score of 1
  // to 1 with one card left gives 3, and 2 to 1 with none left also gives 3.
  out["round"] = playerHitCounter + npcHitCounter + (cardsToPlayCount > 0 ? 1 : 0);
  out["roundsLeft"] = cardsToPlayCount;
  out["cardsToUnlock"] = cardsToUnlock;
  out["inputEnabled"] = isInputEnabled;
  out["dragging"] = isTouched;
  out["handCardId"] = handCardId;
  out["isCardOnPlatform"] = isCardOnPlatform;
  out["isCardMerging"] = isCardMerging;
  out["roundPlaying"] = _roundPlaying;
  out["playerHand"] = DescribeHand(world(), playerHand.get());
  out["npcHand"] = DescribeHand(world(), npcHand.get());
  out["playerPlatform"] = OnPlatform(world(), playerPlatformPosition);
  out["npcPlatform"] = OnPlatform(world(), npcPlatformPosition);
  out["playerHitCounter"] = playerHitCounter;
  out["npcHitCounter"] = npcHitCounter;
  out["lastRoundWinner"] =
      lastRoundWinner.empty() ? nlohmann::json() : nlohmann::json(lastRoundWinner);
  out["ended"] = _hasEnded;
  out["winningAmount"] = winningAmount;
  out["battleTime"] = battleTime;
  const engine::GameObject* panel = winningCurrencyPanel.get();
  out["winningsShown"] = panel && panel->activeSelf();
  return out;
}

nlohmann::json BattleTournament::Describe() const {
  const GameManager* game = GameManager::instance.get();
  nlohmann::json out;
  out["available"] = IsAvailable();
  out["progression"] = game && game->tournament_progression;
  out["playerRound"] = _playerRound;
  out["roundName"] = roundName;
  // One-based, so `_playerRound` 0 is stage 1; null when no tournament is under way.
  out["stage"] =
      game && game->tournament_progression ? nlohmann::json(_playerRound + 1) : nlohmann::json();
  out["fee"] = enteryPrice;
  out["prize"] = game ? tournament_rules::RoundPrize(*game, _playerRound) : 0.0f;
  out["winningAmount"] = winningAmount;
  // The card fields are reported only while the flag is set, so values left in them otherwise
  // don't show up as a prize.
  out["prizeCard"] =
      isNewCardAvailable
          ? nlohmann::json{{"cardType", cardType}, {"cardId", cardId}, {"cardLevel", cardLevel}}
          : nlohmann::json();
  out["hasRevived"] = hasRevived;
  out["lastResult"] = _lastResult.empty() ? nlohmann::json() : nlohmann::json(_lastResult);
  const engine::GameObject* panel = tournamentPanel.get();
  out["panelShown"] = panel && panel->activeInHierarchy();
  return out;
}

}  // namespace deckrunner
