/*
 * Draws a strip along the bottom of its parent and shows it only while the ad service reports a
 * banner. SpawnAdBanner puts the AdBanner component on a canvas object and the strip below it, and
 * Refresh switches the strip on and off. Because the component is not on the strip, hiding the
 * strip leaves the component's own object active.
 */
#include "services/ad_banner.h"

#include "core/interface_pieces.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/services/services.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace deckrunner {
namespace {

using engine::Color;

// Above the game's interface, below full-screen ads.
constexpr int kSortingOrder = 20000;

const Color kStrip = Color::FromRgb(0xf4f1ff);
const Color kEdge = Color::FromRgb(0xb9b0dc);
const Color kBadge = Color::FromRgb(0xffc233);
const Color kBadgeText = Color::FromRgb(0x2a1458);
const Color kMessage = Color::FromRgb(0x2a1458);

}  // namespace

void AdBanner::Awake() {
  Refresh();
}

// Polls the ad service, so a banner that starts or stops is noticed without a callback.
void AdBanner::LateUpdate() {
  Refresh();
}

void AdBanner::Refresh() {
  // The strip may still be unset in Awake, as SpawnAdBanner assigns it only after adding the
  // component.
  if (strip) strip->SetActive(engine::Services::Ads().IsBannerShowing());
}

AdBanner& SpawnAdBanner(engine::World& world, engine::GameObject& parent) {
  engine::World::SpawnScope scope(world);
  engine::GameObject& root = world.CreateObject("Ad Banner", &parent.transform());
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.sortingOrder = kSortingOrder;
  // The canvas is nested under `parent`, so it has to be told to use its own sorting order.
  canvas.overrideSorting = true;
  auto& banner = root.AddComponent<AdBanner>();

  engine::GameObject& strip = world.CreateObject("Banner", &root.transform());
  auto& rect = strip.AddComponent<engine::RectTransform>();
  // The anchors span the full bottom edge, so a width of 0 means as wide as the parent, and the
  // pivot at the bottom makes the height grow upwards.
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 0};
  rect.pivot = {0.5f, 0};
  rect.sizeDelta = {0, AdBanner::kHeight};
  AddImage(strip, kStrip);
  banner.strip = strip;

  engine::GameObject& edge = world.CreateObject("Edge", &strip.transform());
  auto& edgeRect = edge.AddComponent<engine::RectTransform>();
  // Anchored to the strip's top with the pivot at the top as well, so the 4-unit line lies inside
  // the strip.
  edgeRect.anchorMin = {0, 1};
  edgeRect.anchorMax = {1, 1};
  edgeRect.pivot = {0.5f, 1};
  edgeRect.sizeDelta = {0, 4};
  AddImage(edge, kEdge);

  engine::GameObject& badge =
      PlaceElement(world, "Badge", strip.transform(), {90, AdBanner::kHeight / 2}, {110, 64});
  // The sprite has the same 110 by 64 size as the badge, which keeps its corners undistorted;
  // change both together.
  AddImage(badge, kBadge, RoundedRectSprite(110, 64, 14));
  AddLabel(StretchElement(world, "Label", badge.transform()), "AD", 40, kBadgeText, true);
  engine::GameObject& message =
      PlaceElement(world, "Message", strip.transform(), {600, AdBanner::kHeight / 2}, {820, 110});
  AddLabel(message, "New card packs every day!", 44, kMessage, true).autoSize = true;
  // Starts hidden; the next Refresh sets it to what the ad service reports.
  strip.SetActive(false);
  return banner;
}

}  // namespace deckrunner
