/*
 * Builds the no-connection popup's object tree in code, wires its two buttons to the popup
 * component and returns that component. A full-screen shade holds a card, and the card holds two
 * panels stretched over the same area, one for the lost connection and one for the check in
 * progress. The component sits on the canvas root above all of this and receives references to the
 * parts it switches on and off. Button taps reach it through weak-style references that are tested
 * on every click.
 */
#include "core/interface_pieces.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "services/forced_internet_popup.h"

namespace deckrunner {
namespace {

using engine::Color;

// Above the game's screens and the inactivity countdown, under full-screen ads.
constexpr int kSortingOrder = 26000;

const Color kShade = Color::FromRgb(0x07050f, 0.86f);
const Color kCard = Color::FromRgb(0xfdfbff);
const Color kTitle = Color::FromRgb(0x2a1458);
const Color kMessage = Color::FromRgb(0x5b5573);
const Color kTryAgain = Color::FromRgb(0x35c46a);
const Color kClose = Color::FromRgb(0x9a93b8);
const Color kSignal = Color::FromRgb(0xf2605a);

// The rounded sprite is asked for at half the element's size, 280 by 65 for a button of 560 by
// 130, so a change of one size needs the same change in the other to keep the proportions.
engine::Button& PopupButton(engine::World& world, const std::string& name,
                            engine::Transform& parent, engine::Vec2 centre, Color color,
                            const std::string& label) {
  engine::GameObject& button = PlaceElement(world, name, parent, centre, {560, 130});
  AddImage(button, color, RoundedRectSprite(280, 65, 32));
  engine::Text& text = AddLabel(StretchElement(world, "Label", button.transform(), 16), label, 56,
                                Color::White(), true);
  text.autoSize = true;
  return button.AddComponent<engine::Button>();
}

// A phone's signal bars, the last ones struck out.
void SignalIcon(engine::World& world, engine::Transform& parent) {
  engine::GameObject& icon = PlaceElement(world, "Signal", parent, {400, 830}, {240, 170});
  for (int bar = 0; bar < 4; ++bar) {
    // Heights run 40, 80, 120 and 160. Placing each centre at half the height keeps all four bars
    // on one base line: the first is centred at (30, 20), the last at (210, 80).
    const float height = 40.0f + 40.0f * static_cast<float>(bar);
    engine::GameObject& piece =
        PlaceElement(world, "Bar " + std::to_string(bar + 1), icon.transform(),
                     {30.0f + 60.0f * static_cast<float>(bar), height / 2}, {40, height});
    AddImage(piece, bar < 1 ? kTitle : Color::FromRgb(0xd9d4ea), RoundedRectSprite(20, 40, 6));
  }
  // Centred at x 200 and 80 wide, the disc spans 160 to 240, which covers the last bar and the
  // right edge of the third.
  engine::GameObject& cross = PlaceElement(world, "Cross", icon.transform(), {200, 40}, {80, 80});
  AddImage(cross, kSignal, DiscSprite(80));
  AddLabel(StretchElement(world, "Mark", cross.transform()), "\u2715", 52, Color::White(), true);
}

}  // namespace

UIForceInternetPopup& SpawnForceInternetPopup(engine::World& world) {
  engine::World::SpawnScope scope(world);
  engine::GameObject& root = world.CreateObject("Force Internet Popup");
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.sortingOrder = kSortingOrder;
  canvas.overrideSorting = true;

  // The shade takes every tap meant for the game under the popup.
  engine::GameObject& popup = StretchElement(world, "Popup", root.transform());
  AddImage(popup, kShade);
  engine::GameObject& card =
      PlaceElement(world, "Card", popup.transform(), {540, 980}, {800, 1080});
  AddImage(card, kCard, RoundedRectSprite(200, 270, 14));

  engine::GameObject& noConnection = StretchElement(world, "No Connection Panel", card.transform());
  engine::Transform& inside = noConnection.transform();
  SignalIcon(world, inside);
  AddLabel(PlaceElement(world, "Title", inside, {400, 640}, {720, 110}), "NO CONNECTION", 72,
           kTitle, true)
      .autoSize = true;
  AddLabel(PlaceElement(world, "Message", inside, {400, 480}, {680, 200}),
           "Please check your internet connection and try again.", 44, kMessage);
  engine::Button& tryAgain =
      PopupButton(world, "Try Again Button", inside, {400, 280}, kTryAgain, "TRY AGAIN");
  engine::Button& close = PopupButton(world, "Close Button", inside, {400, 120}, kClose, "CLOSE");

  engine::GameObject& checking =
      StretchElement(world, "Checking Connection Panel", card.transform());
  AddLabel(PlaceElement(world, "Message", checking.transform(), {400, 540}, {700, 160}),
           "Checking the connection...", 56, kTitle, true)
      .autoSize = true;

  auto& component = root.AddComponent<UIForceInternetPopup>();
  // One entry is enough, because the shade, the card and both panels hang under it. The root is
  // left out of the list, so hiding the popup does not deactivate the object that carries the
  // component.
  component.content = {popup};
  component.noConnectionPanel = noConnection;
  component.checkingConnectionPanel = checking;
  component.closeButton = close.gameObject();
  component.config = std::make_shared<ForceInternetPopupRemoteConfig>();
  component.stopGameplayBehaviour = std::make_shared<GameStopGameplayBehaviour>();
  engine::Ref<UIForceInternetPopup> ref(component);
  tryAgain.onClick.Add([ref] {
    if (ref) ref->OnTryAgainClicked();
  });
  close.onClick.Add([ref] {
    if (ref) ref->OnCloseClicked();
  });
  // Both panels fill the card, so one of them has to start hidden or their texts would overlap.
  checking.SetActive(false);
  return component;
}

}  // namespace deckrunner
