/*
 * Builds the rewards deck in code: a canvas with the menu button and the panel, and a separate
 * root far from the course that holds the camera, poster, cabinet stack and sparkle.
 * SpawnRewardsDeck adds the RewardsDeck component first, then passes it to three builders that
 * store what they make in its fields. The button, its hint, the panel, the camera, the poster and
 * the cabinet container start inactive, so the deck has to switch them on. Taps travel back
 * through callbacks that hold a Ref to the deck and do nothing once it is gone.
 */
#include "collection/rewards_deck/rewards_deck_template.h"

#include <array>
#include <string>

#include "collection/rewards_deck/reward_cabinet.h"
#include "collection/rewards_deck/rewards_deck.h"
#include "core/interface_pieces.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animation.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/primitives.h"
#include "platform/render/text_mesh.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/toggle.h"
#include "presentation/canvas_pieces.h"

namespace deckrunner {
namespace {

using namespace canvas_pieces;
using engine::AnimationClip;
using Property = AnimationClip::Property;

// Above the main canvas, so that the open deck's bar covers the counters' row.
constexpr int kSortingOrder = 11;
// Far below the course, where nothing else stands in the deck camera's view.
const Vec3 kDeckOrigin{0, -400, 0};
// Relative to kDeckOrigin. The poster wall lies 12.5 units in front of the camera, and the cabinet
// stack at z -5.5 only 7, both well inside the far plane of 40 set in Scenery.
const Vec3 kCameraOffset{0, 0, -12.5f};
// The cabinet stack stands nearer the camera than the poster wall.
const Vec3 kStackOffset{0, 0.3f, -5.5f};
const Color kDeckSky = Color::FromRgb(0x1b1040);
const Color kWood = Color::FromRgb(0x6b3f22);
const Color kWoodDark = Color::FromRgb(0x3d2313);
const Color kGlass = Color::FromRgb(0x1e2a4a);
// The index is the card type handed to ShowPosters, and Panel makes one tab per entry. Changing
// the order therefore changes which posters a label opens, and a fifth name would need a narrower
// tab spacing.
const std::array<const char*, 4> kTypeNames = {"BASKETBALL", "BEASTS", "MONSTERS", "LINEAR"};

// Makes a new material on every call, so callers that want to share one must keep the pointer, as
// CabinetObject does with its statics.
engine::MaterialPtr Plain(const std::string& name, Color color) {
  auto material = std::make_shared<engine::Material>(name);
  material->color = color;
  return material;
}

// Position is local to the parent, while size goes into the mesh itself. The object's scale stays
// untouched, so anything parented to a box would not be stretched by it.
engine::GameObject& Box(engine::World& world, const std::string& name, engine::Transform& parent,
                        Vec3 position, Vec3 size, const engine::MaterialPtr& material) {
  engine::GameObject& box = world.CreateObject(name, &parent);
  box.transform().SetLocalPosition(position);
  box.AddComponent<engine::MeshRenderer>(engine::Primitives::Box(size),
                                         std::vector<engine::MaterialPtr>{material});
  return box;
}

// One cabinet: a wooden case with two shelves of three places and the name on its top board.
engine::GameObject& CabinetObject(engine::World& world, engine::Transform* parent) {
  // The three materials are made on the first call and shared by all later cabinets, so
  // recolouring one through its pointer would recolour every cabinet.
  static const engine::MaterialPtr wood = Plain("Cabinet Wood", kWood);
  static const engine::MaterialPtr dark = Plain("Cabinet Back", kWoodDark);
  static const engine::MaterialPtr glass = Plain("Cabinet Inside", kGlass);
  engine::GameObject& root = world.CreateObject("Reward Cabinet", parent);
  engine::Transform& t = root.transform();
  Box(world, "Back", t, {0, 0, 0.35f}, {3.3f, 3.3f, 0.1f}, glass);
  Box(world, "Top", t, {0, 1.6f, 0}, {3.5f, 0.5f, 0.8f}, wood);
  Box(world, "Bottom", t, {0, -1.6f, 0}, {3.5f, 0.2f, 0.8f}, wood);
  Box(world, "Left Side", t, {-1.7f, 0, 0}, {0.12f, 3.3f, 0.8f}, wood);
  Box(world, "Right Side", t, {1.7f, 0, 0}, {0.12f, 3.3f, 0.8f}, wood);
  Box(world, "Shelf", t, {0, -0.2f, 0}, {3.3f, 0.08f, 0.7f}, dark);
  auto& cabinet = root.AddComponent<RewardCabinet>();
  engine::GameObject& label = world.CreateObject("Character Name", &t);
  // The boards are 0.8 deep, so their front faces lie at z -0.4. At -0.45 the name stands just in
  // front of the top board, on the camera's side, instead of inside the wood.
  label.transform().SetLocalPosition({0, 1.6f, -0.45f});
  auto& text = label.AddComponent<engine::TextMesh>();
  text.characterSize = 0.3f;
  text.bold = true;
  text.color = Color::FromRgb(0xffe8a3);
  cabinet.characterName = text;
  for (int place = 0; place < 6; ++place) {
    // Places run left to right, top row first: 0 to 2 stand above the shelf and 3 to 5 below it.
    // Place 4 gives 4 % 3 = 1, so x = -1.08 + 1.08 = 0, and y = -0.9, the middle of the lower row.
    const float x = -1.08f + 1.08f * static_cast<float>(place % 3);
    const float y = place < 3 ? 0.55f : -0.9f;
    engine::GameObject& holder =
        world.CreateObject("Rarity Holder " + std::to_string(place + 1), &t);
    holder.transform().SetLocalPosition({x, y, -0.05f});
    holder.transform().SetLocalScale({0.78f, 0.78f, 0.78f});
    // The holders are added in place order, so index 4 here is the object named "Rarity Holder 5".
    cabinet.rarityHolders.emplace_back(holder);
  }
  return root;
}

// Builds the part of the deck that is not interface. Its root has no parent, so it stands apart
// from the canvas object, and the deck reaches it only through the references stored here.
void Scenery(engine::World& world, RewardsDeck& deck) {
  engine::GameObject& root = world.CreateObject("Rewards Deck");
  root.transform().SetPosition(kDeckOrigin);
  engine::GameObject& camera = world.CreateObject("Rewards Deck Camera", &root.transform());
  camera.transform().SetLocalPosition(kCameraOffset);
  auto& view = camera.AddComponent<engine::Camera>();
  view.clearFlags = engine::Camera::ClearFlags::SolidColor;
  view.backgroundColor = kDeckSky;
  view.farClipPlane = 40;
  view.depth = 1;
  // Left off so that this view does not cover the game until the deck is opened.
  camera.SetActive(false);
  deck.deckCamera = camera;

  engine::GameObject& poster = world.CreateObject("Reward Poster", &root.transform());
  // The renderer gets neither mesh nor material here, so the poster shows nothing until those are
  // supplied.
  poster.AddComponent<engine::MeshRenderer>();
  poster.SetActive(false);
  deck.rewardPoster = poster;

  engine::GameObject& stack = world.CreateObject("Cabinet Stack", &root.transform());
  stack.transform().SetLocalPosition(kStackOffset);
  engine::GameObject& container = world.CreateObject("Reward Cabinets", &stack.transform());
  auto& body = container.AddComponent<engine::Rigidbody>();
  body.useGravity = false;
  // The stack glides on after a flick and slows to a stop.
  body.drag = 2.5f;
  // Only movement along Y stays free. A flick can scroll the stack up or down but cannot push it
  // sideways, towards the camera or into a spin.
  body.constraints = engine::RigidbodyConstraints::FreezePositionX |
                     engine::RigidbodyConstraints::FreezePositionZ |
                     engine::RigidbodyConstraints::FreezeRotation;
  container.SetActive(false);
  deck.rewardCabinet = container;
  // Stores the function, not a cabinet. No cabinet exists after spawning; one is made when the
  // deck calls this with a parent.
  deck.cabinetTemplate = CabinetObject;

  // Parented to the stack and not to the scrolling container, so the sparkle stays in place while
  // the cabinets move and does not depend on the container being active.
  engine::GameObject& sparkle = world.CreateObject("Reward Particles", &stack.transform());
  sparkle.transform().SetLocalPosition({0, 1.5f, -1});
  sparkle.transform().SetLocalEulerAngles({-90, 0, 0});
  auto& particles = sparkle.AddComponent<engine::ParticleSystem>();
  particles.playOnAwake = false;
  particles.looping = false;
  particles.duration = 1.2f;
  particles.startLifetime = 1.4f;
  particles.startSpeed = 3;
  particles.startSize = 0.18f;
  particles.startColor = kTitle;
  // One burst emits for 1.2 seconds at 60 a second, about 72 particles. The last of them fade 1.4
  // seconds later, so the effect is over after roughly 2.6 seconds.
  particles.rateOverTime = 60;
  particles.gravityModifier = 0.4f;
  deck.rewardParticleSystem = particles;
}

void MenuButton(engine::World& world, engine::Transform& screen, RewardsDeck& deck) {
  // The click callback keeps this Ref instead of the reference parameter, so a click after the
  // deck's destruction finds null and is ignored.
  const engine::Ref<RewardsDeck> self(deck);
  engine::Button& button = LippedButton(world, "Reward Button", screen, {100, 1500}, {150, 150},
                                        Color::FromRgb(0xffb300), "\xE2\x98\x85", 80, 36);
  button.onClick.Add([self] {
    if (RewardsDeck* d = self.get()) d->OpenRewardButton();
  });
  OutlinedLabel(
      PlaceElement(world, "Reward Button Caption", button.transform(), {75, -22}, {180, 44}),
      "TROPHIES", 30, kCounterText, 3);
  engine::GameObject& hint =
      PlaceElement(world, "Reward Tutorial", button.transform(), {135, 135}, {56, 56});
  // The badge overlaps the button's corner. Taking no touches lets a tap on it reach the button
  // underneath.
  AddImage(hint, Color::FromRgb(0xe0485a), Disc(56)).raycastTarget = false;
  OutlinedLabel(StretchElement(world, "Mark", hint.transform()), "!", 40, Color::White(), 3);
  auto& pulse = hint.AddComponent<engine::Animation>();
  AnimationClip beat;
  beat.name = "Reward Tutorial Pulse";
  beat.length = 0.9f;
  beat.loop = true;
  // The first and last keys are equal, so the loop restarts without a jump. The badge grows by a
  // quarter until 0.45 seconds and shrinks back by 0.9.
  beat.Add(Property::LocalScale,
           {{0, Vec3(1, 1, 1)}, {0.45f, Vec3(1.25f, 1.25f, 1)}, {0.9f, Vec3(1, 1, 1)}});
  pulse.AddClip(beat);
  pulse.playAutomatically = true;
  // The hint is a child of the button, so it is visible only when both have been activated.
  hint.SetActive(false);
  deck.rewardTutorial = hint;
  button.gameObject().SetActive(false);
  deck.rewardButton = button.gameObject();
}

void Panel(engine::World& world, engine::Transform& screen, RewardsDeck& deck) {
  const engine::Ref<RewardsDeck> self(deck);
  engine::GameObject& panel = StretchElement(world, "Reward Panel", screen);
  // Clear, but it takes the touches, so that scrolling never starts a run.
  AddImage(panel, Color(0, 0, 0, 0));
  // The bar spans y 1680 to 1920 and the tab row below spans 1555 to 1665, which leaves a gap of
  // 15 between them.
  engine::GameObject& bar =
      PlaceElement(world, "Reward Bar", panel.transform(), {540, 1800}, {1080, 240});
  AddImage(bar, Color::FromRgb(0x120b2e, 0.9f)).raycastTarget = false;
  OutlinedLabel(PlaceElement(world, "Reward Title", bar.transform(), {480, 130}, {760, 110}),
                "TROPHY ROOM", 84, kTitle, 7);
  engine::Button& close = LippedButton(world, "Rewards Close Button", bar.transform(), {980, 130},
                                       {130, 130}, Color::FromRgb(0xe0485a), "X", 64);
  close.onClick.Add([self] {
    if (RewardsDeck* d = self.get()) d->CloseRewardButton();
  });
  engine::GameObject& tabs =
      PlaceElement(world, "Category Tabs", panel.transform(), {540, 1610}, {1040, 110});
  for (int type = 0; type < static_cast<int>(kTypeNames.size()); ++type) {
    const std::string name = std::string("Category Tab ") + std::to_string(type);
    engine::GameObject& tab =
        PlaceElement(world, name, tabs.transform(),
                     {135.0f + 257.0f * static_cast<float>(type), 55}, {245, 100});
    engine::Image& back = AddImage(tab, kPanel, Rounded({245, 100}, 30));
    engine::GameObject& on = StretchElement(world, "Checkmark", tab.transform());
    engine::Image& onImage = AddImage(on, kCarryOn, Rounded({245, 100}, 30));
    // Only the tab's back image should receive the touch, since it is the toggle's target graphic.
    onImage.raycastTarget = false;
    OutlinedLabel(StretchElement(world, "Label", tab.transform(), 10),
                  kTypeNames[static_cast<std::size_t>(type)], 34, kCounterText, 3);
    auto& toggle = tab.AddComponent<engine::Toggle>();
    toggle.graphic = onImage;
    toggle.targetGraphic = back;
    // Fires after the toggle has changed. With tab 0 on, a tap on tab 2 arrives with isOn true,
    // turns 0, 1 and 3 off and calls ShowPosters(2).
    toggle.onValueChanged.Add([self, type](bool isOn) {
      RewardsDeck* d = self.get();
      if (!d) return;
      // The tabs are one choice: a tap on the tab already on keeps it on.
      if (!isOn) {
        const auto own = static_cast<std::size_t>(type);
        // The silent setter matters here: a notifying one would run this handler again with isOn
        // true and rebuild the posters for a tap that changed nothing.
        if (engine::Toggle* t = own < d->categoryTabs.size() ? d->categoryTabs[own].get() : nullptr)
          t->SetIsOnWithoutNotify(true);
        return;
      }
      // The others are switched off silently too, because a notified change to off would enter the
      // branch above and turn that tab straight back on.
      for (std::size_t other = 0; other < d->categoryTabs.size(); ++other)
        if (engine::Toggle* t = d->categoryTabs[other].get(); t && static_cast<int>(other) != type)
          t->SetIsOnWithoutNotify(false);
      d->ShowPosters(type);
    });
    // Added in type order, since the handlers use the position in this list as the card type.
    deck.categoryTabs.emplace_back(toggle);
  }
  engine::GameObject& hint =
      PlaceElement(world, "Reward Hint", panel.transform(), {540, 215}, {1000, 70});
  OutlinedLabel(hint, "Own six levels of a card to light up its trophy", 38, kCounterText, 3);
  deck.posterHint = hint;
  panel.SetActive(false);
  deck.rewardPanel = panel;
}

}  // namespace

// The component must exist before the builders run, because they fill its fields and take a Ref to
// it.
RewardsDeck& SpawnRewardsDeck(engine::World& world) {
  engine::World::SpawnScope scope(world);
  engine::GameObject& root = world.CreateObject("Rewards Deck Canvas");
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.sortingOrder = kSortingOrder;
  root.AddComponent<engine::RectTransform>().Stretch();
  auto& deck = root.AddComponent<RewardsDeck>();
  deck.rewardCanvas = canvas;
  MenuButton(world, root.transform(), deck);
  Panel(world, root.transform(), deck);
  // Takes no screen transform, unlike the two calls before it, because it creates its own root in
  // the world.
  Scenery(world, deck);
  return deck;
}

}  // namespace deckrunner
