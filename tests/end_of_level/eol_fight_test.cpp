#include <gtest/gtest.h>

#include <algorithm>

#include "eol_fixture.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_system.h"
#include "platform/script/state_dump.h"
#include "platform/ui/slider.h"

namespace deckrunner::testing {
namespace {

int Count(const std::vector<std::string>& list, const std::string& name) {
  return static_cast<int>(std::count(list.begin(), list.end(), name));
}

// Level 6 meets the enemy of level 3, of power 8. Walls mode off: the fight ends in the zone.
void PlainFight(GameManager& g) {
  g.levelNo = 6;
  g.eol_fight_multiplier_walls = false;
}

TEST_F(EolTest, FourStrikesBeatAnEnemyOfPowerEight) {
  SetUpLevel(PlainFight);
  RunToExchanges();
  EXPECT_EQ(game().playingState, PlayingState::Fighting);
  ASSERT_NE(enemy(), nullptr);
  EXPECT_EQ(enemy()->cardLevel, 3);
  EXPECT_FLOAT_EQ(enemy()->power, 8);
  EXPECT_FLOAT_EQ(enemy()->health, 40);
  ASSERT_NE(fighter(), nullptr);
  EXPECT_FLOAT_EQ(fighter()->power, 10);
  // The enemy's first strike lands as the exchanges begin.
  EXPECT_FLOAT_EQ(fighter()->health, 80 - 8);
  EXPECT_FLOAT_EQ(eol().fightingBossHealthSlider->maxValue(), 40);
  EXPECT_FLOAT_EQ(eol().fightingPlayerHealthSlider->maxValue(), 80);

  for (int strike = 0; strike < 4; ++strike) Tap(20);
  Run(0.6f);
  EXPECT_LE(enemy()->health, 0);
  EXPECT_GT(fighter()->health, 0);
  EXPECT_EQ(Count(Triggers(card().fightingCharacter), "hit"), 4);
  EXPECT_EQ(Count(Triggers(enemy()->mainCharacter), "lost"), 1);
  EXPECT_TRUE(card().fightInputStarted);
  EXPECT_EQ(eol().fightingCanvasAnimation->playHistory().back(), "Show Victory Text Animation");
  Run(3.5f);
  EXPECT_TRUE(eol().isEolTriggered);
  EXPECT_EQ(game().playingState, PlayingState::Eol);
  EXPECT_TRUE(card().isEol);
  EXPECT_FALSE(card().fightInputEnabled);
  for (const auto& confetti : eol().eolConfetti) EXPECT_GT(confetti->emittedCount(), 0);
  EXPECT_TRUE(SentDesignEvent("EOL_Start:6"));
  EXPECT_TRUE(SentDesignEvent("EOL_Completed:6:"));
}

TEST_F(EolTest, WithoutStrikesTheEnemyWinsAndNothingFlies) {
  SetUpLevel(PlainFight);
  RunToExchanges();
  Run(5.5f);
  EXPECT_LE(fighter()->health, 0);
  EXPECT_EQ(Count(Triggers(card().fightingCharacter), "lost"), 1);
  // Strikes after the loss count for nothing.
  const float enemyHealth = enemy()->health;
  Tap(30);
  EXPECT_FLOAT_EQ(enemy()->health, enemyHealth);
  Run(3.5f);
  EXPECT_EQ(game().playingState, PlayingState::Eol);
  for (const auto& confetti : eol().eolConfetti) EXPECT_EQ(confetti->emittedCount(), 0);
  EXPECT_TRUE(SentDesignEvent("EOL_Failed:6:"));
}

// Only one finger coming down strikes, and never faster than the strike rate.
TEST_F(EolTest, StrikesNeedOneFingerAndRespectTheRate) {
  SetUpLevel(PlainFight);
  RunToExchanges();
  input().PointerDown(0, {300, 900});
  input().PointerDown(1, {700, 900});
  Step();
  input().PointerUp(0, {300, 900});
  input().PointerUp(1, {700, 900});
  Run(0.6f);
  EXPECT_FLOAT_EQ(enemy()->health, 40);

  // Five taps inside one strike rate (0.25 s) make one strike.
  for (int i = 0; i < 5; ++i) Tap();
  Run(0.5f);
  EXPECT_FLOAT_EQ(enemy()->health, 30);
}

TEST_F(EolTest, ACardLevelWithoutAFighterFinishesAtOnceAsAWin) {
  SetUpLevel(PlainFight, 4, FightCatalogue({2, 4, 6, 8}, false));
  Run(2);
  EXPECT_FALSE(eol().isFightTriggered);
  EXPECT_TRUE(eol().isEolTriggered);
  EXPECT_EQ(game().playingState, PlayingState::Eol);
  for (const auto& confetti : eol().eolConfetti) EXPECT_GT(confetti->emittedCount(), 0);
}

// In walls mode the last strike launches the enemy; the runway's landing ends the fight.
TEST_F(EolTest, WallsModeLaunchesTheBeatenEnemy) {
  SetUpLevel([](GameManager& g) { g.levelNo = 6; });
  RunToExchanges();
  for (int strike = 0; strike < 3; ++strike) Tap(20);
  Run(0.5f);
  ASSERT_FLOAT_EQ(enemy()->health, 10);
  // The last strike, and one more on its way before it lands.
  Tap();
  EXPECT_FLOAT_EQ(world().time().timeScale, 0.5f);
  Tap(16);
  // The strike lands 0.4 s of the slowed clock later.
  Run(1);
  engine::Rigidbody* body = enemy()->Body();
  ASSERT_NE(body, nullptr);
  EXPECT_FALSE(body->isKinematic);
  EXPECT_FLOAT_EQ(world().time().timeScale, 0.75f);
  // Launched once, with the velocity for level 6.
  EXPECT_NEAR(body->velocity.z, Tuning2().eolMultiplierHitForceLevels[5].z, 0.5f);
  EXPECT_FLOAT_EQ(enemy()->health, 0);
  EXPECT_EQ(engine::StateDump::Capture("eol")->at("phase"), "runway");
  // The fight waits for the landing.
  Run(4);
  EXPECT_FALSE(eol().isEolTriggered);
  card().BeginEndFight(true);
  Run(1);
  EXPECT_TRUE(eol().isEolTriggered);
  EXPECT_EQ(game().playingState, PlayingState::Eol);
}

TEST_F(EolTest, TheDumpFollowsTheFight) {
  SetUpLevel(PlainFight);
  EXPECT_EQ(engine::StateDump::Capture("eol")->at("phase"), "waiting");
  RunToExchanges();
  const nlohmann::json fight = *engine::StateDump::Capture("eol");
  EXPECT_EQ(fight.at("phase"), "fight");
  EXPECT_TRUE(fight.at("isFightTriggered").get<bool>());
  EXPECT_FLOAT_EQ(fight.at("enemyHealth").get<float>(), 40);
  EXPECT_FLOAT_EQ(fight.at("enemyPower").get<float>(), 8);
  EXPECT_FLOAT_EQ(fight.at("playerHealth").get<float>(), 72);
  EXPECT_GT(fight.at("fightDuration").get<float>(), 2);
  eol().AddEolDumpFields([](nlohmann::json& j) { j["landingMultiplier"] = 2.4; });
  EXPECT_EQ(engine::StateDump::Capture("eol")->at("landingMultiplier"), 2.4);
  world().Destroy(*zone_);
  Step();
  EXPECT_FALSE(engine::StateDump::Capture("eol").has_value());
}

}  // namespace
}  // namespace deckrunner::testing
