#pragma once

#include "cards/card_enums.h"
#include "cards/object_template.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "services/reward_receivers.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace engine

namespace deckrunner {

class CardPackController;

// The pack bar and the packs of the runner scene. After every completed level the bar fills by
// a fixed share; a full bar offers an end-of-level pack (and, with two packs a level, a second
// one for a video); otherwise the level goes on to the battle prompt. Shop purchases open
// special packs here. One per runner scene, reached through `instance`; it fills the game hooks
// `activateCardPackManager` and `openSpecialPack`.
class CardPackManager : public engine::Component {
 public:
  static engine::Ref<CardPackManager> instance;

  // Dimmed full-screen background behind the bar.
  engine::Ref<engine::GameObject> background;
  engine::Ref<engine::Image> backgroundImage;
  engine::Ref<engine::GameObject> packProgressPanel;
  // 0 to 100.
  engine::Ref<engine::Slider> packProgressSlider;
  engine::Ref<engine::Text> packProgressText;
  engine::Ref<engine::GameObject> completedPanel;
  engine::Ref<engine::GameObject> secondPackPanel;
  // A special pack, made inactive: one copy per special pack opened.
  ObjectTemplate cardPackTemplate;
  // The end-of-level packs: the free first one when there are two packs a level, and the
  // rewarded one (the only one otherwise).
  engine::Ref<CardPackController> cardPackFree;
  engine::Ref<CardPackController> cardPackRv;
  // Bar value at which the fill starts.
  float percentage = 0;
  engine::Ref<engine::RectTransform> packProgressTextRectTransform;

  // Advances the bar for a completed level and shows it filling.
  void ActivateCardPackManager();
  // The first pack opens at once (from the pack-ready offer, or the developer key P while no pack
  // of this level was opened); the second asks for its video.
  void OpenPack(bool isFirstPack);
  // The second pack's video was watched.
  void OpenSecondPack();
  // The free pack is done: the second pack is offered.
  void PromptSecondPack();
  // A pack of `cardsPackAmount` cards from the shop; false when no pack can be made.
  bool OpenSpecialPack(PackCardType packedCardType, int cardsPackAmount, int maxLevel);
  // Declines the pack panels' offer.
  void LoseItButton();
  // Leaves the pack offer on screen for the won level.
  void NextLevelButton();
  // Hides the background, the bar and the offers.
  void HidePanels();

  bool IsFilling() const { return _filling; }
  bool IsSecondPackOffered() const { return _secondPackOffered; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine Fill(float target);
  engine::Routine FadeInBackground();
  void RequestBattlePrompt();
  void HideBarPanels();
  bool IsOfferShown() const;

  bool _filling = false;
  bool _secondPackOffered = false;
  RewardReceivers::Id _secondPackRewardId = 0;
};

}  // namespace deckrunner
