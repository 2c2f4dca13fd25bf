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
constexpr float kHeldCardScale = 0.55f;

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
  // The model's origin is where the fist pinches the card, so that a smaller hand still holds it.
  engine::GameObject& model = world.CreateObject("Hand Model", &pose.transform());
  model.transform().SetLocalPosition({0, 0.3f, 0});
  parts.model = &model;
  engine::GameObject& grip = world.CreateObject("Grip", &model.transform());
  grip.transform().SetLocalPosition({0, -0.1f, 0});

  const engine::MaterialPtr skinMaterial = Surface("Hand Skin", skin);
  const engine::MaterialPtr sleeveMaterial = Surface("Hand Sleeve", sleeve);
  // Grip space: the card stands in the plane z = 0 with its face towards -z and its bottom edge
  // just below the grip. The fist closes round that edge: the curled fingers and the thumb in
  // front, the back of the hand behind, and the sleeved forearm reaches back and down towards
  // the camera.
  const std::vector<Piece> pieces = {
      {"Palm", UnitSphere(), {0, -0.1f, 0.04f}, {-10, 0, 0}, {0.46f, 0.34f, 0.3f}, false},
      {"Index Finger",
       UnitCapsule(),
       {-0.135f, -0.05f, -0.1f},
       {-15, 0, 6},
       Rod(0.058f, 0.17f),
       false},
      {"Middle Finger",
       UnitCapsule(),
       {-0.045f, -0.045f, -0.11f},
       {-15, 0, 2},
       Rod(0.06f, 0.18f),
       false},
      {"Ring Finger",
       UnitCapsule(),
       {0.045f, -0.05f, -0.105f},
       {-15, 0, -2},
       Rod(0.058f, 0.17f),
       false},
      {"Little Finger",
       UnitCapsule(),
       {0.13f, -0.07f, -0.09f},
       {-15, 0, -6},
       Rod(0.05f, 0.14f),
       false},
      {"Thumb", UnitCapsule(), {-0.05f, 0.06f, -0.16f}, {10, 0, -62}, Rod(0.062f, 0.28f), false},
      {"Wrist", UnitCylinder(), {0, -0.3f, -0.02f}, {40, 0, 0}, Rod(0.13f, 0.24f), false},
      {"Cuff", UnitCylinder(), {0, -0.4f, -0.13f}, {55, 0, 0}, Rod(0.155f, 0.12f), true},
      {"Sleeve", UnitCylinder(), {0, -0.66f, -0.5f}, {55, 0, 0}, Rod(0.165f, 0.8f), true},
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

  // The card's bottom edge sits in the pinch; cards are authored 1.4 high, held at a size that
  // leaves the road's width to steer in.
  engine::GameObject& holder = world.CreateObject("Card Holder", &pose.transform());
  holder.transform().SetLocalPosition({0, 0.55f, 0});
  holder.transform().SetLocalScale({kHeldCardScale, kHeldCardScale, kHeldCardScale});
  parts.cardHolder = &holder;
  return parts;
}

}  // namespace deckrunner
