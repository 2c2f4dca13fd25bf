/*
 * Builds the fire-door obstacle out of simple parts and wires it to the components that run it.
 * SpawnFireDoors makes the root with its trigger and frame, has MakeDoorway build each side, and
 * stores what comes back as refs on FireDoors and FireGroundDoorsVariant. One interval, read from
 * the active CollectablesContent, sets the clip length, the flame duration and the switching time,
 * which keeps movement, fire and damage in step.
 */
#include <algorithm>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/render/animation.h"
#include "platform/render/particle_system.h"
#include "runner/collectables/collectables_content.h"
#include "runner/collectables/obstacle_controller.h"
#include "runner/collectables/obstacle_parts.h"
#include "runner/collectables/obstacle_templates.h"
#include "runner/gates/model_kit.h"

namespace deckrunner {
namespace {

using engine::AnimationClip;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec3;
using engine::World;
using namespace model_kit;

const Color kStone = Color::FromRgb(0x6b6f7d);
const Color kStoneDark = Color::FromRgb(0x474a55);
const Color kNozzle = Color::FromRgb(0x2a2c33);
const Color kEmber = Color::FromRgb(0xff6a1a);
const Color kFlame = Color::FromRgb(0xff8a1f);
const Color kFlameCore = Color::FromRgb(0xffe066);
const Color kGrate = Color::FromRgb(0x1b1c21);

// Inner edge of a doorway's nozzles from its centre, closed and pushed out while burning.
constexpr float kNozzleRest = 0.42f;
// MakeDoorway uses both values as the nozzle's x, negative for the left part and positive for the
// right, so each nozzle moves 0.09 towards the middle of the doorway.
constexpr float kNozzleOut = 0.33f;

engine::ParticleSystem& Flames(GameObject& object, Color color, float rate, float speed, float size,
                               float duration) {
  auto& flames = object.AddComponent<engine::ParticleSystem>();
  // The flames wait for the door cycle to play them. Without looping, and with a duration equal to
  // the interval, they stop emitting when the burn ends; the last particles live on for up to 0.55
  // seconds.
  flames.playOnAwake = false;
  flames.looping = false;
  flames.duration = duration;
  flames.startLifetime = 0.55f;
  flames.startSpeed = speed;
  flames.startSize = size;
  flames.startColor = color;
  // A negative modifier turns gravity round, so the flames are drawn upwards.
  flames.gravityModifier = -0.15f;
  flames.rateOverTime = rate;
  flames.shape = engine::ParticleSystem::Shape::Cone;
  flames.shapeAngle = 10;
  flames.shapeRadius = 0.36f;
  flames.endAlpha = 0;
  flames.endSize = 0.35f;
  return flames;
}

// One doorway: its two nozzles, the clip that pushes them out while the door burns, and its
// flames rising from the grate.
struct Doorway {
  // These pointers own nothing: they only carry the new components and objects from MakeDoorway to
  // SpawnFireDoors, which turns them into refs.
  engine::Animation* animation;
  GameObject* leftPart;
  GameObject* rightPart;
  engine::ParticleSystem* flames;
};

Doorway MakeDoorway(World& world, Transform& root, int side, float interval) {
  const std::string name = side < 0 ? "Left" : "Right";
  // `side` is -1 or 1, which puts the doorways at x -0.5 and 0.5. The door cycle moves the trigger
  // to the same two positions, so they have to change together.
  GameObject& door = Node(world, name + " Door", &root, {0.5f * static_cast<float>(side), 0, 0});
  auto nozzle = Glowing("Fire Nozzle", kNozzle, 0.05f);
  auto ember = Glowing("Fire Nozzle Ember", kEmber, 0.9f);
  GameObject* parts[2];
  for (int p = 0; p < 2; ++p) {
    const float x = (p == 0 ? -1.0f : 1.0f) * kNozzleRest;
    GameObject& part = Part(world, (p == 0 ? "Left Part" : "Right Part"), door.transform(),
                            UnitBox(), nozzle, {x, 0.45f, 0}, {0.1f, 0.55f, 0.24f});
    // As a child of the nozzle, the ember moves with the clip and disappears when the ground
    // variant hides the part. The sign of x puts it on the side facing the middle of the doorway.
    Part(world, "Ember", part.transform(), UnitBox(), ember, {p == 0 ? 0.55f : -0.55f, 0, 0},
         {0.2f, 0.8f, 0.6f});
    parts[p] = &part;
  }
  Part(world, "Grate", door.transform(), UnitBox(), Lit("Fire Grate", kGrate), {0, 0.01f, 0},
       {0.8f, 0.02f, 0.5f});

  AnimationClip burn;
  burn.name = "Fire Door Burn";
  burn.length = interval;
  // The cap of a third keeps the key times in order for short intervals. One second gives keys at
  // 0, 0.15, 0.85 and 1, and 0.3 seconds gives 0, 0.1, 0.2 and 0.3.
  const float in = std::min(0.15f, interval / 3);
  for (int p = 0; p < 2; ++p) {
    const float s = p == 0 ? -1.0f : 1.0f;
    // The clip finds each nozzle by its name below the door, so the last argument must match the
    // name given to the part above. The first and last keys are equal, which leaves the nozzle at
    // rest between burns.
    burn.Add(AnimationClip::Property::LocalPosition,
             {{0, {s * kNozzleRest, 0.45f, 0}},
              {in, {s * kNozzleOut, 0.45f, 0}},
              {interval - in, {s * kNozzleOut, 0.45f, 0}},
              {interval, {s * kNozzleRest, 0.45f, 0}}},
             p == 0 ? "Left Part" : "Right Part");
  }
  auto& animation = door.AddComponent<engine::Animation>();
  animation.AddClip(std::move(burn));

  // A curtain of fire across the doorway: tongues side by side, hot cores in the middle. Playing
  // the first plays them all.
  GameObject& fire = Node(world, name + " Flames", &door.transform(), {0, 0.02f, 0});
  engine::ParticleSystem& flames = Flames(fire, kFlame, 45, 1.7f, 0.34f, interval);
  for (float x : {-0.26f, 0.26f})
    Flames(Node(world, "Tongue", &fire.transform(), {x, 0, 0}), kFlame, 40, 1.5f, 0.3f, interval);
  for (float x : {-0.13f, 0.13f})
    Flames(Node(world, "Core", &fire.transform(), {x, 0, 0}), kFlameCore, 25, 1.1f, 0.2f, interval);
  return {&animation, parts[0], parts[1], &flames};
}

}  // namespace

GameObject& SpawnFireDoors(World& world, Transform* parent) {
  World::SpawnScope scope(world);
  const float interval = CollectablesContent::Active().doorSwitchInterval;
  // The trigger starts at the left door, where the cycle begins, and is one doorway wide. At 1.4
  // high around y 0.5 it spans -0.2 to 1.2.
  GameObject& root =
      obstacle_parts::ObstacleRoot(world, parent, "Fire Doors", "fire doors", {-0.5f, 0.5f, 0},
                                   {1.0f, obstacle_parts::kTriggerHeight + 0.1f, 0.8f});
  auto stone = Lit("Fire Door Stone", kStone);
  // Pillars stand at x -1.04, 0 and 1.04, framing the two doorways; the middle one takes the
  // lighter stone of the lintel.
  for (int p = -1; p <= 1; ++p)
    Part(world, "Pillar", root.transform(), UnitBox(),
         p == 0 ? stone : Lit("Fire Door Pillar", kStoneDark),
         {1.04f * static_cast<float>(p), 0.75f, 0}, {0.18f, 1.5f, 0.34f});
  Part(world, "Lintel", root.transform(), UnitBox(), stone, {0, 1.58f, 0}, {2.3f, 0.2f, 0.38f});
  Part(world, "Warning", root.transform(), UnitBox(), obstacle_parts::Hazard("Fire Door Warning"),
       {0, 1.58f, -0.2f}, {1.6f, 0.1f, 0.02f});

  const Doorway left = MakeDoorway(world, root.transform(), -1, interval);
  const Doorway right = MakeDoorway(world, root.transform(), 1, interval);
  auto& doors = root.AddComponent<FireDoors>();
  doors.doorSwitchInterval = interval;
  // Depends on ObstacleRoot having given the root its box collider, since the result of
  // GetComponent is dereferenced directly.
  doors.doorCollider = engine::Ref<engine::BoxCollider>(*root.GetComponent<engine::BoxCollider>());
  doors.leftDoorAnimation = engine::Ref<engine::Animation>(*left.animation);
  doors.rightDoorAnimation = engine::Ref<engine::Animation>(*right.animation);
  doors.leftDoorParticles = engine::Ref<engine::ParticleSystem>(*left.flames);
  doors.rightDoorParticles = engine::Ref<engine::ParticleSystem>(*right.flames);

  // The variant gets the same flames and nozzles as FireDoors. Its _collider is not set here
  // because Awake takes it from FireDoors, so both components must sit on this root.
  auto& ground = root.AddComponent<FireGroundDoorsVariant>();
  ground._leftDoorLeftPart = engine::Ref<GameObject>(*left.leftPart);
  ground._leftDoorRightPart = engine::Ref<GameObject>(*left.rightPart);
  ground._rightDoorLeftPart = engine::Ref<GameObject>(*right.leftPart);
  ground._rightDoorRightPart = engine::Ref<GameObject>(*right.rightPart);
  ground._leftParticles = doors.leftDoorParticles;
  ground._rightParticles = doors.rightDoorParticles;
  ground._doorSwitchInterval = interval;
  return root;
}

}  // namespace deckrunner
