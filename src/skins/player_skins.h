#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "cards/card_enums.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/render/texture.h"
#include "runner/collectables/collectables_content.h"
#include "services/reward_receivers.h"

namespace engine {
class Canvas;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace deckrunner {

class SkinClaimRv;
class SkinStatePanel;

// The skin operations of the runner: the hand and card-back skins worn on the course, the skins
// menu (opened from the main screen, or at the level's end after a collected skin, with the
// keep-the-skin offer), the unlocks by video, gems or level, and the previews. One per runner
// scene; it fills the runner's skin hooks and the two skin reward receivers.
class PlayerSkins : public engine::Component {
 public:
  static engine::Ref<PlayerSkins> instance;
  static constexpr int kSkinCanvasOrder = 1;
  static constexpr int kSkinCanvasOrderOpen = 11;

  std::vector<HandSkinLook> handSkins;
  std::vector<CardBackSkinLook> cardBackSkins;
  std::vector<engine::SpritePtr> handSkinsUi;
  std::vector<engine::SpritePtr> cardBackSkinsUi;
  engine::Ref<engine::Image> handUi;
  engine::Ref<engine::Image> cardBackUi;
  engine::Ref<engine::Text> previewName;
  engine::Ref<engine::Canvas> skinCanvas;
  engine::Ref<engine::GameObject> skinsButton;
  engine::Ref<engine::GameObject> skinMenuPanel;
  engine::Ref<engine::GameObject> skinClaimPanel;
  engine::Ref<SkinClaimRv> skinClaim;
  int skinPage = 0;
  // Tab highlights: 0 hands, 1 card backs.
  std::vector<engine::Ref<engine::GameObject>> skinsTabs;
  std::vector<engine::Ref<SkinStatePanel>> skinsPanels;

  engine::Routine ChangeHandSkin(bool isCollectable, int collectdSkinNumber);
  engine::Routine ChangeCardBackSkin(bool isCollectable, int collectdSkinNumber);
  engine::Routine OpenSkinPanel(int skinType);
  void CloseSkinPanel();
  void UnlockHandSkin(int skinNumber);
  void UnlockCardBackSkin(int skinNumber);
  void SkinButtonSelection(int skinType, int skinNumber);
  void ResetSkin();
  // The main screen's skins button, and the menu's own close control and tabs.
  void OpenSkinsMenu();
  void CloseSkinsMenu();
  void ShowTab(int skinType);
  // Runs the kind's skin routine without a collected skin.
  void WearEquipped(SkinType type);

  // Owned flags of a kind, one per skin, skin 0 always owned; fitted to the skin count.
  std::vector<bool>& Locks(SkinType type) const;
  int& EquippedNumber(SkinType type) const;
  int& SkinToSpawn(SkinType type) const;
  int SkinCount(SkinType type) const;
  bool SkinMenuVisible() const;
  nlohmann::json Describe() const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Unlock(SkinType type, int skinNumber);
  void ApplyHandLook(int index);
  engine::TexturePtr CardBackTexture(int index) const;
  engine::Routine CloseSkinPanelRoutine();
  void ShowSkinMenu(bool visible);

  RewardReceivers::Id handReward_ = 0;
  RewardReceivers::Id cardBackReward_ = 0;
  int wornHand_ = 0;
  int wornCardBack_ = 0;
  bool inLevelEndOffer_ = false;
};

}  // namespace deckrunner
