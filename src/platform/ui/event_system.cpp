/*
 * Logs a warning when an event system comes on and more than one is active; it disables none of
 * them.
 */
#include "platform/ui/event_system.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace engine {

void EventSystem::OnEnable() {
  const auto active = world().FindObjectsOfType<EventSystem>();
  if (active.size() > 1)
    Log::Warning("Interface: " + std::to_string(active.size()) + " event systems are active (" +
                 name() + " came on); the interface needs one");
}

}  // namespace engine
