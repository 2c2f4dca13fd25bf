/*
 * Builds the common pieces of the menu screens: a modal with its own sorted canvas, a display-only
 * progress bar, outlined labels and root canvases. The builders create and name the objects, then
 * return them for the caller to fill and wire up. Child objects are named after the given name
 * plus a suffix, and GreyWhenDisabled depends on such a suffix to find a button's face.
 */
#include "shop/meta_panel.h"

#include "core/interface_pieces.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "presentation/canvas_pieces.h"

namespace deckrunner::meta_panel {

using engine::Color;
using engine::Vec2;

Modal SpawnModal(engine::World& world, const std::string& name, engine::Transform& parent,
                 Vec2 size, const std::string& title) {
  Modal modal;
  engine::GameObject& root = StretchElement(world, name, parent);
  // Open screens draw above every menu button of the meta screens.
  auto& canvas = root.AddComponent<engine::Canvas>();
  // The root is nested under `parent`, so its order is paired with this flag to rank it apart from
  // the parent's canvas.
  canvas.overrideSorting = true;
  canvas.sortingOrder = kModalOrder;
  AddImage(root, canvas_pieces::kDim);
  modal.root = &root;
  engine::GameObject& card =
      PlaceElement(world, name + " Card", root.transform(), {540, 960}, size);
  AddImage(card, Color::FromRgb(0x120b2e), canvas_pieces::Rounded(size, 48));
  // The face is inset by 8 on each side, hence the 16 taken off its sprite's measures, and the
  // darker card shows around it as a rim. The card image beneath stays the raycast target.
  engine::GameObject& face = StretchElement(world, name + " Face", card.transform(), 8);
  AddImage(face, kCard, canvas_pieces::Rounded({size.x - 16, size.y - 16}, 42)).raycastTarget =
      false;
  modal.card = &card;
  // The title leaves 130 free on each side. The close button is 110 wide and centred 70 from the
  // right edge, so it starts 125 from that edge and clears the title by 5.
  canvas_pieces::OutlinedLabel(PlaceElement(world, name + " Title", card.transform(),
                                            {size.x / 2, size.y - 80}, {size.x - 260, 110}),
                               title, 76, kTitle, 5);
  // No click handler is added here; the caller has to wire the closing through `modal.close`.
  modal.close = &canvas_pieces::LippedButton(world, name + " Close Button", card.transform(),
                                             {size.x - 70, size.y - 70}, {110, 110},
                                             Color::FromRgb(0xe5484d), "X", 60);
  return modal;
}

engine::Slider& ProgressBar(engine::World& world, const std::string& name,
                            engine::Transform& parent, Vec2 centre, Vec2 size, Color fill) {
  engine::GameObject& track = PlaceElement(world, name, parent, centre, size);
  AddImage(track, Color::FromRgb(0x120b2e, 0.9f), canvas_pieces::Rounded(size, size.y / 2));
  auto& slider = track.AddComponent<engine::Slider>();
  slider.interactable = false;
  // Being non-interactable puts the slider in its disabled state for good, and a white tint keeps
  // that state from altering its colours.
  slider.disabledColor = Color::White();
  engine::GameObject& fillArea = StretchElement(world, name + " Fill Area", track.transform(), 5);
  fillArea.AddComponent<engine::Mask>().showMaskGraphic = false;
  engine::GameObject& bar = world.CreateObject(name + " Fill", &fillArea.transform());
  auto& barRect = bar.AddComponent<engine::RectTransform>();
  // Anchored at the middle of the left edge with a fixed size, the bar does not follow the width
  // of its parent. A 300 by 40 track gives a bar of 290 by 30 with a corner radius of 15.
  barRect.anchorMin = barRect.anchorMax = barRect.pivot = {0, 0.5f};
  const Vec2 inner{size.x - 10, size.y - 10};
  barRect.sizeDelta = inner;
  AddImage(bar, fill, canvas_pieces::Rounded(inner, inner.y / 2)).raycastTarget = false;
  // The slider drives the masked area and not the bar, so a growing value uncovers more of the bar
  // instead of stretching its rounded ends.
  slider.fillRect = *fillArea.GetComponent<engine::RectTransform>();
  return slider;
}

engine::Text& Label(engine::World& world, const std::string& name, engine::Transform& parent,
                    Vec2 centre, Vec2 size, const std::string& text, float fontSize, Color color) {
  return canvas_pieces::OutlinedLabel(PlaceElement(world, name, parent, centre, size), text,
                                      fontSize, color, 3);
}

// Searches the button's direct children for one named after the button plus " Face" and makes its
// image the tinted graphic. Renaming either object beforehand breaks the match; the target graphic
// then stays as it was and only the disabled colour is set.
void GreyWhenDisabled(engine::Button& button) {
  engine::Transform& object = button.transform();
  for (int i = 0; i < object.childCount(); ++i) {
    engine::GameObject& child = object.GetChild(i).gameObject();
    if (child.name != button.gameObject().name + " Face") continue;
    if (auto* face = child.GetComponent<engine::Image>()) button.targetGraphic = *face;
  }
  button.disabledColor = Color(0.5f, 0.5f, 0.55f, 1);
}

engine::GameObject& SpawnCanvas(engine::World& world, const std::string& name, int sortingOrder) {
  engine::GameObject& root = world.CreateObject(name);
  root.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
  return root;
}

}  // namespace deckrunner::meta_panel
