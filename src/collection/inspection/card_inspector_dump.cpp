/*
 * Writes the inspector's state as JSON into the album's dump: the lifted card, the picker's
 * progress and the battle cards the game holds. One helper lists cards for both the picks under
 * way and the game's own set, and the inspector is only read.
 */
#include "collection/inspection/battle_pick_rules.h"
#include "collection/inspection/card_inspector.h"
#include "core/game_manager.h"
#include "platform/core/game_object.h"

namespace deckrunner {
namespace {

// Stops at the shorter of `count` and the list: three stored cards with a count of 2 give two
// entries.
nlohmann::json Cards(const std::vector<BattleCards>& cards, std::size_t count) {
  nlohmann::json list = nlohmann::json::array();
  for (std::size_t i = 0; i < cards.size() && i < count; ++i)
    list.push_back({{"cardType", cards[i].cardType},
                    {"cardId", cards[i].cardId},
                    {"cardLevel", cards[i].cardLevel},
                    {"cardAmount", cards[i].cardAmount}});
  return list;
}

}  // namespace

void CardInspector::AddDumpFields(nlohmann::json& album) const {
  nlohmann::json inspected = nullptr;
  // With no card lifted the key is still written, as null. The foil values are worked out afresh
  // from the current angle.
  if (isInspecting) {
    const inspection::FoilShading foil = inspection::FoilFor(InspectedAngle());
    inspected = {{"slot", inspectedCard ? inspectedCard->name : ""},
                 {"angle", InspectedAngle()},
                 {"overlayBlend", {foil.overlayBlendBackground, foil.overlayBlendSheen}},
                 {"shineLocation", foil.shineLocation}};
  }
  album["inspected"] = std::move(inspected);
  album["picker"] = {
      {"open", _picking},
      {"count", battlePickCardsCount},
      {"picks", Cards(battleCards, static_cast<std::size_t>(battlePickCardsCount))},
      {"hint", battlePickCardsTutorial && battlePickCardsTutorial->activeInHierarchy()}};
  const GameManager* game = GameManager::instance.get();
  album["battleCards"] =
      game ? Cards(game->battleCards, game->battleCards.size()) : nlohmann::json::array();
}

}  // namespace deckrunner
