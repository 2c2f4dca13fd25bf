/*
 * Builds the privacy button and the settings screen it leads to, and decides when the button is
 * visible. The two are linked only through the privacy service: a tap asks the service for its
 * settings, and the screen opens when the service announces them. The button's component sits on a
 * holder around the visible face, and the screen's component sits on the canvas root around the
 * visible panel, so each stays on an active object while its visible part is hidden.
 */
#include "services/privacy_button.h"

#include "core/interface_pieces.h"
#include "core/preference_keys.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/services/services.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace deckrunner {
namespace {

using engine::Color;

// Lower than the inactivity countdown at 25000 and the no-connection popup at 26000, so both can
// cover this screen.
constexpr int kScreenSortingOrder = 15500;
const Color kButton = Color::FromRgb(0x3b2d74);
const Color kShade = Color::FromRgb(0x07050f, 0.8f);
const Color kCard = Color::FromRgb(0xfdfbff);
const Color kTitle = Color::FromRgb(0x2a1458);
const Color kMessage = Color::FromRgb(0x5b5573);
const Color kClose = Color::FromRgb(0x6a2ee8);

}  // namespace

// Either source is enough: the stored preference shows the button even when the service does not
// report a GDPR region.
bool GDPRButton::Visible() const {
  return engine::Services::Privacy().IsGdprRegion() ||
         engine::PlayerPrefs::GetInt(PrefKeys::kUseGdpr) == 1;
}

void GDPRButton::OnEnable() {
  if (face) face->SetActive(Visible());
}

void PrivacySettingsScreen::Awake() {
  if (panel) panel->SetActive(false);
  engine::Ref<PrivacySettingsScreen> self(*this);
  // The service is remembered so that OnDestroy can tell whether the listener's id still belongs
  // to the current one. An id is only meaningful to the event that issued it.
  _service = &engine::Services::Privacy();
  _listener = _service->settingsShown.Add([self] {
    if (self && self->panel) self->panel->SetActive(true);
  });
}

void PrivacySettingsScreen::OnDestroy() {
  // A service replaced since (between tests) dropped its listeners already.
  if (_service && _service == &engine::Services::Privacy())
    _service->settingsShown.Remove(_listener);
  _service = nullptr;
}

void PrivacySettingsScreen::Close() {
  if (panel) panel->SetActive(false);
}

// Only the button goes under the given parent. The settings screen gets its own object in the
// world, so hiding the parent hides the button but does not close an open screen.
GDPRButton& SpawnPrivacyButton(engine::World& world, engine::Transform& parent,
                               engine::Vec2 centre) {
  engine::World::SpawnScope scope(world);
  engine::GameObject& holder = PlaceElement(world, "Privacy Button", parent, centre, {380, 110});
  engine::GameObject& face = StretchElement(world, "Face", holder.transform());
  AddImage(face, kButton, RoundedRectSprite(190, 55, 26));
  AddLabel(StretchElement(world, "Label", face.transform(), 12), "PRIVACY", 48, Color::White(),
           true)
      .autoSize = true;
  // The tap never touches the panel directly. Any other caller of ShowPrivacySettings therefore
  // opens the same screen by the same path.
  face.AddComponent<engine::Button>().onClick.Add(
      [] { engine::Services::Privacy().ShowPrivacySettings(); });
  auto& button = holder.AddComponent<GDPRButton>();
  button.face = face;

  engine::GameObject& root = world.CreateObject("Privacy Settings Canvas");
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.sortingOrder = kScreenSortingOrder;
  canvas.overrideSorting = true;
  engine::GameObject& panel = StretchElement(world, "Privacy Settings", root.transform());
  AddImage(panel, kShade);
  engine::GameObject& card = PlaceElement(world, "Card", panel.transform(), {540, 980}, {780, 620});
  AddImage(card, kCard, RoundedRectSprite(195, 155, 14));
  AddLabel(PlaceElement(world, "Title", card.transform(), {390, 520}, {700, 100}),
           "PRIVACY SETTINGS", 58, kTitle, true)
      .autoSize = true;
  AddLabel(PlaceElement(world, "Message", card.transform(), {390, 330}, {680, 220}),
           "Choose how your data is used for ads and analytics.", 44, kMessage);
  engine::GameObject& close =
      PlaceElement(world, "Close Button", card.transform(), {390, 110}, {520, 120});
  AddImage(close, kClose, RoundedRectSprite(260, 60, 30));
  AddLabel(StretchElement(world, "Label", close.transform(), 14), "CLOSE", 54, Color::White(),
           true);
  auto& screen = root.AddComponent<PrivacySettingsScreen>();
  screen.panel = panel;
  // The click handler holds a reference and tests it, so a tap after the screen is gone does
  // nothing.
  close.AddComponent<engine::Button>().onClick.Add(
      [ref = engine::Ref<PrivacySettingsScreen>(screen)] {
        if (ref) ref->Close();
      });
  return button;
}

}  // namespace deckrunner
