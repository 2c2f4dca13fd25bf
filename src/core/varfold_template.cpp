/*
 * Assembles a canvas object in code, gives it a Varfold component and two child panels, and stores
 * the panels in that component. The two builder functions only lay out and colour their elements.
 * SpawnVarfold does the wiring and decides which panel starts hidden, so both panels exist from
 * the beginning and showing one needs no further building.
 */
#include "core/varfold_template.h"

#include "core/interface_pieces.h"
#include "core/varfold.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace deckrunner {
namespace {

using engine::Color;

engine::GameObject& ConnectingPanel(engine::World& world, engine::Transform& screen) {
  engine::GameObject& panel =
      PlaceElement(world, "Connecting Panel", screen, {540, 300}, {520, 92});
  AddImage(panel, Color::FromRgb(0x0d0822, 0.6f), RoundedRectSprite(520, 92, 46));
  // Positions inside a panel count in the panel's own units: 46 is half of its height of 92, which
  // puts the dot and the label on one line.
  engine::GameObject& dot = PlaceElement(world, "Dot", panel.transform(), {70, 46}, {26, 26});
  AddImage(dot, Color::FromRgb(0x6fe3a1), DiscSprite(26));
  AddLabel(PlaceElement(world, "Label", panel.transform(), {290, 46}, {400, 80}), "Connecting...",
           42, Color::White());
  return panel;
}

engine::GameObject& NoConnectionPanel(engine::World& world, engine::Transform& screen) {
  engine::GameObject& panel = StretchElement(world, "No Connection Panel", screen);
  // The dimmed screen also keeps taps away from what is underneath.
  AddImage(panel, Color(0.02f, 0.01f, 0.08f, 0.78f));
  engine::GameObject& box = PlaceElement(world, "Box", panel.transform(), {540, 960}, {880, 700});
  AddImage(box, Color::FromRgb(0xfbf9ff), RoundedRectSprite(880, 700, 48));
  // The x of 440 shared by the rows below is half the box width of 880, so a new width needs a new
  // x there too.
  engine::Transform& inside = box.transform();

  engine::GameObject& badge = PlaceElement(world, "Badge", inside, {440, 560}, {170, 170});
  AddImage(badge, Color::FromRgb(0xf2605a), DiscSprite(170));
  AddLabel(StretchElement(world, "Mark", badge.transform()), "!", 120, Color::White(), true);

  AddLabel(PlaceElement(world, "Title", inside, {440, 390}, {800, 90}), "No Internet Connection",
           60, Color::FromRgb(0x2a1458), true)
      .autoSize = true;
  AddLabel(PlaceElement(world, "Message", inside, {440, 220}, {760, 200}),
           "Connect to the internet to start playing. The game goes on by itself as soon as "
           "you are online.",
           40, Color::FromRgb(0x5b5573));
  engine::GameObject& waiting = PlaceElement(world, "Waiting", inside, {440, 70}, {760, 60});
  AddLabel(waiting, "Waiting for a connection...", 36, Color::FromRgb(0x8a7fc0));
  return panel;
}

}  // namespace

Varfold& SpawnVarfold(engine::World& world) {
  engine::World::SpawnScope scope(world);
  engine::GameObject& root = world.CreateObject("Varfold");
  auto& canvas = root.AddComponent<engine::Canvas>();
  // Over the loading screen and every game canvas.
  canvas.sortingOrder = 200;
  // The panel references are filled in after the component exists, so code run by AddComponent
  // itself cannot count on them.
  auto& varfold = root.AddComponent<Varfold>();
  varfold.connectingPanel = ConnectingPanel(world, root.transform());
  engine::GameObject& noConnection = NoConnectionPanel(world, root.transform());
  // Switched off once all its children are built; the component still gets the reference and can
  // show the panel later.
  noConnection.SetActive(false);
  varfold.noConnectionPanel = noConnection;
  return varfold;
}

}  // namespace deckrunner
