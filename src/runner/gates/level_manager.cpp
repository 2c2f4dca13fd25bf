/*
 * Creates the object that carries the door colours, copied from the given content, and publishes
 * its component through a static reference.
 */
#include "runner/gates/level_manager.h"

#include "platform/core/world.h"
#include "runner/gates/gates_content.h"

namespace deckrunner {

engine::Ref<LevelManager> LevelManager::instance;

void LevelManager::Awake() {
  // Each Awake overwrites the reference, so the last manager to wake is the one found.
  instance = engine::Ref<LevelManager>(*this);
}

engine::GameObject& SpawnLevelManager(engine::World& world, const GatesContent& content) {
  engine::World::SpawnScope scope(world);
  engine::GameObject& object = world.CreateObject("Level Manager");
  auto& manager = object.AddComponent<LevelManager>();
  manager.goodGateColor = content.goodGateColor;
  manager.badGateColor = content.badGateColor;
  return object;
}

}  // namespace deckrunner
