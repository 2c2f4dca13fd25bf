#pragma once

#include <string>
#include <vector>

#include "cards/card_data.h"
#include "cards/card_enums.h"
#include "cards/object_template.h"
#include "collection/packs/pack_slots.h"
#include "collection/packs/packed_card.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "services/reward_receivers.h"

namespace engine {
class Animation;
class Button;
class Canvas;
class GameObject;
class Image;
class Text;
class VideoPlayer;
}  // namespace engine

namespace deckrunner {

// One pack on screen: it deals its cards one at a time, each drawn when it is reached against
// the collection of that moment. A duplicate is sold for its catalogue price or kept as another
// copy; a new card level is claimed (free, or for a video) or rejected. After the last card an
// end-of-level pack offers the second pack or a card battle, and a special pack from the shop
// closes itself. While a pack is shown the main camera is off. `instance` is the pack created
// or shown last.
class CardPackController : public engine::Component {
 public:
  static engine::Ref<CardPackController> instance;

  PackCardType packCardType = PackCardType::Any;
  // Highest card level a new card below Legendary may have.
  int packMaxLevel = 1000;
  // After its last card the pack goes on to the second-pack offer (end-of-level) or closes
  // (special pack), instead of to the battle prompt.
  bool isPackFree = false;
  bool isPackEol = true;
  int cardsPackAmount = 3;
  // One card of the pack, made under `packedCardsHolder`.
  ObjectTemplate packedCardTemplate;
  engine::Ref<engine::GameObject> newCardObjects;
  engine::Ref<engine::GameObject> packedCardsHolder;
  std::vector<engine::Ref<engine::GameObject>> packedCards;
  // Identity and catalogue price of each card drawn so far, in order.
  std::vector<int> packedCardsType;
  std::vector<int> packedCardsId;
  std::vector<int> packedCardsLevel;
  std::vector<float> packedCardsPrice;
  // The card drawn last is a new card.
  bool isNewCardAvailable = false;
  // The card on screen, from 0.
  int packedCardNumber = 0;
  engine::Ref<engine::Text> lastCardDuplicateText;
  engine::Ref<engine::Canvas> cardPackCanvas;
  // The canvas's clips ("Duplicate Buttons Enllarge Animation", "New Buttons Enllarge Animation").
  engine::Ref<engine::Animation> cardPackAnimation;
  engine::Ref<engine::GameObject> newButtonsPanel;
  engine::Ref<engine::GameObject> duplicateButtonsPanel;
  engine::Ref<engine::GameObject> battlePromptPanel;
  engine::Ref<engine::VideoPlayer> packOpeningVideo;
  // The sealed pack on the opening video, in the colours of the pack's filter.
  engine::Ref<engine::Image> packWrapperImage;
  engine::Ref<engine::VideoPlayer> _packBackgroundVideo;
  // One opening clip per pack filter, by its number.
  std::vector<std::string> packOpeningVideos;
  engine::Ref<engine::GameObject> sellButton;
  engine::Ref<engine::GameObject> keepButton;
  engine::Ref<engine::GameObject> claimButtonFree;
  engine::Ref<engine::GameObject> claimButtonRv;
  engine::Ref<engine::Text> claimButtonRvText;
  engine::Ref<engine::GameObject> battlePromptYes;
  engine::Ref<engine::GameObject> battlePromptYesPrize;
  // Takes the place of both when the prompt offers the player's first battle, which goes
  // straight into the battle.
  engine::Ref<engine::GameObject> battlePromptFirstBattle;
  engine::Ref<engine::Text> battlePrizeText;
  // Played when a new card is claimed.
  engine::Ref<engine::Animation> keepNewCardParticles;
  // "2 / 3": the card on screen and the pack's size.
  engine::Ref<engine::Text> cardCounterText;

  // Duplicates.
  void SellButtonFunction();
  void KeepButtonFunction();
  // New cards: the rewarded claim (free on the player's first pack), the free claim and reject.
  void ClaimButtonFunction();
  void ClaimNewCharacter();
  void LoseItButtonFunction();
  // The battle prompt after the pack: "Yes" or "No"; anything else is ignored.
  void BattleButtonFunction(const std::string& selection);
  // The battle prompt's first battle: counted, saved, and on to the battle's loading screen.
  void FirstBattle();
  // The end of the pack: an end-of-level pack offers the second pack, a special pack closes.
  void OpenSecondPack();

  // What the dump shows.
  int CardCount() const { return static_cast<int>(packedCards.size()); }
  // The slot of card `cardNumber` is a new-card slot, and its draw really gave a new card.
  bool IsCardNew(int cardNumber) const;
  bool IsCardDrawnNew(int cardNumber) const;
  bool IsCardAnswered(int cardNumber) const;
  bool IsWaitingForSwipe() const;
  bool IsFinished() const { return _finished; }
  // The pack has dealt its cards: showing it again would show a used pack.
  bool WasOpened() const { return _dealt; }
  bool IsFirstBattleOffered() const;
  bool IsCardShown() const { return _cardShown; }

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // Draws card `cardNumber` and readies its buttons; card 0 waits for the opening video first.
  void SetCardsPacked(int cardNumber);
  engine::Routine RevealFirstCard();
  engine::Routine AfterDelay(float seconds);
  void CreateCards(int count);
  void LayOutDuplicateButtons();
  void DrawCard(int cardNumber, const PackSlot& slot);
  void ShowCardLook(const PackedCard& look, const CardData& card, int level, bool isNew);
  void ShowNewSlotButtons(bool drewNew, bool freeClaim);
  void ShowDuplicateSlotButtons();
  void PlayOnCard(int cardNumber, const std::string& clip);
  // Shows the next card, which has been drawn, in place of the one answered.
  void ShowNextCard();
  void StartNextCard();
  void RefreshCounter();
  void EndPack();
  void PromptBattle();
  void ShowBattleButtons();
  // Hides an end-of-level pack, or destroys a special one, and the pack bar's panels.
  void ClosePack();
  // Marks the card on screen answered; false when it was, or cannot be answered now.
  bool AnswerCurrentCard();
  bool IsLastCard() const;
  CardDataPtr CurrentCardData() const;
  void RefreshEndOfLevelCards() const;
  PackDealRules DealRules() const;

  std::vector<engine::Ref<PackedCard>> _looks;
  std::vector<bool> _newSlots;
  std::vector<bool> _drewNew;
  std::vector<bool> _answered;
  bool _dealt = false;
  bool _finished = false;
  bool _cardShown = false;
  RewardReceivers::Id _claimRewardId = 0;
};

}  // namespace deckrunner
