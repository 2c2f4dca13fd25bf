#pragma once

#include <vector>

#include "cards/object_template.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace deckrunner {

// A wall across the runway, of glass or of bricks. When the launched enemy flies into it, it
// either holds (the enemy bounces back and falls) or breaks: the glass shatters into shards, the
// bricks tumble; the pieces are cleared away after a moment. Low levels break only the first
// walls. A wall reacts once per entry.
class GlassWallController : public engine::Component {
 public:
  bool isGlass = true;
  // The wall's number on the runway, 1 for the first.
  int glassId = 0;
  engine::Ref<engine::GameObject> mainGlass;
  engine::Ref<engine::GameObject> brokenGlass;
  std::vector<engine::Ref<engine::GameObject>> brokenGlasses;
  std::vector<engine::Ref<engine::GameObject>> bricks;
  float glassBreakingForce = 6;
  float glassRotationForce = 8;
  ObjectTemplate wallHitParticles;

  // The wall has broken.
  bool isBroken() const { return _isBroken; }

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void Hold(engine::GameObject& enemy);
  void Break();
  void Scatter(engine::GameObject& piece);

  bool _isBroken = false;
};

}  // namespace deckrunner
