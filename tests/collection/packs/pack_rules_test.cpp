#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "collection/packs/pack_progress.h"
#include "collection/packs/pack_slots.h"

namespace deckrunner::testing {
namespace {

TEST(PackProgressTest, BarGrowsByItsRateAndStartsAgainWhenFull) {
  struct Case {
    float stored;
    int packsOpened;
    int rate;
    float expected;
  };
  const std::vector<Case> cases = {
      {0, 0, 20, 34},    // before the first pack the rate is 34 whatever the remote rate
      {68, 0, 20, 100},  // 102 is held at 100
      {100, 3, 34, 0},   // a full bar starts again
      {250, 3, 34, 0},   // and so does an overfull one from a damaged save
      {50, 1, 20, 70},   // after the first pack, the remote rate
      {90, 1, -500, 0},  // a negative rate cannot take the bar below 0
      {99.5f, 1, 34, 100},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(pack_progress::NextPercentage(c.stored, c.packsOpened, c.rate), c.expected)
        << "stored " << c.stored << ", packs " << c.packsOpened << ", rate " << c.rate;
  EXPECT_FLOAT_EQ(pack_progress::NextPercentage(std::nanf(""), 0, 34), 34);
}

TEST(PackProgressTest, ThreeLevelsFillTheBarAtTheDefaultRate) {
  float bar = 0;
  std::vector<float> steps;
  for (int level = 0; level < 4; ++level)
    steps.push_back(bar = pack_progress::NextPercentage(bar, 0, 34));
  EXPECT_EQ(steps, (std::vector<float>{34, 68, 100, 0}));
}

TEST(PackProgressTest, LabelRidesAlongTheBar) {
  EXPECT_FLOAT_EQ(pack_progress::LabelPosition(0), -300);
  EXPECT_FLOAT_EQ(pack_progress::LabelPosition(100), 450);
  EXPECT_EQ(pack_progress::Label(33.6f), "34%");
  EXPECT_EQ(pack_progress::Label(100), "100%");
}

std::vector<PackSlot> Deal(const PackDealRules& rules, int drawn) {
  std::vector<PackSlot> slots;
  const RangeDraw draw = [drawn](int, int) { return drawn; };
  for (int card = 0; card < rules.cardCount + 1; ++card)
    if (auto slot = PlanPackSlot(card, rules, draw)) slots.push_back(*slot);
  return slots;
}

TEST(PackSlotsTest, EndOfLevelPackDealsDuplicatesFirstAndTheNewLevelLast) {
  const PackSlot dup{};
  const PackSlot freeNew{true, PackCardType::Any, true};
  const PackSlot rvNew{true, PackCardType::Any, false};
  PackDealRules rules;
  rules.multipleNewCards = true;
  rules.amountNewCards = 2;
  rules.packsOpened = 0;
  EXPECT_EQ(Deal(rules, 0), (std::vector<PackSlot>{dup, freeNew, rvNew}));
  rules.packsOpened = 2;
  EXPECT_EQ(Deal(rules, 0), (std::vector<PackSlot>{dup, dup, rvNew}));
  rules.doublePacks = true;
  EXPECT_EQ(Deal(rules, 0).back(), freeNew);
  rules.cardCount = 2;
  rules.packsOpened = 0;
  EXPECT_EQ(Deal(rules, 0), (std::vector<PackSlot>{dup, freeNew}));
}

TEST(PackSlotsTest, SpecialPackDrawsItsMiddleCards) {
  PackDealRules rules;
  rules.cardCount = 5;
  rules.isPackEol = false;
  rules.packCardType = PackCardType::Legendary;
  const PackSlot dup{};
  const PackSlot middle{true, PackCardType::LessThanLegendary, true};
  const PackSlot last{true, PackCardType::Legendary, true};
  // Every chance drawn: cards 1 and 2 below Legendary, card 3 and 4 of the pack's filter.
  EXPECT_EQ(Deal(rules, 0), (std::vector<PackSlot>{dup, middle, middle, last, last}));
  // No chance drawn: only the last card is new.
  EXPECT_EQ(Deal(rules, 1), (std::vector<PackSlot>{dup, dup, dup, dup, last}));
  // The draws ask for one in three between and one in five before the last.
  std::vector<int> ranges;
  PlanPackSlot(2, rules, [&](int, int to) { return ranges.push_back(to), 1; });
  PlanPackSlot(3, rules, [&](int, int to) { return ranges.push_back(to), 1; });
  EXPECT_EQ(ranges, (std::vector<int>{3, 5}));
}

TEST(PackSlotsTest, NothingBeyondThePackAndAtLeastTwoCards) {
  PackDealRules rules;
  rules.cardCount = 3;
  const RangeDraw draw = [](int, int) { return 0; };
  EXPECT_FALSE(PlanPackSlot(3, rules, draw));
  EXPECT_FALSE(PlanPackSlot(-1, rules, draw));
  rules.cardCount = 0;
  ASSERT_TRUE(PlanPackSlot(1, rules, draw));
  EXPECT_TRUE(PlanPackSlot(1, rules, draw)->isNew);
}

}  // namespace
}  // namespace deckrunner::testing
