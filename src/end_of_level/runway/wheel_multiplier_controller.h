#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

namespace deckrunner {

// The rewarded multiplier wheel: an arrow sweeps over sectors of x2 to x5 and the prize texts
// follow it; stopping it keeps the factor under the arrow for the sale or battle prize that the
// rewarded video then pays. Its claim button works only while a rewarded video can be shown.
class WheelMultiplierController : public engine::Component {
 public:
  int multiplier = 2;
  engine::Ref<engine::RectTransform> arrowRect;
  engine::Ref<engine::Text> priceText;
  engine::Ref<engine::Text> wheelPriceText;
  engine::Ref<engine::Text> wheelPriceTextFree;
  engine::Ref<engine::Button> claimButton;
  bool isRotating = true;
  // Degrees per second.
  float roatatingSpeed = 50;
  engine::Vec3 rotatingDirection{0, 0, -1};

  // Stops the arrow and keeps its factor as the game's reward multiplier.
  void SetCardControllerMultiplier();
  // The arrow's angle, 0 to 360 degrees.
  float ArrowAngle() const;

  void Start() override;
  void Update() override;
};

}  // namespace deckrunner
