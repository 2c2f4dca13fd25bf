/*
 * Checks the album's page rules as plain function calls, without building a world or an album
 * object. Fixture makes a card and a save record of matching length, DescribePage turns the two
 * into a PageState, and Offers squeezes that state into a short string that a table of cases can
 * compare. The remaining tests feed bare numbers to the paging, tutorial opening and character
 * switching rules. The tests share no state, so they can run in any order.
 */
#include "collection/album/album_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace deckrunner::album {
namespace {

// A character of `levels` levels priced 10 per level and a record that owns the listed levels,
// each with `copies` copies.
struct Fixture {
  CardData card;
  CardVariables record;
  Fixture(int levels, const std::vector<int>& owned, int copies = 1) {
    for (int l = 0; l < levels; ++l) {
      CardLevelData level;
      // Level 0 costs nothing, so owning it adds nothing to a page's worth; the worth test owns
      // levels 1 and 7 instead.
      level.cardPrice = 10.0f * static_cast<float>(l);
      card.cardLevelData.push_back(level);
    }
    // All three lists start as long as the card's level list, the shape of a complete record. The
    // test of short records cuts them down afterwards.
    record.cardsUnlocked.assign(static_cast<std::size_t>(levels), false);
    record.cardAmount.assign(static_cast<std::size_t>(levels), 0);
    record.cardColor.assign(static_cast<std::size_t>(levels), 0);
    for (int l : owned) {
      record.cardsUnlocked[static_cast<std::size_t>(l)] = true;
      record.cardAmount[static_cast<std::size_t>(l)] = copies;
    }
  }
};

// Writes one character per slot, so six slots give six characters, and adds "+gem" when the page
// shows its gem button. A dot is a slot that exists but is neither owned nor offered.
std::string Offers(const PageState& page) {
  std::string out;
  for (const SlotState& slot : page.slots) {
    char c = '.';
    // The first match wins, so the order matters: a slot with several flags set shows only the
    // earliest one. An S therefore does not tell whether the slot also has its unlock button.
    if (slot.level < 0)
      c = ' ';
    else if (slot.owned)
      c = 'O';
    else if (slot.semiVisible)
      c = 'S';
    else if (slot.lock)
      c = 'L';
    else if (slot.unlockButton)
      c = 'U';
    out += c;
  }
  return out + (page.gemButton ? "+gem" : "");
}

TEST(AlbumPage, SlotsOfEachProgressionAndSetting) {
  // The flags stand, in order, for a linear page, video unlocks, the progressive offer and the
  // sale of the last slot for gems, as the cases below use them.
  const PageSettings character{false, true, false, false};
  const PageSettings linear{true, true, false, false};
  const PageSettings linearGems{true, true, false, true};
  const PageSettings progressive{true, true, true, true};
  const PageSettings noVideo{false, false, false, false};
  struct Case {
    const char* name;
    int levels;
    std::vector<int> owned;
    int firstLevel;
    PageSettings settings;
    std::string expected;
  };
  // In "OOSLL.+gem" levels 0 and 1 are owned, level 2 is the first missing one and is half
  // visible, 3 and 4 are locked, and the last slot is left to the gem button. In "ULLLL.+gem" the
  // page starts at level 6; levels missing on the earlier page do not count, so level 6 is the one
  // offered. Slots past the card's last level, such as 4 and 5 of a four-level card, print as
  // blanks.
  const std::vector<Case> cases = {
      {"character page: slot 0 never offers a video", 6, {2}, 0, character, ".UOUUU"},
      {"character page without video unlocks", 6, {0}, 0, noVideo, "O....."},
      {"character page beyond the levels", 4, {0}, 0, character, "OUUU  "},
      {"all owned offers nothing", 6, {0, 1, 2, 3, 4, 5}, 0, linearGems, "OOOOOO"},
      {"linear page 6 shows levels 6 to 11", 18, {6, 7}, 6, linear, "OOUUUU"},
      {"the last linear slot is sold for gems", 12, {0}, 0, linearGems, "OUUUU.+gem"},
      {"an owned last slot hides the gem button", 12, {5}, 0, linearGems, "UUUUUO"},
      {"progressive: only the first missing level is offered",
       12,
       {0, 1},
       0,
       progressive,
       "OOSLL.+gem"},
      {"progressive: a page missing its first level offers only that one",
       12,
       {1},
       6,
       progressive,
       "ULLLL.+gem"},
  };
  for (const Case& c : cases) {
    const Fixture f(c.levels, c.owned);
    EXPECT_EQ(Offers(DescribePage(f.card, f.record, c.firstLevel, 6, c.settings)), c.expected)
        << c.name;
  }
}

// The linear page starts at level 6, so its slot 1 is level 7, yet its owned count covers both
// pages.
TEST(AlbumPage, CountsCopiesWorthAndColours) {
  Fixture f(12, {1, 7}, 3);
  f.record.cardColor[7] = 2;
  const PageState linearPage = DescribePage(f.card, f.record, 6, 6, {true, true, false, false});
  EXPECT_EQ(linearPage.ownedCount, 2);
  EXPECT_EQ(linearPage.levelCount, 12);
  // A linear page's worth counts every level of the character: 3 x 10 + 3 x 70.
  EXPECT_FLOAT_EQ(linearPage.netWorth, 240);
  EXPECT_EQ(linearPage.slots[1].copies, 3);
  EXPECT_EQ(linearPage.slots[1].colorCode, 2);
  // A character page counts only the levels it shows: 3 copies of level 1 at 10 each make 30, and
  // level 7 is left out.
  const PageState characterPage = DescribePage(f.card, f.record, 0, 6, {false, true, false, false});
  EXPECT_FLOAT_EQ(characterPage.netWorth, 30);
}

// Each list is shortened differently. Level 0 stays owned although its copy count is gone and
// reads as 0, slot 5 lies past the two remaining unlock flags and reads as not owned, and the
// stored colour 7 comes back as 3.
TEST(AlbumPage, SavedRecordsShorterThanTheCardAreReadAsMissing) {
  Fixture f(6, {0});
  f.record.cardsUnlocked.resize(2);
  f.record.cardAmount.clear();
  f.record.cardColor = {7};
  const PageState page = DescribePage(f.card, f.record, 0, 6, {false, true, false, false});
  EXPECT_TRUE(page.slots[0].owned);
  EXPECT_EQ(page.slots[0].copies, 0);
  EXPECT_EQ(page.slots[0].colorCode, 3);
  EXPECT_FALSE(page.slots[5].owned);
}

// Linear page numbers are first levels in steps of six, so 18 levels give pages 0, 6 and 12. A
// flip past either end stays on the same page.
TEST(AlbumNavigation, LinearPagesOfAnEighteenLevelCharacter) {
  const int last = MaxPage(true, 18, 0);
  EXPECT_EQ(last, 12);
  EXPECT_EQ(FlippedPage(true, true, 0, 18, 0), 6);
  EXPECT_EQ(FlippedPage(true, true, 6, 18, 0), 12);
  EXPECT_EQ(FlippedPage(true, true, 12, 18, 0), 12);
  EXPECT_EQ(FlippedPage(true, false, 0, 18, 0), 0);
  for (auto [page, next, previous] : std::vector<std::tuple<int, bool, bool>>{
           {0, true, false}, {6, true, true}, {12, false, true}}) {
    const Navigation shown = PageButtons(page, last);
    EXPECT_EQ(shown.next, next) << page;
    EXPECT_EQ(shown.previous, previous) << page;
  }
}

// Outside linear pages the page number is a character's index, so six characters end at 5. With a
// single character a forward flip stays at 0.
TEST(AlbumNavigation, EveryCharacterOfATypeIsReachable) {
  const int last = MaxPage(false, 6, 6);
  EXPECT_EQ(last, 5);
  EXPECT_TRUE(PageButtons(4, last).next);
  EXPECT_FALSE(PageButtons(5, last).next);
  EXPECT_TRUE(PageButtons(1, last).previous);
  EXPECT_FALSE(PageButtons(0, last).previous);
  EXPECT_EQ(FlippedPage(false, true, 5, 6, 6), 5);
  EXPECT_EQ(FlippedPage(false, false, 0, 6, 6), 0);
  EXPECT_EQ(FlippedPage(false, true, 0, 6, 1), 0);
}

// In each case the opening page's type differs from the runner's own, with or without the
// basketball setting, and the page number starts at 0.
TEST(AlbumOpening, TheTutorialLevelShowsAnotherType) {
  struct Case {
    int runnerType;
    bool basketball;
    int pageType;
  };
  for (const Case c : {Case{0, true, 1}, Case{1, true, 0}, Case{2, true, 0}, Case{0, false, 1},
                       Case{1, false, 2}, Case{2, false, 1}}) {
    const PageOpening opening = TutorialOpening(c.runnerType, c.basketball);
    EXPECT_EQ(opening.pageType, c.pageType) << c.runnerType << " " << c.basketball;
    EXPECT_EQ(opening.pageNumber, 0);
  }
}

// The search steps over characters that are not owned and goes on into the neighbouring types.
// From 1/0 forwards it passes 1/1, 2/0 and 2/1 before it stops at 2/2; from 2/2 it runs off the
// end and finds 0/1, which sets wrapped.
TEST(CharacterSwitch, FindsTheNextOwnedCharacterAndWrapsAround) {
  // Types of 3, 2 and 3 characters; owned: 0/1, 1/0, 2/2.
  const std::vector<int> counts{3, 2, 3};
  auto owned = [](int type, int id) {
    return (type == 0 && id == 1) || (type == 1 && id == 0) || (type == 2 && id == 2);
  };
  struct Case {
    int type, id;
    bool next;
    int toType, toId;
    bool wrapped;
  };
  for (const Case c : {Case{0, 1, true, 1, 0, false}, Case{1, 0, true, 2, 2, false},
                       Case{2, 2, true, 0, 1, true}, Case{1, 0, false, 0, 1, false},
                       Case{0, 1, false, 2, 2, true}, Case{2, 2, false, 1, 0, false}}) {
    const auto target = SwitchTarget(counts, c.type, c.id, c.next, owned);
    ASSERT_TRUE(target) << c.type << "/" << c.id;
    EXPECT_EQ(target->cardType, c.toType) << c.type << "/" << c.id << " next " << c.next;
    EXPECT_EQ(target->cardId, c.toId) << c.type << "/" << c.id << " next " << c.next;
    EXPECT_EQ(target->wrapped, c.wrapped) << c.type << "/" << c.id << " next " << c.next;
  }
  // A sole owned character is found again after a full round, so the result is the starting
  // character with wrapped set. When nothing is owned the result is empty, and the search still
  // ends.
  const auto alone =
      SwitchTarget(counts, 1, 0, true, [](int t, int i) { return t == 1 && i == 0; });
  ASSERT_TRUE(alone);
  EXPECT_TRUE(alone->wrapped);
  EXPECT_EQ(alone->cardType, 1);
  EXPECT_FALSE(SwitchTarget(counts, 0, 0, true, [](int, int) { return false; }));
}

}  // namespace
}  // namespace deckrunner::album
