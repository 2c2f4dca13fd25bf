#pragma once

#include <optional>
#include <vector>

#include "cards/card_data.h"
#include "core/save_data.h"

namespace deckrunner::album {

// A linear page holds six levels of one character.
inline constexpr int kLinearPageSize = 6;

// The settings that decide what a page offers for the levels not owned yet.
struct PageSettings {
  bool linear = false;
  bool unlockByVideo = false;
  bool progressiveUnlock = false;
  bool gemUnlock = false;
};

// What one slot of a page shows.
struct SlotState {
  // The card level in the slot; -1 when the character has no level there (the slot is hidden).
  int level = -1;
  bool owned = false;
  int copies = 0;
  // 0 plain, 1 silver, 2 gold, 3 diamond.
  int colorCode = 0;
  bool unlockButton = false;
  bool lock = false;
  // Drawn as the level's own look with the semi-visible layer over it: the next level to unlock.
  bool semiVisible = false;
};

struct PageState {
  std::vector<SlotState> slots;
  // Every level of the character is owned: nothing is offered.
  bool allOwned = false;
  // The last slot's level is sold for gems.
  bool gemButton = false;
  // Owned levels of the whole character and its number of levels.
  int ownedCount = 0;
  int levelCount = 0;
  // Value of the character's collected copies, without the display multiplier: on a linear page
  // over all its levels, on a character page over the levels shown.
  float netWorth = 0;
};

// The slots of the page that starts at level `firstLevel` (0 on a character page).
PageState DescribePage(const CardData& card, const CardVariables& record, int firstLevel,
                       int slotCount, const PageSettings& settings);

// The first of the six slots of the linear page `firstLevel` whose level is not owned, or -1.
int FirstLockedSlotOfPage(const CardVariables& record, int firstLevel, int levelCount);

bool LevelOwned(const CardVariables& record, int level);
int LevelCopies(const CardVariables& record, int level);

// The last page number: the first level of the last linear page, or the last character's ID.
int MaxPage(bool linear, int levelCount, int charactersOfType);

// Where the page buttons lead and whether they show, from the page shown. A linear page moves by
// six levels, a character page by one character.
struct Navigation {
  bool next = false;
  bool previous = false;
};
Navigation PageButtons(int pageNumber, int maxPage);
// The page after a flip; the same page when the flip leads nowhere.
int FlippedPage(bool linear, bool isNext, int pageNumber, int levelCount, int charactersOfType);

// The page the album opens on at the album tutorial's level with character pages: another type's
// first character, so that the tutorial shows a type change.
struct PageOpening {
  int pageType = 0;
  int pageNumber = 0;
};
PageOpening TutorialOpening(int runnerCardType, bool basketballAvailable);

// The character a switch button leads to from the runner card's character (`type`, `id`): the
// next (or previous) one in type and ID order that owns level 0, scanning from the runner card's
// type; when none follows, the first (or last) one overall that owns level 0, which may be the
// runner card's own. `owned(type, id)` says whether a character owns level 0.
struct CharacterPlace {
  int cardType = 0;
  int cardId = 0;
  // Found by the second scan, from the first (or last) character overall.
  bool wrapped = false;
};
template <class Owned>
std::optional<CharacterPlace> SwitchTarget(const std::vector<int>& charactersPerType, int type,
                                           int id, bool isNext, Owned owned);

}  // namespace deckrunner::album

#include "collection/album/album_rules_switch.h"
