/*
 * Checks what happens when the running player reaches the end zone: who may trigger the finish,
 * what it changes in the game and the card, and how the battle road differs. SetUpRun lays out the
 * course and starts the run, Run lets game time pass, and the tests then read the zone's
 * EolController, the CardController and the playing state.
 */
#include <gtest/gtest.h>

#include "end_of_level/end_zone_template.h"
#include "end_of_level/eol_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_system.h"
#include "runner/player/player_fixture.h"

namespace deckrunner::testing {
namespace {

class EndZoneTest : public PlayerTest {
 protected:
  // The runner on a straight course, already running, with the end zone `distance` ahead.
  void SetUpRun(float distance, const std::function<void(GameManager&)>& configure = {}) {
    // The player must exist before the card model can hang from it, and the run starts last, when
    // card and zone are in place.
    Build({}, configure);
    cardModel_ = &world().CreateObject("Card Model", &player().CardParent());
    // The offset and the tilt differ from the defaults, so a test can tell that the card
    // remembered its real resting pose.
    cardModel_->transform().SetLocalPosition({0, 0.2f, 0.1f});
    cardModel_->transform().SetLocalEulerAngles({10, 0, 0});
    CardController::instance->card = engine::Ref<engine::GameObject>(*cardModel_);
    zone_ = &SpawnEndZone(world(), nullptr);
    zone_->transform().SetPosition({0, 0, distance});
    game().SetHasStarted(true);
  }
  // Runs physics and frames for this many seconds of game time.
  void Run(float seconds) { Step(static_cast<int>(seconds * 60)); }
  EolController& eol() { return *zone_->GetComponent<EolController>(); }
  CardController& card() { return *CardController::instance; }

  engine::GameObject* zone_ = nullptr;
  engine::GameObject* cardModel_ = nullptr;
};

TEST_F(EndZoneTest, ReachingTheEndZoneStopsTheRun) {
  SetUpRun(5);
  // The runner starts to the side so that the later check of x near 0 proves it was brought to the
  // middle.
  player().transform().SetPosition({0.6f, 0, 0});
  Run(0.5f);
  // Half a second is too short to cover the five units, so nothing may have triggered yet.
  ASSERT_EQ(game().playingState, PlayingState::Playing);
  EXPECT_FALSE(eol().isEolTriggered);
  Run(2.5f);
  EXPECT_TRUE(eol().isEolTriggered);
  EXPECT_EQ(game().playingState, PlayingState::Eol);
  EXPECT_TRUE(game().IsEol());
  EXPECT_TRUE(card().isEol);
  EXPECT_EQ(card()._localPosition, (engine::Vec3{0, 0.2f, 0.1f}));
  EXPECT_EQ(card()._localRoatation, cardModel_->transform().localRotation());
  // The runner stands still in the middle of the road and the confetti flies.
  Run(0.6f);
  // The first 0.6 seconds are for coming to rest; only the second after that must pass without
  // movement.
  const engine::Vec3 stopped = player().transform().position();
  EXPECT_NEAR(stopped.x, 0, 1e-4f);
  Run(1);
  EXPECT_NEAR(player().transform().position().z, stopped.z, 1e-3f);
  for (const auto& confetti : eol().eolConfetti) EXPECT_GT(confetti->emittedCount(), 0);
}

TEST_F(EndZoneTest, EvenAVeryFastRunnerCannotSkipIt) {
  // At 150 units a second the 30 units take about 0.2 seconds, so one second is plenty. Steps this
  // long could jump over a thin trigger.
  SetUpRun(30);
  player().speed = 150;  // three units per physics step
  Run(1);
  EXPECT_EQ(game().playingState, PlayingState::Eol);
}

// Only the card finishes the level; a stray body passing first leaves the finish for the card,
// and the finish runs once.
TEST_F(EndZoneTest, OnlyTheCardFinishesAndOnlyOnce) {
  SetUpRun(5);
  auto& stray = world().CreateObject("Stray Body");
  // A kinematic body is not pulled down by gravity, so it stays where it is put.
  stray.AddComponent<engine::Rigidbody>().isKinematic = true;
  stray.AddComponent<engine::BoxCollider>().size = {0.3f, 0.3f, 0.3f};
  stray.transform().SetPosition({0, 0.5f, 6});
  // These 12 frames are enough for the stray body to be noticed but not for the runner to arrive.
  Run(0.2f);
  EXPECT_FALSE(eol().isEolTriggered);
  EXPECT_EQ(game().playingState, PlayingState::Playing);
  Run(2.5f);
  ASSERT_TRUE(eol().isEolTriggered);
  // The results of the first finish are undone by hand, so a second finish would show as Eol and a
  // set flag. The card's collider is then reported directly.
  game().playingState = PlayingState::Winning;
  card().isEol = false;
  eol().OnTriggerEnter(*player().cardTrigger->GetComponent<engine::Collider>());
  EXPECT_EQ(game().playingState, PlayingState::Winning);
  EXPECT_FALSE(card().isEol);
}

TEST_F(EndZoneTest, OnTheBattleRoadTheRunGoesOnWithASmallerLevelBoard) {
  SetUpRun(5, [](GameManager& g) { g.eol_version = 2; });
  auto& board = world().CreateObject("Level Board");
  card().levelBoard = engine::Ref<engine::GameObject>(board);
  // One row, far down the road.
  eol().eolBattleCardsStats = {{0, 0, 0, 1}, {0, 0, 1, 2}, {0, 0, 2, 3}};
  eol().eolBattleCardsRowAmount = 1;
  eol().eolBattleCardsHolder->transform().SetLocalPosition({0, 0, 100});
  eol().SpawnBattleRows();
  Run(2.5f);
  ASSERT_TRUE(eol().isEolTriggered);
  // With version 2 the zone is triggered but the game stays in Playing and the card is not marked
  // finished, since the run goes on.
  EXPECT_EQ(game().playingState, PlayingState::Playing);
  EXPECT_FALSE(card().isEol);
  Run(0.6f);
  EXPECT_NEAR(board.transform().localScale().x, 0.75f, 1e-4f);
}

TEST_F(EndZoneTest, TheCardsSlotFollowsItsLevel) {
  SetUpRun(50, [](GameManager& g) { g.linear_progression = true; });
  auto data = std::make_shared<CardData>();
  data->cardLevelData.resize(14);
  card().cardData = data;
  for (int i = 0; i < 6; ++i)
    eol().characterCards.emplace_back(world().CreateObject("Slot " + std::to_string(i)));
  // Level 13 is beyond the six slots, yet with linear progression it still gets one, Slot 1.
  // Without it, level 4 takes the slot of the same number.
  card().cardLevel = 13;
  eol().SetCardPlacement();
  EXPECT_EQ(eol().currentCardPlacement->name, "Slot 1");
  game().linear_progression = false;
  card().cardLevel = 4;
  eol().SetCardPlacement();
  EXPECT_EQ(eol().currentCardPlacement->name, "Slot 4");
}

}  // namespace
}  // namespace deckrunner::testing
