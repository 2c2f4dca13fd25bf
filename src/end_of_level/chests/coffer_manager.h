#pragma once

#include <string>
#include <vector>

#include "end_of_level/chests/coffer_prizes.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "services/reward_receivers.h"

namespace engine {
class Animation;
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace deckrunner {

// The chest room that follows a level once three keys are held: nine coffers opened with keys,
// three at a time. Each pays money, or, with a chance that grows with each set of keys, the
// room's best prize, a new card. A keys video buys three more keys. It also keeps the key
// display at the side of the course up to date. One per runner scene, reached through
// `instance`.
class CofferManager : public engine::Component {
 public:
  static engine::Ref<CofferManager> instance;
  static constexpr int kMaximumKeys = 3;
  static constexpr int kCofferCount = 9;

  // One coffer of the room and what shows its prize.
  struct Coffer {
    engine::Ref<engine::Button> button;
    // The closed coffer and its open look.
    engine::Ref<engine::GameObject> closed;
    engine::Ref<engine::GameObject> opened;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> prizeText;
    engine::Ref<engine::Image> cardPicture;
  };

  std::vector<engine::Ref<engine::Image>> sideKeys;
  engine::Ref<engine::Animation> sideKeysAnimation;
  // The side key display, shown while the course is played.
  engine::Ref<engine::GameObject> sideKeysPanel;
  engine::Ref<engine::GameObject> coffersSelectionPanel;
  engine::Ref<engine::Animation> coffersSelectionAnimation;
  std::vector<engine::Ref<engine::Image>> cofferKeys;
  engine::Ref<engine::GameObject> newPrizePanel;
  engine::Ref<engine::GameObject> prizeCardPanel;
  engine::Ref<engine::Image> cardImage;
  engine::Vec2 newCardLayerSize{150, 210};
  std::vector<Coffer> cofferButtons;
  engine::Ref<engine::Image> currencyIcon;
  int cofferClickedAmount = 0;
  engine::Ref<engine::Text> bestPrizeCurrency;
  engine::Ref<engine::GameObject> rvButton;
  engine::Ref<engine::GameObject> loseItButton;
  engine::Ref<engine::GameObject> claimButton;
  // Leaves a room that has nothing more to open.
  engine::Ref<engine::GameObject> closeButton;
  bool isNewCardAvailable = false;
  int cardType = 0;
  int cardId = 0;
  int cardLevel = 0;

  // What each opened coffer paid, in the order they were opened, for the dump.
  struct OpenedCoffer {
    int cofferNo = 0;
    CofferPrize prize;
    float money = 0;
  };
  std::vector<OpenedCoffer> openedCoffers;

  // The side key display shows `keysOwned` keys.
  void SideKeysAnimation(int keysOwned);
  // Counts the room and draws its best prize.
  void SetPrizeCard();
  void OpenCofferManager();
  void CofferButton(int cofferNo);
  void GetKeysButton();
  void GetKeysReward();
  // Takes the card prize shown in the room.
  void ClaimButton();
  void CloseCofferManager();
  // The room is open.
  bool IsOpen() const;
  // The player's first chest room, in which the third coffer surely gives the best prize.
  bool IsFirstAutowinRoom() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void RefreshKeys();
  void ShowMoneyPrize(Coffer& coffer, float amount);
  void ShowCardPrize(Coffer& coffer);
  void ShowCloseButtonIfDone();
  engine::Routine GiveCardPrize();
  engine::Routine CloseSoon();
  engine::Routine HideRoomAfterClosing();

  RewardReceivers::Id _rewardId = 0;
  bool _isCardPrizePending = false;
  bool _isClosing = false;
};

}  // namespace deckrunner
