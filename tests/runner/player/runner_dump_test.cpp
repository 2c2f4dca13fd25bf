/*
 * Checks that the runner part of the state dump reflects the card, the settings and the steering
 * at the moment of capture, and that it disappears with the runner.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/script/state_dump.h"
#include "runner/player/player_fixture.h"

namespace deckrunner::testing {
namespace {

using RunnerDump = PlayerTest;

TEST_F(RunnerDump, ShowsTheCardAndTheRunWhileTheRunnerLives) {
  Build({2, 4, true});
  game().linear_progression = false;
  CardController::instance->cardValue = 42;
  CardController::instance->cardLevel = 1;
  auto before = engine::StateDump::Capture("runner");
  ASSERT_TRUE(before);
  EXPECT_EQ((*before)["cardValue"], 42.0f);
  EXPECT_EQ((*before)["cardLevel"], 1);
  EXPECT_EQ((*before)["courseLevel"], 2);
  EXPECT_EQ((*before)["progression"], "classic");
  EXPECT_EQ((*before)["curved"], true);
  EXPECT_EQ((*before)["runStarted"], false);
  EXPECT_TRUE((*before)["course"].is_array());

  // The course level stays at 2, so a dump that now says not curved must have worked it out anew.
  // The run also needs this, since no path was set and a curved course would hold the runner
  // still.
  game().curve_courses = false;
  StartRun();
  Down({540, 300});
  Drag({540, 300}, {700, 300}, 6);
  Step(5);
  auto during = engine::StateDump::Capture("runner");
  ASSERT_TRUE(during);
  EXPECT_EQ((*during)["runStarted"], true);
  EXPECT_EQ((*during)["curved"], false);
  EXPECT_GT((*during)["lateral"].get<float>(), 0.05f);

  world().Destroy(player().gameObject());
  Step();
  EXPECT_FALSE(engine::StateDump::Capture("runner"));
}

}  // namespace
}  // namespace deckrunner::testing
