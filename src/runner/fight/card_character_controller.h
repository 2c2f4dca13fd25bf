#pragma once

#include <string>

#include "cards/card_data.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Slider;
class Transform;
class World;
}  // namespace engine

namespace deckrunner {

// A fighting character of the end-of-level fight: its health and strike power, the holder that
// plays the spawn and despawn clips, the character whose state machine takes "hit", "lost" and
// "hasWon", and its three effects. On the player's fighter it also keeps the player's health bar
// up to date; the enemy switches its own copy off and shows its health itself.
class CardCharacterController : public engine::Component {
 public:
  float health = 0;
  float power = 0;
  // The character stands upright and is drawn 0.25 further forward.
  bool isStanding = false;
  engine::Ref<engine::GameObject> characterHolder;
  engine::Ref<engine::GameObject> mainCharacter;
  engine::Ref<engine::ParticleSystem> spawnParticles;
  engine::Ref<engine::ParticleSystem> hitParticles;
  engine::Ref<engine::ParticleSystem> loseParticles;
  // The bar that shows this fighter's health.
  engine::Ref<engine::Slider> healthBar;

  // With `isTrigger` fires the named trigger on the character's state machine, otherwise sets
  // the named flag to `isPlaying`.
  void MainCharacterAnimator(const std::string& animationName, bool isTrigger, bool isPlaying);
  // Plays the named clip on the holder.
  void MainAnimation(const std::string& animationName);

  void Start() override;
  void Update() override;
};

// Builds the fighting character of a card level (its `cardCharacter`) with a character controller
// on its root that knows the character's parts. Returns nullptr when the level has no fighting
// character.
CardCharacterController* SpawnFightingCharacter(engine::World& world, engine::Transform* parent,
                                                const CardLevelData& level);

// The standing forward offset of a standing character's holder and spawn effect.
void PlaceStandingCharacter(const CardCharacterController& character);

}  // namespace deckrunner
