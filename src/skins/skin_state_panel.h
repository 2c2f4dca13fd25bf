#pragma once

#include <vector>

#include "cards/card_enums.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace deckrunner {

class SkinButton;
class UIGemButton;

// The skins of one kind in the skins menu, and the four action areas below them: the equipped
// text (with the unequip button), the equip button, the buy panel (rewarded video and gems) and
// the level still to reach.
class SkinStatePanel : public engine::Component {
 public:
  SkinType skinType = SkinType::Hand;
  // The skin selected in the panel, and its gem price.
  int skinNumber = 0;
  int skinGemsPrice = 0;
  std::vector<engine::Ref<SkinButton>> skinButtons;
  engine::Ref<engine::GameObject> skinButtonsPanel;
  engine::Ref<engine::GameObject> equippedText;
  engine::Ref<engine::GameObject> equipButton;
  engine::Ref<engine::GameObject> buyPanel;
  engine::Ref<engine::GameObject> rvUnlockButton;
  engine::Ref<UIGemButton> gemsBuyButton;
  engine::Ref<engine::GameObject> reachLevelText;
  engine::Ref<engine::Text> reachLevelLabel;

  void UnlockSkinRewardButton();
  void UnlockSkinGemButton();
  void EquipSkinButton();
  void UnEquipSkinButton();
  void UpdateButtonsColor();
  // Shows exactly one of the four action areas (nullptr hides them all).
  void ShowArea(const engine::Ref<engine::GameObject>& area);
  SkinButton* ButtonOf(int number) const;

  void Awake() override;
  void Start() override;
  void OnEnable() override;

 private:
  void FillButtons();
  void ApplyRemoteSettings();
  void AdvanceSkinToSpawn() const;
  bool remoteApplied_ = false;
};

}  // namespace deckrunner
