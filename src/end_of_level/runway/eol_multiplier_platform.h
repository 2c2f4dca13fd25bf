#pragma once

#include <vector>

#include "cards/object_template.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/render/material.h"

namespace engine {
class Animation;
class GameObject;
class MeshRenderer;
class ParticleSystem;
class TextMesh;
struct Collision;
}  // namespace engine

namespace deckrunner {

// One numbered platform of the runway. It shows its multiplier ("x2.4") and a tint that shifts
// with it, and marks the player's best landing. When the launched enemy lands on it the enemy
// stops, the camera and effects celebrate, a better landing becomes the best end-of-level score
// (saved), and three seconds later the fight ends as won, or first the chest card won on the way
// is offered.
class EolMultiplierPlatform : public engine::Component {
 public:
  float multiplierValue = 1;
  engine::Ref<engine::TextMesh> multiplierValueText;
  engine::Ref<engine::GameObject> _bestScoreObject;
  engine::Ref<engine::MeshRenderer> platformMeshRenderer;
  float colorMultiplier = 0.05f;
  // The colour of a x0 platform, from which the tint is worked out.
  engine::Color baseColor = engine::Color::FromRgb(0xffb02e);
  engine::Ref<engine::Animation> platformAnimation;
  // Dust where the enemy comes down.
  ObjectTemplate groundHit;
  std::vector<engine::Ref<engine::ParticleSystem>> confetti;

  // The tint of a platform of `multiplier` over `base`.
  static engine::Color TintFor(engine::Color base, float multiplier, float colorMultiplier,
                               bool clearerTiers);
  // "x" and the multiplier with one decimal.
  static std::string Label(float multiplier);

  // The enemy came down on this platform.
  void Landing(engine::GameObject& enemy);

  void Awake() override;
  void Start() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  engine::Routine AfterLanding();
  void SpawnGroundHit(const engine::GameObject& enemy);
  void StoreBestScore();
};

}  // namespace deckrunner
