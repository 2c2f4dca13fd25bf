#pragma once

#include <string>

#include "cards/art/creature.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
class World;
}  // namespace engine

namespace deckrunner {

// The parts of a fighting character that the end-of-level fight drives: the holder with the
// animation player (clips "Card Character Spawn" and "Card Character Despawn"), the character with
// its state machine (triggers "hit" and "lost", flag "hasWon") and its three effects. Sits on the
// root of every fighting character.
class CardFighterParts : public engine::Component {
 public:
  bool isStanding = false;  // the character stands upright and is drawn a little further forward
  engine::Ref<engine::GameObject> characterHolder;
  engine::Ref<engine::GameObject> mainCharacter;
  engine::Ref<engine::ParticleSystem> spawnParticles;
  engine::Ref<engine::ParticleSystem> hitParticles;
  engine::Ref<engine::ParticleSystem> loseParticles;
};

// Builds the 3D fighting character of a card level from simple shapes in the creature's colours.
engine::GameObject& SpawnFighter(engine::World& world, engine::Transform* parent,
                                 const CreatureLook& look, const std::string& name);

}  // namespace deckrunner
