/*
 * Builds the card album in code: a 3D page filmed by two cameras, with a canvas of buttons, tabs
 * and labels laid over it. SpawnCollectionDeck creates the deck component first, and the spawn
 * helpers then store references to what they made in its public fields and bind clicks to its
 * methods. Both halves share one 1080 by 1920 layout, which AlbumViewPoint turns into points in
 * front of the camera so that flat and 3D parts line up. The page has to exist before the slot
 * controls, which hang on its anchors. The album panel and the 3D view are left switched off.
 */
#include "collection/album/collection_deck_template.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "cards/cards_manager.h"
#include "cards/looks/card_models.h"
#include "collection/album/album_rules.h"
#include "collection/album/collection_deck.h"
#include "collection/album/world_anchored_element.h"
#include "core/interface_pieces.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/render/text_mesh.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/toggle.h"
#include "presentation/canvas_pieces.h"
#include "shop/ui_gem_button.h"

namespace deckrunner {
namespace {

using canvas_pieces::LippedButton;
using canvas_pieces::OutlinedLabel;
using canvas_pieces::Pill;
using engine::Color;
using engine::Vec2;
using engine::Vec3;

// The album is filmed far below the course, so that nothing of the level comes into its view.
constexpr Vec3 kAlbumViewPosition{0, -1000, 0};
// Vertical angle in degrees, used both by the cameras and by AlbumViewPoint. The two must agree,
// or the 3D page drifts away from the canvas controls laid out in the same coordinates.
constexpr float kFieldOfView = 40;
constexpr float kPageDistance = kAlbumPageDistance;
// The battle-pick camera films only what stands in front of the page: lifted and picked cards.
constexpr float kPickCameraFar = 5.5f;
// Has to reach past the backdrop, which stands 1.5 behind the page: with 9 here, a page distance
// of 7.5 or more would cut the backdrop off.
constexpr float kDeckCameraFar = 9;
// Over the main canvas, the chest room and the fight overlay, under the ads.
constexpr int kSortingOrder = 25;
// The layout is 1080 by 1920 with y growing upwards, so its centre (540, 960) falls on the
// camera's axis.
constexpr float kReferenceHeight = 1920;
constexpr float kReferenceCentreX = 540;
constexpr float kReferenceCentreY = 960;
// Slot centres in layout coordinates, 340 apart around the middle. The higher row comes first in
// kRows, so slots are numbered left to right, then top to bottom.
constexpr std::array<float, 3> kColumns{200, 540, 880};
constexpr std::array<float, 2> kRows{1165, 710};
constexpr float kCardHalfWidth = 0.5f * kAlbumSlotScale;
constexpr float kCardHalfHeight = 0.7f * kAlbumSlotScale;

// Serves both as the backdrop quad's colour and as the cameras' clear colour, so no edge shows
// where the quad ends.
const Color kBackdrop = Color::FromRgb(0x17113a);
// Also fills the hole of the padlock's shackle; change it and the locks change with the board.
const Color kBoard = Color::FromRgb(0x2c2168);
const Color kHeader = Color::FromRgb(0x120b2e, 0.9f);
const Color kTabOff = Color::FromRgb(0x3b2f86);
const Color kTabOn = Color::FromRgb(0xffc53d);
const Color kVideo = Color::FromRgb(0x9b4dff);
const Color kSelect = Color::FromRgb(0x2fbf5b);
const Color kBuy = Color::FromRgb(0xf2a516);
const Color kNavigation = Color::FromRgb(0x4a78ff);
const Color kClose = Color::FromRgb(0xe5484d);

// Makes a new material on each call, so recolouring one object later leaves the others alone.
engine::MaterialPtr Plain(const std::string& name, Color color) {
  auto material = std::make_shared<engine::Material>(name);
  material->color = color;
  return material;
}

// The position in this list is the index, so inserting a colour shifts the ones after it.
std::vector<Color> RarityColours() {
  return {Color::FromRgb(0xd8dde6), Color::FromRgb(0x6fe07a), Color::FromRgb(0x4fb4ff),
          Color::FromRgb(0xc77dff), Color::FromRgb(0xffb02e), Color::FromRgb(0xff5a5a)};
}

engine::TextMesh& Label3D(engine::World& world, engine::Transform& parent, const char* name,
                          Vec3 at, float size) {
  engine::GameObject& object = world.CreateObject(name, &parent);
  object.transform().SetLocalPosition(at);
  auto& text = object.AddComponent<engine::TextMesh>();
  text.characterSize = size;
  text.bold = true;
  return text;
}

// The camera is left at the origin of its parent, looking along +z, which is the viewpoint
// AlbumViewPoint computes for. Moving or turning it would break the match with the canvas. The two
// album cameras differ only in name, depth and far plane.
engine::Camera& AlbumCamera(engine::World& world, engine::Transform& parent, const char* name,
                            float depth, float farPlane) {
  engine::GameObject& object = world.CreateObject(name, &parent);
  auto& camera = object.AddComponent<engine::Camera>();
  camera.fieldOfView = kFieldOfView;
  camera.nearClipPlane = 0.3f;
  camera.farClipPlane = farPlane;
  camera.depth = depth;
  camera.clearFlags = engine::Camera::ClearFlags::SolidColor;
  camera.backgroundColor = kBackdrop;
  return camera;
}

// What the later steps need from the page. Entry i of `anchors` marks the resting place of slot i.
struct Page {
  engine::Ref<engine::GameObject> page;
  std::vector<engine::Ref<engine::GameObject>> anchors;
};

// The page: a board behind six slots, each slot a card model with its copy badge, plus a rarity
// label above every slot; an anchor that stays where each slot rests, for the buttons over it.
Page SpawnPage(engine::World& world, engine::Transform& view, CollectionDeck& deck) {
  Page parts;
  engine::GameObject& backdrop = world.CreateObject("Album Backdrop", &view);
  // Children of the view are placed by their distance from the cameras, so a larger z is further
  // back.
  backdrop.transform().SetLocalPosition({0, 0, kPageDistance + 1.5f});
  backdrop.AddComponent<engine::MeshRenderer>(
      engine::Primitives::Quad({40, 40}),
      std::vector<engine::MaterialPtr>{Plain("Album Backdrop", kBackdrop)});
  engine::GameObject& page = world.CreateObject("Character Page", &view);
  page.transform().SetLocalPosition({0, 0, kPageDistance});
  parts.page = page;
  // The middle of the six slots: the rows average (1165 + 710) / 2 = 937.5 and the columns average
  // 540.
  const Vec3 boardCentre = AlbumViewPoint({540, 937}, kPageDistance);
  engine::GameObject& board = world.CreateObject("Album Board", &page.transform());
  // Only x and y are taken from the computed point, because the page already stands at the page
  // distance. The z of 0.08 keeps the board behind the slots, which rest at 0.
  board.transform().SetLocalPosition({boardCentre.x, boardCentre.y, 0.08f});
  board.AddComponent<engine::MeshRenderer>(
      engine::Primitives::Box({2.35f, 2.2f, 0.05f}),
      std::vector<engine::MaterialPtr>{Plain("Album Board", kBoard)});
  // Rarity labels hang here and not under the slots, so a slot that is moved leaves its label in
  // place, and child i belongs to slot i.
  engine::GameObject& rarities = world.CreateObject("Rarity Texts", &page.transform());
  const CardsManager* cards = CardsManager::instance.get();
  // Without a cards manager the slots are still built, but with a null mesh passed to SpawnCard.
  const engine::MeshPtr mesh = cards ? cards->looks().cardMesh : nullptr;
  for (int i = 0; i < 6; ++i) {
    // The remainder picks the column and the quotient the row: slot 4 gives column 1 and row 1,
    // which is (540, 710), the middle of the lower row.
    const Vec3 at = AlbumViewPoint(
        {kColumns[static_cast<std::size_t>(i % 3)], kRows[static_cast<std::size_t>(i / 3)]},
        kPageDistance);
    // The depth is dropped because the page's own position carries it; keeping at.z would count
    // the distance twice.
    const Vec3 local{at.x, at.y, 0};
    engine::GameObject& anchor =
        world.CreateObject("Slot Anchor " + std::to_string(i), &page.transform());
    anchor.transform().SetLocalPosition(local);
    parts.anchors.emplace_back(anchor);
    // Shares its start position with the anchor but is a separate object, so it can move while the
    // controls over it stay put.
    engine::GameObject& slot = world.CreateObject("Slot " + std::to_string(i), &page.transform());
    slot.tag = "Card Placement";
    slot.transform().SetLocalPosition(local);
    engine::GameObject& model =
        card_models::SpawnCard(world, &slot.transform(), mesh, {}, "Slot Card");
    model.name = "Slot Card";
    // Only the model is scaled, not the slot. Offsets of other slot children are therefore in
    // unscaled units and use the already scaled kCardHalfWidth and kCardHalfHeight.
    model.transform().SetLocalScale({kAlbumSlotScale, kAlbumSlotScale, kAlbumSlotScale});
    // Sits just inside the lower right corner of the card, and 0.06 nearer the camera so that the
    // card does not hide it.
    engine::TextMesh& copies =
        Label3D(world, slot.transform(), "Copies",
                {kCardHalfWidth - 0.06f, -kCardHalfHeight + 0.07f, -0.06f}, 0.1f);
    copies.gameObject().tag = "Child To Fetch";
    // Starts hidden, and the badge goes with it because it is a child of this label.
    copies.gameObject().SetActive(false);
    engine::GameObject& badge = world.CreateObject("Badge", &copies.transform());
    // Slightly behind its parent label, so the number is drawn in front of the red box.
    badge.transform().SetLocalPosition({0, 0, 0.01f});
    badge.AddComponent<engine::MeshRenderer>(
        engine::Primitives::Box({0.2f, 0.13f, 0.01f}),
        std::vector<engine::MaterialPtr>{Plain("Copies Badge", Color::FromRgb(0xe5484d))});
    Label3D(world, rarities.transform(), "Rarity", {at.x, at.y + kCardHalfHeight + 0.07f, -0.02f},
            0.085f);
    // Added in loop order, so characterCards[i], anchors[i] and the rarity label at child i all
    // speak of the same slot.
    deck.characterCards.emplace_back(slot);
  }
  deck.characterPage = page;
  deck.collectionRarityText = rarities;
  deck.cardRarityTextColor = RarityColours();
  return parts;
}

// Ties a canvas element to a point in the 3D scene. The element starts at the parent's origin, and
// WorldAnchoredElement gets the camera, the target and an offset to place it from. The camera must
// be the one that films the target.
engine::GameObject& Anchored(engine::World& world, const std::string& name,
                             engine::Transform& parent, engine::Camera& camera,
                             engine::GameObject& anchor, Vec3 offset, Vec2 size) {
  engine::GameObject& object = PlaceElement(world, name, parent, {0, 0}, size);
  auto& follow = object.AddComponent<WorldAnchoredElement>();
  follow.camera = camera;
  follow.target = anchor;
  follow.localOffset = offset;
  return object;
}

// A padlock drawn from shapes: the shackle above a body with a keyhole.
void Padlock(engine::World& world, engine::Transform& parent) {
  // Made before the body, which then covers its lower part: the disc spans heights 57 to 127 and
  // the body 2 to 86, inside a holder 120 wide and 130 high.
  engine::GameObject& shackle = PlaceElement(world, "Shackle", parent, {60, 92}, {70, 70});
  AddImage(shackle, Color::FromRgb(0xc9cbe0), canvas_pieces::Disc(70));
  // A smaller disc in the board's colour laid on the first one to look like an opening; nothing is
  // really cut out.
  AddImage(PlaceElement(world, "Shackle Hole", shackle.transform(), {35, 30}, {40, 44}), kBoard,
           canvas_pieces::Disc(40));
  engine::GameObject& body = PlaceElement(world, "Body", parent, {60, 44}, {104, 84});
  AddImage(body, Color::FromRgb(0xffc53d), canvas_pieces::Rounded({104, 84}, 16));
  AddImage(PlaceElement(world, "Keyhole", body.transform(), {52, 46}, {22, 22}),
           Color::FromRgb(0x5a3b00), canvas_pieces::Disc(22));
}

// Adds a click handler that holds its own copy of the reference and of `fn`. The deck is looked up
// at the moment of the click, and the click does nothing if the deck is gone.
template <class Fn>
void Bind(engine::Button& button, const engine::Ref<CollectionDeck>& deck, Fn fn) {
  button.onClick.Add([deck, fn] {
    if (CollectionDeck* target = deck.get()) fn(*target);
  });
}

// Finds a button's text by path, such as "Select Buy Button Face/Select Buy Button Label". It
// relies on the child names LippedButton gives, so it has to run before the button is renamed.
// Returns null when the path does not match.
engine::Text* ButtonLabel(engine::Button& button) {
  engine::Transform* label = button.transform().Find(button.gameObject().name + " Face/" +
                                                     button.gameObject().name + " Label");
  return label ? label->gameObject().GetComponent<engine::Text>() : nullptr;
}

void SpawnHeader(engine::World& world, engine::Transform& panel, CollectionDeck& deck) {
  // Children of the header are placed from its own lower left corner. The header spans heights
  // 1680 to 1920, so the title at 150 ends up at 1830 on the screen.
  engine::GameObject& header = PlaceElement(world, "Header", panel, {540, 1800}, {1080, 240});
  AddImage(header, kHeader);
  OutlinedLabel(PlaceElement(world, "Title", header.transform(), {540, 150}, {640, 100}),
                "COLLECTION", 72, Color::FromRgb(0xffc53d), 5);
  engine::GameObject& collected =
      Pill(world, "Cards Collected Panel", panel, {230, 1660}, {340, 90});
  engine::Text& count =
      OutlinedLabel(StretchElement(world, "Cards Collected Text", collected.transform(), 10), "0/0",
                    50, canvas_pieces::kCounterText);
  deck.cardsCollectedPanel = collected;
  deck.cardsCollectedText = count;
  engine::GameObject& worth = Pill(world, "Net Worth Panel", panel, {850, 1660}, {340, 90});
  engine::Text& value =
      OutlinedLabel(StretchElement(world, "Net Worth Text", worth.transform(), 10), "$0", 50,
                    Color::FromRgb(0x7dff9b));
  deck.netWorthPanel = worth;
  deck.netWorthText = value;
  engine::Button& close = LippedButton(world, "Close Collection Button", header.transform(),
                                       {985, 150}, {120, 120}, kClose, "\u2716", 60);
  Bind(close, deck, [](CollectionDeck& d) { d.CloseCollectionButton(); });
  deck.closeCollectionButton = close.gameObject();
}

void SpawnTabs(engine::World& world, engine::Transform& panel, CollectionDeck& deck) {
  static constexpr std::array<const char*, 4> kNames{"BASKETBALL", "BEASTS", "MONSTERS", "LINEAR"};
  // Tabs are 250 wide and 262 apart, centred at 147, 409, 671 and 933, so the row runs from 22 to
  // 1058 with equal margins. The order here is the order in categoryTabs.
  for (std::size_t t = 0; t < kNames.size(); ++t) {
    const std::string name = std::string("Tab ") + kNames[t];
    engine::GameObject& tab =
        PlaceElement(world, name, panel, {147 + 262.0f * static_cast<float>(t), 1535}, {250, 96});
    AddImage(tab, kTabOff, canvas_pieces::Rounded({250, 96}, 30));
    engine::GameObject& on = StretchElement(world, name + " On", tab.transform());
    engine::Image& highlight = AddImage(on, kTabOn, canvas_pieces::Rounded({250, 96}, 30));
    // Lets touches pass through the highlight to the tab image below it.
    highlight.raycastTarget = false;
    OutlinedLabel(StretchElement(world, name + " Label", tab.transform(), 12), kNames[t], 36,
                  Color::White(), 3);
    auto& toggle = tab.AddComponent<engine::Toggle>();
    toggle.graphic = highlight;
    // Puts the tab in the off state without calling any listener, so building the album does not
    // switch pages.
    toggle.SetIsOnWithoutNotify(false);
    deck.categoryTabs.emplace_back(toggle);
  }
}

// Creates three full-size layers, then fills them slot by slot. The layer order matters: the
// unlock buttons come after the slot buttons, so they lie on top where they overlap a card. Needs
// at least one anchor, since the gem button uses the last.
void SpawnSlotControls(engine::World& world, engine::Transform& panel, CollectionDeck& deck,
                       engine::Camera& camera, const Page& page) {
  const engine::Ref<CollectionDeck> self(deck);
  engine::GameObject& buttons = StretchElement(world, "Slot Buttons", panel);
  engine::GameObject& locks = StretchElement(world, "Card Locks", panel);
  engine::GameObject& rv = StretchElement(world, "Cards RV Panel", panel);
  for (std::size_t i = 0; i < page.anchors.size(); ++i) {
    engine::GameObject& anchor = *page.anchors[i];
    engine::GameObject& tap = Anchored(world, "Slot Button " + std::to_string(i),
                                       buttons.transform(), camera, anchor, {}, {270, 380});
    // The size of a whole card in world units, so that the touch area matches the card as filmed.
    tap.GetComponent<WorldAnchoredElement>()->worldSize = {2 * kCardHalfWidth, 2 * kCardHalfHeight};
    // Fully transparent, yet it gives the button an area that can be touched.
    AddImage(tap, Color(1, 1, 1, 0));
    deck.slotButtons.emplace_back(tap.AddComponent<engine::Button>());

    engine::GameObject& lock = Anchored(world, "Lock " + std::to_string(i), locks.transform(),
                                        camera, anchor, {}, {120, 130});
    Padlock(world, lock.transform());
    lock.SetActive(false);
    deck.cardsLocks.emplace_back(lock);

    // Holds the free-unlock button just above the card's bottom edge and a little nearer the
    // camera. The button itself is placed at (115, 42), the centre of this 230 by 84 holder.
    engine::GameObject& holder =
        Anchored(world, "Unlock " + std::to_string(i), rv.transform(), camera, anchor,
                 {0, -kCardHalfHeight + 0.09f, -0.05f}, {230, 84});
    engine::Button& unlock =
        LippedButton(world, "Unlock Button " + std::to_string(i), holder.transform(), {115, 42},
                     {230, 84}, kVideo, "\u25B6 FREE", 40);
    // Copied into the handler by value, so each button keeps its own slot number after the loop
    // moves on.
    const int slot = static_cast<int>(i);
    Bind(unlock, self, [slot](CollectionDeck& d) { d.UnlockCardLevelButton(slot); });
    deck.cardsFreeUnlockButtons.emplace_back(unlock);
  }
  // Anchored to the last slot, the lower right one. The holder stays active, and only the gem
  // button inside it is switched on and off.
  engine::GameObject& gemHolder =
      Anchored(world, "Gem Unlock", rv.transform(), camera, *page.anchors.back(),
               {0, -kCardHalfHeight + 0.09f, -0.05f}, {300, 120});
  // A little smaller than the shop's, so that it stays inside the page.
  gemHolder.transform().SetLocalScale({0.85f, 0.85f, 1});
  engine::GameObject& gems = SpawnUIGemButton(world, &gemHolder.transform());
  gems.name = "Heirloom Gem Unlock Button";
  // Dereferenced without a check: SpawnUIGemButton has to return an object that carries a
  // UIGemButton.
  deck.heirloomGemUnlockButton = *gems.GetComponent<UIGemButton>();
  gems.SetActive(false);
  deck.cardLocksRoot = locks;
  deck.cardsRVPanel = rv;
}

void SpawnFooter(engine::World& world, engine::Transform& panel, CollectionDeck& deck) {
  const engine::Ref<CollectionDeck> self(deck);
  engine::GameObject& name = PlaceElement(world, "Character Name", panel, {540, 1455}, {900, 80});
  deck.characterNameText = OutlinedLabel(name, "", 60, Color::White(), 4);
  engine::Button& next = LippedButton(world, "Next Page Button", panel, {930, 400}, {170, 130},
                                      kNavigation, "\u25B6", 64, 36);
  Bind(next, self, [](CollectionDeck& d) { d.FlippingPage(true); });
  engine::Button& previous = LippedButton(world, "Previous Page Button", panel, {150, 400},
                                          {170, 130}, kNavigation, "\u25C0", 64, 36);
  Bind(previous, self, [](CollectionDeck& d) { d.FlippingPage(false); });
  // Next comes first here, while characterSwitchButtons holds previous first. Index each list by
  // its own order.
  deck.flippingPageButtons = {next, previous};

  // The three select buttons share one place and size, so no more than one may be active at a
  // time; all of them start hidden. Their order in selectButtonTypes is owned, video, buy.
  engine::Button& choose =
      LippedButton(world, "Select Button", panel, {540, 400}, {440, 140}, kSelect, "SELECT", 56);
  Bind(choose, self, [](CollectionDeck& d) { d.SelectCharacterButton("Owned"); });
  engine::Button& video = LippedButton(world, "Select Video Button", panel, {540, 400}, {440, 140},
                                       kVideo, "\u25B6 GET FREE", 50);
  Bind(video, self, [](CollectionDeck& d) { d.SelectCharacterButton("RV"); });
  engine::Button& buy =
      LippedButton(world, "Select Buy Button", panel, {540, 400}, {440, 140}, kBuy, "$0", 56);
  Bind(buy, self, [](CollectionDeck& d) { d.SelectCharacterButton("Currency"); });
  deck.selectButtonTypes = {choose.gameObject(), video.gameObject(), buy.gameObject()};
  for (const auto& button : deck.selectButtonTypes) button->SetActive(false);
  deck.buyPriceText = ButtonLabel(buy);
  deck.selectButtonImage = choose.GetComponent<engine::Image>();
  // The radius of 70 is half the height of 140, which gives fully round ends.
  const engine::SpritePtr face = canvas_pieces::Rounded({440, 140}, 70);
  deck.selectButtonImages = {face, face};

  // Covers heights 610 to 1310, over the centres of both slot rows, and is created last in the
  // panel so that it lies on top of the controls there.
  engine::GameObject& soon = PlaceElement(world, "Coming Soon", panel, {540, 960}, {900, 700});
  AddImage(soon, kHeader, canvas_pieces::Rounded({900, 700}, 60));
  OutlinedLabel(StretchElement(world, "Coming Soon Text", soon.transform(), 80),
                "MORE CARDS\nCOMING SOON", 80, Color::FromRgb(0xffc53d), 5);
  soon.SetActive(false);
  deck.comingSoonImage = soon;
}

// The album button on the right under the settings button, the switch arrows on either side of
// the card in the hand, and the first-visit hint beside the album button.
void SpawnMenu(engine::World& world, engine::Transform& screen, CollectionDeck& deck) {
  const engine::Ref<CollectionDeck> self(deck);
  engine::GameObject& menu = StretchElement(world, "Album Menu", screen);
  // The menu is a sibling of the album panel, not a child, so either can be shown without the
  // other.
  deck.albumMenu = menu;
  engine::Button& open = LippedButton(world, "Collection Button", menu.transform(), {975, 1440},
                                      {160, 150}, Color::FromRgb(0xff7a45), "", 40, 40);
  engine::GameObject& icon =
      PlaceElement(world, "Album Icon", open.transform(), {80, 84}, {90, 90});
  // Three overlapping cards centred at 27, 45 and 63 in a 90 wide icon. The last one is gold and
  // lies on top. None of them takes touches, so a tap on the icon reaches the button.
  for (int c = 0; c < 3; ++c) {
    engine::GameObject& card =
        PlaceElement(world, "Icon Card " + std::to_string(c), icon.transform(),
                     {27.0f + 18 * static_cast<float>(c), 48}, {44, 62});
    AddImage(card, c == 2 ? Color::FromRgb(0xffc53d) : Color::White(),
             canvas_pieces::Rounded({44, 62}, 8))
        .raycastTarget = false;
  }
  OutlinedLabel(PlaceElement(world, "Album Label", open.transform(), {80, 26}, {150, 40}), "ALBUM",
                32, Color::White(), 3);
  Bind(open, self, [](CollectionDeck& d) { d.OpenCollectionButton(); });
  open.gameObject().SetActive(false);
  deck.collectionButton = open.gameObject();

  engine::Button& previous = LippedButton(world, "Switch Previous Button", menu.transform(),
                                          {330, 640}, {100, 100}, kNavigation, "\u25C0", 48);
  Bind(previous, self, [](CollectionDeck& d) { d.SwitchCharacterButton(false); });
  engine::Button& next = LippedButton(world, "Switch Next Button", menu.transform(), {750, 640},
                                      {100, 100}, kNavigation, "\u25B6", 48);
  Bind(next, self, [](CollectionDeck& d) { d.SwitchCharacterButton(true); });
  deck.characterSwitchButtons = {previous, next};

  // Spans 520 to 880 across, ending 15 short of the album button, which starts at 895.
  engine::GameObject& hint =
      Pill(world, "Collection Tutorial", menu.transform(), {700, 1440}, {360, 100});
  OutlinedLabel(StretchElement(world, "Hint Text", hint.transform(), 12), "YOUR CARDS \u25B6", 44,
                Color::FromRgb(0xffc53d), 3);
  hint.SetActive(false);
  deck.collectionTutorial = hint;
}

}  // namespace

// Turns a layout point into a position in the view's space at the given distance. At distance 1
// the visible height is 2 * tan(20°), about 0.728, so (200, 1165) becomes about (-0.129, 0.078,
// 1).
engine::Vec3 AlbumViewPoint(engine::Vec2 reference, float distance) {
  const float height = 2 * distance * std::tan(kFieldOfView * 0.5f * engine::kDeg2Rad);
  // Both axes are divided by the height, since a layout unit is equally long in x and y. Dividing
  // x by the width would stretch the page sideways.
  return {(reference.x - kReferenceCentreX) / kReferenceHeight * height,
          (reference.y - kReferenceCentreY) / kReferenceHeight * height, distance};
}

CollectionDeckParts SpawnCollectionDeck(engine::World& world) {
  // Held until the function returns, so everything spawned below falls within the same scope.
  engine::World::SpawnScope scope(world);
  CollectionDeckParts parts;
  auto& deck = world.CreateObject("Collection Deck").AddComponent<CollectionDeck>();
  parts.deck = deck;

  engine::GameObject& view = world.CreateObject("Album View");
  view.transform().SetPosition(kAlbumViewPosition);
  deck.albumView = view;
  engine::Camera& deckCamera =
      AlbumCamera(world, view.transform(), "Deck Collection Camera", 1, kDeckCameraFar);
  engine::Camera& pickCamera =
      AlbumCamera(world, view.transform(), "Battle Pick Card Camera", 2, kPickCameraFar);
  parts.deckCamera = deckCamera;
  parts.battlePickCamera = pickCamera;
  const Page page = SpawnPage(world, view.transform(), deck);
  parts.page = page.page;
  // Read once, here: if the cards manager does not exist yet, both lists stay empty, and nothing
  // in this function fills them later.
  if (const CardsManager* cards = CardsManager::instance.get()) {
    deck.cardColorBackgrounds = cards->looks().cardColorBackgrounds;
    deck.cardSemiVisibleMaterials = cards->looks().cardSemiVisibleMaterials;
  }

  engine::GameObject& root = world.CreateObject("Collection Canvas");
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.sortingOrder = kSortingOrder;
  deck.collectionCanvas = canvas;
  deck.coveredBelowSortingOrder = kSortingOrder;
  engine::GameObject& screen = world.CreateObject("Screen", &root.transform());
  screen.AddComponent<engine::RectTransform>().Stretch();
  // Made before the panel, so the open album is drawn over the menu.
  SpawnMenu(world, screen.transform(), deck);
  engine::GameObject& panel = StretchElement(world, "Card Collection Panel", screen.transform());
  deck.cardCollectionPanel = panel;
  parts.panel = panel;
  // Touches on the album stay on it: they never start a run behind it.
  AddImage(StretchElement(world, "Touch Blocker", panel.transform()), Color(0, 0, 0, 0));
  // The touch blocker above is the panel's first child, so these controls lie over it and still
  // get their touches. Added after them, it would swallow those touches.
  SpawnSlotControls(world, panel.transform(), deck, deckCamera, page);
  SpawnHeader(world, panel.transform(), deck);
  SpawnTabs(world, panel.transform(), deck);
  SpawnFooter(world, panel.transform(), deck);
  // Switched off only after the whole tree is built and the deck holds its references.
  panel.SetActive(false);
  view.SetActive(false);
  return parts;
}

}  // namespace deckrunner
