/*
 * Builds the rating prompt's object tree in code: a root canvas, a full-screen shade beneath it, a
 * card on the shade, and the card's labels and two buttons. The controller sits on the root and
 * receives the shade object, and the buttons reach the controller through a reference.
 */
#include "core/interface_pieces.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "services/rating_prompt.h"

namespace deckrunner {
namespace {

using engine::Color;

// Above the runner scene's screens, under the service popups and ads.
constexpr int kSortingOrder = 15000;

const Color kShade = Color::FromRgb(0x07050f, 0.7f);
const Color kCard = Color::FromRgb(0xfdfbff);
const Color kTitle = Color::FromRgb(0x2a1458);
const Color kMessage = Color::FromRgb(0x5b5573);
const Color kStar = Color::FromRgb(0xffc233);
const Color kRate = Color::FromRgb(0x6a2ee8);
const Color kLater = Color::FromRgb(0x9a93b8);

engine::Button& PromptButton(engine::World& world, const std::string& name,
                             engine::Transform& parent, engine::Vec2 centre, Color color,
                             const std::string& label) {
  engine::GameObject& button = PlaceElement(world, name, parent, centre, {540, 120});
  // The sprite has half the element's measures, 270 by 60 for 540 by 120, so its proportions match
  // the button's.
  AddImage(button, color, RoundedRectSprite(270, 60, 30));
  AddLabel(StretchElement(world, "Label", button.transform(), 14), label, 54, Color::White(), true)
      .autoSize = true;
  return button.AddComponent<engine::Button>();
}

}  // namespace

StoreRatingController& SpawnRatingPrompt(engine::World& world) {
  engine::World::SpawnScope scope(world);
  engine::GameObject& root = world.CreateObject("Rating Canvas");
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.sortingOrder = kSortingOrder;
  canvas.overrideSorting = true;

  engine::GameObject& prompt = StretchElement(world, "Rating Prompt", root.transform());
  AddImage(prompt, kShade);
  engine::GameObject& card =
      PlaceElement(world, "Card", prompt.transform(), {540, 980}, {780, 860});
  // A quarter of the card's 780 by 860, which keeps the same proportions; a change to the card's
  // size has to be carried over here.
  AddImage(card, kCard, RoundedRectSprite(195, 215, 14));
  engine::Transform& inside = card.transform();
  // Positions count from the card's bottom left, so x = 390, half of 780, centres each element.
  // The buttons below, 120 tall at y = 250 and 100, cover 190 to 310 and 40 to 160, leaving a gap
  // of 30.
  AddLabel(PlaceElement(world, "Stars", inside, {390, 710}, {600, 130}),
           "\u2605\u2605\u2605\u2605\u2605", 110, kStar, true);
  AddLabel(PlaceElement(world, "Title", inside, {390, 560}, {700, 110}), "Enjoying the game?", 62,
           kTitle, true)
      .autoSize = true;
  AddLabel(PlaceElement(world, "Message", inside, {390, 420}, {680, 160}),
           "Rate us in the store and tell us what you think!", 42, kMessage);
  engine::Button& rate = PromptButton(world, "Rate Button", inside, {390, 250}, kRate, "RATE NOW");
  engine::Button& later =
      PromptButton(world, "Not Now Button", inside, {390, 100}, kLater, "NOT NOW");

  auto& controller = root.AddComponent<StoreRatingController>();
  // The controller gets the child and not the root it sits on, so switching that child off leaves
  // the controller's own object active.
  controller.ratingcanvas = prompt;
  engine::Ref<StoreRatingController> ref(controller);
  // Both handlers hold a reference that they test first, so a click that arrives after the
  // controller is gone does nothing.
  rate.onClick.Add([ref] {
    if (ref) ref->AcceptRatingButton();
  });
  later.onClick.Add([ref] {
    if (ref) ref->DeclineRatingButton();
  });
  return controller;
}

}  // namespace deckrunner
