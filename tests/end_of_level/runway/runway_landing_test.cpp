#include <gtest/gtest.h>

#include "end_of_level/eol_fixture.h"
#include "end_of_level/runway/eol_multiplier_spawner.h"
#include "platform/physics/rigidbody.h"
#include "platform/script/state_dump.h"

namespace deckrunner::testing {
namespace {

// The whole walls-mode finish: the last strike launches the beaten enemy down the runway, it
// lands on a platform, the landing becomes the best score and the fight ends as won.
TEST_F(EolTest, ABeatenEnemyLandsOnTheRunwayAndTheLevelEnds) {
  SetUpLevel([](GameManager& g) { g.levelNo = 6; });
  const engine::GameObject* walls = eol().eolMultiplierWalls.get();
  ASSERT_NE(walls, nullptr);
  EXPECT_TRUE(walls->activeInHierarchy());
  RunToExchanges();
  for (int i = 0; i < 12 && enemy()->health > 0; ++i) Tap(20);
  for (int i = 0; i < 600 && !EolMultiplierSpawner::instance->landingMultiplier; ++i) Step();
  const EolMultiplierSpawner& runway = *EolMultiplierSpawner::instance;
  ASSERT_TRUE(runway.landingMultiplier);
  EXPECT_GT(*runway.landingMultiplier, 1);
  EXPECT_FLOAT_EQ(game().bestEolScore, *runway.landingMultiplier);
  EXPECT_EQ(world().time().timeScale, 1);
  EXPECT_TRUE(enemy()->Body()->isKinematic);
  // Three seconds later the fight ends and the level reaches its choice.
  Run(2.5f);
  EXPECT_FALSE(eol().isEolTriggered);
  Run(2);
  EXPECT_TRUE(eol().isEolTriggered);
  EXPECT_EQ(game().playingState, PlayingState::Eol);
  const nlohmann::json dump = *engine::StateDump::Capture("eol");
  EXPECT_FLOAT_EQ(dump.at("runway").at("landingMultiplier").get<float>(),
                  *runway.landingMultiplier);
  EXPECT_EQ(dump.at("runway").at("walls").size(), 10u);
}

}  // namespace
}  // namespace deckrunner::testing
