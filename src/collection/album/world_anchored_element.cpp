/*
 * Each LateUpdate, and once on enabling, projects a point given in the target's space through the
 * camera and places the element there in canvas units, optionally sized from a second projected
 * point.
 */
#include "collection/album/world_anchored_element.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace deckrunner {

void WorldAnchoredElement::LateUpdate() {
  const engine::Camera* view = camera.get();
  const engine::GameObject* anchor = target.get();
  auto* rect = GetComponent<engine::RectTransform>();
  const engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
  if (!view || !anchor || !canvas) return;
  const engine::Transform& point = anchor->transform();
  const float scale = canvas->scaleFactor();
  if (scale <= 0) return;
  const engine::Vec3 world = point.TransformPoint(localOffset);
  const engine::Vec3 screen = view->WorldToScreenPoint(world);
  // A point behind the camera has no usable screen position, so the element keeps its last
  // placement.
  if (screen.z <= 0) return;
  // With both anchors on the parent's bottom left corner, anchoredPosition counts from that corner
  // and sizeDelta is the full size.
  rect->anchorMin = rect->anchorMax = {0, 0};
  rect->anchoredPosition = {screen.x / scale + canvasOffset.x, screen.y / scale + canvasOffset.y};
  if (worldSize.x <= 0 || worldSize.y <= 0) return;
  const engine::Vec3 corner = view->WorldToScreenPoint(
      point.TransformPoint(localOffset + engine::Vec3{worldSize.x, worldSize.y, 0}));
  // At scale 2, corners 300 pixels apart give a width of 150 units.
  rect->sizeDelta = {std::abs(corner.x - screen.x) / scale, std::abs(corner.y - screen.y) / scale};
}

}  // namespace deckrunner
