/*
 * Settles rounds, payouts and dealing from the values passed in and keeps nothing between calls;
 * chance comes from engine::Random. PlayerPile hands out a copy of the saved cards, which
 * ShufflePile and ChoosePlayerEntry rearrange in place. The same pile and pair flag have to be
 * passed through a whole deal, with positions drawn in rising order, because moving a twin shifts
 * only entries behind the current position.
 */
#include "battle/battle_rules.h"

#include <algorithm>
#include <utility>

#include "cards/rarity.h"
#include "platform/core/random.h"

namespace deckrunner::battle_rules {
namespace {

constexpr int kStrongMarginAbove = 50;
constexpr int kStrongMargin = 4;
constexpr float kPrizePerRoundAndLevel = 1000 * 0.5f;

// Doubles as the check that a card and level exist: an id out of range, an empty catalogue slot or
// a missing level gives nullptr. The result points into the catalogue's own list and must not
// outlive a change to it.
const CardLevelData* LevelOf(const std::vector<CardDataPtr>& cards, int id, int level) {
  if (id < 0 || id >= static_cast<int>(cards.size()) || !cards[static_cast<std::size_t>(id)])
    return nullptr;
  const auto& levels = cards[static_cast<std::size_t>(id)]->cardLevelData;
  if (level < 0 || level >= static_cast<int>(levels.size())) return nullptr;
  return &levels[static_cast<std::size_t>(level)];
}

bool SameCard(const UnlockedCards& a, const UnlockedCards& b) {
  return a.cardType == b.cardType && a.cardId == b.cardId && a.cardLevel == b.cardLevel;
}

const std::vector<UnlockedCards>& OwnedOfType(const SavedCards& saved, int type) {
  switch (type) {
    case 0:
      return saved.savedUnlockedBasketballCards;
    case 1:
      return saved.savedUnlockedPokemonCards;
    case 2:
      return saved.savedUnlockedMonsterCards;
    default:
      return saved.savedUnlockedLinearCards;
  }
}

// The place the copy of the card at `d` moves to: a random one of the positions after `d` among
// the first three, or the position right after `d` once those are behind.
int PairPosition(int d) {
  constexpr int kPairReach = 3;
  // Range leaves out its upper bound, so d = 1 can only draw 2, while d = 2 fails the test and
  // gives 3.
  if (d + 1 < kPairReach) return engine::Random::Range(d + 1, kPairReach);
  return d + 1;
}

}  // namespace

bool PlayerWinsRound(int playerCardPower, int npcCardPower) {
  return playerCardPower >= npcCardPower;
}

bool PlayerWinsBattle(int playerHitCounter, int npcHitCounter) {
  return playerHitCounter >= npcHitCounter;
}

float BattleWinnings(int battlesFinishedBefore, float firstBattleReward, int levelNo,
                     int playerHitCounter, int npcHitCounter) {
  // Tested before the result, so a lost first battle still pays. Later, level 3 with 2 rounds won
  // pays 3 * 500 * 2 = 3000, and a win on a 0 to 0 tie pays 0.
  if (battlesFinishedBefore <= 0) return firstBattleReward;
  if (!PlayerWinsBattle(playerHitCounter, npcHitCounter)) return 0;
  return static_cast<float>(levelNo) * kPrizePerRoundAndLevel *
         static_cast<float>(playerHitCounter);
}

int NpcMargin(int playerPower) {
  return playerPower > kStrongMarginAbove ? kStrongMargin : 0;
}

bool NpcCardFits(int power, int playerPower, bool strong) {
  // For a player power of 60 the bound is 56, which itself fits both roles, and a strong card of
  // 57 still loses to the 60. At 50 or less there is no margin.
  const int bound = playerPower - NpcMargin(playerPower);
  return strong ? power >= bound : power <= bound;
}

std::optional<NpcCard> DrawNpcCard(const std::vector<CardDataPtr>& cards, int playerPower,
                                   bool strong, std::optional<int> fixedId) {
  std::vector<int> ids;
  // Only cards with a level 0 are kept, so the level ranges drawn from below are not empty.
  for (int id = 0; id < static_cast<int>(cards.size()); ++id)
    if ((!fixedId || *fixedId == id) && LevelOf(cards, id, 0)) ids.push_back(id);
  if (ids.empty()) return std::nullopt;
  for (int draw = 0; draw < kMaxNpcRedraws; ++draw) {
    const int id =
        ids[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(ids.size())))];
    const auto& levels = cards[static_cast<std::size_t>(id)]->cardLevelData;
    const int level = engine::Random::Range(0, static_cast<int>(levels.size()));
    const int power = levels[static_cast<std::size_t>(level)].cardPower;
    if (NpcCardFits(power, playerPower, strong)) return NpcCard{id, level, power};
  }
  // The nearest fitting level, else the type's extreme in the card's role; the first in catalogue
  // order wins a tie, so the fallback is the same every time.
  std::optional<NpcCard> nearest;
  // Tracked whether or not the card fits. Each id has at least one level, so this is set once the
  // loops end and the return has a card to give.
  std::optional<NpcCard> extreme;
  for (int id : ids) {
    const auto& levels = cards[static_cast<std::size_t>(id)]->cardLevelData;
    for (int level = 0; level < static_cast<int>(levels.size()); ++level) {
      const NpcCard card{id, level, levels[static_cast<std::size_t>(level)].cardPower};
      // Against 60, levels of power 40, 58 and 70 give 58 for a strong card and 40 for a weak one.
      if (NpcCardFits(card.cardPower, playerPower, strong) &&
          (!nearest ||
           (strong ? card.cardPower < nearest->cardPower : card.cardPower > nearest->cardPower)))
        nearest = card;
      if (!extreme ||
          (strong ? card.cardPower > extreme->cardPower : card.cardPower < extreme->cardPower))
        extreme = card;
    }
  }
  return nearest ? nearest : extreme;
}

bool IsStrongNpcPosition(int position, int npcStrongCard, bool forcedLoss) {
  return position == npcStrongCard || (forcedLoss && position == npcStrongCard + 1);
}

std::optional<UnlockedCards> ChoosePlayerEntry(std::vector<UnlockedCards>& pile, int d,
                                               const std::vector<BattleCards>& picks,
                                               int battleVersion, bool linearProgression,
                                               bool& hasDuplicated) {
  const auto at = static_cast<std::size_t>(std::max(d, 0));
  if ((battleVersion == 2 || battleVersion == 3) && d >= 0 && d <= 2 && at < picks.size()) {
    UnlockedCards entry = at < pile.size() ? pile[at] : UnlockedCards{};
    const BattleCards& pick = picks[at];
    entry.cardLevel = pick.cardLevel;
    // With linear progression the pile entry keeps its type and id and takes only the pick's
    // level; when the pile is too short the pick supplies all three.
    if (!linearProgression || at >= pile.size()) {
      entry.cardType = pick.cardType;
      entry.cardId = pick.cardId;
    }
    if (at < pile.size()) pile[at] = entry;
    return entry;
  }
  if (pile.empty()) return std::nullopt;
  if (at >= pile.size())
    return pile[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(pile.size())))];
  if (!hasDuplicated) {
    const UnlockedCards entry = pile[at];
    auto twin = std::find_if(pile.begin() + static_cast<std::ptrdiff_t>(at) + 1, pile.end(),
                             [&entry](const UnlockedCards& e) { return SameCard(e, entry); });
    if (twin != pile.end()) {
      pile.erase(twin);
      // The erase has shortened the pile, so the place is capped at its end: with two equal cards
      // and d = 0, one is left and a drawn place of 2 becomes 1.
      const auto place = std::min(static_cast<std::size_t>(PairPosition(d)), pile.size());
      pile.insert(pile.begin() + static_cast<std::ptrdiff_t>(place), entry);
      hasDuplicated = true;
    }
  }
  return pile[at];
}

void ShufflePile(std::vector<UnlockedCards>& pile) {
  const int size = static_cast<int>(pile.size());
  // Drawing from i rather than from 0 leaves settled positions alone and makes all orders equally
  // likely.
  for (int i = 0; i < size; ++i)
    std::swap(pile[static_cast<std::size_t>(i)],
              pile[static_cast<std::size_t>(engine::Random::Range(i, size))]);
}

bool FirstBattleRule(int battlesLevelNo, bool duplicatesEnabled, int battleVersion,
                     bool tournamentTutorial) {
  return battlesLevelNo == 0 && duplicatesEnabled &&
         (battleVersion == 1 || battleVersion == 2 || (battleVersion == 3 && tournamentTutorial));
}

int FirstBattleLevel(int d, int levelCount) {
  // With 4 levels, positions 0 to 4 give levels 0, 0, 2, 3 and 3. The inner max keeps the upper
  // bound at 0 when there are no levels, as clamp needs.
  const int level = d <= 1 ? 0 : d;
  return std::clamp(level, 0, std::max(levelCount - 1, 0));
}

bool CanMergeUp(int level, int levelCount, std::string_view rarity) {
  return level < levelCount - 1 && rarity != RRarity::heirloom;
}

std::vector<UnlockedCards> PlayerPile(const SavedCards& saved, int gameCardType,
                                      bool linearProgression, bool basketballAvailable) {
  if (!linearProgression && !basketballAvailable) {
    std::vector<UnlockedCards> pile = OwnedOfType(saved, 1);
    const auto& monsters = OwnedOfType(saved, 2);
    pile.insert(pile.end(), monsters.begin(), monsters.end());
    return pile;
  }
  // Types outside 0 to 3 are pulled to the nearest end, so -1 reads list 0 and 7 reads list 3.
  return OwnedOfType(saved, std::clamp(gameCardType, 0, 3));
}

std::vector<BattleCards> StrongestOwned(const std::vector<UnlockedCards>& pile,
                                        const std::vector<std::vector<CardDataPtr>>& catalogue,
                                        std::size_t count) {
  struct Candidate {
    BattleCards card;
    int power;
  };
  std::vector<Candidate> candidates;
  for (const UnlockedCards& owned : pile) {
    if (owned.cardType < 0 || owned.cardType >= static_cast<int>(catalogue.size())) continue;
    const auto& cards = catalogue[static_cast<std::size_t>(owned.cardType)];
    const CardLevelData* level = LevelOf(cards, owned.cardId, owned.cardLevel);
    // Owned copies without a catalogue level are dropped, so fewer than count cards may come back.
    if (!level) continue;
    BattleCards card;
    card.cardData = cards[static_cast<std::size_t>(owned.cardId)];
    card.cardType = owned.cardType;
    card.cardId = owned.cardId;
    card.cardLevel = owned.cardLevel;
    card.cardAmount = 1;
    candidates.push_back({card, level->cardPower});
  }
  // Stable, so equal powers keep their pile order: 30, 50, 50, 10 with a count of 3 gives both 50s
  // as they lay, then 30.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.power > b.power; });
  std::vector<BattleCards> chosen;
  for (std::size_t i = 0; i < candidates.size() && i < count; ++i)
    chosen.push_back(candidates[i].card);
  return chosen;
}

}  // namespace deckrunner::battle_rules
