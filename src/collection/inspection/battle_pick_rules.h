#pragma once

#include <vector>

#include "cards/card_data.h"
#include "core/battle_cards.h"

namespace deckrunner {
class GameManager;
}

namespace deckrunner::inspection {

inline constexpr int kBattlePicks = 3;

// The picker's working list before the first pick: entries that match no real card.
std::vector<BattleCards> UnpickedList();

// Records a pick of card level `level` (owned `copies` times) as pick number `count` of the
// working list. A level picked before uses up one more of its copies: the pick is refused when
// none is left. Returns whether the pick was taken.
bool PickBattleCard(std::vector<BattleCards>& working, int count, const CardDataPtr& card,
                    int cardType, int cardId, int level, int copies);

// Copies of a card level still free to pick, given the picks made so far.
int CopiesLeft(const std::vector<BattleCards>& working, int count, int cardType, int cardId,
               int level, int copies);

// The first battle guides the picks (the finger hint and the fixed slots).
bool IsFirstBattle(const GameManager& game);

// The foil shading of a turned card from its angle about the vertical axis, in degrees, 180
// when it faces the camera.
struct FoilShading {
  float overlayBlendBackground = 0;
  float overlayBlendSheen = 0;
  float overlayOffset = 0;
  float shineLocation = 0;
};
FoilShading FoilFor(float angle);

}  // namespace deckrunner::inspection
