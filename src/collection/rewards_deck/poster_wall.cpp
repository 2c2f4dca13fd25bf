/*
 * Works out what the rewards deck shows from card data and ownership records alone, without
 * touching scene objects. PosterMaterials asks IsPosterLit about each character to choose its
 * poster; the other two functions place the cabinets and limit their scrolling.
 */
#include "collection/rewards_deck/poster_wall.h"

#include <algorithm>

namespace deckrunner {

bool IsPosterLit(const CardData& card, const CardVariables* record) {
  const auto levels = std::min(card.cardLevelData.size(), static_cast<std::size_t>(kPosterLevels));
  // Without the zero test, a character with no levels would pass the empty loop and be lit.
  if (!record || levels == 0) return false;
  // Levels beyond the end of the record count as not owned.
  for (std::size_t level = 0; level < levels; ++level)
    if (level >= record->cardsUnlocked.size() || !record->cardsUnlocked[level]) return false;
  return true;
}

MaterialList PosterMaterials(const CardDatasType& type, const std::vector<CardVariables>& saved) {
  MaterialList posters;
  posters.push_back(type.themeRewardPoster);
  for (const CardDataPtr& card : type.cardsData) {
    if (!card) continue;
    const auto id = static_cast<std::size_t>(std::max(card->cardInformation.ID, 0));
    const CardVariables* record = id < saved.size() ? &saved[id] : nullptr;
    const MaterialList& poster = IsPosterLit(*card, record)
                                     ? card->cardInformation.cardPosterUnlocked
                                     : card->cardInformation.cardPosterLocked;
    if (!poster.empty()) posters.push_back(poster.front());
  }
  return posters;
}

std::vector<int> CabinetBlocks(const CardData& card) {
  std::vector<int> blocks;
  for (std::size_t level = 0; level < card.cardLevelData.size(); level += kPosterLevels)
    if (card.cardLevelData[level].cardModel) blocks.push_back(static_cast<int>(level));
  return blocks;
}

float CabinetScrollRange(int cabinetsAmount) {
  // Four cabinets give 3 * 3.5 = 10.5, which lifts the last one to where the first began.
  return static_cast<float>(std::max(cabinetsAmount - 1, 0)) * kCabinetSpacing;
}

}  // namespace deckrunner
