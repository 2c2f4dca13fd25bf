/*
 * Lays out the runway in a single pass and switches its drawing on and off as a whole. SpawnRunway
 * walks the platforms with running counters for distance, multiplier, walls and chests; those
 * counters are public fields, so their starting values shape the result. Walls and chests become
 * children of their platform, and each finished platform takes on the current drawn state.
 * SetDrawn may therefore be called before or after the build.
 */
#include "end_of_level/runway/eol_multiplier_spawner.h"

#include "core/game_manager.h"
#include "end_of_level/chests/eol_chest_controller.h"
#include "end_of_level/runway/eol_multiplier_platform.h"
#include "end_of_level/runway/glass_wall_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/text_mesh.h"
#include "runner/camera/camera_holder.h"

namespace deckrunner {

engine::Ref<EolMultiplierSpawner> EolMultiplierSpawner::instance;

namespace {

constexpr int kPlatformsPerWall = 10;
constexpr int kPlatformsPerChest = 10;
// Chests stand only where the multiplier has reached this.
constexpr float kFirstChestMultiplier = 3;
constexpr int kGlassWalls = 2;
// A larger chest is set back by this much of its growth, so that it stays on its platform.
constexpr float kChestSetBack = -0.65f;

}  // namespace

void EolMultiplierSpawner::Awake() {
  instance = engine::Ref<EolMultiplierSpawner>(*this);
}

// A newer runway may already have taken over the instance, so it is cleared only when it still
// points here.
void EolMultiplierSpawner::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

void EolMultiplierSpawner::Start() {
  SpawnRunway();
}

void EolMultiplierSpawner::SpawnRunway() {
  // Without a platform template nothing is marked as built, so a later call can still succeed.
  if (_isSpawned || !multiplierPlatformTemplate) return;
  _isSpawned = true;
  engine::World::SpawnScope scope(world());
  for (int i = 0; i < spawnAmount; ++i) {
    engine::GameObject& platform = multiplierPlatformTemplate(world(), &transform());
    platform.transform().SetLocalPosition({0, 0, totalSpawnDistance});
    // The platform takes the value before the step is added: the first gets 1.0 at distance 0, the
    // tenth about 2.8 at 27.
    if (auto* look = platform.GetComponent<EolMultiplierPlatform>())
      look->multiplierValue = spawnedMultiplierValue;
    spawnedMultiplierValue += 0.2f;
    totalSpawnDistance += spawnDistance;

    // The counter starts at 0 and reaches 9 on the tenth platform, which gets wall 1. The number
    // goes up after the wall is made, so SpawnWall reads the current one.
    if (glassTileNumber == kPlatformsPerWall - 1) {
      SpawnWall(platform);
      glassTileNumber = 0;
      ++glassTileId;
    } else {
      ++glassTileNumber;
    }

    // The multiplier has already moved on to the next platform here, so counting starts at the
    // tenth platform, when it reaches 3. The count is 10 at the twentieth, which carries x4.8 and
    // the first chest. After the reset the increment still runs, so the chests stay ten platforms
    // apart.
    if (spawnedMultiplierValue >= kFirstChestMultiplier) {
      if (cardChestsTileNumber == kPlatformsPerChest) {
        SpawnChest(platform);
        ++cardChestsTileId;
        cardChestsTileNumber = 0;
      }
      ++cardChestsTileNumber;
    }
    // Comes after the wall and chest, so that their renderers and labels are covered as well.
    ApplyDrawn(platform);
  }
  // The lists sized for the whole runway, which the run shows in one go.
  gameObject().GetComponentsInChildren(_renderers, true);
  gameObject().GetComponentsInChildren(_labels, true);
}

void EolMultiplierSpawner::SetDrawn(bool drawn) {
  if (_isDrawn == drawn) return;
  _isDrawn = drawn;
  ApplyDrawn(gameObject());
}

// Sets every renderer and label found under the part alike; one that was switched off by itself
// comes back when the runway is drawn.
void EolMultiplierSpawner::ApplyDrawn(engine::GameObject& part) {
  part.GetComponentsInChildren(_renderers, true);
  for (engine::MeshRenderer* renderer : _renderers) renderer->SetEnabled(_isDrawn);
  part.GetComponentsInChildren(_labels, true);
  for (engine::TextMesh* label : _labels) label->SetEnabled(_isDrawn);
}

void EolMultiplierSpawner::SpawnWall(engine::GameObject& platform) {
  // Walls 1 and 2 are glass, 3 and up are brick. The number is counted by the caller even if the
  // template is unset.
  const ObjectTemplate& wallTemplate =
      glassTileId <= kGlassWalls ? glassWallTemplate : brickWallTemplate;
  if (!wallTemplate) return;
  engine::GameObject& wall = wallTemplate(world(), &platform.transform());
  for (GlassWallController* controller : wall.GetComponentsInChildren<GlassWallController>(true))
    controller->glassId = glassTileId;
}

void EolMultiplierSpawner::SpawnChest(engine::GameObject& platform) {
  if (!cardChestWallTemplate) return;
  engine::GameObject& chestWall = cardChestWallTemplate(world(), &platform.transform());
  const GameManager* game = GameManager::instance.get();
  auto* chest = chestWall.GetComponentInChildren<EolChestController>(true);
  if (game && game->eol_final_jump_clearer_tiers_enabled) {
    engine::Transform& t = chestWall.transform();
    // The factor starts at 0, so the first chest keeps its size. The second grows by 0.4 and moves
    // by -0.26 in z, the third by 0.8 and -0.52.
    t.SetLocalScale(t.localScale() + engine::Vec3::One() * _chestCurrentSclaeFactor);
    t.SetLocalPosition(t.localPosition() +
                       engine::Vec3{0, 0, kChestSetBack * _chestCurrentSclaeFactor});
    _chestCurrentSclaeFactor += _chestScaleStep;
    if (chest)
      chest->OnEnemyReachesChest.Add([](engine::Transform& lookAt) {
        // The camera is looked up when the event fires, not when the runway is built.
        if (CameraHolder* camera = CameraHolder::instance.get())
          camera->CameraOnEnemyReachesChestEolEnd(lookAt);
      });
  }
  if (chest) chest->chestId = cardChestsTileId;
}

}  // namespace deckrunner
