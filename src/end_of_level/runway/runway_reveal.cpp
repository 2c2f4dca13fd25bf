/*
 * Asks the spawner to draw the runway when a collider tagged Card enters, if the spawner still
 * exists.
 */
#include "end_of_level/runway/runway_reveal.h"

#include "end_of_level/runway/eol_multiplier_spawner.h"
#include "platform/physics/collider.h"

namespace deckrunner {

void RunwayReveal::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Card")) return;
  if (EolMultiplierSpawner* spawner = runway.get()) spawner->SetDrawn(true);
}

}  // namespace deckrunner
