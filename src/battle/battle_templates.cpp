/*
 * Builds the battle table from code and hands its pieces to a BattleController. SpawnBattleTable
 * makes the camera, the table and the controller, then both hands, both platforms and the finger
 * hint, and passes the controller on to SpawnBattleCanvas. Along z the player sits at the negative
 * end, nearer the camera, and the computer at the positive end, so the two sides share helpers
 * that mirror a sign. Particle effects are stored as templates and spawn nothing here.
 */
#include "battle/battle_templates.h"

#include <memory>
#include <string>

#include "battle/battle_canvas.h"
#include "battle/battle_card.h"
#include "battle/battle_controller.h"
#include "battle/battle_hand.h"
#include "battle/battle_rules.h"
#include "cards/cards_manager.h"
#include "cards/looks/card_models.h"
#include "core/interface_pieces.h"
#include "end_of_level/runway/multiplier_wheel_template.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/render/animation.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/primitives.h"
#include "platform/render/text_mesh.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "presentation/canvas_pieces.h"

namespace deckrunner {
namespace {

using canvas_pieces::LippedButton;
using canvas_pieces::OutlinedLabel;
using canvas_pieces::Rounded;
using engine::Color;
using engine::Vec2;
using engine::Vec3;

// Shared by the player's card roots and the controller's layer mask, where it becomes bit 8 (256);
// both have to use the same number.
constexpr int kCardLayer = 8;
constexpr float kCardScale = 0.34f;
constexpr Vec3 kCameraPosition{0, 4.6f, -3.1f};
constexpr Vec3 kCameraAngles{56, 0, 0};
constexpr Vec3 kPlayerHand{0, 0, -1.45f};
constexpr Vec3 kNpcHand{0, 0, 1.55f};
constexpr Vec3 kPlayerPlatform{0, 0.01f, -0.3f};
constexpr Vec3 kNpcPlatform{0, 0.01f, 0.62f};
constexpr Vec3 kPlatformSize{0.72f, 0.03f, 0.86f};
const Color kFelt = Color::FromRgb(0x1d5c4a);
const Color kRim = Color::FromRgb(0x3b2a1a);
const Color kPlayerSide = Color::FromRgb(0x4fb4ff);
const Color kNpcSide = Color::FromRgb(0xff5a4a);
const Color kGold = Color::FromRgb(0xffc233);
const Color kLockShade = Color::FromRgb(0x120b2e, 0.86f);

// Each call makes a new material, so changing one piece's colour does not touch another's. An
// alpha below 1, such as the lock shade's 0.86, is enough to mark it transparent.
engine::MaterialPtr Plain(const std::string& name, Color color, const char* shader = "Standard") {
  auto material = std::make_shared<engine::Material>(name, shader);
  material->color = color;
  material->transparent = color.a < 1;
  return material;
}

engine::GameObject& Slab(engine::World& world, const std::string& name, engine::Transform* parent,
                         Vec3 at, Vec3 size, Color color, const char* shader = "Standard") {
  engine::GameObject& slab = world.CreateObject(name, parent);
  slab.transform().SetLocalPosition(at);
  slab.AddComponent<engine::MeshRenderer>(
      engine::Primitives::Box(size), std::vector<engine::MaterialPtr>{Plain(name, color, shader)});
  return slab;
}

// A flat quad lying face up on the table, its top towards the computer's side.
engine::GameObject& FlatQuad(engine::World& world, const std::string& name,
                             engine::Transform& parent, Vec3 at, Vec2 size, Color color) {
  engine::GameObject& quad = world.CreateObject(name, &parent);
  quad.transform().SetLocalPosition(at);
  quad.transform().SetLocalEulerAngles({90, 0, 0});
  quad.AddComponent<engine::MeshRenderer>(
      engine::Primitives::Quad(size),
      std::vector<engine::MaterialPtr>{Plain(name, color, "Unlit")});
  return quad;
}

// Turned flat like the quads, so a label whose parent already lies flat has to undo the turn; the
// label is returned for such changes.
engine::TextMesh& FlatText(engine::World& world, const std::string& name, engine::Transform& parent,
                           Vec3 at, float size, Color color, const std::string& text) {
  engine::GameObject& object = world.CreateObject(name, &parent);
  object.transform().SetLocalPosition(at);
  object.transform().SetLocalEulerAngles({90, 0, 0});
  auto& label = object.AddComponent<engine::TextMesh>();
  label.characterSize = size;
  label.bold = true;
  label.color = color;
  label.text = text;
  return label;
}

// Keys are absolute values, not offsets, so a position clip for an object resting away from the
// origin must include its resting place. The path picks the child that moves, such as Cards or
// Finger.
engine::AnimationClip Clip(
    const char* name, float length, std::vector<engine::AnimationClip::Key> keys,
    engine::AnimationClip::Property property = engine::AnimationClip::Property::LocalPosition,
    std::string path = "") {
  engine::AnimationClip clip;
  clip.name = name;
  clip.length = length;
  clip.Add(property, std::move(keys), std::move(path));
  return clip;
}

// Returns a factory, so particles exist only once it is called. The lambda keeps the name as a
// bare pointer; the text must outlive the template, as the string literals passed here do.
ObjectTemplate Burst(const char* name, Color colour, int count) {
  return [name, colour, count](engine::World& world,
                               engine::Transform* parent) -> engine::GameObject& {
    engine::World::SpawnScope scope(world);
    engine::GameObject& object = world.CreateObject(name, parent);
    auto& particles = object.AddComponent<engine::ParticleSystem>();
    particles.looping = false;
    particles.duration = 0.3f;
    // With no steady rate and no looping, the single burst at time 0 emits everything.
    particles.rateOverTime = 0;
    particles.bursts = {{0, count}};
    particles.shape = engine::ParticleSystem::Shape::Sphere;
    particles.shapeRadius = 0.2f;
    particles.startSpeed = 1.6f;
    particles.startLifetime = 0.8f;
    particles.startSize = 0.09f;
    particles.startColor = colour;
    particles.gravityModifier = 0.4f;
    particles.endAlpha = 0;
    particles.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
    return object;
  };
}

// The root carries the BattleCard and the collider; model, text, lock and frame hang below it.
// Cards are appended to handCards in call order, so positions must be spawned from 0 upwards for
// index and position to agree.
BattleCard& SpawnCard(engine::World& world, BattleHand& hand, engine::Transform& row, int position,
                      PlayerType owner) {
  engine::GameObject& root = world.CreateObject(
      (owner == PlayerType::User ? "Player Card " : "NPC Card ") + std::to_string(position), &row);
  root.transform().SetLocalPosition({BattleHand::SlotX(position, battle_rules::kHandSize), 0, 0});
  // Only the player's cards get the layer in battleCardsLayers; the computer's stay on 0, outside
  // that mask.
  root.layer = owner == PlayerType::User ? kCardLayer : 0;
  auto& card = root.AddComponent<BattleCard>();
  card.cardPlayer = owner;
  auto& collider = root.AddComponent<engine::BoxCollider>();
  collider.isTrigger = true;
  collider.size = {0.36f, 0.08f, 0.5f};
  const CardsManager* cards = CardsManager::instance.get();
  // Without a CardsManager the model is given a null mesh, and the level board and colour
  // backgrounds are not set.
  engine::GameObject& model = card_models::SpawnCard(
      world, &root.transform(), cards ? cards->looks().cardMesh : nullptr, {}, "Card Model");
  model.transform().SetLocalScale({kCardScale, kCardScale, kCardScale});
  model.transform().SetLocalEulerAngles({90, 0, 0});
  card.card = model;
  card.cardSkinnedMesh = engine::Ref<engine::MeshRenderer>(card_models::RendererOf(model));
  card.cardAnimator = engine::Ref<engine::Animator>(card_models::AnimatorOf(model));
  if (cards) {
    engine::GameObject& board =
        card_models::SpawnLevelBoard(world, &root.transform(), cards->looks(), {});
    board.transform().SetLocalPosition({0, 0.012f, -0.3f});
    board.transform().SetLocalEulerAngles({90, 0, 0});
    board.transform().SetLocalScale({0.36f, 0.36f, 1});
    card.levelBoard = board;
    card.cardColorBackgrounds = cards->looks().cardColorBackgrounds;
  }
  // Heights stack the flat parts: frame at -0.004, lock at 0.015, this text at 0.02, so the number
  // lies above the lock shade.
  engine::TextMesh& power =
      FlatText(world, "Power", root.transform(), {0, 0.02f, -0.14f}, 0.05f, Color::White(), "");
  power.fontSize = 12;
  card.powerText = power;
  engine::GameObject& lock =
      FlatQuad(world, "Card Lock", root.transform(), {0, 0.015f, 0}, {0.35f, 0.48f}, kLockShade);
  // The lock already lies flat, so the turn FlatText adds is reset; two quarter turns would leave
  // the text face down. The small negative z points upwards here and lifts the text off the shade.
  FlatText(world, "Lock Label", lock.transform(), {0, 0.06f, -0.001f}, 0.03f, kGold, "LOCKED")
      .transform()
      .SetLocalEulerAngles({0, 0, 0});
  if (owner == PlayerType::User)
    FlatText(world, "Video Label", lock.transform(), {0, -0.07f, -0.001f}, 0.026f, Color::White(),
             "\u25B6 VIDEO")
        .transform()
        .SetLocalEulerAngles({0, 0, 0});
  card.cardLock = lock;
  // Wider than the lock by 0.09 and deeper by 0.1, which leaves a border of about 0.05 around it
  // when shown.
  engine::GameObject& frame =
      FlatQuad(world, "Card Frame", root.transform(), {0, -0.004f, 0}, {0.44f, 0.58f}, kGold);
  frame.SetActive(false);
  card.cardFrame = frame;
  card.mergeParticles = Burst("Merge Particles", kGold, 40);
  hand.handCards.emplace_back(card);
  return card;
}

// The deal clips move the Cards row, not the hand root, so each card keeps its slot in the row and
// the root its place on the table.
BattleHand& SpawnHand(engine::World& world, const char* name, Vec3 at, PlayerType owner) {
  engine::GameObject& root = world.CreateObject(name);
  root.transform().SetLocalPosition(at);
  auto& hand = root.AddComponent<BattleHand>();
  hand.handPlayer = owner;
  engine::GameObject& row = world.CreateObject("Cards", &root.transform());
  for (int i = 0; i < battle_rules::kHandSize; ++i)
    SpawnCard(world, hand, row.transform(), i, owner);
  auto& deal = root.AddComponent<engine::Animation>();
  // Each row starts beyond its own edge of the table: the player's at -1.45 - 1.6 = -3.05, the
  // computer's at 1.55 + 1.6 = 3.15, while the felt runs from -2.5 to 2.7.
  const float from = owner == PlayerType::User ? -1.6f : 1.6f;
  const std::vector<engine::AnimationClip::Key> slide = {{0, {0, 0, from}}, {0.5f, {0, 0, 0}}};
  if (owner == PlayerType::User) {
    deal.AddClip(Clip(BattleHand::kPlayerDealClip, 0.5f, slide,
                      engine::AnimationClip::Property::LocalPosition, "Cards"));
  } else {
    deal.AddClip(Clip(BattleHand::kNpcDealClip, 0.5f, slide,
                      engine::AnimationClip::Property::LocalPosition, "Cards"));
    // Same keys as the clip above, under a second name.
    deal.AddClip(Clip(BattleHand::kNpcHiddenDealClip, 0.5f, slide,
                      engine::AnimationClip::Property::LocalPosition, "Cards"));
  }
  // Parks the row on the clip's first key, so the cards do not sit in their slots before the deal
  // plays.
  row.transform().SetLocalPosition({0, 0, from});
  hand.handDeckAnimation = deal;
  // Mirrored in z, so the point lies towards each hand's own edge of the table.
  hand.deckPosition = {-1.15f, 0.075f, owner == PlayerType::User ? -0.2f : 0.2f};
  return hand;
}

// The platform has no parent, so its clips, which drive the local position, can be written around
// the same spot it is placed at. Both clips start and end there and leave the platform where it
// was.
void SpawnPlatform(engine::World& world, BattleController& battle, bool player) {
  const Vec3 at = player ? kPlayerPlatform : kNpcPlatform;
  engine::GameObject& platform = Slab(world, player ? "Player Platform" : "NPC Platform", nullptr,
                                      at, kPlatformSize, Color::White(), "Unlit");
  // The rim reaches 0.03 further on each side and its top is 0.015 below the platform's, so it
  // shows as a coloured border.
  engine::GameObject& edge = Slab(world, "Side", &platform.transform(), {0, -0.01f, 0},
                                  {kPlatformSize.x + 0.06f, 0.02f, kPlatformSize.z + 0.06f},
                                  player ? kPlayerSide : kNpcSide);
  (void)edge;
  // A child of the platform, so it follows the hit and damage clips; it sits 0.015 above the top
  // face.
  engine::GameObject& spot = world.CreateObject("Card Position", &platform.transform());
  spot.transform().SetLocalPosition({0, 0.03f, 0});
  auto& animation = platform.AddComponent<engine::Animation>();
  // Points at the opposing platform, so a hit lunges towards the other card.
  const float toward = player ? 0.18f : -0.18f;
  const std::string hit =
      player ? "Player Card Battle Hit Animation" : "NPC Card Battle Hit Animation";
  const std::string damage =
      player ? "Player Card Battle Damage Animation" : "NPC Card Battle Damage Animation";
  animation.AddClip(
      Clip(hit.c_str(), 0.3f, {{0, at}, {0.12f, at + Vec3{0, 0.1f, toward}}, {0.3f, at}}));
  // A sideways shake that dies out: 0.06 one way, 0.06 the other, 0.03 back, then rest.
  animation.AddClip(Clip(damage.c_str(), 0.4f,
                         {{0, at},
                          {0.1f, at + Vec3{0.06f, 0, 0}},
                          {0.2f, at + Vec3{-0.06f, 0, 0}},
                          {0.3f, at + Vec3{0.03f, 0, 0}},
                          {0.4f, at}}));
  engine::TextMesh& counter =
      FlatText(world, player ? "Player Hit Counter" : "NPC Hit Counter", platform.transform(),
               {0.62f, 0.02f, 0}, 0.09f, player ? kPlayerSide : kNpcSide, "0");
  counter.fontSize = 12;
  auto& pop = counter.gameObject().AddComponent<engine::Animation>();
  pop.AddClip(Clip("Counter Pop", 0.3f,
                   {{0, {1, 1, 1}}, {0.12f, {1.6f, 1.6f, 1.6f}}, {0.3f, {1, 1, 1}}},
                   engine::AnimationClip::Property::LocalScale));
  // The controller has separate fields for each side, so a newly added piece has to be stored in
  // both branches.
  if (player) {
    battle.playerPlatform = platform;
    battle.playerPlatformPosition = spot;
    battle.playerHitCounterText = counter;
    battle.playerHitCounterAnimation = pop;
  } else {
    battle.npcPlatform = platform;
    battle.npcPlatformPosition = spot;
    battle.npcHitCounterText = counter;
    battle.npcHitCounterAnimation = pop;
  }
}

void SpawnCamera(engine::World& world) {
  engine::GameObject& view = world.CreateObject("Main Camera");
  view.tag = "MainCamera";
  // From height 4.6, tilted down 56 degrees, the view centre meets y = 0 after 4.6 / tan 56 = 3.1
  // in z, so at about z = 0, between the platforms. Changing either constant moves that point.
  view.transform().SetLocalPosition(kCameraPosition);
  view.transform().SetLocalEulerAngles(kCameraAngles);
  auto& camera = view.AddComponent<engine::Camera>();
  camera.fieldOfView = 52;
  camera.clearFlags = engine::Camera::ClearFlags::SolidColor;
  camera.backgroundColor = Color::FromRgb(0x120b2e);
  engine::GameObject& sun = world.CreateObject("Directional Light");
  sun.transform().SetEulerAngles({60, -20, 0});
  sun.AddComponent<engine::Light>();
}

// The finger hint of the first battle: a finger that shows a merge (one card onto its twin) or
// a play (a card onto the platform).
engine::Animation& SpawnHint(engine::World& world) {
  // Stays at the origin, so the finger's keys can use table coordinates such as kPlayerHand.z
  // directly.
  engine::GameObject& hint = world.CreateObject("Tutorial Hand");
  engine::GameObject& finger = world.CreateObject("Finger", &hint.transform());
  finger.AddComponent<engine::MeshRenderer>(
      engine::Primitives::Sphere(0.09f),
      std::vector<engine::MaterialPtr>{Plain("Finger", Color(1, 1, 1, 0.85f), "Unlit")});
  auto& animation = hint.AddComponent<engine::Animation>();
  const float y = 0.35f;
  const float hand = kPlayerHand.z;
  // The finger slides for 1 second and holds for 0.6 before the loop restarts; the fight clip has
  // the same timing.
  engine::AnimationClip merge =
      Clip("Battle Hand Merge Animation", 1.6f,
           {{0, {-0.8f, y, hand}}, {1.0f, {-0.4f, y, hand}}, {1.6f, {-0.4f, y, hand}}},
           engine::AnimationClip::Property::LocalPosition, "Finger");
  merge.loop = true;
  engine::AnimationClip fight = Clip(
      "Battle Hand Fight Animation", 1.6f,
      {{0, {0, y, hand}}, {1.0f, {0, y, kPlayerPlatform.z}}, {1.6f, {0, y, kPlayerPlatform.z}}},
      engine::AnimationClip::Property::LocalPosition, "Finger");
  fight.loop = true;
  animation.AddClip(std::move(merge));
  animation.AddClip(std::move(fight));
  // Starts hidden, so the object has to be activated for the finger to show.
  hint.SetActive(false);
  return animation;
}

}  // namespace

BattleController& SpawnBattleTable(engine::World& world) {
  // Held until the function returns, so the pieces are created and linked while it is open; a
  // Burst template opens its own when called.
  engine::World::SpawnScope scope(world);
  SpawnCamera(world);
  // The felt's top lies at -0.06 + 0.05 = -0.01, just below the hands at y = 0. The rim's top is
  // lower, at -0.05, and reaches 0.1 further on each side.
  Slab(world, "Table", nullptr, {0, -0.06f, 0.1f}, {3.4f, 0.1f, 5.2f}, kFelt);
  Slab(world, "Table Rim", nullptr, {0, -0.09f, 0.1f}, {3.6f, 0.08f, 5.4f}, kRim);
  engine::GameObject& root = world.CreateObject("Battle Controller");
  auto& battle = root.AddComponent<BattleController>();
  battle.startingCardsCount = battle_rules::kStartingCardsCount;
  battle.battleCardsLayers = 1u << kCardLayer;
  battle.playerHand = SpawnHand(world, "Player Hand", kPlayerHand, PlayerType::User);
  battle.npcHand = SpawnHand(world, "NPC Hand", kNpcHand, PlayerType::NPC);
  SpawnPlatform(world, battle, true);
  SpawnPlatform(world, battle, false);
  battle.tutorialHandPanel = SpawnHint(world);
  battle.playerHitParticles = Burst("Player Hit Particles", kPlayerSide, 60);
  battle.npcHitParticles = Burst("NPC Hit Particles", kNpcSide, 60);
  // Comes last, so the canvas receives a controller whose hands, platforms, hint and particles are
  // already set.
  SpawnBattleCanvas(world, battle);
  return battle;
}

}  // namespace deckrunner
