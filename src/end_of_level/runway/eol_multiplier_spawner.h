#pragma once

#include <optional>
#include <vector>

#include "cards/object_template.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
class MeshRenderer;
class TextMesh;
}  // namespace engine

namespace deckrunner {

// Builds the runway behind the end zone on its first frame: numbered platforms in a row, their
// multipliers rising by 0.2 from x1.0, a wall on every tenth platform (the first two of glass,
// the rest of brick) and, once the multiplier reaches 3, a card chest on every tenth platform.
// It also remembers where the launched enemy landed. The most recent runway is `instance`.
class EolMultiplierSpawner : public engine::Component {
 public:
  static engine::Ref<EolMultiplierSpawner> instance;

  ObjectTemplate multiplierPlatformTemplate;
  ObjectTemplate glassWallTemplate;
  ObjectTemplate brickWallTemplate;
  ObjectTemplate cardChestWallTemplate;
  // Platforms since the last wall, and the number of the next wall.
  int glassTileNumber = 0;
  int glassTileId = 1;
  // Platforms since the last chest, and the number of the next chest.
  int cardChestsTileNumber = 0;
  int cardChestsTileId = 1;
  int spawnAmount = 100;
  float spawnDistance = 3;
  // Multiplier of the next platform.
  float spawnedMultiplierValue = 1;
  float totalSpawnDistance = 0;
  float _chestScaleStep = 0.4f;
  float _chestCurrentSclaeFactor = 0;

  // The multiplier of the platform the enemy landed on, once it has landed.
  std::optional<float> landingMultiplier;

  // Builds the runway; it is built once.
  void SpawnRunway();
  // Whether the runway is drawn. It stands from the start of the level, so that its walls and
  // chests are known, but is drawn only once the runner card comes near the end zone: far down
  // the course it would cost most of a frame's drawing and show nothing.
  void SetDrawn(bool drawn);
  bool drawn() const { return _isDrawn; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void SpawnWall(engine::GameObject& platform);
  void SpawnChest(engine::GameObject& platform);

  void ApplyDrawn(engine::GameObject& part);

  bool _isSpawned = false;
  bool _isDrawn = true;
  // Kept between calls: the runway is hidden as the level loads and shown in the run, when it
  // then builds no list.
  std::vector<engine::MeshRenderer*> _renderers;
  std::vector<engine::TextMesh*> _labels;
};

}  // namespace deckrunner
