#include "platform/ui/interface_value.h"

#include <typeinfo>

#include "platform/core/world.h"
#include "platform/ui/interface_change_log.h"
#include "platform/ui/rect_transform.h"

namespace engine {

void NoteInterfaceChange(const Component& owner) {
  World* world = owner.worldIfAttached();
  if (!world) return;
  world->InterfaceChanged();
  // A rectangle's change reaches only its own branch: the interface hears which one it was.
  if (typeid(owner) == typeid(RectTransform))
    world->Module<InterfaceChangeLog>().Note(static_cast<const RectTransform&>(owner),
                                             world->interfaceVersion());
}

}  // namespace engine
