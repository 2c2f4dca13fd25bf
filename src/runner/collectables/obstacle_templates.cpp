/*
 * Builds the obstacles of the course from simple meshes and hands them out as templates that a
 * spawner can call with a world and a parent. Obstacles for one half of the road take a side, -1
 * or 1, and OnSide fixes that side so they fit the same template form as the ones that span the
 * road. Damage comes from the ObstacleController and trigger that ObstacleRoot adds, while the
 * other parts give the look. Moving obstacles put that trigger on a child driven by
 * ObjectAnimation, with settings from the active CollectablesContent.
 */
#include "runner/collectables/obstacle_templates.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "runner/collectables/collectables_content.h"
#include "runner/collectables/obstacle_controller.h"
#include "runner/collectables/obstacle_parts.h"
#include "runner/collectables/shape_meshes.h"
#include "runner/gates/model_kit.h"
#include "runner/gates/object_animation.h"
#include "runner/player/jump_trigger.h"

namespace deckrunner {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec3;
using engine::World;
using namespace model_kit;
using namespace obstacle_parts;

const Color kWood = Color::FromRgb(0xb5773a);
const Color kWoodDark = Color::FromRgb(0x7a4a1f);
const Color kRed = Color::FromRgb(0xe8322e);
const Color kWhite = Color::FromRgb(0xf4f4f4);
const Color kConeOrange = Color::FromRgb(0xff7a1a);
const Color kSteel = Color::FromRgb(0x9aa3b0);
const Color kDarkSteel = Color::FromRgb(0x3a3f4b);
const Color kWarningRed = Color::FromRgb(0xd9262b);

// The spinning arm sweeps through the middle of the card's height.
constexpr float kArmHeight = 0.95f;

// The centre of a road half, -1 left and 1 right.
float HalfX(int side) {
  return 0.5f * static_cast<float>(side);
}

std::string SideName(int side) {
  return side < 0 ? "Left" : "Right";
}

// A static obstacle on one half of the road.
GameObject& StaticRoot(World& world, Transform* parent, const std::string& name,
                       const std::string& kind, int side) {
  // Half of kTriggerHeight as the centre makes the box start at the road and end at 1.3. Being 1.0
  // wide, it fills one half of the road: x -1 to 0 on the left, 0 to 1 on the right.
  return ObstacleRoot(world, parent, SideName(side) + " " + name, kind,
                      {HalfX(side), kTriggerHeight / 2, 0}, {1.0f, kTriggerHeight, 0.8f});
}

GameObject& Crates(World& world, Transform* parent, int side) {
  World::SpawnScope scope(world);
  GameObject& root = StaticRoot(world, parent, "Crates", "static", side);
  auto wood = Lit("Crate", kWood);
  auto plank = Lit("Crate Plank", kWoodDark);
  const float x = HalfX(side);
  // The lower crates sit at 0.23, half their 0.46 edge, and so rest on the road; the third is one
  // edge higher, at 0.69, on top of both. On the left side the lower pair is at x -0.74 and -0.26.
  const Vec3 crates[3] = {{x - 0.24f, 0.23f, 0}, {x + 0.24f, 0.23f, 0.04f}, {x, 0.69f, 0.02f}};
  for (int i = 0; i < 3; ++i) {
    const std::string name = "Crate " + std::to_string(i + 1);
    // Only the top crate is turned, by 12 degrees, and its plank below takes the same turn so that
    // it stays along the crate's face.
    Part(world, name, root.transform(), UnitBox(), wood, crates[i], Vec3::One() * 0.46f,
         {0, i == 2 ? 12.0f : 0.0f, 0});
    // The crate's front is 0.23 from its centre, so -0.232 sets the plank just clear of it and the
    // two surfaces do not flicker through each other.
    Part(world, name + " Plank", root.transform(), UnitBox(), plank,
         crates[i] + Vec3{0, 0, -0.232f}, {0.52f, 0.07f, 0.01f}, {0, i == 2 ? 12.0f : 0.0f, 40});
  }
  return root;
}

GameObject& Barrier(World& world, Transform* parent, int side) {
  World::SpawnScope scope(world);
  GameObject& root = StaticRoot(world, parent, "Barrier", "static", side);
  const float x = HalfX(side);
  auto striped = Lit("Barrier Board", Color::White());
  // The base colour is white so that the red and white of the texture show unchanged.
  striped->mainTexture = Stripes(kRed, kWhite);
  auto leg = Lit("Barrier Leg", kDarkSteel);
  Part(world, "Board", root.transform(), UnitBox(), striped, {x, 0.62f, 0}, {0.96f, 0.3f, 0.08f});
  Part(world, "Lower Board", root.transform(), UnitBox(), striped, {x, 0.28f, 0},
       {0.96f, 0.2f, 0.08f});
  // The step of 2 gives only -1 and 1, one leg 0.4 to either side of the middle.
  for (int l = -1; l <= 1; l += 2)
    Part(world, "Leg", root.transform(), UnitBox(), leg, {x + 0.4f * l, 0.4f, 0.05f},
         {0.07f, 0.8f, 0.07f});
  Part(world, "Lamp", root.transform(), UnitSphere(), Glowing("Barrier Lamp", kConeOrange, 0.8f),
       {x, 0.85f, 0}, Vec3::One() * 0.12f);
  return root;
}

GameObject& Cones(World& world, Transform* parent, int side) {
  World::SpawnScope scope(world);
  GameObject& root = StaticRoot(world, parent, "Cones", "static", side);
  auto orange = Lit("Traffic Cone", kConeOrange);
  auto band = Lit("Traffic Cone Band", kWhite);
  auto base = Lit("Traffic Cone Base", kDarkSteel);
  for (int c = 0; c < 3; ++c) {
    // The cones are 0.32 apart, with the middle one set 0.12 further along the course. On the left
    // half they stand at x -0.82, -0.5 and -0.18.
    const Vec3 at{HalfX(side) + 0.32f * static_cast<float>(c - 1), 0, c == 1 ? 0.12f : 0.0f};
    const std::string name = "Cone " + std::to_string(c + 1);
    Part(world, name + " Base", root.transform(), UnitBox(), base, at + Vec3{0, 0.02f, 0},
         {0.3f, 0.04f, 0.3f});
    // Raised by 0.04, the thickness of the base, so the cone starts on top of it.
    Part(world, name, root.transform(), shape_meshes::Cone(), orange, at + Vec3{0, 0.04f, 0},
         {0.26f, 0.7f, 0.26f});
    Part(world, name + " Band", root.transform(), UnitCylinder(), band, at + Vec3{0, 0.36f, 0},
         {0.14f, 0.08f, 0.14f});
  }
  return root;
}

GameObject& Spikes(World& world, Transform* parent, int side) {
  World::SpawnScope scope(world);
  GameObject& root = StaticRoot(world, parent, "Spikes", "spike", side);
  const float x = HalfX(side);
  Part(world, "Plate", root.transform(), UnitBox(), Lit("Spike Plate", kDarkSteel), {x, 0.03f, 0},
       {0.96f, 0.06f, 0.8f});
  Part(world, "Warning Edge", root.transform(), UnitBox(), Hazard("Spike Warning"),
       {x, 0.035f, -0.42f}, {0.96f, 0.07f, 0.06f});
  auto steel = Glowing("Spike", kSteel, 0.08f);
  // Twelve spikes in three rows, with the middle row shifted by 0.12, half the spacing, to fill
  // the gaps. On the left half, the outer rows run from x -0.86 to -0.14 and the middle one from
  // -0.74 to -0.02.
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 4; ++column)
      Part(world, "Spike", root.transform(), shape_meshes::Cone(), steel,
           {x - 0.36f + 0.24f * static_cast<float>(column) + (row % 2 ? 0.12f : 0.0f), 0.06f,
            -0.25f + 0.25f * static_cast<float>(row)},
           {0.17f, 0.42f, 0.17f});
  return root;
}

GameObject& Jump(World& world, Transform* parent, int side) {
  World::SpawnScope scope(world);
  // The damage is the low bar; the ramp before it makes the hand jump over it.
  GameObject& root =
      ObstacleRoot(world, parent, SideName(side) + " Jump", "jump",
                   {HalfX(side), kTriggerHeight / 2, 0.7f}, {1.0f, kTriggerHeight, 0.5f});
  const float x = HalfX(side);
  Part(world, "Ramp", root.transform(), shape_meshes::Wedge(), Hazard("Jump Ramp"), {x, 0, -0.5f},
       {0.92f, 0.35f, 0.9f});
  // The take-off is a child with its own trigger, because the root's trigger already deals the
  // damage and must not start the jump.
  GameObject& takeOff = Node(world, "Take Off", &root.transform());
  takeOff.AddComponent<JumpTrigger>();
  // This trigger covers z -0.95 to -0.35 and the damaging one 0.45 to 0.95, which leaves 0.8
  // between them for the hand to rise. Moving either, or the bar, changes that timing.
  Trigger(takeOff, {x, kTriggerHeight / 2, -0.65f}, {1.0f, kTriggerHeight, 0.6f});
  auto striped = Lit("Jump Bar", Color::White());
  striped->mainTexture = Stripes(kRed, kWhite);
  Part(world, "Bar", root.transform(), UnitBox(), striped, {x, 0.34f, 0.7f}, {0.94f, 0.09f, 0.09f});
  for (int l = -1; l <= 1; l += 2)
    Part(world, "Bar Post", root.transform(), UnitBox(), Lit("Jump Bar Post", kDarkSteel),
         {x + 0.44f * l, 0.19f, 0.7f}, {0.06f, 0.38f, 0.06f});
  return root;
}

GameObject& SweepingBlock(World& world, Transform* parent) {
  World::SpawnScope scope(world);
  // The root stays still and holds the rail, while the child block moves along it; a spawner can
  // place the root without disturbing the block's own motion.
  GameObject& root = world.CreateObject("Sweeping Block", parent);
  GameObject& mover = ObstacleRoot(world, &root.transform(), "Block", "dynamic",
                                   {0, kTriggerHeight / 2, 0}, {0.8f, kTriggerHeight, 0.8f});
  // The animation sits on the object that has the trigger, so the damage travels with the body and
  // its spikes.
  mover.AddComponent<ObjectAnimation>().Apply(CollectablesContent::Active().dynamicMover);
  Part(world, "Body", mover.transform(), UnitBox(), Hazard("Sweeping Block"), {0, 0.42f, 0},
       {0.74f, 0.74f, 0.6f});
  auto spike = Glowing("Block Spike", kSteel, 0.08f);
  // A two by two grid at x -0.18 and 0.18 and y 0.24 and 0.6. The body is 0.6 deep, so z -0.3 is
  // its front face, and the turn of -90 about x lays the cones down to point out of it.
  for (int row = 0; row < 2; ++row)
    for (int column = 0; column < 2; ++column)
      Part(world, "Spike", mover.transform(), shape_meshes::Cone(), spike,
           {-0.18f + 0.36f * static_cast<float>(column), 0.24f + 0.36f * static_cast<float>(row),
            -0.3f},
           {0.16f, 0.26f, 0.16f}, {-90, 0, 0});
  Part(world, "Rail", root.transform(), UnitBox(), Lit("Block Rail", kDarkSteel), {0, 0.01f, 0},
       {2.0f, 0.02f, 0.14f});
  return root;
}

GameObject& SpinningBar(World& world, Transform* parent) {
  World::SpawnScope scope(world);
  // The pole and hub belong to this root and stay still; only the bar below it is animated.
  GameObject& root = world.CreateObject("Spinning Bar", parent);
  Part(world, "Pole", root.transform(), UnitCylinder(), Lit("Spinner Pole", kDarkSteel),
       {0, kArmHeight / 2, 0}, {0.22f, kArmHeight, 0.22f});
  Part(world, "Hub", root.transform(), UnitCylinder(), Lit("Spinner Hub", kWarningRed),
       {0, kArmHeight + 0.12f, 0}, {0.34f, 0.1f, 0.34f});
  // Deeper than it looks, so that the physics steps of a fast runner cannot skip it.
  GameObject& bar = ObstacleRoot(world, &root.transform(), "Bar", "dynamic", {0, kArmHeight, 0},
                                 {2.0f, 0.5f, 0.5f});
  // The trigger, arm and pads all lie at kArmHeight above the bar's own origin, so they turn as
  // one. The trigger spans y 0.7 to 1.2 and is 0.5 deep against 0.26 for the arm.
  auto& spin = bar.AddComponent<ObjectAnimation>();
  spin.Apply(CollectablesContent::Active().spinnerMover);
  Part(world, "Arm", bar.transform(), UnitBox(), Hazard("Spinner Arm"), {0, kArmHeight, 0},
       {2.0f, 0.2f, 0.26f});
  // One pad for each end of the arm, at x -0.92 and 0.92.
  for (int end = -1; end <= 1; end += 2)
    Part(world, "Pad", bar.transform(), UnitBox(), Lit("Spinner Pad", kWarningRed),
         {0.92f * static_cast<float>(end), kArmHeight, 0}, {0.18f, 0.3f, 0.34f});
  return root;
}

// Fixes the side at compile time: each pair of builder and side becomes a separate function
// without the third parameter, whose address can stand in a template list. A new one-sided
// obstacle needs only the signature of Make.
template <GameObject& (*Make)(World&, Transform*, int), int Side>
GameObject& OnSide(World& world, Transform* parent) {
  return Make(world, parent, Side);
}

// Both halves of the road draw on this one list, so a builder added here appears on the left and
// on the right.
template <int Side>
std::vector<ObjectTemplate> StaticOnSide() {
  return {&OnSide<Crates, Side>, &OnSide<Barrier, Side>, &OnSide<Cones, Side>};
}

}  // namespace

// The button obstacle is listed once for each side and so fills two of the five places; the first
// three entries take no side.
std::vector<ObjectTemplate> DynamicObstacleTemplates() {
  return {&SweepingBlock, &SpinningBar, &SpawnFireDoors, &OnSide<SpawnButtonObstacle, -1>,
          &OnSide<SpawnButtonObstacle, 1>};
}

std::vector<ObjectTemplate> LeftStaticObstacleTemplates() {
  return StaticOnSide<-1>();
}

std::vector<ObjectTemplate> RightStaticObstacleTemplates() {
  return StaticOnSide<1>();
}

// Spikes are handed out on their own and are not in the static lists, so a caller that draws from
// those lists gets crates, barriers or cones.
ObjectTemplate LeftSpikeStaticObstacle() {
  return &OnSide<Spikes, -1>;
}

ObjectTemplate RightSpikeStaticObstacle() {
  return &OnSide<Spikes, 1>;
}

// The jump is also kept out of the static lists; it brings its own take-off trigger, which those
// obstacles do not have.
ObjectTemplate LeftJumpStaticObstacle() {
  return &OnSide<Jump, -1>;
}

ObjectTemplate RightJumpStaticObstacle() {
  return &OnSide<Jump, 1>;
}

}  // namespace deckrunner
