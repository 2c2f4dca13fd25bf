#pragma once

#include <functional>
#include <nlohmann/json.hpp>

#include "cards/card_data.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "services/reward_receivers.h"

namespace engine {
class Canvas;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace deckrunner {

// The offer before some runs: a new card for the collection in exchange for a rewarded video.
// The screen is created hidden; the runner card shows it on the levels its rule picks. On its
// first frame it draws the card; the claim asks for the video, and the reward adds the card.
class StartRv : public engine::Component {
 public:
  static engine::Ref<StartRv> instance;
  // Above the album's canvas and the chest room's key counter, below the pack opening.
  static constexpr int kOfferOrder = 27;
  static constexpr int kHiddenOrder = 1;

  engine::Ref<engine::GameObject> newCardParent;
  engine::Ref<engine::Image> cardImage;
  engine::Ref<engine::Text> cardNameText;
  engine::Ref<engine::Canvas> canvas;
  bool isNewCardAvailable = false;
  int cardType = 0;
  int cardId = 0;
  int cardLevel = 0;
  // What the album does once the card is in the collection (its character pick); empty without
  // an album.
  std::function<void()> selectCharacter;

  void StartCardRv();
  void ClaimButton();
  void RewardStartRvCard();
  // The screen's own close control: the offer is left without a video.
  void CloseButton();
  nlohmann::json Describe() const;
  // The screen is made hidden, so it cannot register its dump part when it wakes.
  static void RegisterDump(engine::Ref<StartRv> offer);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Hide();
  CardDataPtr drawnCard_;
  bool claimed_ = false;
  RewardReceivers::Id rewardId_ = 0;
};

}  // namespace deckrunner
