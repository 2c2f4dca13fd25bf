#include "scenes/sell_wheel_wiring.h"

#include "end_of_level/runway/multiplier_wheel_template.h"
#include "end_of_level/runway/wheel_multiplier_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "presentation/canvas_column.h"
#include "runner/card/card_controller.h"

namespace deckrunner {
namespace {

// The wheel is drawn at this fraction of its size, with its claim button where the panel's video
// button was, and its centre in the column of the sale panels (canvas units).
constexpr float kWheelScale = 0.52f;
constexpr engine::Vec2 kWheelCentre{235, 190 + 390 * kWheelScale};
constexpr float kColumnX = 540 + 262;

void Hide(engine::GameObject& panel, const char* child) {
  if (engine::Transform* part = panel.transform().Find(child)) part->gameObject().SetActive(false);
}

}  // namespace

void PlaceSellWheel(engine::World& world, CardController& card) {
  engine::GameObject* panel = card.sellRvPanel.get();
  if (!panel) return;
  Hide(*panel, "Multiplier Badge");
  Hide(*panel, "Sell Rv Button");
  const engine::Ref<CardController> seller(card);
  WheelMultiplierController& wheel =
      SpawnMultiplierWheel(world, panel->transform(), kWheelCentre, [seller] {
        if (CardController* c = seller.get()) c->SellButtonFunction(false);
      });
  wheel.transform().SetLocalScale(engine::Vec3::One() * kWheelScale);
  wheel.gameObject().AddComponent<CanvasColumn>().canvasX = kColumnX;
}

}  // namespace deckrunner
