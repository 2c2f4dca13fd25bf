#include "runner/player/hand_model.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/animation.h"
#include "platform/render/animator.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"

namespace deckrunner {
namespace {

using engine::AnimationClip;
using engine::Vec3;
using Property = AnimationClip::Property;

// The trigger and state names of the hand's state machine.
constexpr const char* kUpgradeTrigger = "cardUpgrade";
constexpr const char* kIdleState = "Hand Idle";
constexpr const char* kUpgradeState = "Hand Upgrade";

// Unit shapes, scaled per piece; made once, since every level builds the hand again.
const engine::MeshPtr& UnitSphere() {
  static const engine::MeshPtr mesh = engine::Primitives::Sphere(0.5f, 20, 14);
  return mesh;
}
// Radius 0.5 and height 1 after the piece's scale (x, y, z) = (2r, h, 2r).
const engine::MeshPtr& UnitCapsule() {
  static const engine::MeshPtr mesh = engine::Primitives::Capsule(0.5f, 2.0f, 16, 6);
  return mesh;
}
const engine::MeshPtr& UnitCylinder() {
  static const engine::MeshPtr mesh = engine::Primitives::Cylinder(0.5f, 2.0f, 20);
  return mesh;
}

struct Piece {
  const char* name;
  const engine::MeshPtr& mesh;
  Vec3 position;
  Vec3 eulerAngles;
  Vec3 scale;
  bool sleeve;
};

// A capsule or cylinder of radius r and full length h along its local y axis.
Vec3 Rod(float radius, float length) {
  return {2 * radius, length / 2, 2 * radius};
}

engine::MaterialPtr Surface(const std::string& name, engine::Color color) {
  auto material = std::make_shared<engine::Material>(name, "Standard");
  material->color = color;
  return material;
}

engine::GameObject& Part(engine::World& world, const Piece& piece, engine::Transform& parent,
                         const engine::MaterialPtr& material) {
  engine::GameObject& object = world.CreateObject(piece.name, &parent);
  engine::Transform& t = object.transform();
  t.SetLocalPosition(piece.position);
  t.SetLocalEulerAngles(piece.eulerAngles);
  t.SetLocalScale(piece.scale);
  object.AddComponent<engine::MeshRenderer>(piece.mesh, std::vector<engine::MaterialPtr>{material});
  return object;
}

// The grip squeezes and springs back when the card changes.
AnimationClip UpgradeClip() {
  AnimationClip clip;
  clip.name = kUpgradeState;
  clip.length = 0.45f;
  clip.Add(Property::LocalScale,
           {{0, {1, 1, 1}},
            {0.1f, {1.16f, 0.9f, 1.16f}},
            {0.22f, {0.94f, 1.08f, 0.94f}},
            {0.34f, {1.03f, 0.98f, 1.03f}},
            {0.45f, {1, 1, 1}}},
           "Grip");
  clip.Add(Property::LocalEulerAngles,
           {{0, {0, 0, 0}}, {0.12f, {0, 0, 6}}, {0.26f, {0, 0, -4}}, {0.45f, {0, 0, 0}}}, "Grip");
  return clip;
}

AnimationClip JumpClip() {
  AnimationClip clip;
  clip.name = kHandJumpAnimation;
  clip.length = 0.8f;
  clip.Add(Property::LocalPosition,
           {{0, {0, 0, 0}}, {0.35f, {0, 0.75f, 0.1f}}, {0.7f, {0, -0.04f, 0}}, {0.8f, {0, 0, 0}}},
           "Pose");
  clip.Add(Property::LocalEulerAngles,
           {{0, {0, 0, 0}}, {0.3f, {-18, 0, 0}}, {0.65f, {6, 0, 0}}, {0.8f, {0, 0, 0}}}, "Pose");
  return clip;
}

// The hand swings the card out to one side and spins it once while the character changes.
AnimationClip SwitchClip(const char* name, float side) {
  AnimationClip clip;
  clip.name = name;
  clip.length = 0.5f;
  clip.Add(Property::LocalPosition,
           {{0, {0, 0, 0}}, {0.2f, {0.3f * side, 0.05f, 0}}, {0.5f, {0, 0, 0}}}, "Pose");
  clip.Add(Property::LocalEulerAngles,
           {{0, {0, 0, 0}}, {0.25f, {0, 180 * side, -8 * side}}, {0.5f, {0, 360 * side, 0}}},
           "Pose");
  return clip;
}

}  // namespace

HandModelParts SpawnHandModel(engine::World& world, engine::Transform* parent, engine::Color skin,
                              engine::Color sleeve) {
  HandModelParts parts;
  engine::GameObject& hand = world.CreateObject("Hand", parent);
  parts.hand = &hand;
  engine::GameObject& pose = world.CreateObject("Pose", &hand.transform());
  engine::GameObject& model = world.CreateObject("Hand Model", &pose.transform());
  parts.model = &model;
  engine::GameObject& grip = world.CreateObject("Grip", &model.transform());
  grip.transform().SetLocalPosition({0, 0.2f, 0});

  const engine::MaterialPtr skinMaterial = Surface("Hand Skin", skin);
  const engine::MaterialPtr sleeveMaterial = Surface("Hand Sleeve", sleeve);
  // Grip space: the card stands in the plane z = 0 with its face towards -z; the thumb presses
  // its lower front, the fingers hold it from behind and the forearm reaches back and down
  // towards the camera.
  const std::vector<Piece> pieces = {
      {"Palm", UnitSphere(), {0, -0.05f, 0.07f}, {-12, 0, 0}, {0.42f, 0.32f, 0.24f}, false},
      {"Index Finger",
       UnitCapsule(),
       {-0.13f, 0.11f, 0.08f},
       {-10, 0, 4},
       Rod(0.046f, 0.27f),
       false},
      {"Middle Finger",
       UnitCapsule(),
       {-0.045f, 0.13f, 0.08f},
       {-10, 0, 1},
       Rod(0.048f, 0.3f),
       false},
      {"Ring Finger",
       UnitCapsule(),
       {0.045f, 0.12f, 0.08f},
       {-10, 0, -1},
       Rod(0.046f, 0.28f),
       false},
      {"Little Finger",
       UnitCapsule(),
       {0.13f, 0.09f, 0.08f},
       {-10, 0, -4},
       Rod(0.04f, 0.22f),
       false},
      {"Thumb", UnitCapsule(), {-0.1f, 0.03f, -0.07f}, {8, 0, -52}, Rod(0.055f, 0.28f), false},
      {"Forearm", UnitCylinder(), {0, -0.3f, -0.2f}, {55, 0, 0}, Rod(0.12f, 0.62f), false},
      {"Cuff", UnitCylinder(), {0, -0.47f, -0.45f}, {55, 0, 0}, Rod(0.14f, 0.14f), true},
      {"Sleeve", UnitCylinder(), {0, -0.64f, -0.7f}, {55, 0, 0}, Rod(0.15f, 0.5f), true},
  };
  for (const Piece& piece : pieces)
    Part(world, piece, grip.transform(), piece.sleeve ? sleeveMaterial : skinMaterial);

  auto& animator = model.AddComponent<engine::Animator>();
  animator.AddState(kIdleState);
  animator.AddState(kUpgradeState, UpgradeClip());
  animator.AddTriggerTransition("", kUpgradeState, kUpgradeTrigger);
  animator.AddEndTransition(kUpgradeState, kIdleState);

  auto& clips = hand.AddComponent<engine::Animation>();
  clips.AddClip(JumpClip());
  clips.AddClip(SwitchClip(kHandSwitchLeftAnimation, -1));
  clips.AddClip(SwitchClip(kHandSwitchRightAnimation, 1));

  engine::GameObject& holder = world.CreateObject("Card Holder", &pose.transform());
  holder.transform().SetLocalPosition({0, 0.26f, 0});
  parts.cardHolder = &holder;
  return parts;
}

}  // namespace deckrunner
