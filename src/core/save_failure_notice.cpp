#include "core/save_failure_notice.h"

#include "core/interface_pieces.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace deckrunner {
namespace {

using engine::Color;
using engine::Vec2;

constexpr Vec2 kPanelSize{860, 112};
// Below the money and level counters at the top, which stay readable.
constexpr Vec2 kPanelCentre{540, 1920 - 560};
// Above every screen of the game, the loading screen and ad banners included.
constexpr int kSortingOrder = 1000;

}  // namespace

SaveFailureNotice& SaveFailureNotice::Spawn(engine::World& world, engine::Transform& parent) {
  engine::World::SpawnScope scope(world);
  engine::GameObject& root = world.CreateObject("Save Notice", &parent);
  root.AddComponent<engine::Canvas>().sortingOrder = kSortingOrder;
  engine::GameObject& panel =
      PlaceElement(world, "Panel", root.transform(), kPanelCentre, kPanelSize);
  engine::Image& background = AddImage(
      panel, Color::FromRgb(0x3b0d12, 0.92f),
      RoundedRectSprite(static_cast<int>(kPanelSize.x), static_cast<int>(kPanelSize.y), 28));
  background.raycastTarget = false;
  engine::Text& label = AddLabel(StretchElement(world, "Text", panel.transform(), 16), kText, 46,
                                 Color::White(), true);
  label.autoSize = true;
  panel.SetActive(false);
  auto& notice = root.AddComponent<SaveFailureNotice>();
  notice._panel = panel;
  return notice;
}

void SaveFailureNotice::Show() {
  _remaining = kShownSeconds;
  if (engine::GameObject* panel = _panel.get()) panel->SetActive(true);
}

void SaveFailureNotice::Hide() {
  _remaining = 0;
  if (engine::GameObject* panel = _panel.get()) panel->SetActive(false);
}

bool SaveFailureNotice::shown() const {
  const engine::GameObject* panel = _panel.get();
  return panel && panel->activeSelf();
}

void SaveFailureNotice::Update() {
  if (_remaining <= 0) return;
  // Real time: the notice also goes while the game is paused.
  _remaining -= world().time().unscaledDeltaTime;
  if (_remaining <= 0) Hide();
}

}  // namespace deckrunner
