/*
 * Plays the jump clip on the player found at or above the entering collider's object; colliders
 * without the card tag, or without such a player, are ignored.
 */
#include "runner/player/jump_trigger.h"

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "runner/player/hand_model.h"
#include "runner/player/player_controller.h"
#include "runner/player/runner_rig_template.h"

namespace deckrunner {

void JumpTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag(kCardTag)) return;
  if (auto* player = other.gameObject().GetComponentInParent<PlayerController>())
    player->HandAnimation(kHandJumpAnimation);
}

}  // namespace deckrunner
