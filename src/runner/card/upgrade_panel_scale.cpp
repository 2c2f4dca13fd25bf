/*
 * Applies the enlarged upgrade panel once per component. `Start` launches the `Apply` routine,
 * which waits for the remote settings, lets `Enlarge` scale the shared targets and then sets the
 * heights of its own layout. The settings must not be read before that wait, as the switch and the
 * factor could still change.
 */
#include "runner/card/upgrade_panel_scale.h"

#include "core/game_manager.h"
#include "platform/core/transform.h"
#include "platform/ui/rect_transform.h"
#include "runner/card/runner_card_context.h"

namespace deckrunner {
namespace {

constexpr float kIconScale = 0.8f;

// Sets an absolute scale, so repeating it does not compound. An unset target is skipped.
void SetScale(const engine::Ref<engine::RectTransform>& element, float scale) {
  if (element) element->transform().SetLocalScale({scale, scale, scale});
}

void SetHeight(const engine::Ref<engine::RectTransform>& element, float y) {
  if (element) element->anchoredPosition.SetY(y);
}

// Scales the panels and icons; false when the enlarged layout is off.
bool Enlarge(const UpgradePanelScaleTargets& targets) {
  const GameManager& game = runner_card::Game();
  if (!game.bigger_ui_values_upgrades) return false;
  const float factor = game.bigger_ui_values_scale_factor;
  for (int i = 0; i < 2; ++i) {
    SetScale(targets._levelPanels[i], factor);
    SetScale(targets._buttonPanels[i], factor);
    SetScale(targets._buttonIcons[i], kIconScale);
  }
  return true;
}

}  // namespace

void UpgradeStartMoneyValueAndResellPriceScale::Start() {
  StartRoutine(Apply());
}

engine::Routine UpgradeStartMoneyValueAndResellPriceScale::Apply() {
  if (!runner_card::VarfoldReady()) co_await engine::WaitUntil{&runner_card::VarfoldReady};
  if (!Enlarge(*this)) co_return;
  // Up 50 from the 240 at which the redesigned template places them.
  for (const auto& panel : _levelPanels) SetHeight(panel, 290);
}

void UpgradeStartMoneyValueAndResellPriceScaleForOldUI::Start() {
  StartRoutine(Apply());
}

engine::Routine UpgradeStartMoneyValueAndResellPriceScaleForOldUI::Apply() {
  if (!runner_card::VarfoldReady()) co_await engine::WaitUntil{&runner_card::VarfoldReady};
  if (!Enlarge(*this)) co_return;
  // Template height is 75, so these rise by 10; the two heights below equal the template's own 14
  // and 20.
  for (const auto& panel : _levelPanels) SetHeight(panel, 85);
  for (const auto& panel : _buttonPanels) SetHeight(panel, 14);
  for (const auto& icon : _buttonIcons) SetHeight(icon, 20);
}

}  // namespace deckrunner
