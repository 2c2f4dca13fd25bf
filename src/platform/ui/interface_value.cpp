#include "platform/ui/interface_value.h"

#include "platform/core/world.h"

namespace engine {

void NoteInterfaceChange(const Component& owner) {
  if (World* world = owner.worldIfAttached()) world->InterfaceChanged();
}

}  // namespace engine
