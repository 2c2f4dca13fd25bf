/*
 * Turns a component's concrete type into bit flags, running the casts only the first time a type
 * is seen.
 */
#include "platform/ui/component_kinds.h"

#include "platform/core/component.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/mask.h"
#include "platform/ui/rect_transform.h"

namespace engine {

unsigned ComponentKinds::Of(const Component& component) {
  const std::type_info* type = &typeid(component);
  // Types are compared by the address of their type_info. If a type had two such objects, it would
  // only be worked out twice, with the same result.
  for (std::size_t i = 0; i < firstCount_; ++i)
    if (first_[i].first == type) return first_[i].second;
  if (auto it = kinds_.find(type); it != kinds_.end()) return it->second;
  unsigned kind = 0;
  // Flags add up along the inheritance chain: an Image is also a Graphic, so it gets 1 + 32 = 33.
  if (dynamic_cast<const Graphic*>(&component)) kind |= kGraphic;
  if (dynamic_cast<const CanvasGroup*>(&component)) kind |= kCanvasGroup;
  if (dynamic_cast<const Mask*>(&component)) kind |= kMask;
  if (dynamic_cast<const Canvas*>(&component)) kind |= kCanvas;
  if (dynamic_cast<const RectTransform*>(&component)) kind |= kRectTransform;
  if (dynamic_cast<const Image*>(&component)) kind |= kImage;
  if (dynamic_cast<const Text*>(&component)) kind |= kText;
  // Once the list is full its entries stay, and later types are found through the map.
  if (firstCount_ < first_.size()) first_[firstCount_++] = {type, kind};
  return kinds_.emplace(type, kind).first->second;
}

}  // namespace engine
