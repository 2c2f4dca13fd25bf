/*
 * Carries the runner card from the start of a level through its value changes and rewards. Awake
 * publishes the instance and registers the reward callbacks, and Start launches a chain of
 * routines: StartUp attaches the card to the player, StartingCard picks the saved character, and
 * LoadCard turns its record into value, level, colour and look. During the run cardValue drives
 * everything: a change updates the price tag, then starts the evolve or devolve transition, whose
 * level check compares the value with cardLevelsValues. That table exists only after LoadCard, so
 * the level methods return early while it is empty.
 */
#include "runner/card/card_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "cards/card_context.h"
#include "cards/card_helpers.h"
#include "cards/card_hooks.h"
#include "cards/cards_manager.h"
#include "cards/looks/card_data_container.h"
#include "cards/looks/card_models.h"
#include "cards/looks/level_looks_warmup.h"
#include "core/game_hooks.h"
#include "core/game_manager.h"
#include "core/save_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/animation.h"
#include "platform/render/animator.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/text_mesh.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "presentation/audio_controller.h"
#include "presentation/main_canvas.h"
#include "runner/camera/camera_holder.h"
#include "runner/card/runner_card_context.h"
#include "runner/card/runner_card_tuning.h"
#include "runner/card/upgrade_steps.h"
#include "runner/player/player_controller.h"
#include "services/analytics.h"

namespace deckrunner {

engine::Ref<CardController> CardController::instance;

namespace {

// Floor that CardValueChanging applies after each change: a card worth 30 that loses 45 ends at
// 10, not at -15.
constexpr float kMinimumCardValue = 10;
// Added to the current world time to give each popup its expiry, which Update checks against the
// same clock.
constexpr float kPopupLifetime = 0.8f;
// As many as stand on the tag at once when gates come close together.
constexpr int kPopupsPrepared = 4;
constexpr int kLinearEolPageSize = 6;

}  // namespace

// Overwrites the defaults set in the class, such as the popup colours and the colour change
// duration. StartUp paints the price tag at rest only if priceTagColors is filled by then, so the
// tuning has to arrive before that.
void CardController::ApplyTuning(const RunnerCardTuning& tuning) {
  startCourseProgression = tuning.startCourseProgression;
  animalCourseCardOutcomeLevel = tuning.animalCourseCardOutcomeLevel;
  rarityCourseCardOutcomeLevel = tuning.rarityCourseCardOutcomeLevel;
  mixCourseCardOutcomeLevel = tuning.mixCourseCardOutcomeLevel;
  priceTagColors = tuning.priceTagColors;
  popupGainColor = tuning.popupGainColor;
  popupLossColor = tuning.popupLossColor;
  upgradingParticlesColors = tuning.upgradingParticlesColors;
  colorUpgradingParticlesColors = tuning.colorUpgradingParticlesColors;
  cardColorChangeDuration = tuning.cardColorChangeDuration;
  cardColorChangeEase = tuning.cardColorChangeEase;
}

// --- lifecycle -----------------------------------------------------------------------------------

void CardController::Awake() {
  // The standard model is remembered in the next step because `card` may later point to a
  // simplified-look model instead.
  instance = engine::Ref<CardController>(*this);
  _standardCard = card;
  RegisterRewards();
  StartRoutine(FindLevelBoardRenderer());
}

// Start only launches the routine; _startInited turns true later, once the wait inside StartUp is
// over.
void CardController::Start() {
  StartRoutine(StartUp());
}

void CardController::Update() {
  // Expired popups are put away even before start-up has finished; the panels, the card's look and
  // the fight input wait for _startInited.
  _pricePopups.PutAwayExpired(world().time().time);
  if (!_startInited) return;
  CanvasPanelsVisibility();
  CardLook();
  FightingInput();
}

// Drops what could still reach this object after its end: the reward callbacks and the running
// colour tween. The instance is cleared only if it still points here, so a controller whose Awake
// has already replaced it stays published.
void CardController::OnDestroy() {
  for (RewardReceivers::Id id : _rewardIds) AdRewardReceivers().Unregister(id);
  _rewardIds.clear();
  _cardColorChangingTween.Kill();
  if (instance.get() == this) instance.reset();
}

engine::Routine CardController::FindLevelBoardRenderer() {
  co_await engine::WaitUntil{&runner_card::VarfoldReady};
  if (levelBoard) _levelBoardMeshRenderer = levelBoard->GetComponent<engine::MeshRenderer>();
}

// Runs once VarfoldReady holds. Each reference is optional, so a missing player, model or tag
// skips its own block and the rest still starts.
engine::Routine CardController::StartUp() {
  co_await engine::WaitUntil{&runner_card::VarfoldReady};
  if (PlayerController* player = PlayerController::instance.get()) {
    if (engine::GameObject* holder = cardHolder.get()) {
      holder->transform().SetParent(&player->CardParent(), false);
      player->SetCardPositionAfterVarfoldInitialized();
    }
  }
  if (engine::GameObject* model = card.get()) {
    if (engine::MeshRenderer* renderer = card_models::RendererOf(*model)) {
      cardSkinnedMesh = renderer;
      cardAnimator = card_models::AnimatorOf(*model);
    }
  }
  if (engine::GameObject* tag = priceTag.get()) {
    priceTagAnimation = tag->GetComponent<engine::Animation>();
    priceTagText = tag->GetComponentInChildren<engine::TextMesh>(true);
    if (auto* plate = tag->GetComponent<engine::MeshRenderer>()) {
      // Must come before material() is read, so that the colours written through _priceTagMaterial
      // go to this plate's own instance and not to a material shared with other objects.
      plate->InstanceMaterials();
      _priceTagMaterial = plate->material();
      if (_priceTagMaterial && !priceTagColors.empty())
        _priceTagMaterial->color = priceTagColors[0];
    }
  }
  StartRoutine(StartingCard());
  // Set while StartingCard may still be waiting for the save, so the per-frame methods can run
  // before cardData is filled.
  _startInited = true;
  if (const auto& entered = Hooks().levelEntered) entered(runner_card::Game().levelNo);
}

// Covers the screen, waits for the save, picks the card and then starts the loading of card and
// course. LoadCard later removes the cover and lowers the canvas order from 2 to 1, unless the
// start offer is showing.
engine::Routine CardController::StartingCard() {
  if (cardCanvas) cardCanvas->sortingOrder = 2;
  if (cardLoadingScreen) cardLoadingScreen->SetActive(true);
  co_await engine::WaitUntil{&runner_card::SaveLoaded};
  GameManager& game = runner_card::Game();
  if (levelText) levelText->text = "Lv " + std::to_string(game.levelNo);
  if (game.totalLevelAttempts <= 0) {
    // On the very first attempt the catalogue may not be ready, so the pick waits for canPickCard.
    // Later starts pick without this wait.
    co_await engine::WaitUntil{[] {
      const CardsManager* cards = CardsManager::instance.get();
      return cards && cards->canPickCard;
    }};
    PickCard();
    game.totalLevelAttempts += 1;
    card_context::WriteSave();
  } else {
    PickCard();
  }
  // PickCard leaves cardData empty if there is no manager, no save or no first card. Everything
  // below depends on a card, so the routine stops here.
  if (!cardData) {
    engine::Log::Error("runner card: the catalogue holds no card to run with");
    co_return;
  }
  StartRoutine(LoadCard());
  LoadCourse();
  ShowStartOffers();
  const GameHooks& hooks = Hooks();
  if (hooks.setUpAlbum) hooks.setUpAlbum();
  if (hooks.setUpRewardsDeck) hooks.setUpRewardsDeck();
  if (hooks.unlockTournamentInterface) hooks.unlockTournamentInterface();
}

// Turns the saved type and ID into cardData and shares the same data with the game manager. An
// unknown pair falls back to card 0/0, and the saved numbers are left as they were.
void CardController::PickCard() {
  const CardsManager* cards = CardsManager::instance.get();
  const SaveData* save = card_context::ActiveSave();
  if (!cards || !save) return;
  CardDataPtr picked = cards->CardAt(save->startingCardTypeNo, save->startingCardTypeID);
  if (!picked) {
    engine::Log::Warning("runner card: the saved starting card " +
                         std::to_string(save->startingCardTypeNo) + "/" +
                         std::to_string(save->startingCardTypeID) +
                         " is not in the catalogue; running with the first card instead");
    picked = cards->CardAt(0, 0);
  }
  cardData = RegenerateCardDataIfNeedIt(picked);
  runner_card::Game().gameCardData = cardData;
  // While the level loads rather than in the frame a level is first reached during the run.
  if (cardData) BuildLevelLooks(*cardData);
}

void CardController::ShowStartOffers() {
  GameManager& game = runner_card::Game();
  if (game.levelNo > 2 && shopPanel) shopPanel->SetActive(true);
  if (game.start_rv_card && startRvScreen) {
    // With an offer level of 5 and a frequency of 3, the offer opens on level 5, then from level 6
    // on whenever at least 3 levels have passed without it.
    const bool onItsLevel = game.levelNo == game.start_rv_card_level;
    const bool due = game.levelNo > game.start_rv_card_level &&
                     game.levelsWithoutStartRv >= game.start_rv_card_frequency;
    if (onItsLevel || due) startRvScreen->SetActive(true);
  }
  if (game.levelNo == 3 && game.startValueButtonClickedAmount == 0 && game.boost_tutorial) {
    if (shopTutorial) shopTutorial->SetActive(true);
    game.SetCurrency(game.Currency() + 50);
    if (MainCanvas* canvas = MainCanvas::instance.get()) canvas->CurrencyTextAnimation();
  }
}

// --- the card ------------------------------------------------------------------------------------

CardDataPtr CardController::RegenerateCardDataIfNeedIt(CardDataPtr data) {
  // Only the simplified background needs a copy; otherwise the catalogue's data passes through
  // unchanged, null included.
  if (!data || !runner_card::Game().card_background_simple) return data;
  // A container makes its copy once: another character needs a container of its own.
  const CardDataContainer* container = _cardDataContainer.get();
  const CardData* copied = container ? container->cardDataWithNewMaterials.get() : nullptr;
  // Type and ID together identify a character. This is worked out before the container is
  // destroyed, because `copied` points to data that the container holds. A container without a
  // copy yet is not treated as another card and is used again.
  const bool otherCard =
      copied && (copied->cardInformation.cardType != data->cardInformation.cardType ||
                 copied->cardInformation.ID != data->cardInformation.ID);
  if (!container || otherCard) {
    if (container) world().Destroy(*_cardDataContainer);
    const CardsManager* cards = CardsManager::instance.get();
    _cardDataContainer = cards ? gameObject().AddComponent<CardDataContainer>(cards->looks())
                               : gameObject().AddComponent<CardDataContainer>();
  }
  _cardDataContainer->ReassingAppropriateMaterials(*data);
  // Falls back to the data passed in if the container produced no copy, so a valid card does not
  // turn into null here.
  return _cardDataContainer->cardDataWithNewMaterials ? _cardDataContainer->cardDataWithNewMaterials
                                                      : data;
}

// Replaces cardData first, since LoadCard and the course both read it, and removes the old course
// before the new one loads. Null is ignored. The new character is noted in the active save, but
// this method does not itself call WriteSave.
void CardController::SetCardData(CardDataPtr newCardData) {
  if (!newCardData) return;
  cardData = RegenerateCardDataIfNeedIt(std::move(newCardData));
  runner_card::Game().gameCardData = cardData;
  if (SaveData* save = card_context::ActiveSave()) {
    save->startingCardTypeNo = static_cast<int>(cardData->cardInformation.cardType);
    save->startingCardTypeID = cardData->cardInformation.ID;
  }
  DestroyCurrentCourse();
  StartRoutine(LoadCard());
  LoadCourse();
}

// Rebuilds all state that depends on the character from cardData and its saved record. The only
// wait comes first, so the reference to the levels taken below is not held across a pause in which
// SetCardData could swap the card.
engine::Routine CardController::LoadCard() {
  co_await engine::WaitUntil{&runner_card::SaveLoaded};
  if (!cardData || cardData->cardLevelData.empty()) {
    engine::Log::Error("runner card: the card has no levels to show");
    co_return;
  }
  if (const auto& reset = Hooks().resetSkin) reset();
  const auto& levels = cardData->cardLevelData;
  cardLevelsValues.clear();
  for (const CardLevelData& level : levels) cardLevelsValues.push_back(level.cardPrice);
  // The closing infinity gives the last level an upper bound that no finite value reaches. Five
  // levels make six entries and a maximumCardLevel of 4, so looking up cardLevel + 1 stays inside
  // the table.
  cardLevelsValues.push_back(std::numeric_limits<float>::infinity());
  maximumCardLevel = static_cast<int>(levels.size()) - 1;

  const CardVariables& record = Record();
  cardValue = record.valueLevel;
  cardResellValue = record.resellLevel;
  // A saved level beyond the card's levels (an older catalogue) runs at the last one.
  cardLevel = std::clamp(record.cardLevel, 0, maximumCardLevel);
  courseLevel = record.courseLevel;
  const auto level = static_cast<std::size_t>(cardLevel);
  // The record keeps one colour per level and may be shorter than the card's level list; a missing
  // entry counts as plain 0, and a stored 7 would be cut to 3.
  cardColor = level < record.cardColor.size() ? std::clamp(record.cardColor[level], 0, 3) : 0;
  cardPower = levels[level].cardPower;

  // The model is settled first because the materials, the colour overlay and the level board are
  // then applied to whichever model is current.
  ChangeCardModelIfNeeded();
  RefreshCardMaterials();
  CardColorChanging(cardColor, false);
  ApplyLevelBoard();
  SetPriceTagText();
  SetShopButtons();
  if (cardLoadingScreen) cardLoadingScreen->SetActive(false);
  const bool offerShowing = startRvScreen && startRvScreen->activeSelf();
  if (cardCanvas && !offerShowing) cardCanvas->sortingOrder = 1;
  if (Analytics* analytics = Analytics::instance.get()) analytics->CardStartingValue(cardValue);
}

// Returns a reference into the saved variables, so changes through it alter the record. Without a
// card it hands out a shared scratch record, blanked on each call, so callers need no null check
// but anything written there is lost.
CardVariables& CardController::Record() const {
  static CardVariables scratch;
  if (!cardData) {
    scratch = CardVariables{};
    return scratch;
  }
  return VariablesExtensions::GetCardType(*cardData);
}

// Gives null without a card or with a level outside its list, so callers must test the result.
const CardLevelData* CardController::CurrentLevel() const {
  if (!cardData || cardLevel < 0 ||
      static_cast<std::size_t>(cardLevel) >= cardData->cardLevelData.size())
    return nullptr;
  return &cardData->cardLevelData[static_cast<std::size_t>(cardLevel)];
}

// --- value and level -----------------------------------------------------------------------------

void CardController::CardLevelCheck() {
  // Fewer than two entries means that LoadCard has not yet filled the table, as even a one-level
  // card has its price plus infinity.
  if (!runner_card::SaveLoaded() || cardLevelsValues.size() < 2) return;
  const auto& T = cardLevelsValues;
  auto at = [&T](int level) { return T[static_cast<std::size_t>(level)]; };
  int L = std::clamp(cardLevel, 0, maximumCardLevel);
  if (L > 0) {
    // With prices 10, 50 and 200, a value of 20 at level 2 is below 200 and below 50, so it falls
    // to level 0. Level 0 has no lower bound, so the price of the first level is not tested.
    while (L > 0 && cardValue < at(L)) {
      L -= 1;
      isCardDowngrading = true;
    }
  }
  // A value equal to the next price is enough to climb. With prices 10, 50 and 200, a value of 60
  // at level 0 passes 50 and stops at level 1. Each level gained restarts the particles, so after
  // a jump the colour of the last one remains.
  while (L < maximumCardLevel && cardValue >= at(L + 1)) {
    L += 1;
    isCardUpgrading = true;
    PlayUpgradingParticles(L);
  }
  cardLevel = L;
}

void CardController::PlayUpgradingParticles(int level) {
  if (upgradingParticlesColors.empty()) return;
  const auto count = upgradingParticlesColors.size();
  engine::Color colour;
  if (runner_card::Game().linear_progression) {
    // Under linear progression the level is ignored and the counter runs 0 to 4. With three
    // colours the picks are 0, 1, 2, 0, 1 and then 0 again, as the counter wraps after five.
    colour = upgradingParticlesColors[static_cast<std::size_t>(particlesNumber) % count];
    particlesNumber = (particlesNumber + 1) % 5;
  } else {
    // A card with more levels than authored colours starts the colours over.
    colour = upgradingParticlesColors[static_cast<std::size_t>(std::max(level - 1, 0)) % count];
  }
  for (const auto& particles : upgradingParticles) {
    if (!particles) continue;
    // Stopped before recolouring and playing, so a burst still running from the previous level
    // starts again in the new colour.
    particles->Stop();
    particles->startColor = colour;
    particles->Play();
  }
}

void CardController::CardValueChanging(float amount, bool isPopText) {
  // An infinite or NaN amount would stay in cardValue and spoil each later comparison with the
  // level prices, so it is dropped before anything changes.
  if (!std::isfinite(amount)) {
    engine::Log::Warning("runner card: a value change that is not a number is ignored");
    return;
  }
  const GameManager& game = runner_card::Game();
  cardValue = std::max(cardValue + RoundHalfToEven(amount), kMinimumCardValue);
  SetPriceTagText();
  // The multiplier affects only the displayed text. With a multiplier of 10, a gain of 5 adds 5 to
  // cardValue while the popup is built from 50.
  const float multiplier = static_cast<float>(game.game_values_multiplier);
  if (amount < 0) {
    if (AudioController* audio = AudioController::instance.get()) audio->PlaySFX("bad gate");
    DowngradCard();
    if (isPopText)
      SpawnPopup("-$" + VariablesExtensions::Rounding(std::abs(amount) * multiplier),
                 popupLossColor);
    FlashPriceTag(2);
    if (CameraHolder* camera = CameraHolder::instance.get()) camera->CameraShake(0.5f, 0.25f);
    VariablesExtensions::HapticFeedback(engine::HapticPattern::Warning);
  } else {
    // An amount of zero also takes this branch and gets the gain flash and popup.
    UpgradeCard(true);
    if (isPopText)
      SpawnPopup("+$" + VariablesExtensions::Rounding(amount * multiplier), popupGainColor);
    FlashPriceTag(1);
    VariablesExtensions::HapticFeedback(engine::HapticPattern::Selection);
  }
}

void CardController::SetPriceTagText() {
  if (!priceTagText) return;
  const auto multiplier = static_cast<float>(runner_card::Game().game_values_multiplier);
  priceTagText->text = "$" + VariablesExtensions::Rounding(cardValue * multiplier);
}

void CardController::SpawnPopup(const std::string& text, engine::Color color) {
  if (!pricePopup || !priceTag) return;
  _pricePopups.Show(world(), pricePopup, priceTag->transform(), text, color,
                    world().time().time + kPopupLifetime);
}

void CardController::PreparePricePopups() {
  if (pricePopup && priceTag)
    _pricePopups.Prepare(world(), pricePopup, priceTag->transform(), kPopupsPrepared);
}

// Sets the value to exactly the next level's price and leaves cardLevel alone; the level check
// inside the transition then climbs, since reaching the price is enough.
void CardController::UpgradeCardLevel() {
  if (cardLevel >= maximumCardLevel || cardLevelsValues.empty()) return;
  cardValue = cardLevelsValues[static_cast<std::size_t>(cardLevel + 1)];
  SetPriceTagText();
  UpgradeCard(true);
}

void CardController::RvUpgradeLinearCardLevel(int rvCardLevel) {
  if (rvCardLevel < 0 || rvCardLevel >= maximumCardLevel || cardLevelsValues.empty()) return;
  // Here the level is set directly, together with its own price, so the check that follows finds
  // the value not below that level and does not pull it down. The album page is refreshed last
  // because it is derived from cardLevel.
  cardLevel = rvCardLevel;
  cardValue = cardLevelsValues[static_cast<std::size_t>(rvCardLevel)];
  SetPriceTagText();
  UpgradeCard(true);
  UpdateLinearCardEol();
}

void CardController::DowngradeCardLevel() {
  if (cardLevel <= 0 || cardLevelsValues.empty()) return;
  // The price of the level below is the least value that still holds that level, so the check
  // drops the card one step and stops there.
  cardValue = cardLevelsValues[static_cast<std::size_t>(cardLevel - 1)];
  SetPriceTagText();
  DowngradCard();
}

// --- end of the level ----------------------------------------------------------------------------

int CardController::LinearEolPage() const {
  const int levels = cardData ? static_cast<int>(cardData->cardLevelData.size()) : 0;
  // Integer division rounds down to a page start: level 14 gives 12. If the card has only 12
  // levels, page 12 would be empty, so the loop steps back to 6; without card data it ends at 0.
  int page = std::max(cardLevel, 0) / kLinearEolPageSize * kLinearEolPageSize;
  while (page > 0 && page >= levels) page -= kLinearEolPageSize;
  return page;
}

void CardController::UpdateLinearCardEol() {
  if (!runner_card::Game().linear_progression) return;
  if (const auto& show = Hooks().setLinearEolCard) show(LinearEolPage());
}

void CardController::KeepingLinearCardEol() {
  if (!runner_card::Game().linear_progression) return;
  if (const auto& keep = Hooks().keepLinearEolCard) keep(LinearEolPage());
}

void CardController::SaveLocalPositionAndRotation() {
  if (!card) return;
  _localRoatation = card->transform().localRotation();
  _localPosition = card->transform().localPosition();
}

// --- rewards -------------------------------------------------------------------------------------

void CardController::RegisterRewards() {
  RewardReceivers& receivers = AdRewardReceivers();
  // The callbacks hold a reference and test it before use, because a video can finish after this
  // controller is gone. The returned ids are kept so that OnDestroy can unregister them.
  const engine::Ref<CardController> self(*this);
  _rewardIds.push_back(
      receivers.Register(RewardVideoType::ShopButtonValue, [self](const RewardGrant&) {
        if (self) self->RewardUpgrades("value");
      }));
  _rewardIds.push_back(
      receivers.Register(RewardVideoType::ShopButtonResell, [self](const RewardGrant&) {
        if (self) self->RewardUpgrades("resell");
      }));
  _rewardIds.push_back(
      receivers.Register(RewardVideoType::UpgradeGate, [self](const RewardGrant& grant) {
        if (!self) return;
        // The level carried by the grant matters only under linear progression, where the gate
        // names its target; otherwise the card rises one level from where it stands.
        if (runner_card::Game().linear_progression)
          self->RvUpgradeLinearCardLevel(grant.upgradeGateLinearLevel);
        else
          self->UpgradeCardLevel();
      }));
  _rewardIds.push_back(
      receivers.Register(RewardVideoType::SellMultiplier, [self](const RewardGrant&) {
        if (self) self->RewardSellMultiplier();
      }));
  _rewardIds.push_back(receivers.Register(RewardVideoType::CardUpgrade, [self](const RewardGrant&) {
    if (!self) return;
    // The upgrade is started before the hook places the card, so the new value is already set when
    // the hook runs.
    self->UpgradeCardLevel();
    if (const auto& place = Hooks().placeEolCard) place();
  }));
}

}  // namespace deckrunner
