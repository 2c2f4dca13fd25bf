/*
 * Draws one pack card, offers it on the screen and adds it to the collection once the rewarded
 * video pays out. Start makes the draw and either raises the canvas or hides the screen. The claim
 * only requests the video; the grant comes back through the receiver set up in Awake. The drawn
 * card and its level are kept between those steps, and two flags, new card available and already
 * claimed, gate both the request and the reward.
 */
#include "start_card/start_rv.h"

#include "cards/card_helpers.h"
#include "core/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/script/state_dump.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "services/ads_manager.h"
#include "services/analytics.h"

namespace deckrunner {

engine::Ref<StartRv> StartRv::instance;

namespace {

constexpr const char* kDumpName = "startcard";
constexpr int kMaxLevel = 1000;

}  // namespace

void StartRv::Awake() {
  instance = *this;
  engine::Ref<StartRv> self(*this);
  rewardId_ =
      AdRewardReceivers().Register(RewardVideoType::StartRvStream, [self](const RewardGrant&) {
        if (self) self->RewardStartRvCard();
      });
}

void StartRv::RegisterDump(engine::Ref<StartRv> offer) {
  engine::StateDump::Register(kDumpName, [offer]() -> nlohmann::json {
    return offer ? offer->Describe() : nlohmann::json(nullptr);
  });
}

void StartRv::OnDestroy() {
  AdRewardReceivers().Unregister(rewardId_);
  engine::StateDump::Unregister(kDumpName);
  // A later screen may have taken the slot in its own Awake, so it is emptied only while it still
  // points here.
  if (instance.get() == this) instance.reset();
}

void StartRv::Start() {
  StartCardRv();
}

void StartRv::StartCardRv() {
  if (Analytics* analytics = Analytics::instance.get())
    analytics->SuggestRewardAdAnalytics("Start Rv Unlock Card");
  bool isNew = false;
  float price = 0;
  drawnCard_ = VariablesExtensions::SetNewPackCard(PackCardType::Any, kMaxLevel, isNew, cardType,
                                                   cardId, cardLevel, price);
  // The sign is tested before the cast, as a negative level would turn into a huge index. With
  // three level entries, level 2 gives the last one and level 3 gives null.
  const CardLevelData* level =
      drawnCard_ && cardLevel >= 0 &&
              static_cast<std::size_t>(cardLevel) < drawnCard_->cardLevelData.size()
          ? &drawnCard_->cardLevelData[static_cast<std::size_t>(cardLevel)]
          : nullptr;
  // A new card without data for its level counts as no offer, so the claim and the reward both
  // refuse it.
  isNewCardAvailable = isNew && level != nullptr;
  if (isNewCardAvailable) {
    if (canvas) canvas->sortingOrder = kOfferOrder;
    if (cardImage) {
      auto sprite = std::make_shared<engine::Sprite>();
      sprite->texture = level->cardTexture;
      cardImage->sprite = level->cardTexture ? sprite : nullptr;
    }
    if (cardNameText) cardNameText->SetText(level->characterName);
  } else {
    Hide();
  }
  // Set after the draw whether or not it led to an offer.
  if (GameManager* game = GameManager::instance.get()) game->levelsWithoutStartRv = 1;
}

void StartRv::ClaimButton() {
  if (!isNewCardAvailable || claimed_) return;
  if (AdsManager* ads = AdsManager::instance.get()) ads->StartRvStreamRewardVideo();
}

void StartRv::RewardStartRvCard() {
  if (!isNewCardAvailable || claimed_ || !drawnCard_) return;
  // Marked before the save and the callback, so a second grant stops at the check above and cannot
  // save the card twice.
  claimed_ = true;
  if (canvas) canvas->sortingOrder = kHiddenOrder;
  VariablesExtensions::SaveCard(*drawnCard_, cardLevel);
  if (selectCharacter) selectCharacter();
  Hide();
}

void StartRv::CloseButton() {
  Hide();
}

void StartRv::Hide() {
  if (canvas) canvas->sortingOrder = kHiddenOrder;
  gameObject().SetActive(false);
}

nlohmann::json StartRv::Describe() const {
  nlohmann::json out = {{"visible", gameObject().activeInHierarchy()},
                        {"isNewCardAvailable", isNewCardAvailable},
                        {"claimed", claimed_},
                        {"cardType", cardType},
                        {"cardId", cardId},
                        {"cardLevel", cardLevel}};
  // The same range check as in the draw; without a valid level the name is left out of the dump.
  if (drawnCard_ && cardLevel >= 0 &&
      static_cast<std::size_t>(cardLevel) < drawnCard_->cardLevelData.size())
    out["characterName"] =
        drawnCard_->cardLevelData[static_cast<std::size_t>(cardLevel)].characterName;
  return out;
}

}  // namespace deckrunner
