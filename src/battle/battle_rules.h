#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cards/card_data.h"
#include "core/battle_cards.h"
#include "core/save_data.h"

namespace deckrunner {

class GameManager;

// The rules of a card battle that do not depend on the scene: who wins a round, what a battle
// pays, which cards each hand is dealt and which cards may merge.
namespace battle_rules {

// Unlocked cards per hand when a battle starts, and the cards dealt to each hand in all.
inline constexpr int kStartingCardsCount = 3;
inline constexpr int kHandSize = 5;
// Draws the computer makes for a card that must be strong or weak before it settles for the
// nearest card level (a hand stronger than any computer card would otherwise redraw forever).
inline constexpr int kMaxNpcRedraws = 64;

// A tie goes to the player.
bool PlayerWinsRound(int playerCardPower, int npcCardPower);
bool PlayerWinsBattle(int playerHitCounter, int npcHitCounter);

// Money a single battle pays: the first battle of a player always pays `firstBattleReward`;
// later ones 500 per level per round won, and nothing when lost.
float BattleWinnings(int battlesFinishedBefore, float firstBattleReward, int levelNo,
                     int playerHitCounter, int npcHitCounter);

// One card level drawn for the computer.
struct NpcCard {
  int cardId = 0;
  int cardLevel = 0;
  int cardPower = 0;
};

// The computer's margin against a player card of power `playerPower`.
int NpcMargin(int playerPower);
// Whether a computer card of `power` meets its role against the player's card: a strong one is
// at least P - m, a weak one at most P - m.
bool NpcCardFits(int power, int playerPower, bool strong);

// Draws a computer card of one type (`cards`, the type's catalogue list): a card uniformly, then
// one of its levels uniformly, again until it fits its role against `playerPower`. After
// kMaxNpcRedraws draws that do not fit it takes the level of the type nearest the bound that
// fits (the weakest strong one, the strongest weak one) or, when no level of the type can fit,
// the type's strongest level for a strong card and its weakest for a weak one. With `fixedId`
// only that card is drawn from. Nothing when the type has no card with a level.
std::optional<NpcCard> DrawNpcCard(const std::vector<CardDataPtr>& cards, int playerPower,
                                   bool strong, std::optional<int> fixedId = std::nullopt);

// Whether the computer card at `position` is strong: the strong position, and in a forced-loss
// round the one after it as well.
bool IsStrongNpcPosition(int position, int npcStrongCard, bool forcedLoss);

// The pile entry the player's card at draw position `d` is dealt from. Picked cards (battle
// versions 2 and 3) take the first three positions. Otherwise, the first time a pile entry has
// an equal entry further down, that copy is moved to a random place among the next positions of
// the first three (positions 1 and 2 for the first card, 2 for the second; for the third card and
// later, the position right after it), so that the first cards hold a merge pair whenever the
// pile allows; `hasDuplicated` records that a pair was arranged. A position beyond the pile deals
// a random pile entry. Nothing when the pile is empty and no pick applies.
std::optional<UnlockedCards> ChoosePlayerEntry(std::vector<UnlockedCards>& pile, int d,
                                               const std::vector<BattleCards>& picks,
                                               int battleVersion, bool linearProgression,
                                               bool& hasDuplicated);

// Shuffles the pile the way the hand does after the first battle: position i swaps with a
// uniformly drawn position from i to the end.
void ShufflePile(std::vector<UnlockedCards>& pile);

// Whether the first-battle rule deals the player's hand: card 0 of the type at level 0 twice,
// then rising levels.
bool FirstBattleRule(int battlesLevelNo, bool duplicatesEnabled, int battleVersion,
                     bool tournamentTutorial);
// Level of the player's card at draw position `d` under the first-battle rule, within the card's
// `levelCount` levels.
int FirstBattleLevel(int d, int levelCount);

// Whether a lifted card at `level` of a card with `levelCount` levels and rarity `rarity` can
// merge with an equal card: never at the character's top level nor for an Heirloom.
bool CanMergeUp(int level, int levelCount, std::string_view rarity);

// The player's draw pile: the owned copies of the runner card's type, or of Beast then Monster
// without linear progression and with basketball switched off.
std::vector<UnlockedCards> PlayerPile(const SavedCards& saved, int gameCardType,
                                      bool linearProgression, bool basketballAvailable);

// When nothing was picked for a battle: the three strongest card levels among the owned copies
// of `pile`, strongest first (each copy counts once), from the catalogue `catalogue` (lists per
// type).
std::vector<BattleCards> StrongestOwned(const std::vector<UnlockedCards>& pile,
                                        const std::vector<std::vector<CardDataPtr>>& catalogue,
                                        std::size_t count = 3);

}  // namespace battle_rules
}  // namespace deckrunner
