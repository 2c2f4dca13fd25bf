/*
 * Builds the two loading screens in code, one for the start and levels and one for battles. Each
 * spawn function creates a root object, adds its loader and hands both to the same builder, which
 * fills the canvas and stores the label and the slider in the loader. The loader's label can be
 * used only after that builder has run. All positions are canvas units measured from the bottom
 * left of the parent.
 */
#include "core/loading_screen_template.h"

#include <cmath>

#include "core/interface_pieces.h"
#include "core/scene_loader.h"
#include "core/tournament_scene_loader.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"

namespace deckrunner {
namespace {

using engine::Color;
using engine::Vec2;

constexpr Vec2 kBarSize{780, 64};
constexpr float kBarBorder = 6;
// Height of the bar's centre above the screen's bottom; with a height of 64 the bar covers 488 to
// 552. The loading text is placed relative to it.
constexpr float kBarY = 520;

const Color kSkyTop = Color::FromRgb(0x4a2a86);
const Color kSkyBottom = Color::FromRgb(0x140c33);
const Color kTitle = Color::FromRgb(0xfff6e0);
const Color kTitleOutline = Color::FromRgb(0x2a1458);
const Color kSubtitle = Color::FromRgb(0xc9b8ff);
const Color kBarFrame = Color::FromRgb(0x0d0822, 0.85f);
const Color kBarTrack = Color::FromRgb(0x2e2163);
const Color kBarFill = Color::FromRgb(0xffc233);
const Color kLabel = Color(1, 1, 1, 0.9f);

// The centre is measured from the bottom left of the fan's area, not of the screen, and the angle
// is in degrees.
struct CardLook {
  float x;
  float y;
  float angle;
  Color face;
};

// One card of the fan: a white frame, a coloured face and a diamond emblem.
void Card(engine::World& world, engine::Transform& parent, const std::string& name,
          const CardLook& look) {
  constexpr Vec2 kCard{300, 420};
  engine::GameObject& frame = PlaceElement(world, name, parent, {look.x, look.y}, kCard);
  // The face and the emblem are children of the frame, so they tilt with it and need no angle of
  // their own for that.
  frame.transform().SetLocalEulerAngles({0, 0, look.angle});
  AddImage(frame, Color::FromRgb(0xfdfbff), RoundedRectSprite(300, 420, 28));
  engine::GameObject& face = StretchElement(world, name + " Face", frame.transform(), 14);
  // 272x392 is the 300x420 frame less the inset of 14 on each side. These numbers are written out,
  // so they must change together with kCard and the inset.
  AddImage(face, look.face, RoundedRectSprite(272, 392, 20));
  engine::GameObject& emblem =
      PlaceElement(world, name + " Emblem", face.transform(), {136, 196}, {120, 120});
  emblem.transform().SetLocalEulerAngles({0, 0, 45});
  AddImage(emblem, Color(1, 1, 1, 0.55f), RoundedRectSprite(120, 120, 18));
}

struct Texts {
  std::string title;
  std::string subtitle;
};

// Builds the screen under a new canvas and wires the loader's bar and label.
void BuildScreen(engine::World& world, engine::GameObject& root, SceneLoader& loader,
                 const Texts& texts) {
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.sortingOrder = 100;
  engine::Transform& screen = root.transform();

  AddImage(StretchElement(world, "Background", screen), Color::White(),
           VerticalGradientSprite(kSkyTop, kSkyBottom));

  // The fan's area is centred at y 1040 and 560 high, so it starts at y 760. The middle card, at
  // 290 within it, has its centre at 1050 on the screen.
  engine::GameObject& fan = PlaceElement(world, "Cards", screen, {540, 1040}, {1080, 560});
  Card(world, fan.transform(), "Card Left", {330, 250, 14, Color::FromRgb(0x2bb7a8)});
  Card(world, fan.transform(), "Card Right", {750, 250, -14, Color::FromRgb(0xf2605a)});
  // Created after the side cards, which it overlaps: before tilting, the left card spans x 240 -
  // 60 = 180 to 480 and this one 390 to 690.
  Card(world, fan.transform(), "Card Middle", {540, 290, 0, Color::FromRgb(0xf5a623)});

  engine::GameObject& title = PlaceElement(world, "Title", screen, {540, 1560}, {1000, 180});
  engine::Text& titleText = AddLabel(title, texts.title, 132, kTitle, true);
  titleText.outline = true;
  titleText.outlineColor = kTitleOutline;
  titleText.outlineWidth = 6;
  titleText.autoSize = true;
  AddLabel(PlaceElement(world, "Subtitle", screen, {540, 1440}, {1000, 70}), texts.subtitle, 48,
           kSubtitle);

  engine::GameObject& bar = PlaceElement(world, "Loading Bar", screen, {540, kBarY}, kBarSize);
  AddImage(bar, kBarFrame,
           RoundedRectSprite(static_cast<int>(kBarSize.x), static_cast<int>(kBarSize.y), 32));
  engine::GameObject& track = StretchElement(world, "Track", bar.transform(), kBarBorder);
  // The track's size inside the frame, 768x52. It is worked out here because the sprites and the
  // fill need it as numbers, so it must match the inset given to the track.
  const Vec2 inner{kBarSize.x - 2 * kBarBorder, kBarSize.y - 2 * kBarBorder};
  const int innerWidth = static_cast<int>(inner.x);
  const int innerHeight = static_cast<int>(inner.y);
  AddImage(track, kBarTrack, RoundedRectSprite(innerWidth, innerHeight, inner.y / 2));
  auto& slider = track.AddComponent<engine::Slider>();
  // The bar only shows progress: it takes no taps and keeps its colours.
  slider.interactable = false;
  slider.disabledColor = Color::White();
  // The fill area grows with the value and clips a full-length fill, so its round end stays
  // round.
  engine::GameObject& fillArea = StretchElement(world, "Fill Area", track.transform());
  fillArea.AddComponent<engine::Mask>().showMaskGraphic = false;
  engine::GameObject& fill = world.CreateObject("Fill", &fillArea.transform());
  auto& fillRect = fill.AddComponent<engine::RectTransform>();
  // The fill is pinned to the left middle at the full track size instead of stretching with its
  // parent. As the fill area widens it uncovers more of the fill, whose shape is never squeezed.
  fillRect.anchorMin = fillRect.anchorMax = fillRect.pivot = {0, 0.5f};
  fillRect.sizeDelta = inner;
  AddImage(fill, kBarFill, RoundedRectSprite(innerWidth, innerHeight, inner.y / 2));
  engine::GameObject& shine = world.CreateObject("Shine", &fill.transform());
  auto& shineRect = shine.AddComponent<engine::RectTransform>();
  shineRect.anchorMin = {0, 0.55f};
  shineRect.anchorMax = {1, 0.9f};
  // Takes the bar's height off the width, 768 - 52 = 716, which keeps the highlight clear of the
  // round ends. The anchors span 0.35 of the height, about 18 units, and the sprite below is drawn
  // to the same measures.
  shineRect.sizeDelta = {-inner.y, 0};
  AddImage(shine, Color(1, 1, 1, 0.35f),
           RoundedRectSprite(innerWidth - innerHeight, static_cast<int>(inner.y * 0.35f), 8));
  // The slider drives the masked area, not the fill itself; pointing it at the fill would resize
  // the picture instead of uncovering it.
  slider.fillRect = *fillArea.GetComponent<engine::RectTransform>();
  slider.SetValueWithoutNotify(0);

  // The label's centre is 96 above the bar's, so its 70 high box starts 29 units above the bar's
  // top edge.
  engine::GameObject& label =
      PlaceElement(world, "Loading Text", screen, {540, kBarY + 96}, {900, 70});
  // The label starts empty. Both this and the slider must be stored in the loader, which has no
  // other link to them from here.
  loader._loadingText = AddLabel(label, "", 46, kLabel);
  loader.loadingSlider = slider;
}

}  // namespace

SceneLoader& SpawnLoadingScreen(engine::World& world) {
  engine::World::SpawnScope scope(world);
  engine::GameObject& root = world.CreateObject("Loading Canvas");
  auto& loader = root.AddComponent<SceneLoader>();
  loader._loadingConfigText = "Getting the game ready...";
  loader._loadingLevelText = "Loading the level...";
  BuildScreen(world, root, loader, {"DECKRUNNER", "Collect. Evolve. Battle."});
  return loader;
}

TournamentSceneLoader& SpawnBattleLoadingScreen(engine::World& world,
                                                const std::string& battleScene) {
  // The scope lasts until the function returns, so it covers the whole build.
  engine::World::SpawnScope scope(world);
  engine::GameObject& root = world.CreateObject("Battle Loading Canvas");
  // The root is switched off before the loader is added and is returned that way, so the caller
  // has to activate it for the screen to show.
  root.SetActive(false);
  auto& loader = root.AddComponent<TournamentSceneLoader>();
  loader.BattleSceneName = battleScene;
  BuildScreen(world, root, loader, {"BATTLE!", "Pick your best cards"});
  // This has to follow BuildScreen, which creates the label and leaves it empty.
  loader._loadingText->SetText("Loading the battle...");
  return loader;
}

}  // namespace deckrunner
