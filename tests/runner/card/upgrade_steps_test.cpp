/*
 * Pins the number sequences that drive upgrades: the next start value, price and resell level,
 * each for linear (true) and classic (false) progression. Chains feed every result into the next
 * call, while the bracket tables probe single values at and around the borders where the factor or
 * the rounding changes.
 */
#include "runner/card/upgrade_steps.h"

#include <gtest/gtest.h>

#include <vector>

namespace deckrunner {
namespace {

// Each value of a chain is the step of the one before it.
template <class Step>
void ExpectChain(const std::vector<float>& chain, Step step, float tolerance) {
  // The computed value is carried on, not the one from the table, so rounding errors build up
  // along the chain and the tolerance has to cover them. The chain must not be empty.
  float value = chain.front();
  for (std::size_t i = 1; i < chain.size(); ++i) {
    value = step(value);
    EXPECT_NEAR(value, chain[i], tolerance) << "step " << i;
  }
}

TEST(UpgradeSteps, RoundingSendsHalvesToTheEvenNeighbour) {
  struct Case {
    float in, out;
  } cases[] = {{2.5f, 2},  {3.5f, 4},    {-0.5f, 0}, {-2.5f, -2},
               {0.49f, 0}, {58.32f, 58}, {32.4f, 32}};
  for (const Case& c : cases) EXPECT_EQ(RoundHalfToEven(c.in), c.out) << c.in;
}

TEST(UpgradeSteps, LinearStartValueClimbsInGentlerStepsAndRoundsOnceLarge) {
  // 100.78 x 1.2 is 120.93 and becomes 120, the first rounded value. 199 still gives 240 in the
  // table below, but 200 gives 250 here, so the 1.2 factor ends just under 200.
  ExpectChain(
      {10, 18, 32.4f, 58.32f, 69.984f, 83.98f, 100.78f, 120, 140, 170, 200, 250, 310},
      [](float v) { return NextStartValue(v, true); }, 0.01f);
  struct Case {
    float in, out;
  } brackets[] = {
      {58, 69.6f},      // from 58 on: x1.2
      {100, 120},       // 100 itself still x1.2, unrounded
      {199, 240},       // below 200: x1.2 to a multiple of 10
      {400, 460},       // from 400: x1.15, multiples of 10 below 1 000
      {1000, 1200},     // 1 150 to a multiple of 100: the half goes to the even 12
      {2000, 2800},     // from 2 000: x1.4
      {6900, 8600},     // from 6 900: x1.25 (8 625)
      {71000, 78100},   // from 71 000: x1.1
      {100000, 105000}  // from 95 000: x1.05
  };
  for (const Case& c : brackets) EXPECT_FLOAT_EQ(NextStartValue(c.in, true), c.out) << c.in;
}

TEST(UpgradeSteps, LinearPriceFactorsFollowTheOpenBrackets) {
  // 96.04 is raised by 1.4 and 134.456 by 1.3, yet exactly 100 only by 1.1 in the table below: a
  // price on the border belongs to neither neighbouring bracket. A price of 0 stays 0.
  ExpectChain(
      {25, 35, 49, 68.6f, 96.04f, 134.456f, 174.79f},
      [](float p) { return NextUpgradePrice(p, true); }, 0.01f);
  struct Case {
    float in, out;
  } brackets[] = {{100, 110}, {10000, 11000}, {50000, 60000}, {2e6f, 2.2e6f}, {0, 0}};
  for (const Case& c : brackets) EXPECT_FLOAT_EQ(NextUpgradePrice(c.in, true), c.out) << c.in;
}

TEST(UpgradeSteps, ClassicProgressionDoublesPricesAndAddsFortyPercent) {
  // Doubling a float is exact, so no tolerance is needed here.
  ExpectChain(
      {25, 50, 100, 200}, [](float p) { return NextUpgradePrice(p, false); }, 0);
  ExpectChain(
      {10, 14, 19.6f, 27.44f}, [](float v) { return NextStartValue(v, false); }, 1e-4f);
  ExpectChain(
      {1, 1.1f, 1.2f, 1.3f, 1.4f}, [](float r) { return NextResellLevel(r, false); }, 1e-5f);
  EXPECT_NEAR(NextResellLevel(2.5f, false), 2.6f, 1e-5f);
}

TEST(UpgradeSteps, LinearResellRisesByTenthsToTwoThenByTwentieths) {
  float resell = 1;
  // Ten steps lead from 1 to 2, the last one starting near 1.9. The call after the loop is the
  // first to add only 0.05.
  for (int step = 1; step <= 10; ++step) {
    resell = NextResellLevel(resell, true);
    EXPECT_NEAR(resell, 1 + 0.1f * static_cast<float>(step), 1e-4f) << "step " << step;
  }
  resell = NextResellLevel(resell, true);
  EXPECT_NEAR(resell, 2.05f, 1e-4f);
  EXPECT_NEAR(NextResellLevel(resell, true), 2.1f, 1e-4f);
}

}  // namespace
}  // namespace deckrunner
