#pragma once

#include <array>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace engine {
class RectTransform;
}

namespace deckrunner {

// The pre-run upgrade panel's two level panels, two button panels and two button icons, which
// the enlarged layout (bigger_ui_values_upgrades) scales and moves on its first frame.
struct UpgradePanelScaleTargets {
  std::array<engine::Ref<engine::RectTransform>, 2> _levelPanels;
  std::array<engine::Ref<engine::RectTransform>, 2> _buttonPanels;
  std::array<engine::Ref<engine::RectTransform>, 2> _buttonIcons;
};

// Both layouts act on their first frame once the remote settings are final, which on a first
// launch may be a little later.
//
// The enlarged layout in the redesigned runner scene: the four panels grow by
// bigger_ui_values_scale_factor, the icons shrink to 0.8 and the level panels move up to 290.
class UpgradeStartMoneyValueAndResellPriceScale : public engine::Component,
                                                  public UpgradePanelScaleTargets {
 public:
  void Start() override;

 private:
  engine::Routine Apply();
};

// The same for the old runner scene: level panels at 85, button panels at 14, icons at 20.
class UpgradeStartMoneyValueAndResellPriceScaleForOldUI : public engine::Component,
                                                          public UpgradePanelScaleTargets {
 public:
  void Start() override;

 private:
  engine::Routine Apply();
};

}  // namespace deckrunner
