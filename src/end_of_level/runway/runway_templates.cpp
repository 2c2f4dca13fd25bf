/*
 * Builds the runway's models in code: the platform, the glass wall, the brick wall, their effects
 * and the root that carries the spawner. Each public builder creates its objects, fills in the
 * component that will run them, and copies tuning values from the active RunwayContent, so content
 * installed later affects only what is spawned after it. The root builds no platforms or walls
 * itself; it gives the spawner these builders as templates.
 */
#include "end_of_level/runway/runway_templates.h"

#include <string>

#include "end_of_level/chests/chest_templates.h"
#include "end_of_level/runway/eol_multiplier_platform.h"
#include "end_of_level/runway/eol_multiplier_spawner.h"
#include "end_of_level/runway/glass_wall_controller.h"
#include "end_of_level/runway/runway_content.h"
#include "end_of_level/runway/runway_parts.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animation.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/primitives.h"
#include "platform/render/text_mesh.h"

namespace deckrunner {
namespace {

using namespace runway_parts;

// Platform and walls share these sizes, so a change here moves the trims, posts, shards and bricks
// along with the platform.
constexpr float kWidth = 2.6f;
constexpr float kDepth = 2.8f;
constexpr float kThickness = 0.35f;
constexpr float kWallHeight = 4.2f;
// Works out to -1.2: with the parent's origin at a platform's centre, the wall stands 0.2 inside
// the front edge, which is at -1.4.
constexpr float kWallZ = -kDepth / 2 + 0.2f;
// Tall and deep enough that no physics step carries a flying enemy past it.
constexpr engine::Vec3 kWallTriggerSize{kWidth + 0.4f, 12, 1.2f};
// Longer than the 1.4 seconds a piece from Burst lives, so the effect is not cut off before its
// pieces have faded.
constexpr float kEffectLifetime = 2;

// Makes an effect that needs no owner: Burst returns it silent, so playOnAwake is switched on
// here, and the root is booked for destruction as soon as it is built.
engine::GameObject& OneOffEffect(engine::World& world, engine::Transform* parent, const char* name,
                                 engine::Color color, int count, float speed) {
  engine::World::SpawnScope scope(world);
  auto& root = world.CreateObject(name, parent);
  auto& burst = Burst(world, root.transform(), "Burst", {}, color, count, speed);
  burst.playOnAwake = true;
  world.Destroy(root, kEffectLifetime);
  return root;
}

engine::GameObject& GroundHit(engine::World& world, engine::Transform* parent) {
  return OneOffEffect(world, parent, "Ground Hit", engine::Color::FromRgb(0xe8dcc0), 36, 3.5f);
}

engine::GameObject& WallHitParticles(engine::World& world, engine::Transform* parent) {
  return OneOffEffect(world, parent, "Wall Hit", engine::Color::FromRgb(0xfff2a8), 28, 5);
}

// The clip moves the child named Tile, so that name must match the one given in
// SpawnMultiplierPlatform. The collider, flag and confetti hang on the platform itself and stay
// still while the tile dips by 0.18, rises slightly and comes back to exactly zero.
engine::AnimationClip LandingClip() {
  engine::AnimationClip clip;
  clip.name = "Platform Landing";
  clip.length = 0.45f;
  clip.Add(engine::AnimationClip::Property::LocalPosition,
           {{0, {0, 0, 0}}, {0.12f, {0, -0.18f, 0}}, {0.3f, {0, 0.05f, 0}}, {0.45f, {0, 0, 0}}},
           "Tile");
  return clip;
}

// The flag's origin is on the platform's surface near the right edge. The pole is 2.2 high and
// centred at 1.1, so its foot is at 0, and the cloth reaches from the pole inwards over the
// platform.
void BestScoreFlag(engine::World& world, engine::GameObject& platform,
                   EolMultiplierPlatform& look) {
  auto& flag = world.CreateObject("Best Score", &platform.transform());
  flag.transform().SetLocalPosition({kWidth / 2 - 0.15f, 0, 0});
  auto& pole = world.CreateObject("Best Pole", &flag.transform());
  pole.transform().SetLocalPosition({0, 1.1f, 0});
  pole.AddComponent<engine::MeshRenderer>(
      engine::Primitives::Cylinder(0.04f, 2.2f, 10),
      std::vector<engine::MaterialPtr>{Plain("Best Pole", engine::Color::FromRgb(0xf1f1f1))});
  auto& cloth = Block(world, flag.transform(), "Best Cloth", {-0.42f, 1.9f, 0}, {0.8f, 0.5f, 0.03f},
                      Plain("Best Cloth", engine::Color::FromRgb(0xe0284a)));
  auto& label = world.CreateObject("Best Text", &cloth.transform());
  // The cloth is 0.03 thick, so its near face is at -0.015; the label sits just in front of it to
  // stay visible.
  label.transform().SetLocalPosition({0, 0, -0.03f});
  auto& text = label.AddComponent<engine::TextMesh>();
  text.text = "BEST";
  text.characterSize = 0.3f;
  text.bold = true;
  look._bestScoreObject = flag;
}

}  // namespace

float PlatformHalfDepth() {
  return kDepth / 2;
}

// The platform's origin is the centre of its top surface. Everything that should move on landing
// goes under Tile, everything that should stay goes on the platform directly.
engine::GameObject& SpawnMultiplierPlatform(engine::World& world, engine::Transform* parent) {
  engine::World::SpawnScope scope(world);
  const RunwayContent& content = RunwayContent::Active();
  auto& platform = world.CreateObject("Multiplier Platform", parent);
  auto& collider = platform.AddComponent<engine::BoxCollider>();
  collider.size = {kWidth, kThickness, kDepth};
  // Lowering the box by half its thickness puts its top at height 0, the level at which walls and
  // flag stand.
  collider.center = {0, -kThickness / 2, 0};
  auto& look = platform.AddComponent<EolMultiplierPlatform>();
  look.colorMultiplier = content.colorMultiplier;
  look.baseColor = content.platformColor;
  // Stored as a function, so the effect is built when it is needed and not together with the
  // platform.
  look.groundHit = &GroundHit;

  auto& tile = world.CreateObject("Tile", &platform.transform());
  auto& body = Block(world, tile.transform(), "Tile Body", {0, -kThickness / 2, 0},
                     {kWidth, kThickness, kDepth}, Plain("Platform", content.platformColor));
  // The component gets the renderer of the body alone; the trims, edge and plate have materials of
  // their own.
  look.platformMeshRenderer = *body.GetComponent<engine::MeshRenderer>();
  auto trim = Plain("Platform Trim", engine::Color::FromRgb(0xfdf7e6));
  for (float side : {-1.0f, 1.0f})
    Block(world, tile.transform(), side < 0 ? "Left Trim" : "Right Trim",
          {side * (kWidth / 2 - 0.06f), 0.02f, 0}, {0.12f, 0.06f, kDepth}, trim);
  Block(world, tile.transform(), "Front Edge", {0, 0.015f, -kDepth / 2 + 0.05f},
        {kWidth, 0.05f, 0.1f}, Plain("Platform Edge", engine::Color::FromRgb(0x2a2140)));
  auto& plate =
      Block(world, tile.transform(), "Number Plate", {0, 0.03f, 0.1f},
            {kWidth - 0.5f, 0.04f, 1.55f}, Plain("Number Plate", engine::Color::FromRgb(0x1d1638)));
  // The plate is 0.04 thick, so 0.03 above its centre leaves the label 0.01 clear of the surface.
  look.multiplierValueText = FlatLabel(world, plate.transform(), "Multiplier Text", {0, 0.03f, 0},
                                       1.15f, engine::Color::White());

  auto& animation = platform.AddComponent<engine::Animation>();
  animation.AddClip(LandingClip());
  look.platformAnimation = animation;
  BestScoreFlag(world, platform, look);
  // Both bursts stay silent, as Burst leaves them, until something plays them.
  for (float side : {-1.0f, 1.0f})
    look.confetti.emplace_back(Burst(
        world, platform.transform(), side < 0 ? "Confetti Left" : "Confetti Right",
        {side * kWidth / 2, 0.1f, 0},
        side < 0 ? engine::Color::FromRgb(0xffd23f) : engine::Color::FromRgb(0x3fc8ff), 45, 6));
  return platform;
}

// Builds the wall in both states at once: a whole pane that is shown and a group of shards that is
// hidden, so breaking needs no new objects. The frame belongs to neither and is attached to the
// wall directly.
engine::GameObject& SpawnGlassWall(engine::World& world, engine::Transform* parent) {
  engine::World::SpawnScope scope(world);
  const RunwayContent& content = RunwayContent::Active();
  auto& wall = world.CreateObject("Glass Wall", parent);
  wall.transform().SetLocalPosition({0, 0, kWallZ});
  auto& trigger = wall.AddComponent<engine::BoxCollider>();
  // The box reports an entry without blocking it, and the blocks carry no colliders, so stopping
  // an enemy is up to the controller.
  trigger.isTrigger = true;
  trigger.size = kWallTriggerSize;
  trigger.center = {0, kWallTriggerSize.y / 2, 0};
  auto& controller = wall.AddComponent<GlassWallController>();
  controller.isGlass = true;
  controller.glassBreakingForce = content.glassBreakingForce;
  controller.glassRotationForce = content.glassRotationForce;
  // The template makes a fresh effect each time it is called, and that effect removes itself.
  controller.wallHitParticles = &WallHitParticles;

  auto frame = Plain("Glass Frame", engine::Color::FromRgb(0xdfe7f2));
  for (float side : {-1.0f, 1.0f})
    Block(world, wall.transform(), side < 0 ? "Left Post" : "Right Post",
          {side * (kWidth / 2 + 0.06f), kWallHeight / 2, 0}, {0.14f, kWallHeight, 0.18f}, frame);
  Block(world, wall.transform(), "Top Beam", {0, kWallHeight + 0.07f, 0},
        {kWidth + 0.26f, 0.14f, 0.18f}, frame);

  // Pane and shards use the same tint, so the swap from one to the other does not change the
  // colour.
  const engine::Color glass = engine::Color::FromRgb(0x8fd8ff, 0.45f);
  auto& pane = Block(world, wall.transform(), "Main Glass", {0, kWallHeight / 2, 0},
                     {kWidth, kWallHeight, 0.06f}, SeeThrough("Glass", glass));
  // As a child of the pane, the glint is hidden together with it. It lies just in front of the
  // pane's near face at -0.03.
  Block(world, pane.transform(), "Glint", {-0.6f, 0.6f, -0.04f}, {0.12f, 1.6f, 0.01f},
        SeeThrough("Glass Glint", engine::Color::FromRgb(0xffffff, 0.55f)));
  controller.mainGlass = pane;

  auto& broken = world.CreateObject("Broken Glass", &wall.transform());
  auto shardMaterial = SeeThrough("Glass Shard", glass);
  constexpr int kColumns = 4;
  constexpr int kRows = 5;
  // Four columns and five rows give 20 shards in cells of 0.65 by 0.84; the first is centred at
  // (-0.975, 0.42). Each shard is a little smaller than its cell, which leaves cracks between
  // them.
  const float w = kWidth / kColumns;
  const float h = kWallHeight / kRows;
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column) {
      auto& shard = Block(world, broken.transform(), "Shard",
                          {-kWidth / 2 + w * (column + 0.5f), h * (row + 0.5f), 0},
                          {w * 0.92f, h * 0.9f, 0.05f}, shardMaterial);
      shard.transform().SetLocalEulerAngles({0, 0, engine::Random::Range(-25.0f, 25.0f)});
      // A kinematic body ignores gravity and forces, so the shards keep their places until this is
      // switched off.
      shard.AddComponent<engine::Rigidbody>().isKinematic = true;
    }
  // Hidden while the wall is whole; otherwise the shards would show through the pane.
  broken.SetActive(false);
  controller.brokenGlass = broken;
  return wall;
}

// Uses the same trigger, controller and tuning as the glass wall, but has no second set of pieces:
// the bricks that are seen are the ones with rigid bodies.
engine::GameObject& SpawnBrickWall(engine::World& world, engine::Transform* parent) {
  engine::World::SpawnScope scope(world);
  const RunwayContent& content = RunwayContent::Active();
  auto& wall = world.CreateObject("Brick Wall", parent);
  wall.transform().SetLocalPosition({0, 0, kWallZ});
  auto& trigger = wall.AddComponent<engine::BoxCollider>();
  trigger.isTrigger = true;
  trigger.size = kWallTriggerSize;
  trigger.center = {0, kWallTriggerSize.y / 2, 0};
  auto& controller = wall.AddComponent<GlassWallController>();
  controller.isGlass = false;
  controller.glassBreakingForce = content.glassBreakingForce;
  controller.glassRotationForce = content.glassRotationForce;
  controller.wallHitParticles = &WallHitParticles;

  const std::vector<engine::MaterialPtr> clay = {
      Plain("Brick", engine::Color::FromRgb(0xb5452c)),
      Plain("Brick Dark", engine::Color::FromRgb(0x943521)),
      Plain("Brick Light", engine::Color::FromRgb(0xc9603f))};
  constexpr int kRows = 12;
  constexpr float kBrickHeight = kWallHeight / kRows;
  // Five whole bricks of 0.52 fill the width of 2.6, and twelve rows of 0.35 fill the height of
  // 4.2.
  constexpr float kBrickWidth = kWidth / 5;
  for (int row = 0; row < kRows; ++row) {
    // Every other row is offset by half a brick, with half bricks at its ends.
    const bool offset = row % 2 == 1;
    float x = -kWidth / 2;
    int index = 0;
    // x is a running sum of floats and may end a hair short of the right edge; the 0.01 margin
    // keeps that from starting one more brick.
    while (x < kWidth / 2 - 0.01f) {
      // An offset row begins with a half brick at -1.3, then has four whole ones from -1.04 to
      // 1.04. There a whole brick would end at 1.56, past the edge, so the last is a half that
      // ends at 1.3.
      const bool half = offset && (index == 0 || x + kBrickWidth > kWidth / 2 + 0.01f);
      const float width = half ? kBrickWidth / 2 : kBrickWidth;
      // Each brick is 0.03 smaller than its cell both ways, which leaves the joints visible; x
      // still advances by the full width so the gaps do not add up.
      auto& brick =
          Block(world, wall.transform(), "Brick", {x + width / 2, kBrickHeight * (row + 0.5f), 0},
                {width - 0.03f, kBrickHeight - 0.03f, 0.3f},
                clay[static_cast<std::size_t>(row * 7 + index * 3) % clay.size()]);
      // Kinematic, so the stacked bricks hang in place instead of falling under gravity.
      brick.AddComponent<engine::Rigidbody>().isKinematic = true;
      x += width;
      ++index;
    }
  }
  return wall;
}

// Sets up the root and its spawner only, with the amounts and distances the spawner needs copied
// from the content.
engine::GameObject& SpawnMultiplierRunway(engine::World& world, engine::Transform* parent) {
  engine::World::SpawnScope scope(world);
  const RunwayContent& content = RunwayContent::Active();
  auto& runway = world.CreateObject("Multiplier Walls", parent);
  auto& platforms = world.CreateObject("Platforms", &runway.transform());
  // Moves the platforms forward by half a depth, so that one centred on this object has its front
  // edge, not its middle, at the runway's origin.
  platforms.transform().SetLocalPosition({0, 0, kDepth / 2});
  auto& spawner = platforms.AddComponent<EolMultiplierSpawner>();
  spawner.multiplierPlatformTemplate = &SpawnMultiplierPlatform;
  spawner.glassWallTemplate = &SpawnGlassWall;
  spawner.brickWallTemplate = &SpawnBrickWall;
  // This one is called to obtain the template, while the three above are builders passed by
  // address.
  spawner.cardChestWallTemplate = CardChestTemplate();
  spawner.spawnAmount = content.spawnAmount;
  spawner.spawnDistance = content.spawnDistance;
  spawner.spawnedMultiplierValue = content.spawnedMultiplierValue;
  spawner._chestScaleStep = content.chestScaleStep;
  // Switched off last, after the spawner has been filled in, so the runway is handed back
  // inactive.
  runway.SetActive(false);
  return runway;
}

ObjectTemplate MultiplierRunwayTemplate() {
  return &SpawnMultiplierRunway;
}

}  // namespace deckrunner
