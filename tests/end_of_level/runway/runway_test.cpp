/*
 * These tests build a whole runway and check its layout, its walls and what a landing does. Wall
 * tests hand the enemy's collider straight to OnTriggerEnter, while landing tests drop a simulated
 * body and step the world until it has come down. A landing sets the spawner's landingMultiplier,
 * may raise the best score in the game and the save, and starts the delay before the chest card is
 * offered.
 */
#include <gtest/gtest.h>

#include "core/game_hooks.h"
#include "end_of_level/runway/runway_dump.h"
#include "end_of_level/runway/runway_fixture.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/text_mesh.h"

namespace deckrunner::testing {
namespace {

TEST_F(RunwayTest, PlatformsWallsAndChestsStandWhereTheRunwayPutsThem) {
  Build();
  const auto all = platforms();
  ASSERT_EQ(all.size(), 100u);
  // Spacing is measured from the first platform, so the test does not depend on where the runway
  // begins.
  const float firstZ = all[0]->transform().position().z;
  for (std::size_t i : {0u, 1u, 9u, 10u, 99u}) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(all[i]->transform().position().z - firstZ, 3.0f * static_cast<float>(i), 1e-3f);
    // The factor grows by 0.2 a platform without a cap: platform 10 has 3.0 and platform 99 has 1
    // + 19.8 = 20.8.
    EXPECT_NEAR(all[i]->multiplierValue, 1 + 0.2f * static_cast<float>(i), 1e-4f);
  }
  EXPECT_EQ(all[0]->multiplierValueText->text, "x1.0");
  EXPECT_EQ(all[1]->multiplierValueText->text, "x1.2");
  EXPECT_EQ(all[19]->multiplierValueText->text, "x4.8");

  // Finds the platform whose subtree holds the given piece, or -1 if it hangs under none, which
  // matches no expected index.
  const auto onPlatform = [&](const engine::Component& thing) {
    for (std::size_t i = 0; i < all.size(); ++i)
      if (thing.transform().IsChildOf(all[i]->transform())) return static_cast<int>(i);
    return -1;
  };
  const auto wallList = walls();
  ASSERT_EQ(wallList.size(), 10u);
  for (std::size_t w = 0; w < wallList.size(); ++w) {
    SCOPED_TRACE(w);
    EXPECT_EQ(wallList[w]->glassId, static_cast<int>(w) + 1);
    // Walls stand on every tenth platform, at index 9, 19 and so on to 99. Chests begin ten
    // platforms later, at 19, so there is one fewer.
    EXPECT_EQ(onPlatform(*wallList[w]), 9 + 10 * static_cast<int>(w));
    EXPECT_EQ(wallList[w]->isGlass, w < 2);
  }
  const auto chestList = chests();
  ASSERT_EQ(chestList.size(), 9u);
  for (std::size_t c = 0; c < chestList.size(); ++c) {
    EXPECT_EQ(chestList[c]->chestId, static_cast<int>(c) + 1);
    EXPECT_EQ(onPlatform(*chestList[c]), 19 + 10 * static_cast<int>(c));
  }
}

// Higher platforms lose red; with clearer tiers they also turn greener and the best landing is
// flagged.
TEST_F(RunwayTest, PlatformTintAndBestScoreFlag) {
  const engine::Color base{1, 0.8f, 0.2f, 1};
  // Red falls by the step for each tier: 1 - 2 * 0.05 = 0.9, with the other channels unchanged.
  EXPECT_EQ(EolMultiplierPlatform::TintFor(base, 2, 0.05f, false),
            (engine::Color{0.9f, 0.8f, 0.2f, 1}));
  const engine::Color clearer = EolMultiplierPlatform::TintFor(base, 2, 0.05f, true);
  EXPECT_NEAR(clearer.r, 0.9f, 1e-6f);
  EXPECT_NEAR(clearer.g, 0.5f, 1e-6f);
  // Thirty tiers would take 1.5 from a red of 1, so the channel stops at 0 instead of going
  // negative.
  EXPECT_EQ(EolMultiplierPlatform::TintFor(base, 30, 0.05f, false).r, 0);

  Build([](GameManager& g) {
    g.eol_final_jump_clearer_tiers_enabled = true;
    // Three steps above 1 make 1.6, the value of platform 3, which is the one that must carry the
    // flag.
    g.bestEolScore = 1 + 0.2f + 0.2f + 0.2f;
  });
  int flagged = 0;
  for (const EolMultiplierPlatform* platform : platforms())
    if (platform->_bestScoreObject->activeSelf()) {
      ++flagged;
      EXPECT_EQ(platform->multiplierValueText->text, "x1.6");
    }
  EXPECT_EQ(flagged, 1);
  // Every platform has its own tint.
  EXPECT_NE(platforms()[0]->platformMeshRenderer->material(),
            platforms()[1]->platformMeshRenderer->material());
}

TEST_F(RunwayTest, AtLevelFiveTheFirstGlassBreaksAndTheSecondHolds) {
  Build([](GameManager& g) { g.levelNo = 5; });
  Enemy({0, 1, 0}).GetComponent<engine::Rigidbody>()->velocity = {0, 2, 12};
  GlassWallController& first = *walls()[0];
  GlassWallController& second = *walls()[1];
  // No step runs between setting the velocity and this call, so gravity cannot disturb the exact
  // comparison below.
  first.OnTriggerEnter(EnemyCollider());
  EXPECT_TRUE(first.isBroken());
  EXPECT_FALSE(first.mainGlass->activeSelf());
  EXPECT_TRUE(first.brokenGlass->activeSelf());
  EXPECT_EQ(enemy_->velocity, (engine::Vec3{0, 2, 12}));
  ASSERT_FALSE(first.brokenGlasses.empty());
  Step(10);
  // The shards fly on down the runway, the way the enemy was going.
  EXPECT_GT(first.brokenGlasses[0]->transform().localPosition().z, 0.5f);

  second.OnTriggerEnter(EnemyCollider());
  EXPECT_FALSE(second.isBroken());
  EXPECT_TRUE(second.mainGlass->activeSelf());
  // A wall that holds does more than stop the enemy: it sends it back at 10 and down at 1.
  EXPECT_NEAR(enemy_->velocity.z, -10, 1e-4f);
  EXPECT_NEAR(enemy_->velocity.y, -1, 1e-4f);
  // The shards are cleared away.
  Step(160);
  // The handle turns false once its object is destroyed, so the list may keep its entries after
  // the shards are gone.
  EXPECT_FALSE(first.brokenGlasses[0]);
}

TEST_F(RunwayTest, FromLevelTwentyTwoEveryWallBreaks) {
  Build([](GameManager& g) { g.levelNo = 22; });
  Enemy({0, 1, 0});
  for (GlassWallController* wall : walls()) {
    SCOPED_TRACE(wall->glassId);
    wall->OnTriggerEnter(EnemyCollider());
    EXPECT_TRUE(wall->isBroken());
  }
  // A brick wall's bricks tumble.
  GlassWallController& brick = *walls()[5];
  ASSERT_FALSE(brick.bricks.empty());
  // A kinematic body ignores forces, so the bricks can fall only after this is switched off.
  EXPECT_FALSE(brick.bricks[0]->GetComponent<engine::Rigidbody>()->isKinematic);
}

TEST_F(RunwayTest, OnlyTheEnemyTriggersAWall) {
  // No wall holds at this level, so if this one stays whole, it is because the collider's object
  // lacks the enemy tag.
  Build([](GameManager& g) { g.levelNo = 30; });
  auto& stray = world().CreateObject("Shard");
  stray.AddComponent<engine::Rigidbody>();
  auto& collider = stray.AddComponent<engine::BoxCollider>();
  walls()[0]->OnTriggerEnter(collider);
  EXPECT_FALSE(walls()[0]->isBroken());
}

// The landing stops the enemy, restores the game clock and keeps the better of the landings as
// the best score, in the save file too.
TEST_F(RunwayTest, LandingStoresTheBestScore) {
  Build();
  // The best score is -1 until something has landed, so even the lowest platform beats it.
  ASSERT_EQ(game().bestEolScore, -1);
  // A slowed clock is set on purpose, as the return to 1 would not show otherwise.
  world().time().timeScale = 0.75f;
  DropOn(10);
  EXPECT_EQ(world().time().timeScale, 1);
  EXPECT_TRUE(enemy_->isKinematic);
  ASSERT_TRUE(spawner().landingMultiplier);
  EXPECT_NEAR(*spawner().landingMultiplier, 3.0f, 1e-4f);
  EXPECT_NEAR(game().bestEolScore, 3.0f, 1e-4f);
  EXPECT_NEAR(SavedOnDisk().playerSaveData.bestEolScore, 3.0f, 1e-4f);
  const nlohmann::json dump = DescribeRunway();
  EXPECT_NEAR(dump["landingMultiplier"].get<float>(), 3.0f, 1e-4f);

  // The first enemy goes before the new runway appears, so that it cannot touch the new platforms.
  world().Destroy(enemy_->gameObject());
  ShowRunway();
  // Platform 7 is worth 1 + 7 * 0.2 = 2.4, less than the stored 3.0, so the landing is recorded
  // but the best score stays.
  DropOn(7);
  EXPECT_NEAR(*spawner().landingMultiplier, 2.4f, 1e-4f);
  EXPECT_NEAR(game().bestEolScore, 3.0f, 1e-4f);
}

// Three seconds after the landing the chest card won on the way is offered, if there is one.
TEST_F(RunwayTest, TheChestCardWonOnTheWayIsOfferedAfterTheLanding) {
  Build();
  bool triggered = true;
  int shown = 0;
  Hooks().chestCardTriggered = [&] { return triggered; };
  // The hook counts the offers instead of opening a screen.
  Hooks().showChestCardScreen = [&] { ++shown; };
  DropOn(3);
  // Together with the 30 steps of DropOn this makes 180 since the drop. The landing came later
  // than the drop, so its three seconds are not over yet; 40 more steps pass them.
  Step(150);
  EXPECT_EQ(shown, 0);
  Step(40);
  EXPECT_EQ(shown, 1);
  // A second touch of the landed enemy ends nothing again.
  platforms()[4]->Landing(enemy_->gameObject());
  // This is longer than the first delay, so a second offer would have shown by now.
  Step(200);
  EXPECT_EQ(shown, 1);
}

}  // namespace
}  // namespace deckrunner::testing
