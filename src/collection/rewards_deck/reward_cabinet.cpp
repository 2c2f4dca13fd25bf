/*
 * Fills one cabinet: picks the character, writes the block's name and spawns a model in each place
 * whose level is owned. Names and models come from the chosen character, while ownership is looked
 * up with the rewarded card. `rewardedCardData` and `cabinetCharacterNumber` must be set before
 * SetCabinetReward runs.
 */
#include "collection/rewards_deck/reward_cabinet.h"

#include "cards/card_helpers.h"
#include "cards/cards_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/text_mesh.h"
#include "runner/card/card_controller.h"

namespace deckrunner {
namespace {

// A character whose models stand small in their places gets them doubled.
constexpr const char* kLargeModelsCharacter = "Cursed Goat";
constexpr float kLargeModelsScale = 2;

}  // namespace

// Meant to run once per cabinet: a second call would double the enlarged places again and spawn
// new models beside the earlier ones.
void RewardCabinet::SetCabinetReward() {
  _shownLevels.clear();
  if (!rewardedCardData) return;
  // The character is the runner card's, within the rewarded card's type.
  CardDataPtr character = rewardedCardData;
  const CardsManager* cards = CardsManager::instance.get();
  const CardController* runner = CardController::instance.get();
  if (cards && runner && runner->cardData)
    if (CardDataPtr found =
            cards->CardAt(static_cast<int>(rewardedCardData->cardInformation.cardType),
                          runner->cardData->cardInformation.ID))
      character = found;
  const auto first = static_cast<std::size_t>(std::max(cabinetCharacterNumber, 0));
  if (first < character->cardLevelData.size()) {
    const std::string& name = character->cardLevelData[first].characterName;
    if (engine::TextMesh* label = characterName.get()) label->text = name;
    if (name == kLargeModelsCharacter)
      for (const auto& holder : rarityHolders)
        if (engine::GameObject* place = holder.get())
          place->transform().SetLocalScale(place->transform().localScale() * kLargeModelsScale);
  }
  const CardVariables& record = VariablesExtensions::GetCardType(*rewardedCardData);
  for (std::size_t place = 0; place < rarityHolders.size(); ++place) {
    // Places follow the levels in order: in the block that starts at level 6, place 2 stands for
    // level 8.
    const std::size_t level = first + place;
    const bool owned = level < record.cardsUnlocked.size() && record.cardsUnlocked[level] &&
                       level < character->cardLevelData.size();
    engine::GameObject* holder = rarityHolders[place].get();
    if (!owned || !holder || !character->cardLevelData[level].cardModel) {
      // The -1 keeps the list in step with the places, so an entry's index is still its place.
      _shownLevels.push_back(-1);
      continue;
    }
    character->cardLevelData[level].cardModel(world(), &holder->transform());
    _shownLevels.push_back(static_cast<int>(level));
  }
}

}  // namespace deckrunner
