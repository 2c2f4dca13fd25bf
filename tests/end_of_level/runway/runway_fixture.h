#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cards/cards_fixture.h"
#include "end_of_level/chests/eol_chest_controller.h"
#include "end_of_level/runway/eol_multiplier_platform.h"
#include "end_of_level/runway/eol_multiplier_spawner.h"
#include "end_of_level/runway/glass_wall_controller.h"
#include "end_of_level/runway/runway_templates.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace deckrunner::testing {

// A launched game and the runway behind an end zone at the origin, shown (so built) at once.
class RunwayTest : public CardsTest {
 protected:
  void Build(const std::function<void(GameManager&)>& configure = {}) {
    game_ = &Launch(configure);
    runway_ = nullptr;
    ShowRunway();
  }
  // A new runway, as on the next level; the old one is removed.
  void ShowRunway() {
    if (runway_) world().Destroy(*runway_);
    runway_ = &SpawnMultiplierRunway(world(), nullptr);
    runway_->SetActive(true);
    // The runway is built on its first frame, its pieces start on the next and the chests read
    // the save on the one after.
    Step(3);
  }
  GameManager& game() { return *game_; }
  EolMultiplierSpawner& spawner() {
    return *runway_->GetComponentInChildren<EolMultiplierSpawner>();
  }
  std::vector<EolMultiplierPlatform*> platforms() {
    return runway_->GetComponentsInChildren<EolMultiplierPlatform>(true);
  }
  std::vector<GlassWallController*> walls() {
    return runway_->GetComponentsInChildren<GlassWallController>(true);
  }
  std::vector<EolChestController*> chests() {
    return runway_->GetComponentsInChildren<EolChestController>(true);
  }
  // A launched enemy as the fight leaves it: a dynamic body tagged "Enemy Character".
  engine::GameObject& Enemy(engine::Vec3 at) {
    engine::World::SpawnScope scope(world());
    auto& enemy = world().CreateObject("Enemy");
    enemy.tag = "Enemy Character";
    enemy.transform().SetPosition(at);
    enemy_ = &enemy.AddComponent<engine::Rigidbody>();
    auto& capsule = enemy.AddComponent<engine::CapsuleCollider>();
    capsule.center = {0, 0.5f, 0.25f};
    capsule.radius = 0.2f;
    capsule.height = 1;
    return enemy;
  }
  engine::Collider& EnemyCollider() { return *enemy_->GetComponent<engine::Collider>(); }
  // Drops the enemy from just above platform `index` and runs until it has come down.
  void DropOn(int index) {
    const engine::Vec3 top = platforms()[static_cast<std::size_t>(index)]->transform().position();
    Enemy(top + engine::Vec3{0, 0.6f, 0.3f});
    Step(30);
  }

  GameManager* game_ = nullptr;
  engine::GameObject* runway_ = nullptr;
  engine::Rigidbody* enemy_ = nullptr;
};

}  // namespace deckrunner::testing
