/*
 * Shows the simulated network's current ad by polling it. SpawnAdOverlay builds the canvas, shade,
 * card, labels and close button, and hands the overlay references to the parts that change. From
 * then on Awake and LateUpdate both run Refresh, which reads the current ad and either fills in
 * the labels or hides the screen. The overlay keeps no ad state of its own, so the network stays
 * the one source of what is on display.
 */
#include "services/ad_overlay.h"

#include <cmath>
#include <string>

#include "core/interface_pieces.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/services/services.h"
#include "platform/services/simulated_ad_network.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace deckrunner {
namespace {

using engine::Color;

// Above the game's canvases and the loading screen, below the developer frame-time overlay.
constexpr int kSortingOrder = 30000;

const Color kShade = Color::FromRgb(0x07050f, 0.94f);
const Color kCard = Color::FromRgb(0x241a4a);
const Color kKind = Color::FromRgb(0xffc233);
const Color kPlacement = Color(1, 1, 1, 0.95f);
const Color kCountdown = Color::FromRgb(0xfff6e0);
const Color kRing = Color::FromRgb(0x3b2d74);
const Color kHint = Color::FromRgb(0xc9b8ff);
const Color kCloseFace = Color::FromRgb(0xf2605a);

const char* KindName(engine::AdFormat format) {
  // There is no default label, so a compiler with switch warnings can point out a format added
  // later; the final return still covers it at run time.
  switch (format) {
    case engine::AdFormat::Rewarded:
      return "REWARDED VIDEO";
    case engine::AdFormat::AppOpen:
      return "WELCOME AD";
    case engine::AdFormat::Interstitial:
    case engine::AdFormat::Banner:
      break;
  }
  return "AD";
}

std::string Hint(const engine::ShowingAd& ad) {
  if (ad.format == engine::AdFormat::Rewarded)
    return "Watch to the end to get your reward.\nClosing now gives nothing.";
  return "The game goes on when the ad ends.";
}

}  // namespace

// Null when the current ad service is of another type, which callers must test. The cast runs at
// each call, so a service that is replaced later is picked up.
engine::SimulatedAdNetwork* AdOverlay::Network() {
  return dynamic_cast<engine::SimulatedAdNetwork*>(&engine::Services::Ads());
}

void AdOverlay::Awake() {
  Refresh();
}

void AdOverlay::LateUpdate() {
  Refresh();
}

// Refreshes at once, so the screen follows the network's new state without waiting for the next
// LateUpdate.
void AdOverlay::CloseAd() {
  if (engine::SimulatedAdNetwork* network = Network()) network->CloseEarly();
  Refresh();
}

void AdOverlay::Refresh() {
  engine::SimulatedAdNetwork* network = Network();
  const std::optional<engine::ShowingAd> ad =
      network ? network->CurrentAd() : std::optional<engine::ShowingAd>{};
  // Switches the child screen and not the object carrying this component. While hidden, the labels
  // keep their last texts until the next ad overwrites them.
  if (screen) screen->SetActive(ad.has_value());
  if (!ad) return;
  if (kindText) kindText->SetText(KindName(ad->format));
  if (placementText) placementText->SetText(ad->placement);
  // Rounds up, so the last part of a second still counts: 4.2 seconds left shows 5, and 0.3 shows
  // 1.
  if (countdownText)
    countdownText->SetText(std::to_string(static_cast<int>(std::ceil(ad->remainingSeconds))));
  if (hintText) hintText->SetText(Hint(*ad));
}

AdOverlay& SpawnAdOverlay(engine::World& world, engine::GameObject& parent) {
  engine::World::SpawnScope scope(world);
  engine::GameObject& root = world.CreateObject("Ad Overlay", &parent.transform());
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.sortingOrder = kSortingOrder;
  canvas.overrideSorting = true;
  auto& overlay = root.AddComponent<AdOverlay>();

  engine::GameObject& screen = StretchElement(world, "Ad Screen", root.transform());
  // The shade takes the taps meant for the game under the ad.
  AddImage(screen, kShade);
  overlay.screen = screen;

  engine::GameObject& card =
      PlaceElement(world, "Ad Card", screen.transform(), {540, 960}, {900, 1100});
  // Drawn at a quarter of its size: the big card needs no sharper corners.
  AddImage(card, kCard, RoundedRectSprite(225, 275, 12));
  // Positions below are in the card's own 900 by 1100 space, so x 450 is its middle.
  engine::Transform& inside = card.transform();
  overlay.kindText =
      AddLabel(PlaceElement(world, "Kind", inside, {450, 990}, {800, 80}), "", 56, kKind, true);
  engine::Text& placement = AddLabel(
      PlaceElement(world, "Placement", inside, {450, 860}, {820, 150}), "", 60, kPlacement, true);
  // Placement names differ in length, and a high-value ad adds a suffix to them.
  placement.autoSize = true;
  overlay.placementText = placement;

  engine::GameObject& ring = PlaceElement(world, "Countdown Ring", inside, {450, 560}, {300, 300});
  AddImage(ring, kRing, DiscSprite(150));
  overlay.countdownText =
      AddLabel(StretchElement(world, "Countdown", ring.transform()), "", 150, kCountdown, true);
  overlay.hintText =
      AddLabel(PlaceElement(world, "Hint", inside, {450, 300}, {820, 140}), "", 40, kHint);

  engine::GameObject& close = PlaceElement(world, "Close", inside, {450, 120}, {420, 120});
  AddImage(close, kCloseFace, RoundedRectSprite(210, 60, 30));
  // The handler holds a Ref and tests it, so a click that outlives the overlay does nothing.
  close.AddComponent<engine::Button>().onClick.Add([ref = engine::Ref<AdOverlay>(overlay)] {
    if (ref) ref->CloseAd();
  });
  AddLabel(StretchElement(world, "Label", close.transform()), "Close", 52, Color::White(), true);
  screen.SetActive(false);
  return overlay;
}

}  // namespace deckrunner
