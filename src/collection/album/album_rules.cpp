/*
 * Works out what an album page shows and where its buttons lead, from card data and a save record
 * alone. DescribePage turns a first level and a number of slots into a PageState, which
 * CollectionDeck then draws. The functions keep no state and touch no scene objects, so the same
 * input gives the same page.
 */
#include "collection/album/album_rules.h"

#include <algorithm>

namespace deckrunner::album {
namespace {

template <class T>
T At(const std::vector<T>& list, int index, T fallback) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)]
                                                             : fallback;
}

}  // namespace

// A record may be shorter than the card's list of levels; the levels it lacks count as not owned.
bool LevelOwned(const CardVariables& record, int level) {
  return At(record.cardsUnlocked, level, false);
}

int LevelCopies(const CardVariables& record, int level) {
  return std::max(0, At(record.cardAmount, level, 0));
}

int FirstLockedSlotOfPage(const CardVariables& record, int firstLevel, int levelCount) {
  for (int slot = 0; slot < kLinearPageSize; ++slot) {
    const int level = firstLevel + slot;
    // Slots past the last level are not locked: with 8 levels, page 6 looks at levels 6 and 7
    // only.
    if (level < levelCount && !LevelOwned(record, level)) return slot;
  }
  return -1;
}

PageState DescribePage(const CardData& card, const CardVariables& record, int firstLevel,
                       int slotCount, const PageSettings& settings) {
  PageState page;
  page.levelCount = static_cast<int>(card.cardLevelData.size());
  for (int level = 0; level < page.levelCount; ++level)
    if (LevelOwned(record, level)) ++page.ownedCount;
  page.allOwned = page.ownedCount == page.levelCount;
  const int firstLocked =
      settings.linear ? FirstLockedSlotOfPage(record, firstLevel, page.levelCount) : -1;
  const int lastSlot = slotCount - 1;

  for (int slot = 0; slot < slotCount; ++slot) {
    SlotState state;
    const int level = firstLevel + slot;
    if (level < 0 || level >= page.levelCount) {
      page.slots.push_back(state);
      continue;
    }
    state.level = level;
    state.owned = LevelOwned(record, level);
    if (state.owned) {
      state.copies = LevelCopies(record, level);
      state.colorCode = std::clamp(At(record.cardColor, level, 0), 0, 3);
    } else if (!page.allOwned) {
      if (!settings.linear) {
        // Slot 0 gets no unlock button here, since level 0 comes with the character through the
        // select buttons.
        state.unlockButton = slot > 0 && settings.unlockByVideo;
      } else if (slot == lastSlot && settings.gemUnlock) {
        page.gemButton = true;
      } else {
        state.unlockButton = settings.unlockByVideo;
        // With slots 0 and 1 owned, slot 2 is the first locked one and gets the button and the
        // veil, while the slots after it get locks. Slot 0 keeps the plain video button.
        if (settings.progressiveUnlock && slot != 0) {
          const bool next = slot == firstLocked;
          state.unlockButton = next;
          state.lock = !next;
          state.semiVisible = next;
        }
      }
    }
    page.slots.push_back(state);
  }

  const int from = settings.linear ? 0 : firstLevel;
  const int to =
      settings.linear ? page.levelCount : std::min(page.levelCount, firstLevel + slotCount);
  for (int level = from; level < to; ++level)
    if (LevelOwned(record, level))
      page.netWorth += card.cardLevelData[static_cast<std::size_t>(level)].cardPrice *
                       static_cast<float>(LevelCopies(record, level));
  return page;
}

int MaxPage(bool linear, int levelCount, int charactersOfType) {
  return linear ? std::max(0, levelCount - kLinearPageSize) : std::max(0, charactersOfType - 1);
}

Navigation PageButtons(int pageNumber, int maxPage) {
  return {pageNumber<maxPage, pageNumber> 0};
}

int FlippedPage(bool linear, bool isNext, int pageNumber, int levelCount, int charactersOfType) {
  if (linear) {
    if (isNext) {
      // With 12 levels page 0 flips to 6, and there 6 >= 12 - 6 ends the flipping.
      if (pageNumber >= levelCount - kLinearPageSize) return pageNumber;
      return std::clamp(pageNumber + kLinearPageSize, 0, std::max(0, levelCount));
    }
    return std::clamp(pageNumber - kLinearPageSize, 0, std::max(0, levelCount - 1));
  }
  return std::clamp(pageNumber + (isNext ? 1 : -1), 0, std::max(0, charactersOfType - 1));
}

// The type returned differs from the runner card's in each case. Type 0 is used only when
// basketballAvailable allows it; without it, type 1 leads to 2 and type 2 to 1.
PageOpening TutorialOpening(int runnerCardType, bool basketballAvailable) {
  if (runnerCardType == 0) return {1, 0};
  if (basketballAvailable) return {0, 0};
  if (runnerCardType == 1) return {2, 0};
  return {1, 0};
}

}  // namespace deckrunner::album
