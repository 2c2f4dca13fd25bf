/*
 * These tests check the claim wheel, whose arrow angle picks a factor for the winnings. Build
 * launches a game with winnings of 200, optionally adds an AdsManager, and spawns the wheel on a
 * canvas with a callback that counts claims. Tests then set the arrow or its speed, step the world
 * so the wheel updates, and read its texts, flags and button.
 */
#include <gtest/gtest.h>

#include "cards/cards_fixture.h"
#include "end_of_level/runway/multiplier_wheel_template.h"
#include "end_of_level/runway/wheel_multiplier_controller.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "services/ads_manager.h"

namespace deckrunner::testing {
namespace {

class MultiplierWheelTest : public CardsTest {
 protected:
  WheelMultiplierController& Build(bool withAds) {
    game_ = &Launch([](GameManager& g) {
      g.winningsAmount = 200;
      g.game_values_multiplier = 1;
    });
    engine::World::SpawnScope scope(world());
    if (withAds) ads_ = &world().CreateObject("Ads Manager").AddComponent<AdsManager>();
    auto& canvas = world().CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    wheel_ = &SpawnMultiplierWheel(world(), canvas.transform(), {540, 960}, [this] { ++claims_; });
    return *wheel_;
  }
  void SetArrow(float angle) { wheel_->arrowRect->transform().SetLocalEulerAngles({0, 0, angle}); }

  GameManager* game_ = nullptr;
  AdsManager* ads_ = nullptr;
  WheelMultiplierController* wheel_ = nullptr;
  int claims_ = 0;
};

TEST_F(MultiplierWheelTest, TheArrowSetsTheFactorAndTheStopKeepsIt) {
  Build(true);
  Step();
  EXPECT_EQ(wheel_->priceText->text, "+$200");
  // With no speed the arrow stays at the angle set by hand while the step recomputes the factor.
  wheel_->roatatingSpeed = 0;
  // This is the exact lower edge of a sector with factor 3, so the price becomes 200 * 3 = 600.
  SetArrow(22.5f);
  Step();
  EXPECT_EQ(wheel_->multiplier, 3);
  EXPECT_EQ(wheel_->wheelPriceText->text, "+$600");
  EXPECT_EQ(wheel_->wheelPriceTextFree->text, "+$600");
  SetArrow(180);
  Step();
  EXPECT_EQ(wheel_->multiplier, 5);
  wheel_->claimButton->onClick.Invoke();
  EXPECT_EQ(claims_, 1);
  EXPECT_FALSE(wheel_->isRotating);
  EXPECT_EQ(game_->rewardSellMultiplier, 5);
  // The stopped arrow stays put.
  wheel_->roatatingSpeed = 500;
  // The speed is high again, so only the cleared isRotating can be holding the arrow.
  Step(10);
  EXPECT_NEAR(wheel_->ArrowAngle(), 180, 1e-3f);
}

TEST_F(MultiplierWheelTest, TheArrowTurnsAtItsSpeed) {
  Build(true);
  wheel_->roatatingSpeed = 60;
  // Thirty steps are half a second, which at 60 degrees a second makes 30 degrees. The tolerance
  // leaves room for about one frame's turn.
  Step(30);
  // Clockwise: from 0 down through 360.
  EXPECT_NEAR(wheel_->ArrowAngle(), 360 - 30, 1.5f);
}

TEST_F(MultiplierWheelTest, WithoutARewardedVideoTheClaimIsDisabled) {
  Build(false);
  Step();
  EXPECT_FALSE(wheel_->claimButton->interactable);
  Fresh();
  Build(true);
  ads_->isRewardAdOn = false;
  Step();
  EXPECT_FALSE(wheel_->claimButton->interactable);
}

}  // namespace
}  // namespace deckrunner::testing
