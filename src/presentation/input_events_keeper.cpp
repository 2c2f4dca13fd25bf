/*
 * Sweeps the world's event systems once, in Start, switching off whole objects, so one added later
 * is left running.
 */
#include "presentation/input_events_keeper.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/event_system.h"

namespace deckrunner {

void InputEventsKeeper::Start() {
  for (engine::EventSystem* system : world().FindObjectsOfType<engine::EventSystem>())
    if (&system->gameObject() != &gameObject()) system->gameObject().SetActive(false);
}

}  // namespace deckrunner
