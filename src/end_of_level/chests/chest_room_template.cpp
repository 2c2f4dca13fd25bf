/*
 * Builds the whole chest room interface in code and hands its parts to a CofferManager.
 * SpawnChestRoom creates the root canvas with the manager first, since the helpers store
 * references to their elements in it and the button callbacks call back into it. The side keys
 * hang on the root, while the prize display, coffers, key row and buttons sit in a selection panel
 * that starts inactive. Layout is in fixed coordinates, with y growing upward.
 */
#include "end_of_level/chests/chest_room_template.h"

#include <functional>
#include <string>

#include "core/interface_pieces.h"
#include "end_of_level/chests/chest_room_art.h"
#include "end_of_level/chests/coffer_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/animation.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "presentation/canvas_pieces.h"

namespace deckrunner {
namespace {

using namespace canvas_pieces;
using engine::AnimationClip;
using Property = AnimationClip::Property;

const Color kRoomTop = Color::FromRgb(0x3b1f7a);
const Color kCofferTile = Color::FromRgb(0x4b2f96);
const Color kSideKeysPill = Color::FromRgb(0xe6e0ff, 0.8f);
const Vec2 kCofferSize{280, 250};
// Twice as wide as high, like the 96 by 48 key picture, so the key is not distorted. The side keys
// keep the same shape at 70 by 35.
const Vec2 kKeySize{120, 60};

// Nests a face and a "$" mark inside the outer disc. An inset of 13% on each side leaves 74% for
// the face: a coin of 150 has an inset of 19.5 and a face of 111. The outer image is returned, so
// switching its object off hides the whole coin.
engine::Image& CoinImage(engine::World& world, engine::Transform& parent, const std::string& name,
                         Vec2 centre, float diameter) {
  engine::GameObject& coin = PlaceElement(world, name, parent, centre, {diameter, diameter});
  engine::Image& image = AddImage(coin, kGold, Disc(diameter));
  image.raycastTarget = false;
  engine::GameObject& face =
      StretchElement(world, name + " Face", coin.transform(), diameter * 0.13f);
  AddImage(face, kGoldShade, Disc(diameter * 0.74f)).raycastTarget = false;
  AddLabel(StretchElement(world, name + " Mark", face.transform()), "$", diameter * 0.55f,
           Color::FromRgb(0xfff1b8), true);
  return image;
}

engine::Animation& RoomClips(engine::GameObject& room) {
  auto& animation = room.AddComponent<engine::Animation>();
  AnimationClip open;
  open.name = "Coffer Selection Open Animation";
  open.length = 0.35f;
  // Grows past full size to 1.04 at 0.22 seconds and settles at 1, which gives a small bounce.
  open.Add(Property::LocalScale,
           {{0, Vec3(0.6f, 0.6f, 1)}, {0.22f, Vec3(1.04f, 1.04f, 1)}, {0.35f, Vec3(1, 1, 1)}});
  // Alpha keys use only the first component of the vector. The fade ends at 0.2 seconds, before
  // the scaling does.
  open.Add(Property::Alpha, {{0, Vec3(0, 0, 0)}, {0.2f, Vec3(1, 0, 0)}});
  animation.AddClip(open);
  AnimationClip close;
  close.name = "Coffer Selection Close Animation";
  close.length = 0.3f;
  // Closing ends at scale 0.7 and alpha 0. The opening clip has its own keys at time 0 for both,
  // so it does not depend on what this one leaves behind.
  close.Add(Property::LocalScale, {{0, Vec3(1, 1, 1)}, {0.3f, Vec3(0.7f, 0.7f, 1)}});
  close.Add(Property::Alpha, {{0, Vec3(1, 0, 0)}, {0.3f, Vec3(0, 0, 0)}});
  animation.AddClip(close);
  return animation;
}

void SideKeys(engine::World& world, engine::Transform& screen, CofferManager& room) {
  // A light pill, so that keys not yet owned read as dark silhouettes on it.
  engine::GameObject& panel = PlaceElement(world, "Side Keys", screen, {150, 1560}, {250, 90});
  AddImage(panel, kSideKeysPill, Rounded({250, 90}, 45)).raycastTarget = false;
  room.sideKeysPanel = panel;
  for (int i = 0; i < CofferManager::kMaximumKeys; ++i) {
    // The first three centres are 50, 125 and 200, evenly placed in the 250 wide pill. A fourth
    // would land at 275, outside it, so raising kMaximumKeys means changing this layout.
    engine::GameObject& key = PlaceElement(world, "Side Key " + std::to_string(i + 1),
                                           panel.transform(), {50.0f + 75.0f * i, 45}, {70, 35});
    // The black tint belongs to this image and not to the shared sprite, so the gold keys
    // elsewhere are unaffected.
    engine::Image& image = AddImage(key, Color::Black(), chest_room_art::KeySprite());
    image.raycastTarget = false;
    room.sideKeys.emplace_back(image);
  }
  auto& animation = panel.AddComponent<engine::Animation>();
  AnimationClip bounce;
  bounce.name = "Side Keys Animation";
  bounce.length = 0.4f;
  bounce.Add(Property::LocalScale,
             {{0, Vec3(1, 1, 1)}, {0.12f, Vec3(1.2f, 1.2f, 1)}, {0.4f, Vec3(1, 1, 1)}});
  animation.AddClip(bounce);
  room.sideKeysAnimation = animation;
}

void BestPrize(engine::World& world, engine::Transform& room, CofferManager& manager) {
  engine::GameObject& panel = PlaceElement(world, "New Prize Panel", room, {540, 1530}, {560, 380});
  AddImage(panel, kPanel, Rounded({560, 380}, 40));
  OutlinedLabel(PlaceElement(world, "Best Prize Title", panel.transform(), {280, 335}, {500, 70}),
                "BEST PRIZE", 54, kTitle, 5);
  engine::GameObject& card =
      PlaceElement(world, "Card Image", panel.transform(), {280, 150}, {170, 238});
  // Starts without a picture. It overlaps the coin created next, and this function leaves both
  // active.
  manager.cardImage = AddImage(card, Color::White());
  manager.cardImage->raycastTarget = false;
  manager.currencyIcon = CoinImage(world, panel.transform(), "Currency Icon", {280, 190}, 150);
  engine::GameObject& text =
      PlaceElement(world, "Best Prize Currency", panel.transform(), {280, 55}, {500, 80});
  manager.bestPrizeCurrency = OutlinedLabel(text, "", 64, kCounterText, 5);
  manager.newPrizePanel = panel;
}

CofferManager::Coffer Coffer(engine::World& world, engine::Transform& grid, int index,
                             engine::Ref<CofferManager> manager) {
  // Fills rows of three from the top left. Index 4 gives column 1 and row 1, so its centre is 160
  // + 300 = 460 across and 680 - 270 = 410 up.
  const int column = index % 3;
  const int row = index / 3;
  const Vec2 centre{160.0f + 300.0f * column, 680.0f - 270.0f * row};
  engine::GameObject& tile =
      PlaceElement(world, "Coffer " + std::to_string(index + 1), grid, centre, kCofferSize);
  AddImage(tile, kCofferTile, Rounded(kCofferSize, 36));
  CofferManager::Coffer coffer;
  auto& button = tile.AddComponent<engine::Button>();
  // Captures the index and a Ref instead of the local `coffer`, which is returned by value and
  // stored elsewhere. A tap after the manager is gone finds null and does nothing.
  button.onClick.Add([manager, index] {
    if (CofferManager* room = manager.get()) room->CofferButton(index);
  });
  coffer.button = button;
  // 200 by 175 keeps the proportions of the 160 by 140 coffer picture.
  engine::GameObject& closed =
      PlaceElement(world, "Closed", tile.transform(), {140, 125}, {200, 175});
  // Not a raycast target, so a tap on the picture still reaches the tile's button.
  AddImage(closed, Color::White(), chest_room_art::CofferSprite(false)).raycastTarget = false;
  coffer.closed = closed;
  engine::GameObject& opened =
      PlaceElement(world, "Opened", tile.transform(), {140, 150}, {170, 149});
  AddImage(opened, Color::White(), chest_room_art::CofferSprite(true)).raycastTarget = false;
  // A coffer starts closed: the open picture, coin, prize text and card picture are all switched
  // off, and only the closed picture shows on the tile.
  opened.SetActive(false);
  coffer.opened = opened;
  engine::GameObject& iconHolder = StretchElement(world, "Prize Holder", tile.transform());
  coffer.icon = CoinImage(world, iconHolder.transform(), "Prize Icon", {140, 100}, 100);
  // Hides the coin itself and not its holder, so activating the icon's object is enough to bring
  // it back.
  coffer.icon->gameObject().SetActive(false);
  engine::GameObject& text =
      PlaceElement(world, "Prize Text", tile.transform(), {140, 36}, {260, 60});
  coffer.prizeText = OutlinedLabel(text, "", 48, kCounterText, 4);
  text.SetActive(false);
  engine::GameObject& picture =
      PlaceElement(world, "Card Picture", tile.transform(), {140, 125}, {150, 210});
  coffer.cardPicture = AddImage(picture, Color::White());
  coffer.cardPicture->raycastTarget = false;
  picture.SetActive(false);
  return coffer;
}

// Makes a button that runs `action` on the manager if it still exists. The button starts inactive
// and the object is returned, so that the manager can switch it on when needed.
engine::GameObject& Button(engine::World& world, engine::Transform& parent, const std::string& name,
                           Vec2 centre, Vec2 size, Color color, const std::string& label,
                           std::function<void(CofferManager&)> action,
                           engine::Ref<CofferManager> manager) {
  engine::Button& button = LippedButton(world, name, parent, centre, size, color, label, 52);
  button.onClick.Add([manager, action = std::move(action)] {
    if (CofferManager* room = manager.get()) action(*room);
  });
  button.gameObject().SetActive(false);
  return button.gameObject();
}

}  // namespace

CofferManager& SpawnChestRoom(engine::World& world) {
  engine::World::SpawnScope scope(world);
  engine::GameObject& root = world.CreateObject("Chest Room Canvas");
  // Places this canvas above those with a lower sorting order.
  root.AddComponent<engine::Canvas>().sortingOrder = 20;
  root.AddComponent<engine::RectTransform>().Stretch();
  auto& manager = root.AddComponent<CofferManager>();
  // Made before any child so that every callback can hold it. Being a Ref, it does not keep the
  // manager alive.
  const engine::Ref<CofferManager> self(manager);
  engine::Transform& screen = root.transform();
  // Parented to the root and not to the selection panel, so the side keys do not vanish when that
  // panel is inactive.
  SideKeys(world, screen, manager);

  engine::GameObject& room = StretchElement(world, "Coffers Selection Panel", screen);
  // Gives the panel one alpha for itself and its children, which suits the fades in RoomClips.
  room.AddComponent<engine::CanvasGroup>();
  manager.coffersSelectionPanel = room;
  manager.coffersSelectionAnimation = RoomClips(room);
  AddImage(room, Color::White(), VerticalGradientSprite(kRoomTop, kNight));
  OutlinedLabel(PlaceElement(world, "Title", room.transform(), {540, 1800}, {900, 120}),
                "CHEST ROOM", 96, kTitle, 7);
  BestPrize(world, room.transform(), manager);

  engine::GameObject& grid =
      PlaceElement(world, "Coffers", room.transform(), {540, 880}, {900, 820});
  // Pushed in index order, so the index each tile passes to CofferButton is also its position in
  // cofferButtons.
  for (int i = 0; i < CofferManager::kCofferCount; ++i)
    manager.cofferButtons.push_back(Coffer(world, grid.transform(), i, self));

  engine::GameObject& keys = Pill(world, "Coffer Keys", room.transform(), {540, 400}, {460, 110});
  // The first three centres, 95, 230 and 365, are symmetrical in the 460 wide pill. As with the
  // side keys, a larger maximum needs a new layout.
  for (int i = 0; i < CofferManager::kMaximumKeys; ++i) {
    engine::GameObject& key = PlaceElement(world, "Coffer Key " + std::to_string(i + 1),
                                           keys.transform(), {95.0f + 135.0f * i, 55}, kKeySize);
    engine::Image& image = AddImage(key, Color::White(), chest_room_art::KeySprite());
    image.raycastTarget = false;
    manager.cofferKeys.emplace_back(image);
  }

  // This button and the one below it sit at heights 315 and 205. The continue button at 260
  // overlaps both, so it should not be shown together with them.
  manager.rvButton = Button(
      world, room.transform(), "Keys Video Button", {540, 315}, {620, 110}, kConfirm,
      "GET 3 KEYS  \xE2\x96\xB6", [](CofferManager& m) { m.GetKeysButton(); }, self);
  manager.loseItButton = Button(
      world, room.transform(), "Lose It Button", {540, 205}, {420, 90}, kDecline, "NO, THANKS",
      [](CofferManager& m) { m.CloseCofferManager(); }, self);
  // Ends the room through the same call as the decline button; only the label and the look differ.
  manager.closeButton = Button(
      world, room.transform(), "Close Button", {540, 260}, {520, 140}, kCarryOn, "CONTINUE",
      [](CofferManager& m) { m.CloseCofferManager(); }, self);

  engine::GameObject& prizePanel = StretchElement(world, "Prize Card Panel", room.transform());
  AddImage(prizePanel, kDim);
  OutlinedLabel(
      PlaceElement(world, "New Card Title", prizePanel.transform(), {540, 1740}, {900, 120}),
      "NEW CARD!", 100, kTitle, 7);
  manager.prizeCardPanel = prizePanel;
  // The button is inactive inside a panel that is inactive too, so both must be switched on before
  // it can be seen.
  manager.claimButton = Button(
      world, prizePanel.transform(), "Claim Button", {540, 300}, {520, 150}, kConfirm, "CLAIM",
      [](CofferManager& m) { m.ClaimButton(); }, self);
  prizePanel.SetActive(false);
  // Done once everything is built and stored. The root stays active, and with it the manager and
  // the side keys.
  room.SetActive(false);
  return manager;
}

}  // namespace deckrunner
