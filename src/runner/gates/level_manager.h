#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace deckrunner {

struct GatesContent;

// The door colours of the level's value gates: good for gates that add or multiply, bad for gates
// that subtract or divide. One per scene.
class LevelManager : public engine::Component {
 public:
  static engine::Ref<LevelManager> instance;

  engine::Color goodGateColor;
  engine::Color badGateColor;

  void Awake() override;
};

// The scene's level manager with the authored gate colours.
engine::GameObject& SpawnLevelManager(engine::World& world, const GatesContent& content);

}  // namespace deckrunner
