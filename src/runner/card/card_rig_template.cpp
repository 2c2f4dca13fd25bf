/*
 * Builds the card's world objects and its screen layer in code, and hands back references to the
 * parts that the controller needs later. The rig hangs everything visible under one holder, so
 * moving the holder moves the card, tag, board and emitters together. Price popups are different:
 * they are returned as a template that makes a new, self-starting object at each call. Clips and
 * particle systems are only set up here, and apart from the popup's rise they wait for other code
 * to play them.
 */
#include "runner/card/card_rig_template.h"

#include <memory>
#include <string>

#include "cards/looks/card_data_container.h"
#include "cards/looks/card_look_kit.h"
#include "cards/looks/card_model_changer.h"
#include "cards/looks/card_models.h"
#include "core/interface_pieces.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/animation.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/primitives.h"
#include "platform/render/text_mesh.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace deckrunner {
namespace {

using engine::AnimationClip;
using engine::Color;
using engine::Vec3;
using Property = AnimationClip::Property;

// Holder-local places: the card is 1.4 high and centred, and the hand holds its lower part, so
// the level board sits on the card's top edge and the price tag above it.
constexpr Vec3 kPriceTagPosition{0, 1.3f, 0};
// With the card 1.4 high and centred, its top edge is at 0.7, so the board's centre at 0.86 lies
// 0.16 above that edge. The small z offsets keep overlapping layers at different depths.
constexpr Vec3 kLevelBoardPosition{0, 0.86f, -0.01f};
constexpr float kLevelBoardScale = 0.8f;
constexpr Vec3 kPopupStart{0, 0.3f, -0.03f};
constexpr Vec3 kPopupEnd{0, 0.95f, -0.03f};
// The popup climbs from 0.3 to 0.95 in this time, which is 0.65 units in 0.8 s.
constexpr float kPopupSeconds = 0.8f;

const Color kCover = Color::FromRgb(0x140c33);
const Color kCoverGlow = Color::FromRgb(0x3a2790);
const Color kLabel = Color::FromRgb(0xfffdf4);
const Color kOutline = Color::FromRgb(0x1a0f3d);

// The rounded plate behind the price, painted once: the runner scene is built again each level.
engine::TexturePtr PlateTexture() {
  // The static pointer keeps the texture alive between scenes, so later tags share the first one.
  static engine::TexturePtr plate = RoundedRectTexture(256, 104, 52);
  return plate;
}

engine::GameObject& PriceTag(engine::World& world, engine::Transform& holder) {
  engine::GameObject& tag = world.CreateObject("Price Tag", &holder);
  tag.transform().SetLocalPosition(kPriceTagPosition);
  // Each tag gets its own material and shares only the texture, so changing the colour of one
  // plate leaves the others alone.
  auto plate = std::make_shared<engine::Material>("Price Tag Plate", "Unlit");
  plate->mainTexture = PlateTexture();
  plate->transparent = true;
  tag.AddComponent<engine::MeshRenderer>(engine::Primitives::Quad({1.0f, 0.44f}),
                                         std::vector<engine::MaterialPtr>{plate});
  // The label is a child of the tag, so the swelling of the tag scales the price together with its
  // plate. Its own small z offset keeps it from lying in the same plane as the plate.
  engine::GameObject& label = world.CreateObject("Price Text", &tag.transform());
  label.transform().SetLocalPosition({0, 0, -0.01f});
  auto& text = label.AddComponent<engine::TextMesh>();
  text.characterSize = 0.36f;
  text.bold = true;
  text.color = kLabel;
  // The tag swells and settles when the card evolves or devolves.
  auto& animation = tag.AddComponent<engine::Animation>();
  // The card's transitions play this clip by its name, so the two strings must stay equal. The
  // last key returns to scale 1; otherwise the tag would keep a wrong size after each change of
  // level.
  AnimationClip bump;
  bump.name = "Price Tag Upgrade Animation";
  bump.length = 0.5f;
  bump.Add(Property::LocalScale, {{0, Vec3(1, 1, 1)},
                                  {0.15f, Vec3(1.35f, 1.35f, 1)},
                                  {0.32f, Vec3(0.92f, 0.92f, 1)},
                                  {0.5f, Vec3(1, 1, 1)}});
  animation.AddClip(bump);
  return tag;
}

// Makes a one-shot emitter: the rate is zero and the whole count leaves at time 0, when something
// plays it. Speed and lifetime set the reach: 3.2 units per second for 0.8 s is about 2.56 units
// before gravity bends the path.
engine::ParticleSystem& Burst(engine::World& world, engine::Transform& holder,
                              const std::string& name, int count, float speed, float size,
                              engine::ParticleSystem::Shape shape) {
  engine::GameObject& object = world.CreateObject(name, &holder);
  object.transform().SetLocalPosition({0, 0, -0.15f});
  auto& particles = object.AddComponent<engine::ParticleSystem>();
  particles.playOnAwake = false;
  particles.looping = false;
  particles.duration = 0.2f;
  particles.rateOverTime = 0;
  particles.bursts = {{0, count}};
  particles.shape = shape;
  particles.shapeAngle = 40;
  particles.shapeRadius = 0.45f;
  particles.startSpeed = speed;
  particles.startLifetime = 0.8f;
  particles.startSize = size;
  particles.gravityModifier = 0.35f;
  particles.endAlpha = 0;
  particles.endSize = 0.3f;
  // World space leaves the particles where they were emitted while the holder moves on; in local
  // space they would be dragged along with the card.
  particles.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
  return particles;
}

}  // namespace

// The model changer stays empty when the kit has fewer than six banner materials, so users of the
// parts must test it. The data container goes on the owner object and not under the holder, unlike
// the rest of the rig.
CardRigParts SpawnCardRig(engine::World& world, engine::Transform* parent, const CardLookKit& kit,
                          engine::GameObject& dataContainerOwner) {
  engine::World::SpawnScope scope(world);
  CardRigParts parts;
  engine::GameObject& holder = world.CreateObject("Card Holder", parent);
  parts.holder = holder;
  engine::GameObject& card =
      card_models::SpawnCard(world, &holder.transform(), kit.cardMesh, {}, "Card");
  parts.card = card;
  parts.cardRenderer = card_models::RendererOf(card);
  // The simplified looks need their banner art, one base per rarity.
  if (kit.bannerMaterials.size() >= 6)
    parts.modelChanger = card_models::SpawnLookVariants(world, &holder.transform(), kit);
  parts.dataContainer = dataContainerOwner.AddComponent<CardDataContainer>(kit);
  parts.priceTag = PriceTag(world, holder.transform());
  engine::GameObject& board =
      card_models::SpawnLevelBoard(world, &holder.transform(), kit, MaterialList{});
  board.transform().SetLocalPosition(kLevelBoardPosition);
  board.transform().SetLocalScale({kLevelBoardScale, kLevelBoardScale, 1});
  parts.levelBoard = board;
  using Shape = engine::ParticleSystem::Shape;
  // An evolution has two emitters, a wide burst of 60 particles and a faster cone of 30; a colour
  // change has one. Both are lists, so another effect can be added here without a new field.
  parts.upgradingParticles = {
      Burst(world, holder.transform(), "Evolution Burst", 60, 3.2f, 0.14f, Shape::Sphere),
      Burst(world, holder.transform(), "Evolution Fountain", 30, 4.5f, 0.1f, Shape::Cone)};
  parts.colorUpgradingParticles = {
      Burst(world, holder.transform(), "Colour Sparkles", 45, 2.4f, 0.12f, Shape::Sphere)};
  return parts;
}

// The returned function captures nothing, so it can be kept and called at any later time with any
// world and parent.
ObjectTemplate PricePopupTemplate() {
  return [](engine::World& world, engine::Transform* parent) -> engine::GameObject& {
    engine::World::SpawnScope scope(world);
    engine::GameObject& popup = world.CreateObject("Price Popup", parent);
    // The start position equals the first key of the rise, so the popup is already in place before
    // the animation moves it.
    popup.transform().SetLocalPosition(kPopupStart);
    auto& text = popup.AddComponent<engine::TextMesh>();
    text.characterSize = 0.3f;
    text.bold = true;
    auto& rise = popup.AddComponent<engine::Animation>();
    AnimationClip clip;
    clip.name = "Popup Rise";
    clip.length = kPopupSeconds;
    clip.Add(Property::LocalPosition, {{0, kPopupStart}, {kPopupSeconds, kPopupEnd}});
    // The pop-in fills the first 0.3 s, from 0.6 through 1.15 to full size, while the rise goes on
    // for the whole 0.8 s.
    clip.Add(Property::LocalScale,
             {{0, Vec3(0.6f, 0.6f, 1)}, {0.15f, Vec3(1.15f, 1.15f, 1)}, {0.3f, Vec3(1, 1, 1)}});
    rise.AddClip(clip);
    rise.playAutomatically = true;
    return popup;
  };
}

CardCanvasParts SpawnCardCanvas(engine::World& world) {
  engine::World::SpawnScope scope(world);
  CardCanvasParts parts;
  engine::GameObject& root = world.CreateObject("Card Canvas");
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.sortingOrder = 1;
  parts.canvas = canvas;

  engine::GameObject& level =
      PlaceElement(world, "Level Text", root.transform(), {540, 1690}, {420, 96});
  engine::Text& levelLabel = AddLabel(level, "", 66, kLabel, true);
  levelLabel.outline = true;
  levelLabel.outlineColor = kOutline;
  levelLabel.outlineWidth = 5;
  // Without wrapping, a long level text stays on one line even when it is wider than its 420-unit
  // box.
  levelLabel.wrap = false;
  parts.levelText = levelLabel;

  // Shown from the first frame, so that no bare card shows before its look is loaded; it takes
  // the touches meant for the course meanwhile.
  engine::GameObject& cover = StretchElement(world, "Card Loading Screen", root.transform());
  // The backdrop is painted on the first call and reused for each later canvas.
  static const engine::SpritePtr backdrop = VerticalGradientSprite(kCoverGlow, kCover);
  AddImage(cover, Color::White(), backdrop);
  // The text is a child of the cover, so hiding the cover hides both.
  engine::Text& loading =
      AddLabel(PlaceElement(world, "Loading Text", cover.transform(), {540, 960}, {800, 120}),
               "LOADING", 72, kLabel, true);
  loading.outline = true;
  loading.outlineColor = kOutline;
  loading.outlineWidth = 5;
  parts.cardLoadingScreen = cover;
  return parts;
}

}  // namespace deckrunner
