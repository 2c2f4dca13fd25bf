#pragma once

#include <string>

#include "cards/card_data.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace engine {
class GameObject;
class MeshRenderer;
class ParticleSystem;
class Rigidbody;
class Slider;
}  // namespace engine

namespace deckrunner {

class CardCharacterController;

// The enemy of the end-of-level fight: a card of the runner's own card line at level `cardLevel`
// lying on the road, and, once it has been drawn, that level's fighting character standing on
// it. Its health is five times the level's power and it strikes with that power. In walls mode
// the beaten character is launched onto the multiplier platforms and leans back as it flies.
// The most recent enemy is `instance`.
class EolFightingController : public engine::Component {
 public:
  static engine::Ref<EolFightingController> instance;

  engine::Ref<engine::MeshRenderer> cardMeshRenderer;
  CardDataPtr cardData;
  MaterialList cardMaterials;
  // The enemy's level index in its card line.
  int cardLevel = 0;
  float health = 0;
  float power = 0;
  bool isStanding = false;
  engine::Ref<engine::GameObject> mainCharacter;
  engine::Ref<engine::ParticleSystem> spawnParticles;
  engine::Ref<engine::ParticleSystem> hitParticles;
  engine::Ref<engine::ParticleSystem> loseParticles;
  bool hasLoaded = false;
  // The bar that shows the enemy's health.
  engine::Ref<engine::Slider> healthBar;

  // With `isTrigger` fires the named trigger on the character's state machine, otherwise sets
  // the named flag to `isPlaying`.
  void MainCharacterAnimator(const std::string& animationName, bool isTrigger, bool isPlaying);
  // Plays the named clip on the character's holder.
  void MainAnimation(const std::string& animationName);
  // The character's body, once it has spawned.
  engine::Rigidbody* Body() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine SetUp();
  void DrawCard(const CardLevelData& level);
  void SpawnCharacter(const CardLevelData& level);
  CardCharacterController* Character() const;
};

}  // namespace deckrunner
