/*
 * Assembles the main canvas object by object and wires the finished pieces into MainCanvas. The
 * helpers build a counter, the hint or a result panel and return what SpawnMainCanvas must store,
 * and the clips they attach are played later by MainCanvas, except for the hint's looping swipe.
 * Positions are measured from the parent's lower left corner. Order matters in places: the canvas
 * component comes first because buttons refer to it, the version label precedes the settings panel
 * that receives it, and the settings panel precedes the button that opens it.
 */
#include "presentation/main_canvas_template.h"

#include <string>
#include <tuple>

#include "core/interface_pieces.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/animation.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "presentation/canvas_pieces.h"
#include "presentation/input_events_keeper.h"
#include "presentation/main_canvas.h"
#include "presentation/main_canvas_buttons.h"
#include "presentation/settings_panel_template.h"
#include "presentation/ui_variant_swap.h"
#include "presentation/version_label.h"

namespace deckrunner {
namespace {

using engine::AnimationClip;
using engine::Color;
using engine::Vec2;
using engine::Vec3;
using Property = AnimationClip::Property;
using canvas_pieces::Disc;
using canvas_pieces::kCounterText;
using canvas_pieces::kDim;
using canvas_pieces::LippedButton;
using canvas_pieces::OutlinedLabel;
using canvas_pieces::Pill;
using canvas_pieces::Rounded;

const Color kCoin = Color::FromRgb(0xffc233);
const Color kCoinInner = Color::FromRgb(0xe89a10);
const Color kGem = Color::FromRgb(0x3fe0d0);
const Color kGemShine = Color::FromRgb(0xd8fffb, 0.8f);
const Color kWinCard = Color::FromRgb(0x2a1a66);
const Color kLoseCard = Color::FromRgb(0x4a1530);
const Color kWinTitle = Color::FromRgb(0xffd54a);
const Color kLoseTitle = Color::FromRgb(0xff7a7a);
const Color kWinButton = Color::FromRgb(0x3ccf6e);
const Color kLoseButton = Color::FromRgb(0xff9a2e);

// The panel jumps a little when its counter takes the new value.
engine::Animation& AddPanelBounce(engine::GameObject& panel) {
  // MainCanvas finds this component by type on the panel itself, so it must sit there and not on a
  // child; the coin or gem carries a separate one.
  auto& animation = panel.AddComponent<engine::Animation>();
  AnimationClip clip;
  clip.name = "Counter Panel Bounce";
  clip.length = 0.34f;
  // Grows to 114%, dips to 95% and settles at 1 after 0.34 seconds, so playing it to the end
  // leaves the panel at its normal size.
  clip.Add(Property::LocalScale, {{0, Vec3(1, 1, 1)},
                                  {0.1f, Vec3(1.14f, 1.14f, 1)},
                                  {0.22f, Vec3(0.95f, 0.95f, 1)},
                                  {0.34f, Vec3(1, 1, 1)}});
  animation.AddClip(clip);
  return animation;
}

engine::GameObject& Coin(engine::World& world, engine::Transform& parent, Vec2 centre,
                         float diameter) {
  engine::GameObject& coin = PlaceElement(world, "Coin", parent, centre, {diameter, diameter});
  AddImage(coin, kCoin, Disc(diameter));
  // A coin of 92 gets a face of about 68 and a mark of about 53 in font size, so all its parts
  // scale with the diameter.
  const float inner = diameter * 0.74f;
  engine::GameObject& face = PlaceElement(world, "Coin Face", coin.transform(),
                                          {diameter / 2, diameter / 2}, {inner, inner});
  AddImage(face, kCoinInner, Disc(inner));
  AddLabel(StretchElement(world, "Coin Mark", face.transform()), "$", inner * 0.78f,
           Color::FromRgb(0xfff1b8), true);
  return coin;
}

// Raw pointers that only carry the new pieces to SpawnMainCanvas, which stores them as Refs
// straight away. Both builders fill all three.
struct Counter {
  engine::GameObject* panel;
  engine::Text* text;
  engine::Animation* animation;
};

Counter MoneyCounter(engine::World& world, engine::Transform& screen) {
  const Vec2 size{400, 112};
  // With a width of 400 around 255 the panel covers 55 to 455, which leaves 44 units before the
  // restart button that starts at 499.
  engine::GameObject& panel = Pill(world, "Currency Panel", screen, {255, 1820}, size);
  AddPanelBounce(panel);
  engine::GameObject& coin = Coin(world, panel.transform(), {58, 56}, 92);
  // The coin flips over as the money comes in.
  auto& animation = coin.AddComponent<engine::Animation>();
  AnimationClip flip;
  flip.name = "Currency Coin Flip";
  flip.length = 0.5f;
  // Squeezing the width to a tenth twice makes the flat coin look edge-on, as if it turned. The
  // face and mark are its children and are squeezed along with it.
  flip.Add(Property::LocalScale, {{0, Vec3(1, 1, 1)},
                                  {0.12f, Vec3(0.1f, 1.25f, 1)},
                                  {0.25f, Vec3(1.3f, 1.3f, 1)},
                                  {0.37f, Vec3(0.1f, 1.2f, 1)},
                                  {0.5f, Vec3(1, 1, 1)}});
  animation.AddClip(flip);
  engine::GameObject& label =
      PlaceElement(world, "Currency Text", panel.transform(), {250, 56}, {270, 92});
  // The zero is a placeholder until MainCanvas writes the real amount after the save has loaded.
  engine::Text& text = OutlinedLabel(label, "$0", 64, kCounterText);
  return {&panel, &text, &animation};
}

Counter GemCounter(engine::World& world, engine::Transform& screen) {
  const Vec2 size{360, 112};
  // Covers 655 to 1015, again 44 units away from the restart button, which ends at 611.
  engine::GameObject& panel = Pill(world, "Gems Panel", screen, {835, 1820}, size);
  AddPanelBounce(panel);
  engine::GameObject& gem = PlaceElement(world, "Gem", panel.transform(), {58, 56}, {64, 64});
  // A quarter-square turn stands the square on its corner as a diamond. Its diagonal is about 91,
  // which still fits the pill's height of 112.
  gem.transform().SetLocalEulerAngles({0, 0, 45});
  AddImage(gem, kGem, Rounded({64, 64}, 10));
  engine::GameObject& shine = PlaceElement(world, "Gem Shine", gem.transform(), {22, 42}, {22, 22});
  AddImage(shine, kGemShine, Rounded({22, 22}, 6));
  // The gem spins once and swells.
  auto& animation = gem.AddComponent<engine::Animation>();
  AnimationClip spin;
  spin.name = "Gems Gem Spin";
  spin.length = 0.5f;
  // Starts at the resting 45 degrees and ends at 405, a full turn further, so the gem stops in the
  // pose it started from.
  spin.Add(Property::LocalEulerAngles, {{0, Vec3(0, 0, 45)}, {0.5f, Vec3(0, 0, 405)}});
  spin.Add(Property::LocalScale,
           {{0, Vec3(1, 1, 1)}, {0.2f, Vec3(1.45f, 1.45f, 1)}, {0.5f, Vec3(1, 1, 1)}});
  animation.AddClip(spin);
  engine::GameObject& label =
      PlaceElement(world, "Gems Text", panel.transform(), {215, 56}, {240, 92});
  engine::Text& text = OutlinedLabel(label, "0", 64, kCounterText);
  return {&panel, &text, &animation};
}

void PutAt(engine::GameObject& element, Vec2 centre) {
  // The element must have a RectTransform. Anchoring it to the lower left corner makes the
  // position independent of the parent's centre, around which the buttons were first built.
  auto& rect = *element.GetComponent<engine::RectTransform>();
  rect.anchorMin = rect.anchorMax = {0, 0};
  rect.pivot = {0.5f, 0.5f};
  rect.anchoredPosition = centre;
}

engine::GameObject& TutorialPanel(engine::World& world, engine::Transform& screen) {
  engine::GameObject& panel = StretchElement(world, "Tutorial Panel", screen);
  // Starts hidden; MainCanvas shows it once the loaded attempt count is known.
  panel.SetActive(false);
  // The hint lies over the course: it takes no taps, so the first touch steers the card.
  engine::GameObject& box = Pill(world, "Hint Box", panel.transform(), {540, 760}, {820, 130});
  for (auto* image : box.GetComponentsInChildren<engine::Image>()) image->raycastTarget = false;
  OutlinedLabel(StretchElement(world, "Hint Text", box.transform(), 24), "HOLD & SWIPE TO STEER",
                54, kCounterText);

  engine::GameObject& track =
      PlaceElement(world, "Swipe Track", panel.transform(), {540, 930}, {600, 18});
  AddImage(track, Color(1, 1, 1, 0.35f), Rounded({600, 18}, 9)).raycastTarget = false;
  // The track spans 240 to 840. The arrows are 90 wide, so they end at 235 and begin at 845, just
  // clear of it.
  for (auto [name, x, glyph] :
       {std::tuple{"Arrow Left", 190.0f, "\u25C0"}, std::tuple{"Arrow Right", 890.0f, "\u25B6"}})
    OutlinedLabel(PlaceElement(world, name, panel.transform(), {x, 930}, {90, 90}), glyph, 64,
                  Color(1, 1, 1, 0.85f), 3);

  engine::GameObject& finger =
      PlaceElement(world, "Finger", panel.transform(), {540, 930}, {110, 110});
  AddImage(finger, Color(1, 1, 1, 0.5f), Disc(110)).raycastTarget = false;
  engine::GameObject& tip =
      PlaceElement(world, "Finger Tip", finger.transform(), {55, 55}, {70, 70});
  AddImage(tip, Color(1, 1, 1, 0.95f), Disc(70)).raycastTarget = false;
  auto& swipe = finger.AddComponent<engine::Animation>();
  AnimationClip clip;
  clip.name = "Tutorial Swipe";
  clip.length = 2.4f;
  clip.loop = true;
  // The finger swings 240 units to each side of 540. With its radius of 55 it reaches 245 and 835
  // and stays within the track. The first and last keys are equal, so the loop has no jump.
  clip.Add(Property::AnchoredPosition, {{0, Vec3(540, 930, 0)},
                                        {0.6f, Vec3(300, 930, 0)},
                                        {1.8f, Vec3(780, 930, 0)},
                                        {2.4f, Vec3(540, 930, 0)}});
  swipe.AddClip(clip);
  // The clip has to start by itself, since MainCanvas only shows and hides this panel and plays no
  // clip on it.
  swipe.playAutomatically = true;
  return panel;
}

// What sets the win and lose panels apart. The values are given by position in SpawnMainCanvas, so
// the order of the fields must match those lists.
struct ResultLook {
  const char* name;
  const char* title;
  const char* emblem;
  const char* subtitle;
  const char* button;
  Color card;
  Color titleColor;
  Color buttonColor;
};

engine::GameObject& ResultPanel(engine::World& world, engine::Transform& screen,
                                const ResultLook& look, const engine::Ref<MainCanvas>& canvas) {
  engine::GameObject& panel = StretchElement(world, look.name, screen);
  // Stays hidden until PanelsVisibility is called with the winning or losing state.
  panel.SetActive(false);
  // The dim layer takes the taps meant for the course behind it.
  AddImage(StretchElement(world, "Dim", panel.transform()), kDim);
  const Vec2 cardSize{860, 720};
  engine::GameObject& card = PlaceElement(world, "Card", panel.transform(), {540, 1000}, cardSize);
  AddImage(card, Color(1, 1, 1, 0.9f), Rounded(cardSize, 48));
  // The inset of 10 leaves a light edge around the coloured face, which is 840x700. That is why
  // its contents are centred on x = 420.
  engine::GameObject& face = StretchElement(world, "Card Face", card.transform(), 10);
  AddImage(face, look.card, Rounded({cardSize.x - 20, cardSize.y - 20}, 40));
  OutlinedLabel(PlaceElement(world, "Title", face.transform(), {420, 590}, {780, 140}), look.title,
                96, look.titleColor, 6);
  OutlinedLabel(PlaceElement(world, "Emblem", face.transform(), {420, 420}, {600, 170}),
                look.emblem, 140, look.titleColor, 5);
  AddLabel(PlaceElement(world, "Subtitle", face.transform(), {420, 290}, {760, 70}), look.subtitle,
           44, Color(1, 1, 1, 0.85f));
  engine::Button& button = LippedButton(world, std::string(look.name) + " Button", face.transform(),
                                        {420, 130}, {540, 150}, look.buttonColor, look.button, 62);
  // Both result panels restart through the same call, so the caption alone tells "NEXT LEVEL" from
  // "TRY AGAIN" here. The listener copies the Ref, as the parameter is only a reference.
  button.onClick.Add([canvas] {
    if (canvas) canvas->RestartLevel();
  });
  return panel;
}

}  // namespace

// Creates the canvas and returns Refs to the two components that other code needs, the canvas and
// the settings panel.
MainCanvasParts SpawnMainCanvas(engine::World& world) {
  engine::World::SpawnScope scope(world);
  engine::GameObject& root = world.CreateObject("Main Canvas");
  root.AddComponent<engine::Canvas>().sortingOrder = 10;
  auto& canvas = root.AddComponent<MainCanvas>();
  engine::Ref<MainCanvas> canvasRef(canvas);
  engine::Transform& screen = root.transform();

  MainCanvasParts parts;
  parts.canvas = canvas;
  canvas.tutorialPanel = TutorialPanel(world, screen);

  Counter money = MoneyCounter(world, screen);
  canvas.currencyPanel = *money.panel;
  canvas.currencyText = *money.text;
  canvas.currencyAnimation = *money.animation;
  Counter gems = GemCounter(world, screen);
  canvas.gemsPanel = *gems.panel;
  canvas.gemsText = *gems.text;
  canvas.gemsAnimation = *gems.animation;

  // The version label waits, hidden, until the settings panel takes it.
  engine::GameObject& version = PlaceElement(world, "Version Label", screen, {540, 40}, {600, 56});
  AddLabel(version, "", 36, Color(1, 1, 1, 0.7f));
  version.AddComponent<VersionLabel>();
  // Zero scale hides the label while its object stays active, unlike the panels that are switched
  // off.
  version.transform().SetLocalScale({0, 0, 0});

  // Menu buttons show only between runs.
  engine::GameObject& menu = StretchElement(world, "Menu Buttons", screen);
  canvas.menuButtons = menu;

  // Attached to the screen and not to the menu, so it stays visible during a run, when the menu
  // buttons are hidden.
  engine::GameObject& restart = RestartButton(world, &screen, canvasRef);
  PutAt(restart, {555, 1820});

  auto& swap = root.AddComponent<UiVariantSwap>();
  // Pairs the button with a function that builds its old counterpart under a given parent. The
  // function holds its own Ref because it may run after this one has returned.
  swap.replacements.push_back(
      {restart, [canvasRef](engine::World& w, engine::Transform* parent) -> engine::GameObject& {
         return OldRestartButton(w, parent, canvasRef);
       }});

  canvas.winningPanel =
      ResultPanel(world, screen,
                  {"Winning Panel", "LEVEL COMPLETE", "\u2605\u2605\u2605",
                   "Your card is richer than ever", "NEXT LEVEL", kWinCard, kWinTitle, kWinButton},
                  canvasRef);
  canvas.losingPanel = ResultPanel(world, screen,
                                   {"Losing Panel", "YOU LOST", "\u2716", "Better luck next time",
                                    "TRY AGAIN", kLoseCard, kLoseTitle, kLoseButton},
                                   canvasRef);

  // Receives the label's rectangle, so the label must already exist here.
  SettingsPanelParts settings = SpawnSettingsPanel(
      world, screen,
      engine::Ref<engine::RectTransform>(version.GetComponent<engine::RectTransform>()));
  parts.settingsPanel = settings.panel;
  engine::GameObject& settingsButton = SettingsButton(world, &menu.transform(), settings.panel);
  // The menu is stretched over the screen, so the same coordinates apply. The button spans 1634 to
  // 1746 in height, 18 units below the counters, which start at 1764.
  PutAt(settingsButton, {990, 1690});
  swap.replacements.push_back(
      {settingsButton,
       [panel = settings.panel](engine::World& w, engine::Transform* parent)
           -> engine::GameObject& { return OldSettingsButton(w, parent, panel); }});

  // The runner scene's one event system; a scene piece that brings its own gives it up.
  engine::GameObject& events = world.CreateObject("EventSystem", &screen);
  events.AddComponent<engine::EventSystem>();
  // Must share the object with the event system above, because the keeper spares only the system
  // on its own object.
  events.AddComponent<InputEventsKeeper>();
  return parts;
}

}  // namespace deckrunner
