#include "core/interface_pieces.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "services/inactivity_timer.h"

namespace deckrunner {
namespace {

using engine::Color;

// Above the game's screens and the banner, under full-screen ads.
constexpr int kSortingOrder = 25000;

const Color kPill = Color::FromRgb(0x120b2e, 0.88f);
const Color kRim = Color::FromRgb(0xffc233);
const Color kText = Color::FromRgb(0xfff6e0);

}  // namespace

PlayerAFKManager& SpawnPlayerAFKManager(engine::World& world) {
  engine::World::SpawnScope scope(world);
  engine::GameObject& root = world.CreateObject("Inactivity Timer");
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.sortingOrder = kSortingOrder;
  canvas.overrideSorting = true;

  // A pill near the top of the screen, clear of the counters at the bottom and of the card.
  engine::GameObject& countdown =
      PlaceElement(world, "Countdown", root.transform(), {540, 1490}, {520, 132});
  AddImage(countdown, kRim, RoundedRectSprite(520, 132, 66));
  engine::GameObject& face = StretchElement(world, "Face", countdown.transform(), 6);
  AddImage(face, kPill, RoundedRectSprite(508, 120, 60));
  engine::Text& text =
      AddLabel(StretchElement(world, "Text", face.transform(), 12), "Ads in 5", 64, kText, true);
  text.autoSize = true;

  auto& afk = root.AddComponent<PlayerAFKManager>();
  afk.countdownUi = countdown;
  afk.countdownText = text;
  countdown.SetActive(false);
  return afk;
}

}  // namespace deckrunner
