/*
 * Builds the restart and settings buttons for both layouts from one shared path. Each public
 * function picks a colour, glyph size and corner radius, Place creates the lipped button in the
 * middle of the parent, and Restart or Settings attaches the click action. The two layouts
 * therefore differ in looks only and keep the same object names and behaviour.
 */
#include "presentation/main_canvas_buttons.h"

#include <string>
#include <utility>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "presentation/canvas_pieces.h"
#include "presentation/main_canvas.h"
#include "presentation/settings_panel.h"

namespace deckrunner {
namespace {

using canvas_pieces::LippedButton;
using engine::Color;
using engine::Vec2;

constexpr const char* kRestartGlyph = "\u21BB";
constexpr const char* kSettingsGlyph = "\u2699";
const Color kRoundButton = Color::FromRgb(0x6a4bd8);
const Color kOldRestart = Color::FromRgb(0xff9a2e);
const Color kOldSettings = Color::FromRgb(0x5b6478);
// The old layout passes this radius, while the new one passes -1, which LippedButton turns into
// half the height: 56 for a button 112 high.
constexpr float kOldCorner = 18;

// A button is built on its own when a template is spawned by itself: without a parent it still
// gets a rectangle of its own.
engine::Button& Place(engine::World& world, const std::string& name, engine::Transform* parent,
                      Vec2 size, Color color, const char* glyph, float fontSize,
                      float cornerRadius) {
  if (!parent) parent = &world.CreateObject(name + " Holder").transform();
  // Half the button's own size is the fallback centre, (56, 56) for a 112x112 button, used when
  // the parent has no rectangle. A parent of 1080x1920 gives (540, 960) instead.
  Vec2 centre = size / 2;
  if (auto* rect = parent->gameObject().GetComponent<engine::RectTransform>())
    centre = rect->size() / 2;
  return LippedButton(world, name, *parent, centre, size, color, glyph, fontSize, cornerRadius);
}

engine::GameObject& Restart(engine::Button& button, engine::Ref<MainCanvas> canvas) {
  // The listener owns its Ref and checks it at click time, so a click after the canvas is gone
  // does nothing.
  button.onClick.Add([canvas = std::move(canvas)] {
    if (canvas) canvas->RestartLevel();
  });
  return button.gameObject();
}

engine::GameObject& Settings(engine::Button& button, engine::Ref<SettingsPanel> panel) {
  // Works as in Restart: the panel is looked up when the button is clicked, not when it is built.
  button.onClick.Add([panel = std::move(panel)] {
    if (panel) panel->Open();
  });
  return button.gameObject();
}

}  // namespace

engine::GameObject& RestartButton(engine::World& world, engine::Transform* parent,
                                  engine::Ref<MainCanvas> canvas) {
  return Restart(
      Place(world, "Restart Button", parent, {112, 112}, kRoundButton, kRestartGlyph, 70, -1),
      std::move(canvas));
}

engine::GameObject& OldRestartButton(engine::World& world, engine::Transform* parent,
                                     engine::Ref<MainCanvas> canvas) {
  return Restart(Place(world, "Restart Button", parent, {112, 112}, kOldRestart, kRestartGlyph, 66,
                       kOldCorner),
                 std::move(canvas));
}

engine::GameObject& SettingsButton(engine::World& world, engine::Transform* parent,
                                   engine::Ref<SettingsPanel> panel) {
  return Settings(
      Place(world, "Settings Button", parent, {112, 112}, kRoundButton, kSettingsGlyph, 70, -1),
      std::move(panel));
}

engine::GameObject& OldSettingsButton(engine::World& world, engine::Transform* parent,
                                      engine::Ref<SettingsPanel> panel) {
  return Settings(Place(world, "Settings Button", parent, {112, 112}, kOldSettings, kSettingsGlyph,
                        66, kOldCorner),
                  std::move(panel));
}

}  // namespace deckrunner
