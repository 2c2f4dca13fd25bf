/*
 * Builds a level's fighter and drives it during the run. SpawnFightingCharacter runs the level's
 * template and copies the fighter's parts into the controller; Start then sets up the health bar
 * and the standing position from those fields, and Update keeps the bar in step.
 */
#include "runner/fight/card_character_controller.h"

#include "cards/art/fighter_model.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/animation.h"
#include "platform/render/animator.h"
#include "platform/render/particle_system.h"
#include "platform/ui/slider.h"

namespace deckrunner {
namespace {

constexpr engine::Vec3 kStandingOffset{0, 0, 0.25f};

}  // namespace

void CardCharacterController::MainCharacterAnimator(const std::string& animationName,
                                                    bool isTrigger, bool isPlaying) {
  engine::GameObject* character = mainCharacter.get();
  engine::Animator* animator = character ? character->GetComponent<engine::Animator>() : nullptr;
  if (!animator) return;
  // `isPlaying` counts only for a bool parameter; a trigger ignores it.
  if (isTrigger)
    animator->SetTrigger(animationName);
  else
    animator->SetBool(animationName, isPlaying);
}

void CardCharacterController::MainAnimation(const std::string& animationName) {
  engine::GameObject* holder = characterHolder.get();
  if (auto* animation = holder ? holder->GetComponent<engine::Animation>() : nullptr)
    animation->Play(animationName);
}

// The health held at this point becomes the bar's maximum, so it must be set before Start runs.
void CardCharacterController::Start() {
  if (engine::Slider* bar = healthBar.get()) {
    bar->SetMaxValue(health);
    bar->SetValueWithoutNotify(health);
  }
  PlaceStandingCharacter(*this);
}

void CardCharacterController::Update() {
  if (engine::Slider* bar = healthBar.get()) bar->SetValueWithoutNotify(health);
}

// Call this once per fighter. The holder is set to the offset, but the particles are moved by it:
// from z = 0, a second call would leave the holder at 0.25 and the particles at 0.5.
void PlaceStandingCharacter(const CardCharacterController& character) {
  if (!character.isStanding) return;
  if (engine::GameObject* holder = character.characterHolder.get())
    holder->transform().SetLocalPosition(kStandingOffset);
  if (engine::ParticleSystem* spawn = character.spawnParticles.get())
    spawn->transform().SetLocalPosition(spawn->transform().localPosition() + kStandingOffset);
}

CardCharacterController* SpawnFightingCharacter(engine::World& world, engine::Transform* parent,
                                                const CardLevelData& level) {
  if (!level.cardCharacter) return nullptr;
  engine::World::SpawnScope scope(world);
  engine::GameObject& root = level.cardCharacter(world, parent);
  // A controller the template already brought is kept, so there is just the one to fill.
  auto* character = root.GetComponent<CardCharacterController>();
  if (!character) character = &root.AddComponent<CardCharacterController>();
  // Without CardFighterParts the controller's fields stay as they are.
  if (const auto* parts = root.GetComponent<CardFighterParts>()) {
    character->isStanding = parts->isStanding;
    character->characterHolder = parts->characterHolder;
    character->mainCharacter = parts->mainCharacter;
    character->spawnParticles = parts->spawnParticles;
    character->hitParticles = parts->hitParticles;
    character->loseParticles = parts->loseParticles;
  }
  return character;
}

}  // namespace deckrunner
