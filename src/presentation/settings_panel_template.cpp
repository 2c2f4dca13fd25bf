/*
 * Builds the settings panel as a tree of interface objects and returns refs to the parts a caller
 * may need. SpawnSettingsPanel lays down the root, dim layer, card and face, fills the face
 * through Banner, Row, Switch and two buttons, and lastly hands the panel its label and toggles
 * for use when it is enabled. A flipped switch runs two separate paths: the callback passed to
 * Switch updates the GameManager, and a ToggleRelay on the same object moves the knob and changes
 * the word.
 */
#include "presentation/settings_panel_template.h"

#include <functional>
#include <string>

#include "core/game_manager.h"
#include "core/interface_pieces.h"
#include "localization/localization.h"
#include "localization/localized_text.h"
#include "platform/core/game_object.h"
#include "platform/core/runtime_platform.h"
#include "platform/core/world.h"
#include "platform/render/video_player.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/toggle.h"
#include "presentation/canvas_pieces.h"
#include "presentation/looping_video.h"
#include "presentation/platform_filter.h"
#include "presentation/settings_panel.h"
#include "presentation/toggle_relay.h"

namespace deckrunner {
namespace {

using canvas_pieces::kCounterText;
using canvas_pieces::kDim;
using canvas_pieces::LippedButton;
using canvas_pieces::OutlinedLabel;
using canvas_pieces::Rounded;
using engine::Color;
using engine::Vec2;

const Color kCard = Color::FromRgb(0x2a1a66);
const Color kCardRim = Color(1, 1, 1, 0.9f);
const Color kTrackOff = Color::FromRgb(0x4a4468);
const Color kTrackOn = Color::FromRgb(0x3ccf6e);
const Color kKnob = Color::FromRgb(0xfffdf4);
const Color kQuit = Color::FromRgb(0xe0485a);
const Color kClose = Color::FromRgb(0x6a4bd8);
// The row and button heights below (600, 470, 320 and 170) are fixed numbers and don't follow this
// size, so a change here means checking them too.
const Vec2 kCardSize{820, 960};
const Vec2 kSwitchSize{210, 96};

// An on/off switch: a dark track, a green fill shown while on, a knob that moves to the lit side
// and the word for the state.
engine::Toggle& Switch(engine::World& world, const std::string& name, engine::Transform& parent,
                       Vec2 centre, bool isOn, std::function<void(bool)> changed) {
  engine::GameObject& object = PlaceElement(world, name, parent, centre, kSwitchSize);
  AddImage(object, kTrackOff, Rounded(kSwitchSize, kSwitchSize.y / 2));
  auto& toggle = object.AddComponent<engine::Toggle>();
  engine::GameObject& fill = StretchElement(world, name + " Fill", object.transform());
  engine::Image& lit = AddImage(fill, kTrackOn, Rounded(kSwitchSize, kSwitchSize.y / 2));
  lit.raycastTarget = false;
  toggle.graphic = lit;
  // The starting value is set silently and before the callback is attached, so building the switch
  // doesn't report a change to the game.
  toggle.SetIsOnWithoutNotify(isOn);
  toggle.onValueChanged.Add(std::move(changed));

  // The knob is 96 - 16 = 80 across and keeps 8 from the edges: its centre rests at x = 48 when
  // off and 210 - 48 = 162 when on.
  const float knobSize = kSwitchSize.y - 16;
  const float knobLeft = 8 + knobSize / 2;
  const float knobRight = kSwitchSize.x - knobLeft;
  engine::GameObject& knob = PlaceElement(world, name + " Knob", object.transform(),
                                          {knobLeft, kSwitchSize.y / 2}, {knobSize, knobSize});
  AddImage(knob, kKnob, canvas_pieces::Disc(knobSize)).raycastTarget = false;
  engine::GameObject& word = PlaceElement(world, name + " State", object.transform(),
                                          {kSwitchSize.x / 2, kSwitchSize.y / 2}, {90, 60});
  engine::Text& state = OutlinedLabel(word, isOn ? "ON" : "OFF", 40, kCounterText, 3);
  // The word follows the language as it changes, not only when the switch is flipped.
  engine::Ref<LocalizedText> stateWord(LocalizeText(word));

  auto& relay = object.AddComponent<ToggleRelay>();
  engine::Ref<engine::RectTransform> knobRect(knob.GetComponent<engine::RectTransform>());
  engine::Ref<engine::RectTransform> wordRect(word.GetComponent<engine::RectTransform>());
  engine::Ref<engine::Text> stateText(state);
  // Refs are captured and tested at each use, since the pieces may be gone when a change arrives.
  // The word sits opposite the knob: when on it is centred at 56 and 106 wide, so it ends at 109,
  // short of the knob's left edge at 122; off mirrors this.
  auto show = [knobRect, wordRect, stateText, stateWord, knobLeft, knobRight, knobSize](bool on) {
    const float y = kSwitchSize.y / 2;
    if (knobRect) knobRect->anchoredPosition = {on ? knobRight : knobLeft, y};
    if (wordRect) wordRect->anchoredPosition = {on ? knobLeft + 8 : knobRight - 8, y};
    if (wordRect) wordRect->sizeDelta = {kSwitchSize.x - knobSize - 24, 60};
    if (stateText) stateText->SetText(on ? "ON" : "OFF");
    // The key follows the text, or a language change would bring back the other state's word.
    if (stateWord) stateWord->SetKey(on ? "ON" : "OFF");
  };
  relay.onActivated.Add([show] { show(true); });
  relay.onDeactivated.Add([show] { show(false); });
  return toggle;
}

// The title spans x 60 to 440 and is as tall as a switch, so giving both the same y lines them up;
// the switches start at x 495.
void Row(engine::World& world, engine::Transform& card, const std::string& title, float y) {
  engine::GameObject& label =
      PlaceElement(world, title + " Title", card, {250, y}, {380, kSwitchSize.y});
  engine::Text& text = OutlinedLabel(label, title, 54, kCounterText);
  text.alignment = engine::TextAnchor::MiddleLeft;
}

engine::VideoPlayer& Banner(engine::World& world, engine::Transform& card) {
  const Vec2 size{kCardSize.x - 60, 220};
  engine::GameObject& banner =
      PlaceElement(world, "Banner Video", card, {kCardSize.x / 2, kCardSize.y - 150}, size);
  auto& video = banner.AddComponent<engine::VideoPlayer>();
  video.clip = "Settings Banner";
  video.length = 6;
  video.targetTexture =
      std::make_shared<engine::Texture>("Settings Banner Video", 256, 96, Color::Black());
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = "Settings Banner";
  // The player draws into the same texture this sprite shows, which is how the video reaches the
  // image.
  sprite->texture = video.targetTexture;
  AddImage(banner, Color(1, 1, 1, 0.55f), sprite).raycastTarget = false;
  banner.AddComponent<LoopingVideo>();
  OutlinedLabel(StretchElement(world, "Title", banner.transform(), 20), "SETTINGS", 96,
                Color::FromRgb(0xffd54a), 6);
  return video;
}

}  // namespace

SettingsPanelParts SpawnSettingsPanel(engine::World& world, engine::Transform& screen,
                                      engine::Ref<engine::RectTransform> versionLabel) {
  engine::World::SpawnScope scope(world);
  engine::GameObject& root = StretchElement(world, "Settings Panel", screen);
  root.SetActive(false);
  auto& panel = root.AddComponent<SettingsPanel>();
  engine::Ref<SettingsPanel> panelRef(panel);
  // The dim layer takes the taps meant for the course behind it.
  AddImage(StretchElement(world, "Dim", root.transform()), kDim);
  // Centred at (540, 1000), the card covers x 130 to 950 and y 520 to 1480 of the panel.
  engine::GameObject& card = PlaceElement(world, "Card", root.transform(), {540, 1000}, kCardSize);
  AddImage(card, kCardRim, Rounded(kCardSize, 48));
  // The inset of 10 leaves the card's own image showing as a rim around a face of 800 by 940.
  engine::GameObject& face = StretchElement(world, "Card Face", card.transform(), 10);
  AddImage(face, kCard, Rounded({kCardSize.x - 20, kCardSize.y - 20}, 40));

  SettingsPanelParts parts;
  parts.panel = panel;
  parts.bannerVideo = Banner(world, face.transform());

  // Without a GameManager both switches start on. This pointer serves the starting values; the
  // callbacks look the instance up afresh.
  const GameManager* game = GameManager::instance.get();
  Row(world, face.transform(), "SOUND", 600);
  parts.soundToggle = Switch(world, "Sound Switch", face.transform(), {600, 600},
                             !game || game->IsSoundOn(), [](bool on) {
                               GameManager* g = GameManager::instance.get();
                               // SoundButton takes no value, so it is pressed just when the state
                               // differs from the switch; otherwise syncing the switch to the game
                               // would flip the game.
                               if (g && g->IsSoundOn() != on) g->SoundButton();
                             });
  Row(world, face.transform(), "HAPTICS", 470);
  parts.hapticToggle = Switch(world, "Haptics Switch", face.transform(), {600, 470},
                              !game || game->IsHapticOn(), [](bool on) {
                                GameManager* g = GameManager::instance.get();
                                if (g && g->IsHapticOn() != on) g->HapticButton();
                              });

  // A phone leaves an app from its home screen; a desktop window offers the way out here.
  engine::Button& quit = LippedButton(world, "Quit Button", face.transform(),
                                      {kCardSize.x / 2, 320}, {520, 120}, kQuit, "QUIT GAME", 54);
  // The button is built on every platform and the filter hides it, so parts.quitButton is set on a
  // phone too.
  quit.gameObject().AddComponent<PlatformFilter>().platforms = {
      engine::RuntimePlatform::LinuxPlayer, engine::RuntimePlatform::WindowsPlayer,
      engine::RuntimePlatform::OSXPlayer};
  quit.onClick.Add([quitRef = engine::Ref<engine::Button>(quit)] {
    if (quitRef) quitRef->world().Quit(0);
  });
  parts.quitButton = quit.gameObject();

  engine::Button& close = LippedButton(world, "Close Button", face.transform(),
                                       {kCardSize.x / 2, 170}, {520, 120}, kClose, "CLOSE", 54);
  close.onClick.Add([panelRef] {
    if (panelRef) panelRef->Close();
  });

  // The position is in the panel's space, not the card's, as the label becomes the panel's child:
  // 1000 - 480 + 48 = 568, which is 48 above the card's bottom at 520.
  panel.versionLabel = versionLabel;
  // Under the close button, along the card's bottom edge.
  panel.versionLabelPosition = {540, 1000 - kCardSize.y / 2 + 48};
  panel.soundToggle = parts.soundToggle;
  panel.hapticToggle = parts.hapticToggle;
  return parts;
}

}  // namespace deckrunner
