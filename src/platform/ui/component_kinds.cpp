#include "platform/ui/component_kinds.h"

#include "platform/core/component.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/mask.h"

namespace engine {

unsigned ComponentKinds::Of(const Component& component) {
  const std::type_info* type = &typeid(component);
  if (auto it = kinds_.find(type); it != kinds_.end()) return it->second;
  unsigned kind = 0;
  if (dynamic_cast<const Graphic*>(&component)) kind |= kGraphic;
  if (dynamic_cast<const CanvasGroup*>(&component)) kind |= kCanvasGroup;
  if (dynamic_cast<const Mask*>(&component)) kind |= kMask;
  if (dynamic_cast<const Canvas*>(&component)) kind |= kCanvas;
  return kinds_.emplace(type, kind).first->second;
}

}  // namespace engine
