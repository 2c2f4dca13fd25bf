/*
 * Writes the state of the rewards deck as JSON: what is visible, the posters or cabinets, and the
 * scrolling. It reads the deck through its singleton and works out each poster's state afresh with
 * IsPosterLit, the test that also picks the wall's materials. Levels gained after the wall was
 * filled can therefore show here first.
 */
#include "collection/rewards_deck/rewards_deck_dump.h"

#include "cards/card_helpers.h"
#include "cards/cards_manager.h"
#include "collection/rewards_deck/poster_wall.h"
#include "collection/rewards_deck/reward_cabinet.h"
#include "collection/rewards_deck/rewards_deck.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"

namespace deckrunner {

nlohmann::json DescribeRewardsDeck() {
  nlohmann::json part = nlohmann::json::object();
  const RewardsDeck* deck = RewardsDeck::instance.get();
  // Without a deck the result is an empty object, not null.
  if (!deck) return part;
  const engine::GameObject* button = deck->rewardButton.get();
  const engine::GameObject* tutorial = deck->rewardTutorial.get();
  const engine::GameObject* poster = deck->rewardPoster.get();
  part["open"] = deck->IsOpen();
  part["button"] = button && button->activeInHierarchy();
  part["tutorial"] = tutorial && tutorial->activeInHierarchy();
  // Follows the poster object's own switch, which SetVariables sets from the progression; a null
  // poster reads as cabinets.
  part["view"] = poster && poster->activeSelf() ? "posters" : "cabinets";
  const CardsManager* cards = CardsManager::instance.get();
  // The posters are listed only while the wall is open, because the deck keeps its last poster
  // type after closing and starts with 0.
  if (deck->IsOpen() && poster && poster->activeSelf() && cards) {
    const int type = deck->PosterType();
    nlohmann::json posters = nlohmann::json::array();
    if (type >= 0 && type < static_cast<int>(cards->androidCardsDataList.size()))
      for (const CardDataPtr& card :
           cards->androidCardsDataList[static_cast<std::size_t>(type)].cardsData) {
        const auto& saved = VariablesExtensions::SavedCardTypeList(type);
        // A negative ID reads record 0, as in PosterMaterials, and an ID past the saved list gives
        // no record and so an unlit poster.
        const auto id = static_cast<std::size_t>(std::max(card->cardInformation.ID, 0));
        posters.push_back({{"cardId", card->cardInformation.ID},
                           {"name", card->cardInformation.cardName},
                           {"lit", IsPosterLit(*card, id < saved.size() ? &saved[id] : nullptr)}});
      }
    part["posterType"] = type;
    part["posters"] = posters;
  }
  nlohmann::json cabinets = nlohmann::json::array();
  for (const auto& cabinet : deck->cabinets)
    if (const engine::GameObject* object = cabinet.get())
      if (const auto* reward = object->GetComponent<RewardCabinet>())
        cabinets.push_back({{"firstLevel", reward->cabinetCharacterNumber},
                            {"shownLevels", reward->ShownLevels()}});
  part["cabinets"] = cabinets;
  // Counts the cabinets created, while the list above skips those whose object is gone, so the two
  // can differ.
  part["cabinetsAmount"] = deck->cabinetsAmount;
  if (const engine::GameObject* container = deck->rewardCabinet.get()) {
    // The height lies between 0 and `scrollRange` once the deck has clamped it.
    part["stackHeight"] = container->transform().localPosition().y;
    if (const auto* body = container->GetComponent<engine::Rigidbody>())
      part["stackSpeed"] = body->velocity.y;
  }
  part["isTouched"] = deck->isTouched;
  part["scrollRange"] = CabinetScrollRange(deck->cabinetsAmount);
  return part;
}

}  // namespace deckrunner
