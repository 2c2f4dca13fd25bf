/*
 * Builds the card chest for a runway platform out of coloured blocks, with no model asset.
 * SpawnCardChest assembles the trigger, body, hinged lid and floating mark, then hands the
 * controller the parts it uses later: the mark to hide, the point to look at and the animation to
 * play. The clip from OpenClip finds its targets by object name, so the names given here and the
 * paths in the clip must agree.
 */
#include "end_of_level/chests/chest_templates.h"

#include "end_of_level/chests/eol_chest_controller.h"
#include "end_of_level/runway/runway_content.h"
#include "end_of_level/runway/runway_parts.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/render/animation.h"
#include "platform/render/text_mesh.h"

namespace deckrunner {
namespace {

using namespace runway_parts;

constexpr engine::Vec3 kChestSize{1.1f, 0.6f, 0.75f};
constexpr float kLidHeight = 0.3f;
// Over the whole platform and high enough for an enemy that comes down on it.
constexpr engine::Vec3 kTriggerSize{2.6f, 3, 2.4f};

// The lid swings past its final angle to -120 degrees at 0.35 s and settles at -105 by 0.6 s.
// Meanwhile the body squashes and stretches, and the lid follows because its hinge is a child of
// Body. EolChestController::OpenChest plays the clip by this exact name.
engine::AnimationClip OpenClip() {
  engine::AnimationClip clip;
  clip.name = "Chest Open";
  clip.length = 0.6f;
  clip.Add(engine::AnimationClip::Property::LocalEulerAngles,
           {{0, {0, 0, 0}}, {0.35f, {-120, 0, 0}}, {0.6f, {-105, 0, 0}}}, "Body/Lid Hinge");
  clip.Add(
      engine::AnimationClip::Property::LocalScale,
      {{0, {1, 1, 1}}, {0.15f, {1.08f, 0.9f, 1.08f}}, {0.4f, {1, 1.05f, 1}}, {0.6f, {1, 1, 1}}},
      "Body");
  return clip;
}

}  // namespace

engine::GameObject& SpawnCardChest(engine::World& world, engine::Transform* parent) {
  engine::World::SpawnScope scope(world);
  auto& chest = world.CreateObject("Card Chest", parent);
  chest.transform().SetLocalPosition({0, 0, 0.4f});
  auto& trigger = chest.AddComponent<engine::BoxCollider>();
  trigger.isTrigger = true;
  trigger.size = kTriggerSize;
  // Half the height as the centre puts the volume's bottom at the chest's origin, so it spans 0 to
  // 3 upwards.
  trigger.center = {0, kTriggerSize.y / 2, -0.2f};
  auto& controller = chest.AddComponent<EolChestController>();
  // Seconds of enemy contact before the chest opens, counted down in OnTriggerStay. The chestId is
  // not set here, and SetUp needs one of at least 1.
  controller.triggerTimer = RunwayContent::Active().triggerTimer;

  auto wood = Plain("Chest Wood", engine::Color::FromRgb(0x8a4f24));
  auto woodDark = Plain("Chest Wood Dark", engine::Color::FromRgb(0x6b3a18));
  auto gold = Plain("Chest Gold", engine::Color::FromRgb(0xffc933));
  gold->SetFloat("_Glow", 0.3f);

  auto& body = world.CreateObject("Body", &chest.transform());
  Block(world, body.transform(), "Base", {0, kChestSize.y / 2, 0}, kChestSize, wood);
  Block(world, body.transform(), "Inside", {0, kChestSize.y - 0.02f, 0},
        {kChestSize.x - 0.12f, 0.04f, kChestSize.z - 0.12f},
        Plain("Chest Glow", engine::Color::FromRgb(0xfff1a8)));
  for (float x : {-0.38f, 0.38f})
    Block(world, body.transform(), "Band", {x, kChestSize.y / 2, 0},
          {0.1f, kChestSize.y + 0.02f, kChestSize.z + 0.02f}, gold);
  // The front is the -z side: at -0.375 - 0.03 the lock's back face just touches the base.
  Block(world, body.transform(), "Lock", {0, kChestSize.y - 0.08f, -kChestSize.z / 2 - 0.03f},
        {0.18f, 0.22f, 0.06f}, gold);

  // The hinge sits on the top rear edge, and the lid hangs forward from it by half its depth, so
  // turning the hinge swings the lid about that edge and not about its own middle.
  auto& hinge = world.CreateObject("Lid Hinge", &body.transform());
  hinge.transform().SetLocalPosition({0, kChestSize.y, kChestSize.z / 2});
  Block(world, hinge.transform(), "Lid", {0, kLidHeight / 2, -kChestSize.z / 2},
        {kChestSize.x + 0.04f, kLidHeight, kChestSize.z + 0.04f}, woodDark);
  for (float x : {-0.38f, 0.38f})
    Block(world, hinge.transform(), "Lid Band", {x, kLidHeight / 2, -kChestSize.z / 2},
          {0.1f, kLidHeight + 0.02f, kChestSize.z + 0.06f}, gold);

  // A child of the chest, not of Body, so the squash does not move it. It floats at 0.6 + 0.3 +
  // 0.7 = 1.6.
  auto& mark = world.CreateObject("Question Mark", &chest.transform());
  mark.transform().SetLocalPosition({0, kChestSize.y + kLidHeight + 0.7f, 0});
  auto& text = mark.AddComponent<engine::TextMesh>();
  text.text = "?";
  text.characterSize = 0.9f;
  text.bold = true;
  text.color = engine::Color::FromRgb(0xffe14a);
  controller.questionMark = mark;

  auto& lookAt = world.CreateObject("Look At Point", &chest.transform());
  lookAt.transform().SetLocalPosition({0, kChestSize.y / 2, 0});
  controller._looakAtPoint = lookAt;

  auto& animation = chest.AddComponent<engine::Animation>();
  animation.AddClip(OpenClip());
  controller.chestAnimation = animation;
  return chest;
}

ObjectTemplate CardChestTemplate() {
  return &SpawnCardChest;
}

}  // namespace deckrunner
