/*
 * Turns each entry of a "Card" body into a negative value change on CardController.
 */
#include "runner/collectables/obstacle_controller.h"

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "runner/card/card_controller.h"

namespace deckrunner {
namespace {

// Taken from the current value: at 100 the change is -20, at 80 it is -16.
constexpr float kShareLostPerContact = 0.2f;

}  // namespace

void ObstacleController::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag("Card")) return;
  if (CardController* card = CardController::instance.get())
    card->CardValueChanging(-kShareLostPerContact * card->cardValue, true);
}

}  // namespace deckrunner
