/*
 * Turns an arrow a little each frame, converts its angle into a factor with WheelMultiplier and
 * shows winnings times that factor times the game's values multiplier. This goes on until
 * SetCardControllerMultiplier stops the arrow and hands the factor to GameManager as
 * rewardSellMultiplier. A manager, text or button that is not there is passed over.
 */
#include "end_of_level/runway/wheel_multiplier_controller.h"

#include <cmath>

#include "cards/card_helpers.h"
#include "core/game_manager.h"
#include "end_of_level/runway/runway_rules.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "services/ads_manager.h"
#include "services/analytics.h"

namespace deckrunner {
namespace {

std::string PrizeText(float amount) {
  return "+$" + VariablesExtensions::Rounding(amount);
}

}  // namespace

void WheelMultiplierController::Start() {
  if (Analytics* analytics = Analytics::instance.get())
    analytics->SuggestRewardAdAnalytics("Multiplier Button");
  const GameManager* game = GameManager::instance.get();
  // Set once and without the wheel's factor, so this text does not follow the arrow: winnings of
  // 100 and a game multiplier of 2 give 200.
  if (game && priceText)
    priceText->SetText(
        PrizeText(game->winningsAmount * static_cast<float>(game->game_values_multiplier)));
}

float WheelMultiplierController::ArrowAngle() const {
  const engine::RectTransform* arrow = arrowRect.get();
  if (!arrow) return 0;
  const float angle = std::fmod(arrow->transform().localEulerAngles().z, 360.0f);
  // fmod keeps the sign of its input, so a negative angle is lifted into range: -30 becomes 330.
  return angle < 0 ? angle + 360.0f : angle;
}

void WheelMultiplierController::Update() {
  if (engine::Button* button = claimButton.get()) {
    const AdsManager* ads = AdsManager::instance.get();
    button->interactable = ads && ads->CanShowRewardedVideo();
  }
  // The claim button above keeps following the ads after the stop; the factor and prize texts
  // freeze from here.
  if (!isRotating) return;
  if (engine::RectTransform* arrow = arrowRect.get())
    arrow->transform().Rotate(rotatingDirection * (roatatingSpeed * world().time().deltaTime));
  multiplier = WheelMultiplier(ArrowAngle());
  const GameManager* game = GameManager::instance.get();
  if (!game) return;
  const std::string text = PrizeText(game->winningsAmount * static_cast<float>(multiplier) *
                                     static_cast<float>(game->game_values_multiplier));
  if (wheelPriceText) wheelPriceText->SetText(text);
  if (wheelPriceTextFree) wheelPriceTextFree->SetText(text);
}

void WheelMultiplierController::SetCardControllerMultiplier() {
  isRotating = false;
  // Read again from the arrow itself, so the factor fits its resting angle and not an earlier
  // frame's.
  multiplier = WheelMultiplier(ArrowAngle());
  if (GameManager* game = GameManager::instance.get()) game->rewardSellMultiplier = multiplier;
}

}  // namespace deckrunner
