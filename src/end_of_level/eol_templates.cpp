/*
 * Builds the objects of the end zone in code: the album deck, the rows of the battle road and the
 * fighting enemy. SpawnAlbumDeck works for one controller and stores the parts it makes in that
 * controller's fields, while rows and enemies are offered as templates that make a new object per
 * call. The names and tags given here are part of the contract, since the controller and the row
 * animations find objects by them. Card meshes and looks come from CardsManager; without it the
 * cards get no mesh and the rows no level boards.
 */
#include "end_of_level/eol_templates.h"

#include <memory>
#include <string>
#include <vector>

#include "cards/cards_manager.h"
#include "cards/looks/card_models.h"
#include "end_of_level/eol_album_deactivator.h"
#include "end_of_level/eol_battle_card.h"
#include "end_of_level/eol_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/render/animation.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/render/text_mesh.h"
#include "runner/collectables/collectable_templates.h"
#include "runner/fight/eol_fighting_controller.h"

namespace deckrunner {
namespace {

using engine::AnimationClip;
using engine::Color;
using engine::Vec3;

// Six slots in three columns make two rows. The y formula in SpawnAlbumDeck knows only an upper
// and a lower row, so a seventh slot would land on top of slot 3.
constexpr int kSlots = 6;
constexpr int kColumns = 3;
constexpr float kSlotScale = 0.5f;
constexpr float kColumnSpacing = 0.66f;
constexpr float kRowSpacing = 0.98f;
constexpr Vec3 kDeckPosition{0, 1.75f, 7.2f};
constexpr Vec3 kBoardSize{2.25f, 2.25f, 0.06f};
constexpr float kRoadCardScale = 0.42f;
constexpr Vec3 kRoadCardTrigger{0.6f, 1.2f, 0.6f};
constexpr float kRowFloorLength = 7.5f;
constexpr float kRowFloorWidth = 2.3f;

// Makes a new material on each call, so recolouring one board or frame does not touch the others.
engine::MaterialPtr Plain(const std::string& name, Color color) {
  auto material = std::make_shared<engine::Material>(name);
  material->color = color;
  return material;
}

engine::MeshPtr CardMesh() {
  const CardsManager* cards = CardsManager::instance.get();
  return cards ? cards->looks().cardMesh : nullptr;
}

engine::GameObject& CardModel(engine::World& world, engine::Transform& parent, float scale) {
  engine::GameObject& model = card_models::SpawnCard(world, &parent, CardMesh(), {}, "Slot Card");
  model.name = "Slot Card";
  model.transform().SetLocalScale({scale, scale, scale});
  return model;
}

// Leaves the text itself unset and returns the component, so the caller can go on with it, as
// SpawnAlbumDeck does to tag and hide the copy count.
engine::TextMesh& Label(engine::World& world, engine::Transform& parent, const char* name, Vec3 at,
                        float size, Color color) {
  engine::GameObject& object = world.CreateObject(name, &parent);
  object.transform().SetLocalPosition(at);
  auto& text = object.AddComponent<engine::TextMesh>();
  text.characterSize = size;
  text.bold = true;
  text.color = color;
  return text;
}

// Rarity label colours, Common first.
std::vector<Color> RarityColours() {
  // The position carries the meaning: the list becomes cardRarityTextColor, which is indexed by
  // rarity, so the order must not change.
  return {Color::FromRgb(0xd8dde6), Color::FromRgb(0x6fe07a), Color::FromRgb(0x4fb4ff),
          Color::FromRgb(0xc77dff), Color::FromRgb(0xffb02e), Color::FromRgb(0xff5a5a)};
}

// The keys move the child called "Cards" and not the row itself, so the floor and the money stay
// still while the cards move. The name must match the object made in SpawnBattleCardRow.
AnimationClip RowClip(const char* name, float length, std::vector<AnimationClip::Key> keys) {
  AnimationClip clip;
  clip.name = name;
  clip.length = length;
  clip.Add(AnimationClip::Property::LocalPosition, std::move(keys), "Cards");
  return clip;
}

}  // namespace

// Call this before the controller's Start, because SetUp gathers the slots from characterPage as
// soon as it runs and would find none without a page.
engine::GameObject& SpawnAlbumDeck(engine::World& world, engine::Transform& parent,
                                   EolController& controller) {
  engine::World::SpawnScope scope(world);
  engine::GameObject& deck = world.CreateObject("Album Deck", &parent);
  deck.transform().SetLocalPosition(kDeckPosition);
  deck.AddComponent<EolAlbumDeactivator>();
  engine::GameObject& page = world.CreateObject("Character Page", &deck.transform());
  engine::GameObject& board = world.CreateObject("Album Board", &page.transform());
  // The board lies at z 0.05, the slots at -0.02 and the labels further towards negative z, so the
  // layers stack up towards a viewer on that side.
  board.transform().SetLocalPosition({0, 0, 0.05f});
  board.AddComponent<engine::MeshRenderer>(
      engine::Primitives::Box(kBoardSize),
      std::vector<engine::MaterialPtr>{Plain("Album Board", Color::FromRgb(0x2a1f5c))});
  engine::GameObject& rarities = world.CreateObject("Rarity Texts", &deck.transform());
  for (int i = 0; i < kSlots; ++i) {
    // Slots 0 and 3 fall at x -0.66, 1 and 4 at 0, 2 and 5 at 0.66. The upper row lies at y 0.45
    // and the lower at -0.59.
    const float x = kColumnSpacing * static_cast<float>(i % kColumns - 1);
    const float y = i < kColumns ? kRowSpacing / 2 - 0.04f : -kRowSpacing / 2 - 0.1f;
    engine::GameObject& slot = world.CreateObject("Slot " + std::to_string(i), &page.transform());
    // SetUp picks the slots by this tag, which is how it passes over the board, also a child of
    // the page.
    slot.tag = "Card Placement";
    slot.transform().SetLocalPosition({x, y, -0.02f});
    CardModel(world, slot.transform(), kSlotScale);
    engine::TextMesh& copies =
        Label(world, slot.transform(), "Copies", {0.18f, -0.3f, -0.03f}, 0.11f, Color::White());
    copies.gameObject().tag = "Child To Fetch";
    copies.gameObject().SetActive(false);
    // The label hangs under the rarity holder and not under its slot, so it repeats the slot's x
    // and y. This lines up as long as the holder and the page sit at the same place on the deck.
    Label(world, rarities.transform(), "Rarity", {x, y + 0.41f, -0.03f}, 0.08f, Color::White());
  }
  controller.characterPage = page;
  controller.collectionRarityText = rarities;
  controller.cardRarityTextColor = RarityColours();
  controller.eolCardDeck = deck;
  return deck;
}

engine::GameObject& SpawnBattleCardRow(engine::World& world, engine::Transform* parent) {
  engine::World::SpawnScope scope(world);
  engine::GameObject& root = world.CreateObject("Battle Card Row", parent);
  auto& row = root.AddComponent<EolBattleCardRow>();
  // The road goes on under the rows, one stretch per row.
  engine::GameObject& floor = world.CreateObject("Row Floor", &root.transform());
  // Moved forward by half its length, so that a box built around its centre covers z 0 to 7.5, up
  // to the start of the next row.
  floor.transform().SetLocalPosition({0, 0.005f, kRowFloorLength / 2});
  floor.AddComponent<engine::MeshRenderer>(
      engine::Primitives::Box({kRowFloorWidth, 0.03f, kRowFloorLength}),
      std::vector<engine::MaterialPtr>{Plain("Row Floor", Color::FromRgb(0xf2c94c))});
  engine::GameObject& cards = world.CreateObject("Cards", &root.transform());
  const CardsManager* manager = CardsManager::instance.get();
  // One card for each of the three stats that SpawnBattleRows assigns to a row; the two counts
  // must stay the same.
  for (int i = 0; i < 3; ++i) {
    engine::GameObject& cardObject =
        world.CreateObject("Battle Card " + std::to_string(i), &cards.transform());
    auto& card = cardObject.AddComponent<EolBattleCard>();
    auto& trigger = cardObject.AddComponent<engine::BoxCollider>();
    // A trigger reports the contact without blocking the runner card, which has to be able to run
    // on through the row.
    trigger.isTrigger = true;
    trigger.size = kRoadCardTrigger;
    // Raised by half its height, the box reaches from y 0 to 1.2 instead of sinking halfway into
    // the road.
    trigger.center = {0, kRoadCardTrigger.y / 2, 0};
    engine::GameObject& model = CardModel(world, cardObject.transform(), kRoadCardScale);
    model.transform().SetLocalPosition({0, 0.3f, 0});
    card.cardMeshRenderer = card_models::RendererOf(model);
    // With no manager there are no looks to build a board from, so levelBoard stays unset.
    if (manager) {
      engine::GameObject& board =
          card_models::SpawnLevelBoard(world, &cardObject.transform(), manager->looks(), {});
      board.transform().SetLocalPosition({0, 0.66f, -0.02f});
      board.transform().SetLocalScale({0.3f, 0.3f, 1});
      card.levelBoard = board;
    }
    engine::GameObject& frame = world.CreateObject("Card Frame", &cardObject.transform());
    frame.transform().SetLocalPosition({0, 0.3f, 0.02f});
    frame.AddComponent<engine::MeshRenderer>(
        engine::Primitives::Box({0.5f, 0.66f, 0.02f}),
        std::vector<engine::MaterialPtr>{Plain("Card Frame", Color::White())});
    // The frame starts hidden; the card keeps a reference, so it can be switched on later without
    // a search.
    frame.SetActive(false);
    card.cardFrame = frame;
    row.eolBattleCards.emplace_back(card);
  }
  // At z 5.5 the money lies past this row's cards and 2 short of the next row, so it is reached
  // after the cards.
  for (float x : {-0.375f, 0.375f}) {
    engine::GameObject& money = SpawnMoneyCollectable(world, &root.transform());
    money.transform().SetLocalPosition({x, 0.3f, 5.5f});
    row.moneyColletables.emplace_back(money);
  }
  auto& animation = root.AddComponent<engine::Animation>();
  // The cards sink by 2 and no key brings them back, so a won row stays down. The other clip
  // swings by 0.12, -0.12, 0.08 and -0.05 and ends at 0, leaving the cards in place.
  animation.AddClip(RowClip("WinCardRow", 0.8f, {{0, {0, 0, 0}}, {0.8f, {0, -2, 0}}}));
  animation.AddClip(RowClip("LoseCardRow", 0.5f,
                            {{0, {0, 0, 0}},
                             {0.1f, {0.12f, 0, 0}},
                             {0.2f, {-0.12f, 0, 0}},
                             {0.3f, {0.08f, 0, 0}},
                             {0.4f, {-0.05f, 0, 0}},
                             {0.5f, {0, 0, 0}}}));
  row.rowAnimation = animation;
  return root;
}

ObjectTemplate BattleCardRowTemplate() {
  return &SpawnBattleCardRow;
}

// The controller component has to sit on the root, because StartFightRoutine looks for it on the
// returned object to hand over the level and the health bar.
engine::GameObject& SpawnFightingCard(engine::World& world, engine::Transform* parent) {
  engine::World::SpawnScope scope(world);
  engine::GameObject& root = world.CreateObject("Fighting Card", parent);
  root.AddComponent<EolFightingController>();
  return root;
}

ObjectTemplate FightingCardTemplate() {
  return &SpawnFightingCard;
}

}  // namespace deckrunner
