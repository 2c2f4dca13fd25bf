/*
 * Builds the scene objects behind card lifting and battle picking, and hands each to the inspector
 * through its public fields. The 3D parts hang beside or on the album page, while the buttons and
 * labels go on the album's canvas panel. The holder, the dim, the prompt, both button groups and
 * the finger hint start switched off, so the album looks unchanged until the inspector shows them.
 * Taps come back through callbacks on the put-back button and on the slot buttons, each holding a
 * checked reference to the inspector.
 */
#include "collection/inspection/card_inspector_template.h"

#include <array>
#include <memory>
#include <string>

#include "cards/cards_manager.h"
#include "cards/looks/card_models.h"
#include "collection/album/collection_deck.h"
#include "collection/album/collection_deck_template.h"
#include "collection/album/world_anchored_element.h"
#include "collection/inspection/card_inspector.h"
#include "core/interface_pieces.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "presentation/canvas_pieces.h"

namespace deckrunner {
namespace {

using canvas_pieces::LippedButton;
using canvas_pieces::OutlinedLabel;
using canvas_pieces::Pill;
using engine::Color;
using engine::Vec2;
using engine::Vec3;

constexpr float kPickDistance = 5;
// Canvas positions of the three places. They pair by index with the tilts below, and that index is
// the pick's number.
constexpr std::array<Vec2, 3> kPickPlaces{Vec2{335, 290}, Vec2{540, 300}, Vec2{745, 290}};
constexpr std::array<float, 3> kPickTilts{7, 0, -7};
// The dim lies just in front of the page, beyond what the battle-pick camera films.
constexpr float kDimDepth = -0.3f;

engine::MaterialPtr Plain(const std::string& name, Color color, bool transparent) {
  auto material = std::make_shared<engine::Material>(name);
  material->color = color;
  material->transparent = transparent;
  return material;
}

engine::GameObject& SpawnPickedCard(engine::World& world, engine::Transform* parent) {
  const CardsManager* cards = CardsManager::instance.get();
  // Without a cards manager the card is spawned with a null mesh.
  engine::GameObject& card = card_models::SpawnCard(
      world, parent, cards ? cards->looks().cardMesh : nullptr, {}, "Battle Picked Card");
  card.name = "Battle Picked Card";
  return card;
}

// Three dark plates in front of the page where the picks land.
void SpawnPickPlaces(engine::World& world, engine::GameObject& holder, CardInspector& inspector,
                     float pageDistance) {
  engine::GameObject& places = world.CreateObject("Pick Places", &holder.transform());
  inspector.pickPlaces = places;
  for (std::size_t i = 0; i < kPickPlaces.size(); ++i) {
    const Vec3 at = AlbumViewPoint(kPickPlaces[i], kPickDistance);
    // The holder stands at the page's own position, so taking off the page's distance puts the
    // pick at distance 5 in the view. With a page at 8 the local z is -3, and 8 - 3 = 5.
    const Vec3 local{at.x, at.y, kPickDistance - pageDistance};
    // Position and angle are pushed together, once per place, so both lists keep the same index
    // for the same pick.
    inspector.battlePickedCardsPositions.push_back(local);
    inspector.battlePickedCardsEularAngles.push_back({0, 0, kPickTilts[i]});
    engine::GameObject& plate =
        world.CreateObject("Pick Place " + std::to_string(i), &places.transform());
    // The plate lies 0.05 farther from the camera than the card that lands there, so the card
    // covers it rather than sharing its plane.
    plate.transform().SetLocalPosition({local.x, local.y, local.z + 0.05f});
    plate.transform().SetLocalEulerAngles({0, 0, kPickTilts[i]});
    plate.AddComponent<engine::MeshRenderer>(
        engine::Primitives::Box({0.31f, 0.42f, 0.01f}),
        std::vector<engine::MaterialPtr>{
            Plain("Pick Place", Color::FromRgb(0x4a3aa8, 0.55f), true)});
  }
}

void SpawnPickerInterface(engine::World& world, engine::Transform& panel, CardInspector& inspector,
                          const CollectionDeck& deck, engine::Camera& camera) {
  engine::GameObject& prompt =
      Pill(world, "Pick Cards Prompt Panel", panel, {540, 1660}, {900, 100});
  OutlinedLabel(StretchElement(world, "Prompt Text", prompt.transform(), 14),
                "PICK 3 CARDS FOR THE BATTLE", 46, Color::FromRgb(0xffc53d), 3);
  prompt.SetActive(false);
  inspector.pickCardsPromptPanel = prompt;

  engine::GameObject& controls = StretchElement(world, "Battle Pick Cards Buttons", panel);
  // The count takes the place of the album's close button, which the picker hides.
  engine::GameObject& count =
      PlaceElement(world, "Pick Count", controls.transform(), {975, 1830}, {180, 100});
  OutlinedLabel(count, "0/3", 72, Color::White(), 5);
  inspector.pickCountLabel = count;
  controls.SetActive(false);
  inspector.battlePickCardsButtons = controls;

  // The finger hint rides on the first slot, where the first battle's picks are taken.
  engine::GameObject& hint =
      PlaceElement(world, "Battle Pick Cards Tutorial", panel, {0, 0}, {150, 150});
  auto& follow = hint.AddComponent<WorldAnchoredElement>();
  follow.camera = camera;
  // An album with no character cards leaves the hint without a target.
  if (!deck.characterCards.empty()) follow.target = deck.characterCards.front();
  follow.canvasOffset = {40, -60};
  // The disc takes no raycasts, so it does not catch a tap meant for the slot it lies over.
  AddImage(hint, Color::FromRgb(0xffffff, 0.85f), canvas_pieces::Disc(150)).raycastTarget = false;
  OutlinedLabel(StretchElement(world, "Hint Label", hint.transform(), 20), "TAP", 44,
                Color::FromRgb(0x9b4dff), 3);
  hint.SetActive(false);
  inspector.battlePickCardsTutorial = hint;
}

void SpawnInspectInterface(engine::World& world, engine::Transform& panel,
                           CardInspector& inspector) {
  engine::GameObject& buttons = StretchElement(world, "Inspect Cards Buttons", panel);
  const engine::Ref<CardInspector> self(inspector);
  engine::Button& back =
      LippedButton(world, "Close Inspecting Button", buttons.transform(), {540, 400}, {440, 140},
                   Color::FromRgb(0x4a78ff), "PUT BACK", 54);
  // The callback holds a reference and tests it, so a tap after the inspector is gone does
  // nothing.
  back.onClick.Add([self] {
    if (self) self->CloseInspectingButton();
  });
  engine::GameObject& drag = Pill(world, "Drag Hint", buttons.transform(), {540, 1430}, {620, 90});
  OutlinedLabel(StretchElement(world, "Drag Hint Text", drag.transform(), 12),
                "\u25C0  DRAG TO TURN  \u25B6", 42, Color::White(), 3);
  buttons.SetActive(false);
  inspector.inspectCardsButtons = buttons;
}

}  // namespace

// Always returns an inspector, even when a part of the album is missing. In that case it has no
// deck, no template and no interface, and no slot button is bound to it.
CardInspector& SpawnCardInspector(engine::World& world, const CollectionDeckParts& album) {
  engine::World::SpawnScope scope(world);
  auto& inspector = world.CreateObject("Card Inspector").AddComponent<CardInspector>();
  CollectionDeck* deck = album.deck.get();
  engine::GameObject* page = album.page.get();
  engine::GameObject* panel = album.panel.get();
  engine::Camera* camera = album.deckCamera.get();
  if (!deck || !page || !panel || !camera) return inspector;
  inspector.deck = *deck;
  inspector.battlePickedCardTemplate = &SpawnPickedCard;

  engine::Transform* view = page->transform().parent();
  engine::GameObject& holder = world.CreateObject("Battle Pick Render", view);
  // The holder is the page's sibling and takes its position once, here; a later move of the page
  // does not carry it along.
  holder.transform().SetLocalPosition(page->transform().localPosition());
  SpawnPickPlaces(world, holder, inspector, page->transform().localPosition().z);
  holder.SetActive(false);
  inspector.battlePickRender = holder;

  // The dim is the page's child and so follows it. At a depth of -0.3 it covers the slots, while a
  // lifted card resting at -2.8 in the same space stays in front of it.
  engine::GameObject& dim = world.CreateObject("Inspect Dim", &page->transform());
  dim.transform().SetLocalPosition({0, 0, kDimDepth});
  dim.AddComponent<engine::MeshRenderer>(
      engine::Primitives::Quad({40, 40}),
      std::vector<engine::MaterialPtr>{
          Plain("Inspect Dim", Color::FromRgb(0x05030f, 0.72f), true)});
  dim.SetActive(false);
  inspector.inspectDim = dim;

  SpawnPickerInterface(world, panel->transform(), inspector, *deck, *camera);
  SpawnInspectInterface(world, panel->transform(), inspector);

  const engine::Ref<CardInspector> self(inspector);
  // The loop index is the slot number passed on a tap. A missing button is passed over without
  // shifting the numbers of those after it.
  for (std::size_t i = 0; i < deck->slotButtons.size(); ++i)
    if (engine::Button* button = deck->slotButtons[i].get())
      button->onClick.Add([self, i] {
        if (self) self->InspectCardButton(static_cast<int>(i));
      });
  return inspector;
}

}  // namespace deckrunner
