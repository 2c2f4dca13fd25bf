#include <algorithm>
#include <string>
#include <vector>

#include "cards/card_context.h"
#include "cards/card_helpers.h"
#include "cards/cards_manager.h"
#include "cards/rarity.h"
#include "platform/core/log.h"
#include "platform/core/random.h"

namespace deckrunner {
namespace {

bool PassesFilter(const CardLevelData& level, PackCardType filter, int maxLevel) {
  switch (filter) {
    case PackCardType::Any:
      return true;
    case PackCardType::LessThanLegendary:
      return level.rarity != RRarity::legendary && level.rarity != RRarity::heirloom &&
             level.cardLevel <= maxLevel;
    case PackCardType::Legendary:
      return level.rarity == RRarity::legendary;
    case PackCardType::Heirloom:
      return level.rarity == RRarity::heirloom;
  }
  return false;
}

// A level the player could be given: the card has a stored record and the level is not owned
// (a level beyond a short record's arrays is not owned yet).
bool Drawable(const CardData& card, std::size_t level) {
  if (!VariablesExtensions::HasStoredRecord(card)) return false;
  const auto& unlocked = VariablesExtensions::GetCardType(card).cardsUnlocked;
  return level >= unlocked.size() || !unlocked[level];
}

// The type of the runner card's character; before there is one, the saved starting type (kept
// to the four types, so that a damaged save cannot send a draw outside the catalogue).
int RunnerCardType() {
  if (const auto& card = card_context::Game().gameCardData)
    return static_cast<int>(card->cardInformation.cardType);
  const SaveData* save = card_context::ActiveSave();
  return save ? std::clamp(save->startingCardTypeNo, 0, kCardTypeCount - 1) : 0;
}

}  // namespace

CardDataPtr VariablesExtensions::SetNewPackCard(PackCardType packCardType, int maxLevel,
                                                bool& isNewCard, int& cardType, int& cardId,
                                                int& cardLevel, float& cardPrice) {
  isNewCard = false;
  cardType = RunnerCardType();
  cardId = 0;
  cardLevel = 0;
  cardPrice = 0;
  const CardsManager* cards = CardsManager::instance.get();
  if (!cards) return nullptr;
  const auto& lists = cards->androidCardsDataList;
  const GameManager& game = card_context::Game();

  CardDataPtr found;
  int foundLevel = 0;
  if (packCardType != PackCardType::Any || game.linear_progression) {
    // One candidate: the card of the progression line in the runner card's type.
    if (CardDataPtr candidate = cards->CardAt(cardType, game.linear_version - 1)) {
      for (std::size_t l = 0; l < candidate->cardLevelData.size() && !found; ++l)
        if (Drawable(*candidate, l) &&
            PassesFilter(candidate->cardLevelData[l], packCardType, maxLevel)) {
          found = candidate;
          foundLevel = static_cast<int>(l);
        }
    }
  } else if (lists.size() >= 2) {
    // Every type but the last, level by level: level 0 of card 0 of each type, then level 0 of
    // card 1 of each type, ..., then level 1 of card 0 of each type, and so on.
    const std::size_t first = game.basketball_available ? 0 : 1;
    const std::size_t last = lists.size() - 2;
    const auto& bounds = lists[last].cardsData;
    std::size_t levels = 0;
    for (const auto& card : bounds) levels = std::max(levels, card->cardLevelData.size());
    for (std::size_t l = 0; l < levels && !found; ++l)
      for (std::size_t p = 0; p < bounds.size() && !found; ++p)
        for (std::size_t t = first; t <= last && !found; ++t) {
          const auto& list = lists[t].cardsData;
          if (p >= list.size() || l >= list[p]->cardLevelData.size()) continue;
          if (Drawable(*list[p], l)) {
            found = list[p];
            foundLevel = static_cast<int>(l);
          }
        }
  }
  if (!found) return SetDuplicatePackCard(cardType, cardId, cardLevel, cardPrice);
  isNewCard = true;
  cardType = static_cast<int>(found->cardInformation.cardType);
  cardId = found->cardInformation.ID;
  cardLevel = foundLevel;
  cardPrice = found->cardLevelData[static_cast<std::size_t>(foundLevel)].cardPrice;
  return found;
}

CardDataPtr VariablesExtensions::SetDuplicatePackCard(int& cardType, int& cardId, int& cardLevel,
                                                      float& cardPrice) {
  cardType = RunnerCardType();
  const CardsManager* cards = CardsManager::instance.get();
  if (!cards) return nullptr;
  const GameManager& game = card_context::Game();

  // Copies that name a level the catalogue has; a damaged entry is never drawn.
  std::vector<const UnlockedCards*> copies;
  for (const UnlockedCards& copy : UnlockedCardType(cardType)) {
    CardDataPtr card = cards->CardAt(cardType, copy.cardId);
    if (card && copy.cardLevel >= 0 &&
        copy.cardLevel < static_cast<int>(card->cardLevelData.size()))
      copies.push_back(&copy);
  }
  CardDataPtr card;
  if (copies.empty()) {
    // Nothing owned of this type: the runner card's own character at level 0 stands in.
    card = game.gameCardData &&
                   static_cast<int>(game.gameCardData->cardInformation.cardType) == cardType
               ? cards->CardAt(cardType, game.gameCardData->cardInformation.ID)
               : cards->CardAt(cardType, 0);
    engine::Log::Warning("Cards: no owned copy of type " + std::to_string(cardType) +
                         " to draw a duplicate from; level 0 of the runner's character is drawn");
    if (!card) return nullptr;
    cardId = card->cardInformation.ID;
    cardLevel = 0;
  } else {
    const bool firstPack =
        game.packsOpened == 0 && (game.battle_version == 2 || game.battle_version == 3);
    const int index = firstPack ? 0 : engine::Random::Range(0, static_cast<int>(copies.size()));
    const UnlockedCards& copy = *copies[static_cast<std::size_t>(index)];
    card = cards->CardAt(cardType, copy.cardId);
    cardId = copy.cardId;
    cardLevel = copy.cardLevel;
  }
  cardPrice = card->cardLevelData[static_cast<std::size_t>(cardLevel)].cardPrice;
  return card;
}

}  // namespace deckrunner
