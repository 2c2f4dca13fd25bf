/*
 * Keeps the bookkeeping of the picks and the foil curve as plain functions, apart from scene
 * objects. The working list has a fixed length; the caller holds the number of picks made and
 * passes it in, and entries from that index on are unused.
 */
#include "collection/inspection/battle_pick_rules.h"

#include <algorithm>
#include <cmath>

#include "core/game_manager.h"

namespace deckrunner::inspection {
namespace {

bool Same(const BattleCards& entry, int cardType, int cardId, int level) {
  return entry.cardType == cardType && entry.cardId == cardId && entry.cardLevel == level;
}

}  // namespace

std::vector<BattleCards> UnpickedList() {
  BattleCards none;
  none.cardType = -1;
  none.cardId = -1;
  none.cardLevel = -1;
  return std::vector<BattleCards>(kBattlePicks, none);
}

int CopiesLeft(const std::vector<BattleCards>& working, int count, int cardType, int cardId,
               int level, int copies) {
  const int made = std::min(count, static_cast<int>(working.size()));
  // The first matching entry holds the current count; later repeats keep the number from the time
  // of their own pick.
  for (int i = 0; i < made; ++i)
    if (Same(working[static_cast<std::size_t>(i)], cardType, cardId, level))
      return std::max(0, working[static_cast<std::size_t>(i)].cardAmount);
  return copies;
}

// An earlier pick of the same level keeps the count of its copies still free, lowered at every
// repeat; only such an entry is counted down, so picks of other levels leave it alone.
bool PickBattleCard(std::vector<BattleCards>& working, int count, const CardDataPtr& card,
                    int cardType, int cardId, int level, int copies) {
  if (count < 0 || count >= static_cast<int>(working.size()) || copies < 1) return false;
  BattleCards pick;
  pick.cardData = card;
  pick.cardType = cardType;
  pick.cardId = cardId;
  pick.cardLevel = level;
  // With 3 copies owned, the first pick stores 2. The second lowers that to 1 and stores 1; the
  // third lowers the first entry to 0 and stores 0.
  for (int i = 0; i < count; ++i) {
    BattleCards& earlier = working[static_cast<std::size_t>(i)];
    if (!Same(earlier, cardType, cardId, level)) continue;
    if (earlier.cardAmount < 1) return false;
    earlier.cardAmount -= 1;
    pick.cardAmount = earlier.cardAmount;
    working[static_cast<std::size_t>(count)] = pick;
    return true;
  }
  pick.cardAmount = copies - 1;
  working[static_cast<std::size_t>(count)] = pick;
  return true;
}

bool IsFirstBattle(const GameManager& game) {
  return game.battlesLevelNo == 0 && game.duplicates_enabled &&
         (game.battle_version == 2 || (game.battle_version == 3 && game.tournament_tutorial));
}

// At 180 degrees the background blend is 0, the sheen 1 and the shine 0.5. At 190 turn is 0.5, so
// both blends are 0.5 and the shine is 0.7. From 20 degrees off, the blends stay at their limits
// while the offset goes on growing.
FoilShading FoilFor(float angle) {
  const float turn = (angle - 180) * 0.05f;
  FoilShading shading;
  shading.overlayBlendBackground = std::min(std::abs(turn), 1.0f);
  shading.overlayBlendSheen = std::clamp(1 - std::abs(turn), 0.0f, 1.0f);
  shading.overlayOffset = turn;
  shading.shineLocation = std::abs(angle - 155) * 0.02f;
  return shading;
}

}  // namespace deckrunner::inspection
