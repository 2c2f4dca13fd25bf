#include "presentation/canvas_column.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/rect_transform.h"

namespace deckrunner {

void CanvasColumn::LateUpdate() {
  auto* rect = gameObject().GetComponent<engine::RectTransform>();
  engine::Transform* parent = transform().parent();
  auto* parentRect = parent ? parent->gameObject().GetComponent<engine::RectTransform>() : nullptr;
  if (!rect || !parentRect) return;
  const engine::Rect placed = rect->CanvasRect();
  const float parentWidth = parentRect->size().x;
  // Canvas units per unit of the parent, so that a scaled panel is followed too.
  const float scale = parentWidth > 0 ? parentRect->CanvasRect().width / parentWidth : 1;
  if (scale <= 0) return;
  rect->anchoredPosition.SetX(rect->anchoredPosition.x + (canvasX - placed.Center().x) / scale);
}

}  // namespace deckrunner
