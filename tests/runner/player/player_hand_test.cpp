/*
 * Covers the hand that holds the card: its clips and upgrade trigger, the jump over an obstacle,
 * its size from the settings, and the runner speed set by a rewarded video. Several checks read
 * the histories of the animation components, because a clip may be over by the time the test
 * looks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animation.h"
#include "platform/render/animator.h"
#include "runner/player/hand_model.h"
#include "runner/player/jump_trigger.h"
#include "runner/player/player_fixture.h"
#include "services/reward_receivers.h"

namespace deckrunner::testing {
namespace {

using PlayerHand = PlayerTest;

bool Contains(const std::vector<std::string>& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

TEST_F(PlayerHand, PlaysItsNamedClipsAndTheUpgradeTrigger) {
  Build();
  auto* animator = player().hand->GetComponentInChildren<engine::Animator>();
  auto* clips = player().hand->GetComponent<engine::Animation>();
  ASSERT_NE(animator, nullptr);
  ASSERT_NE(clips, nullptr);

  player().HandUpgradeAnimation();
  EXPECT_TRUE(Contains(animator->triggerHistory(), "cardUpgrade"));
  // The trigger takes effect in the next step, and within another second the animator is back in
  // its idle state by itself.
  Step();
  EXPECT_EQ(animator->currentState(), "Hand Upgrade");
  Step(60);
  EXPECT_EQ(animator->currentState(), "Hand Idle");

  for (const char* name :
       {kHandJumpAnimation, kHandSwitchLeftAnimation, kHandSwitchRightAnimation}) {
    player().HandAnimation(name);
    // Asked without a Step in between, so the clip has to be playing as soon as the call returns.
    EXPECT_TRUE(clips->IsPlaying(name)) << name;
  }
}

TEST_F(PlayerHand, TheHandJumpsOverAJumpObstacle) {
  Build();
  auto& obstacle = world().CreateObject("Jump Obstacle");
  obstacle.transform().SetPosition({0, 1, 3});
  auto& volume = obstacle.AddComponent<engine::BoxCollider>();
  volume.isTrigger = true;
  volume.size = {2, 2, 0.5f};
  obstacle.AddComponent<JumpTrigger>();
  // Something else that passes through it does not make the hand jump.
  auto& ball = world().CreateObject("Ball");
  ball.transform().SetPosition({0, 1, 3});
  // With a body and a collider the ball does enter the trigger volume, and without gravity it
  // stays there.
  ball.AddComponent<engine::Rigidbody>().useGravity = false;
  ball.AddComponent<engine::SphereCollider>();
  Step(2);
  auto* clips = player().hand->GetComponent<engine::Animation>();
  EXPECT_TRUE(clips->playHistory().empty());

  StartRun();
  Step(90);
  // Counted instead of merely looked up, so that a jump played twice fails too.
  EXPECT_EQ(std::count(clips->playHistory().begin(), clips->playHistory().end(),
                       std::string(kHandJumpAnimation)),
            1);
}

TEST_F(PlayerHand, ASmallerHandHoldsASmallerCardOnceTheSettingsAreFinal) {
  for (const bool smaller : {false, true}) {
    Fresh();
    varfoldReady = false;
    Build({}, [&](GameManager& game) {
      game.hand_smaller = smaller;
      // Set in both cases, so the first one shows that the size has no effect while hand_smaller
      // is off.
      game.hand_smaller_size = 0.5f;
    });
    auto& card = world().CreateObject("Card", &player().CardParent());
    card.transform().SetLocalPosition({0, 0.35f, 0});
    // Requested while the settings are pending. The card has to stay as it is until they are
    // final, and the request must not be lost.
    player().SetCardPositionAfterVarfoldInitialized();
    Step(3);
    EXPECT_EQ(card.transform().localPosition(), (engine::Vec3{0, 0.35f, 0}));
    varfoldReady = true;
    Step(2);
    const float expected = smaller ? 0.5f : 1.0f;
    // The offset shrinks along with the card: at 0.5 it goes from 0.35 to 0.175.
    EXPECT_FLOAT_EQ(card.transform().localPosition().y, 0.35f * expected);
    EXPECT_FLOAT_EQ(card.transform().localScale().x, expected);
  }
}

TEST_F(PlayerHand, TheRewardedVideoSetsTheRunnerSpeedWhileTheRunnerExists) {
  Build();
  // The result says whether a runner took the speed, so a speed of 0 still gives true.
  EXPECT_TRUE(AdRewardReceivers().SetRunnerSpeed(0));
  EXPECT_FLOAT_EQ(player().speed, 0);
  EXPECT_TRUE(AdRewardReceivers().SetRunnerSpeed(2.5f));
  EXPECT_FLOAT_EQ(player().speed, 2.5f);
  world().Destroy(player().gameObject());
  Step();
  // With the runner gone the call has to report failure instead of reaching a destroyed object.
  EXPECT_FALSE(AdRewardReceivers().SetRunnerSpeed(1));
}

}  // namespace
}  // namespace deckrunner::testing
