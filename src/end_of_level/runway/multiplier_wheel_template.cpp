/*
 * Builds the wheel as a tree of UI elements under one panel and hands the controller references to
 * the pieces it works with: both prize texts, the price text, the arrow and the claim button. The
 * dial is a texture painted pixel by pixel, and its colours and its labels both come from
 * WheelMultiplier, so what is drawn agrees with the factor that rule gives for the same angle. A
 * press on the claim button first reaches the controller, then the caller's callback.
 */
#include "end_of_level/runway/multiplier_wheel_template.h"

#include <cmath>
#include <memory>
#include <string>

#include "core/interface_pieces.h"
#include "end_of_level/runway/runway_content.h"
#include "end_of_level/runway/runway_rules.h"
#include "end_of_level/runway/wheel_multiplier_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "presentation/canvas_pieces.h"

namespace deckrunner {
namespace {

using engine::Color;
using engine::Vec2;

constexpr float kDial = 520;
constexpr int kDialPixels = 256;
// Degrees in one radian: multiply to get degrees, divide to get radians.
constexpr float kDegrees = 180.0f / 3.14159265f;

// The default colour stands for x2, the one other factor WheelMultiplier returns.
Color SectorColor(int multiplier) {
  switch (multiplier) {
    case 5:
      return Color::FromRgb(0xff4d6d);
    case 4:
      return Color::FromRgb(0xff9a2e);
    case 3:
      return Color::FromRgb(0x3ccf6e);
    default:
      return Color::FromRgb(0x3f8cff);
  }
}

// The arrow at angle a (degrees, counter-clockwise from up) points at (-sin a, cos a).
engine::SpritePtr DialSprite() {
  // Painted on the first call and then shared, so later wheels reuse the same texture.
  static const engine::SpritePtr sprite = [] {
    auto t = std::make_shared<engine::Texture>("Multiplier Dial", kDialPixels, kDialPixels,
                                               Color::Clear());
    const float c = kDialPixels / 2.0f;
    for (int y = 0; y < kDialPixels; ++y)
      for (int x = 0; x < kDialPixels; ++x) {
        const float dx = static_cast<float>(x) + 0.5f - c;
        // Texture rows count downwards, so y is flipped to make up positive. The half pixel
        // measures from pixel centres.
        const float up = c - (static_cast<float>(y) + 0.5f);
        const float r = std::sqrt(dx * dx + up * up);
        // Pixels outside the circle keep the clear colour the texture was created with.
        if (r > c) continue;
        if (r > c - 6) {
          t->SetPixel(x, y, Color::FromRgb(0xfff1b8));
          continue;
        }
        // Swapping the usual atan2 arguments and negating dx gives the arrow's convention: a pixel
        // straight left of the centre gives 90, one straight right gives -90, which
        // WheelMultiplier takes round to 270.
        const float angle = std::atan2(-dx, up) * kDegrees;
        Color color = SectorColor(WheelMultiplier(angle));
        // The hub has a radius of about 20 pixels (0.16 of 128) and covers the point where the
        // sectors meet.
        if (r < c * 0.16f) color = Color::FromRgb(0x1d1638);
        t->SetPixel(x, y, color);
      }
    auto s = std::make_shared<engine::Sprite>();
    s->name = t->name;
    s->texture = t;
    return s;
  }();
  return sprite;
}

}  // namespace

WheelMultiplierController& SpawnMultiplierWheel(engine::World& world, engine::Transform& parent,
                                                engine::Vec2 centre,
                                                std::function<void()> onClaim) {
  engine::World::SpawnScope scope(world);
  engine::GameObject& panel =
      PlaceElement(world, "Multiplier Wheel", parent, centre, {kDial + 80, kDial + 420});
  auto& wheel = panel.AddComponent<WheelMultiplierController>();
  wheel.roatatingSpeed = RunwayContent::Active().roatatingSpeed;
  // The panel is 600 by 940, so the dial's centre is at (300, 520) and the dial fills heights 260
  // to 780, leaving room for the price above and the prize and button below.
  const Vec2 middle{(kDial + 80) / 2, 260 + kDial / 2};

  engine::GameObject& price =
      PlaceElement(world, "Price Text", panel.transform(), {middle.x, kDial + 370}, {kDial, 80});
  wheel.priceText = canvas_pieces::OutlinedLabel(price, "", 64, canvas_pieces::kCounterText, 5);

  engine::GameObject& dial = PlaceElement(world, "Dial", panel.transform(), middle, {kDial, kDial});
  AddImage(dial, Color::White(), DialSprite()).raycastTarget = false;
  for (int i = 0; i < 8; ++i) {
    // Label 2 sits at 90 degrees: x is 260 - 187.2 = 72.8 and y is 260, left of the centre, with
    // the text x2.
    const float angle = 45.0f * static_cast<float>(i) / kDegrees;
    const Vec2 at{kDial / 2 - std::sin(angle) * kDial * 0.36f,
                  kDial / 2 + std::cos(angle) * kDial * 0.36f};
    engine::GameObject& label =
        PlaceElement(world, "Sector " + std::to_string(i), dial.transform(), at, {110, 70});
    canvas_pieces::OutlinedLabel(
        label, "x" + std::to_string(WheelMultiplier(45.0f * static_cast<float>(i))), 50,
        Color::White(), 4);
  }
  engine::GameObject& arrow =
      PlaceElement(world, "Arrow", dial.transform(), {kDial / 2, kDial / 2}, {34, kDial * 0.46f});
  auto* arrowRect = arrow.GetComponent<engine::RectTransform>();
  // With the pivot at the middle of its bottom edge, the arrow turns about its foot instead of its
  // own centre.
  arrowRect->pivot = {0.5f, 0};
  AddImage(arrow, Color::FromRgb(0xfffdf4), canvas_pieces::Rounded({34, kDial * 0.46f}, 17))
      .raycastTarget = false;
  wheel.arrowRect = *arrowRect;

  engine::GameObject& prize =
      PlaceElement(world, "Wheel Price Text", panel.transform(), {middle.x, 210}, {kDial, 80});
  wheel.wheelPriceText = canvas_pieces::OutlinedLabel(prize, "", 72, Color::FromRgb(0xffd54a), 5);
  engine::Button& claim =
      canvas_pieces::LippedButton(world, "Claim Button", panel.transform(), {middle.x, 80},
                                  {460, 140}, Color::FromRgb(0x3ccf6e), "", 56);
  // The claim button's own label shows the multiplied prize too.
  if (engine::Transform* label = claim.transform().Find("Claim Button Face/Claim Button Label"))
    if (auto* text = label->gameObject().GetComponent<engine::Text>())
      wheel.wheelPriceTextFree = *text;
  // The click handler holds a Ference it checks on each press, not a plain reference to the
  // controller, which may be gone by then.
  const engine::Ref<WheelMultiplierController> self(wheel);
  // The controller goes first so that the factor is already kept when onClaim runs. An empty
  // onClaim is skipped.
  claim.onClick.Add([self, onClaim = std::move(onClaim)] {
    if (WheelMultiplierController* w = self.get()) w->SetCardControllerMultiplier();
    if (onClaim) onClaim();
  });
  wheel.claimButton = claim;
  return wheel;
}

}  // namespace deckrunner
