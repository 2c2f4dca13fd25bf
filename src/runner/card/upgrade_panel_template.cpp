/*
 * Builds the pre-run upgrade panel in code: two columns, each with a level label and a button,
 * plus a tutorial hint. `SpawnShopPanel` picks one of two layout tables, has `Button` build each
 * column and `Tutorial` the hint, and returns references to the pieces that change later. It also
 * attaches the scaling component that matches the layout and gives it its targets. Sprites are
 * painted on first use and kept in function statics, so later panels share them.
 */
#include "runner/card/upgrade_panel_template.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "core/interface_pieces.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/animation.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "runner/card/upgrade_panel_scale.h"

namespace deckrunner {
namespace {

using engine::AnimationClip;
using engine::Color;
using engine::Vec2;
using engine::Vec3;
using Property = AnimationClip::Property;

const Color kAffordable = Color::FromRgb(0x3ccf6e);
const Color kFreeOffer = Color::FromRgb(0x8a5cff);
const Color kTooDear = Color::FromRgb(0x8a8f99);
const Color kCoin = Color::FromRgb(0xffc233);
const Color kCoinRim = Color::FromRgb(0xe89a10);
const Color kVideo = Color::FromRgb(0xff5a4a);
const Color kPill = Color::FromRgb(0x120b2e, 0.86f);
const Color kPillEdge = Color::FromRgb(0xffffff, 0.2f);
const Color kLabel = Color::FromRgb(0xfffdf4);
const Color kOutline = Color::FromRgb(0x1a0f3d);

// Where the pieces of one layout go. Redesigned: the panels stand on the panel's bottom edge,
// measured from it. Old: they are placed around a point per column (columnY above the bottom).
struct Layout {
  Vec2 panelCentre, panelSize;
  float columns[2];
  float columnY;
  Vec2 levelAnchor, levelPivot;
  float levelY;
  Vec2 levelSize;
  Vec2 buttonAnchor, buttonPivot;
  float buttonY;
  Vec2 buttonSize;
  Vec2 iconAnchor, iconPosition, iconSize;
  Vec2 pricePosition, priceSize;
  float priceFont;
  Vec2 titleAnchor, titlePosition, titleSize;
  float titleFont;
  // The hint's words, above the start-value level label.
  Vec2 tutorialText;
};

// Buttons span 20 to 220 above the bottom edge and level panels 240 to 340, inside a height of
// 460. The columns mirror each other: 225 from the left, and 1080 - 225 = 855.
constexpr Layout kRedesigned{.panelCentre = {540, 390},
                             .panelSize = {1080, 460},
                             .columns = {225, 855},
                             .columnY = 0,
                             .levelAnchor = {0, 0},
                             .levelPivot = {0.5f, 0},
                             .levelY = 240,
                             .levelSize = {330, 100},
                             .buttonAnchor = {0, 0},
                             .buttonPivot = {0.5f, 0},
                             .buttonY = 20,
                             .buttonSize = {380, 200},
                             .iconAnchor = {0, 0},
                             .iconPosition = {100, 72},
                             .iconSize = {76, 76},
                             .pricePosition = {235, 72},
                             .priceSize = {230, 90},
                             .priceFont = 60,
                             .titleAnchor = {0, 0},
                             .titlePosition = {190, 160},
                             .titleSize = {340, 56},
                             .titleFont = 40,
                             .tutorialText = {225, 480}};
// Heights add to `columnY`: the button's middle is at 120 + 14 = 134, so it spans 79 to 189, and
// the level panel stands at 120 + 75 = 195 and ends at 281, inside a height of 300.
constexpr Layout kOld{.panelCentre = {540, 260},
                      .panelSize = {1080, 300},
                      .columns = {225, 855},
                      .columnY = 120,
                      .levelAnchor = {0.5f, 0.5f},
                      .levelPivot = {0.5f, 0},
                      .levelY = 75,
                      .levelSize = {300, 86},
                      .buttonAnchor = {0.5f, 0.5f},
                      .buttonPivot = {0.5f, 0.5f},
                      .buttonY = 14,
                      .buttonSize = {340, 110},
                      .iconAnchor = {0, 0.5f},
                      .iconPosition = {62, 20},
                      .iconSize = {60, 60},
                      .pricePosition = {190, 20},
                      .priceSize = {200, 70},
                      .priceFont = 52,
                      .titleAnchor = {0.5f, 0.5f},
                      .titlePosition = {0, -30},
                      .titleSize = {320, 40},
                      .titleFont = 30,
                      .tutorialText = {225, 380}};

// White rounded shapes by size, drawn once.
engine::SpritePtr Rounded(Vec2 size) {
  // Keyed by size in whole pixels. The radius is half the height, which gives fully round ends:
  // 330 by 100 has radius 50.
  static std::map<std::pair<int, int>, engine::SpritePtr> shapes;
  const int width = static_cast<int>(size.x), height = static_cast<int>(size.y);
  engine::SpritePtr& sprite = shapes[{width, height}];
  if (!sprite) sprite = RoundedRectSprite(width, height, size.y / 2);
  return sprite;
}

// A white shape painted in a colour, so that a button's look is its sprite alone.
engine::SpritePtr Painted(const engine::SpritePtr& shape, Color color, const std::string& name) {
  // Works on a copy, since the shape's texture may be shared. Multiplying channel by channel turns
  // white into the colour and keeps the shape's transparency: a pixel with alpha 0.5 stays at 0.5
  // under an opaque colour.
  auto texture = std::make_shared<engine::Texture>(*shape->texture);
  texture->name = name;
  for (int y = 0; y < texture->height; ++y)
    for (int x = 0; x < texture->width; ++x) {
      const Color p = texture->GetPixel(x, y);
      texture->SetPixel(x, y, {color.r * p.r, color.g * p.g, color.b * p.b, color.a * p.a});
    }
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = name;
  sprite->texture = std::move(texture);
  return sprite;
}

engine::SpritePtr CoinIcon() {
  auto sprite = Painted(DiscSprite(96), kCoinRim, "Money Icon");
  engine::Texture& t = *sprite->texture;
  // The lighter face inside the rim.
  for (int y = 0; y < t.height; ++y)
    for (int x = 0; x < t.width; ++x) {
      // Measured from pixel centres, hence the 0.5: columns 47 and 48 are equally far from the
      // middle at 48, and the face comes out symmetric. Its radius of 36 leaves a rim of 12.
      const float dx = static_cast<float>(x) + 0.5f - 48, dy = static_cast<float>(y) + 0.5f - 48;
      if (std::hypot(dx, dy) < 36) t.SetPixel(x, y, kCoin);
    }
  t.MarkChanged();
  return sprite;
}

engine::SpritePtr VideoIcon() {
  auto sprite = Painted(RoundedRectSprite(96, 72, 16), kVideo, "Video Icon");
  engine::Texture& t = *sprite->texture;
  // A white play triangle pointing right.
  for (int y = 0; y < t.height; ++y)
    for (int x = 0; x < t.width; ++x) {
      // `u` runs from the triangle's upright edge at x = 36 to its tip 30 pixels on, and `v` is
      // the distance from the middle row. The half height shrinks from 18 to 0: at x = 51, `u` is
      // 15 and the limit 9, so 18 rows are white.
      const float u = static_cast<float>(x) - 36, v = std::abs(static_cast<float>(y) + 0.5f - 36);
      if (u >= 0 && u < 30 && v < 18 * (1 - u / 30)) t.SetPixel(x, y, Color::White());
    }
  t.MarkChanged();
  return sprite;
}

// The looks are painted once and shared by every panel: the runner scene is built again each
// level.
struct Looks {
  // Order matters, as users pick by index: 0 affordable, 1 free offer, 2 too dear.
  std::vector<engine::SpritePtr> backgrounds;
  // 0 is the coin, 1 the video.
  std::vector<engine::SpritePtr> icons;
};
const Looks& SharedLooks() {
  static const Looks looks = [] {
    // One shape serves both layouts, although the old layout's button is 340 by 110.
    const engine::SpritePtr shape = RoundedRectSprite(380, 200, 40);
    return Looks{{Painted(shape, kAffordable, "Upgrade Affordable"),
                  Painted(shape, kFreeOffer, "Upgrade Free Offer"),
                  Painted(shape, kTooDear, "Upgrade Too Dear")},
                 {CoinIcon(), VideoIcon()}};
  }();
  return looks;
}

engine::RectTransform& Rect(engine::World& world, const std::string& name,
                            engine::Transform& parent, Vec2 anchor, Vec2 pivot, Vec2 position,
                            Vec2 size) {
  engine::GameObject& object = world.CreateObject(name, &parent);
  auto& rect = object.AddComponent<engine::RectTransform>();
  // Both anchors sit on one point, so `size` is the element's full size and `position` is measured
  // from that point.
  rect.anchorMin = rect.anchorMax = anchor;
  rect.pivot = pivot;
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return rect;
}

// Every label of the panel is made here, so they share colour, outline and fitting; `size` is the
// only difference in look.
engine::Text& Outlined(engine::GameObject& object, const std::string& text, float size) {
  engine::Text& label = AddLabel(object, text, size, kLabel, true);
  label.outline = true;
  label.outlineColor = kOutline;
  label.outlineWidth = 4;
  label.autoSize = true;
  label.wrap = false;
  return label;
}

// Builds one column from the outside in: level panel, then button panel, then the face that fills
// it and carries the image, the button, the title, the icon and the price. Both buttons start with
// the affordable background and the coin.
ShopButtonParts Button(engine::World& world, engine::Transform& parent, const Layout& layout,
                       int column, const std::string& name, const std::string& title,
                       const Looks& looks) {
  ShopButtonParts parts;
  // A `columnY` other than 0 is what marks the old layout, so a redesigned table must keep it at
  // 0.
  const bool old = layout.columnY != 0;
  engine::Transform* home = &parent;
  // The old layout hangs its pieces on an extra object at the column's point. They are anchored to
  // its middle, so their heights count from `columnY` and their x is 0; redesigned pieces sit
  // directly on the panel and carry the column's x themselves.
  if (old)
    home = &Rect(world, name + " Column", parent, {0, 0}, {0.5f, 0.5f},
                 {layout.columns[column], layout.columnY}, {layout.buttonSize.x, 1})
                .transform();
  const float x = old ? 0 : layout.columns[column];

  engine::RectTransform& level = Rect(world, name + " Level Panel", *home, layout.levelAnchor,
                                      layout.levelPivot, {x, layout.levelY}, layout.levelSize);
  parts.levelPanel = level;
  // 4 less on each side. For the 330 by 100 panel the fill is 322 by 92 with radius 46 against 50
  // outside, which keeps the light edge equally wide around the ends.
  const Vec2 inner{layout.levelSize.x - 8, layout.levelSize.y - 8};
  AddImage(level.gameObject(), kPillEdge, Rounded(layout.levelSize));
  AddImage(StretchElement(world, name + " Level Fill", level.transform(), 4), kPill,
           Rounded(inner));
  // The font follows the panel's height: 56 for 100, about 48 for 86.
  parts.levelText = Outlined(StretchElement(world, name + " Level Text", level.transform(), 12), "",
                             layout.levelSize.y * 0.56f);

  engine::RectTransform& panel = Rect(world, name + " Panel", *home, layout.buttonAnchor,
                                      layout.buttonPivot, {x, layout.buttonY}, layout.buttonSize);
  parts.buttonPanel = panel;
  // The face is a separate child because the pulse below animates its local scale, while the
  // enlarged layout sets the scale of the panel around it. On one object the two would overwrite
  // each other.
  engine::GameObject& face = StretchElement(world, name, panel.transform());
  parts.backImage = AddImage(face, Color::White(), looks.backgrounds[0]);
  parts.button = face.AddComponent<engine::Button>();
  auto& attention = face.AddComponent<engine::Animation>();
  AnimationClip pulse;
  pulse.name = "Upgrade Attention";
  pulse.length = 0.8f;
  pulse.loop = true;
  // Swells to 1.07 halfway and ends at the scale it began with, so the loop has no jump.
  pulse.Add(Property::LocalScale,
            {{0, Vec3(1, 1, 1)}, {0.4f, Vec3(1.07f, 1.07f, 1)}, {0.8f, Vec3(1, 1, 1)}});
  attention.AddClip(pulse);
  parts.attentionAnimation = attention;

  Outlined(Rect(world, name + " Title", face.transform(), layout.titleAnchor, {0.5f, 0.5f},
                layout.titlePosition, layout.titleSize)
               .gameObject(),
           title, layout.titleFont);
  // The pivot is in the middle, so the icon stays centred on its place when the enlarged layout
  // shrinks it.
  engine::RectTransform& icon = Rect(world, name + " Currency", face.transform(), layout.iconAnchor,
                                     {0.5f, 0.5f}, layout.iconPosition, layout.iconSize);
  parts.icon = icon;
  parts.currencyIcon = AddImage(icon.gameObject(), Color::White(), looks.icons[0]);
  // The icon lies on top of the button's face and must not take the taps meant for it.
  parts.currencyIcon->raycastTarget = false;
  // Uses the icon's anchor too, so both positions in the layout table are measured from the same
  // point of the face.
  parts.priceText = Outlined(Rect(world, name + " Price", face.transform(), layout.iconAnchor,
                                  {0.5f, 0.5f}, layout.pricePosition, layout.priceSize)
                                 .gameObject(),
                             "", layout.priceFont);
  return parts;
}

// A finger that taps the start-value button, with a word of encouragement.
engine::GameObject& Tutorial(engine::World& world, engine::Transform& panel, const Layout& layout) {
  engine::GameObject& hint = StretchElement(world, "Upgrade Tutorial", panel);
  hint.SetActive(false);
  // A point on the first column's button, right of its middle: (335, 40) in the redesigned layout
  // and (335, 160) in the old one. It follows the layout table, but the offsets 110 and 40 must
  // still land on the button if sizes change.
  const Vec2 target{layout.columns[0] + 110, layout.columnY + 40};
  engine::GameObject& finger =
      PlaceElement(world, "Tutorial Finger", hint.transform(), target, {96, 96});
  // The finger covers part of the button it points at, so neither it nor its tip may catch taps.
  AddImage(finger, Color(1, 1, 1, 0.55f), DiscSprite(96)).raycastTarget = false;
  engine::GameObject& tip =
      PlaceElement(world, "Tutorial Finger Tip", finger.transform(), {48, 48}, {58, 58});
  AddImage(tip, Color(1, 1, 1, 0.95f), DiscSprite(58)).raycastTarget = false;
  auto& tap = finger.AddComponent<engine::Animation>();
  AnimationClip clip;
  clip.name = "Upgrade Tutorial Tap";
  clip.length = 1.0f;
  clip.loop = true;
  // Comes in from 30 right and 40 above, touches the target at half time and goes back. In the
  // redesigned layout that is (365, 80), (335, 40), (365, 80); equal ends keep the loop smooth.
  clip.Add(Property::AnchoredPosition, {{0, Vec3(target.x + 30, target.y + 40, 0)},
                                        {0.5f, Vec3(target.x, target.y, 0)},
                                        {1.0f, Vec3(target.x + 30, target.y + 40, 0)}});
  tap.AddClip(clip);
  tap.playAutomatically = true;
  Outlined(PlaceElement(world, "Tutorial Text", hint.transform(), layout.tutorialText, {430, 120}),
           "BOOST YOUR\nSTART VALUE!", 46);
  return hint;
}

}  // namespace

// The panel is returned switched off, and the hint inside it has a switch of its own, so showing
// the panel alone does not show the hint.
ShopPanelParts SpawnShopPanel(engine::World& world, engine::Transform& canvas,
                              bool redesignedLayout) {
  engine::World::SpawnScope scope(world);
  const Layout& layout = redesignedLayout ? kRedesigned : kOld;
  const Looks& looks = SharedLooks();
  ShopPanelParts parts;
  engine::GameObject& panel =
      PlaceElement(world, "Shop Panel", canvas, layout.panelCentre, layout.panelSize);
  panel.SetActive(false);
  parts.panel = panel;
  parts.backgrounds = looks.backgrounds;
  parts.icons = looks.icons;
  parts.value =
      Button(world, panel.transform(), layout, 0, "Start Value Button", "START VALUE", looks);
  parts.resell =
      Button(world, panel.transform(), layout, 1, "Resell Button", "RESELL PRICE", looks);
  parts.tutorial = Tutorial(world, panel.transform(), layout);

  // Index 0 is the start value and 1 the resell price in all three arrays. The scaling component
  // skips unset targets silently, so a piece left out here would just keep its normal size.
  UpgradePanelScaleTargets targets;
  targets._levelPanels = {parts.value.levelPanel, parts.resell.levelPanel};
  targets._buttonPanels = {parts.value.buttonPanel, parts.resell.buttonPanel};
  targets._buttonIcons = {parts.value.icon, parts.resell.icon};
  // The component has to match the layout, because heights are measured differently: 290 counts
  // from the panel's bottom edge, while 85 counts from the column's point and means 205 above it.
  // The cast assigns only the targets and leaves the rest of the component as it is.
  if (redesignedLayout)
    static_cast<UpgradePanelScaleTargets&>(
        panel.AddComponent<UpgradeStartMoneyValueAndResellPriceScale>()) = targets;
  else
    static_cast<UpgradePanelScaleTargets&>(
        panel.AddComponent<UpgradeStartMoneyValueAndResellPriceScaleForOldUI>()) = targets;
  return parts;
}

}  // namespace deckrunner
