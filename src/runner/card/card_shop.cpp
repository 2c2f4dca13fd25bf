// The pre-run upgrade buttons of the runner card: money buys a higher start value or a higher
// resell factor for the current character; when the player cannot pay, or has bought three times
// in this run, a button offers the upgrade for a rewarded video instead.
#include <cstdio>
#include <string>

#include "cards/card_context.h"
#include "cards/card_helpers.h"
#include "core/game_hooks.h"
#include "core/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/render/animation.h"
#include "platform/ui/graphic.h"
#include "runner/card/card_controller.h"
#include "runner/card/runner_card_context.h"
#include "runner/card/upgrade_steps.h"
#include "services/ads_manager.h"
#include "services/analytics.h"

namespace deckrunner {
namespace {

// Purchases a button allows in one run before it offers a video instead.
constexpr int kPurchasesPerRun = 3;

// Nothing is the result when videos are switched off and the money is short.
enum class Press { Purchase, Video, Nothing };

// What a press does at this level with this much money.
Press Choose(const GameManager& game, bool affordable, bool capped) {
  // Both conditions are needed to buy here: with enough money but three purchases made, the press
  // still leads to a video.
  const Press capable = affordable && !capped ? Press::Purchase : Press::Video;
  if (game.levelNo <= game.upgrade_rv_max_level) return capable;
  // Above the level limit with videos off, the purchase cap no longer counts: a fourth purchase
  // goes through if there is money for it.
  if (!game.upgrade_rv_availability) return affordable ? Press::Purchase : Press::Nothing;
  // In the uncapped mode only a lack of money leads to a video, however many purchases were made.
  if (game.upgrade_rv_uncapped) return affordable ? Press::Purchase : Press::Video;
  return capable;
}

void RefreshMoney() {
  if (const auto& refresh = Hooks().refreshMoneyText) refresh();
}

void SpendEvent(const std::string& item) {
  if (Analytics* analytics = Analytics::instance.get()) analytics->PlayerSpendMoney(item);
}

// Always gives two decimals, so 1.5 becomes "1.50". snprintf cuts a very large value at 31
// characters instead of writing past the buffer.
std::string TwoDecimals(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
  return text;
}

// Stops the attention pulse where it stands and settles the button at its size.
void StopAttention(const engine::Ref<engine::Animation>& attention) {
  if (!attention) return;
  attention->Stop();
  // Stopping in the middle of a pulse would leave the button at whatever scale it had reached.
  attention->transform().SetLocalScale({1, 1, 1});
}

}  // namespace

void CardController::ValueButtonFunction() {
  PressUpgradeButton(true);
}

void CardController::ResellButtonFunction() {
  PressUpgradeButton(false);
}

// The price and count are read before anything changes, and the buttons are redrawn last because a
// purchase alters the money, the price and the count. A video press grants nothing here;
// RewardUpgrades applies the step, under the same names "value" and "resell".
void CardController::PressUpgradeButton(bool isValue) {
  if (!cardData) return;
  GameManager& game = runner_card::Game();
  const CardVariables& record = Record();
  const float price = isValue ? record.valuePrice : record.resellPrice;
  const int bought = isValue ? game.startValueButtonClickedAmount : game.resellButtonClickedAmount;
  if (shopTutorial) shopTutorial->SetActive(false);
  // Money equal to the price is enough. Counts 0, 1 and 2 still allow a purchase, and a count of 3
  // reaches the cap.
  switch (Choose(game, game.Currency() >= price, bought >= kPurchasesPerRun)) {
    case Press::Purchase:
      if (isValue)
        ValueButtonIncrease();
      else
        ResellButtonIncrease();
      break;
    case Press::Video:
      if (AdsManager* ads = AdsManager::instance.get())
        ads->ShopButtonsRewardVideo(isValue ? "value" : "resell");
      break;
    case Press::Nothing:
      break;
  }
  VariablesExtensions::HapticFeedback(engine::HapticPattern::Selection);
  card_context::WriteSave();
  SetShopButtons();
}

// Price and value each advance from their own old value, so neither step depends on the other. No
// money is taken here, which lets the paid and the rewarded upgrade share this method.
void CardController::StepStartValue(CardVariables& record) const {
  const bool linear = runner_card::Game().linear_progression;
  const float price = record.valuePrice;
  const float value = record.valueLevel;
  record.valuePrice = NextUpgradePrice(price, linear);
  record.valueLevel = NextStartValue(value, linear);
}

void CardController::StepResell(CardVariables& record) const {
  const bool linear = runner_card::Game().linear_progression;
  record.resellPrice = NextUpgradePrice(record.resellPrice, linear);
  record.resellLevel = NextResellLevel(record.resellLevel, linear);
}

void CardController::TakeStartValue(float value) {
  cardValue = value;
  CardValueChanging(0, false);
  CardLevelCheck();
  // The record takes the level last, after CardLevelCheck has run on the new value.
  Record().cardLevel = cardLevel;
}

void CardController::ValueButtonIncrease() {
  GameManager& game = runner_card::Game();
  // The course-loading routine waits a frame first, so it builds on the value bought here.
  if (game.card_outcome_no_duplicates) LoadCourse();
  CardVariables& record = Record();
  // The charge must come before StepStartValue, which overwrites valuePrice with the next price;
  // in the other order the player would pay for the following upgrade.
  game.SetCurrency(game.Currency() - record.valuePrice);
  RefreshMoney();
  StepStartValue(record);
  // Only the card's own value is rounded. The record keeps the fraction, so later steps build on
  // the exact value. Ties go to the even number: 2.5 gives 2 and 3.5 gives 4.
  TakeStartValue(RoundHalfToEven(record.valueLevel));
  SpendEvent("StartValueButton");
  game.startValueButtonClickedAmount += 1;
}

void CardController::ResellButtonIncrease() {
  GameManager& game = runner_card::Game();
  CardVariables& record = Record();
  // Here too the old price is taken before StepResell replaces it.
  game.SetCurrency(game.Currency() - record.resellPrice);
  RefreshMoney();
  StepResell(record);
  cardResellValue = record.resellLevel;
  SpendEvent("ResellButton");
  game.resellButtonClickedAmount += 1;
}

// Applies one step without a charge and sets that button's count back to 0, which opens three more
// purchases; the other button keeps its count. An unknown name changes no upgrade but still saves
// and redraws.
void CardController::RewardUpgrades(const std::string& rewardName) {
  if (!cardData) return;
  GameManager& game = runner_card::Game();
  CardVariables& record = Record();
  if (rewardName == "value") {
    StepStartValue(record);
    TakeStartValue(record.valueLevel);
    game.startValueButtonClickedAmount = 0;
  } else if (rewardName == "resell") {
    StepResell(record);
    cardResellValue = record.resellLevel;
    game.resellButtonClickedAmount = 0;
  }
  card_context::WriteSave();
  SetShopButtons();
}

void CardController::SetShopButtons() {
  if (!cardData) return;
  const CardVariables& record = Record();
  // The multiplier affects only the displayed amounts. Stored prices and the comparison with the
  // player's money stay unmultiplied.
  const auto multiplier = static_cast<float>(runner_card::Game().game_values_multiplier);
  if (resellLevelText) resellLevelText->text = "X" + TwoDecimals(record.resellLevel);
  if (valueLevelText)
    valueLevelText->text = "$" + VariablesExtensions::Rounding(record.valueLevel * multiplier);
  ShowUpgradeButton(true);
  ShowUpgradeButton(false);
}

// Repeats the rules of Choose for the display, so the two must change together, or a button would
// show one thing and do another.
void CardController::ShowUpgradeButton(bool isValue) {
  const GameManager& game = runner_card::Game();
  const CardVariables& record = Record();
  const float price = isValue ? record.valuePrice : record.resellPrice;
  const int bought = isValue ? game.startValueButtonClickedAmount : game.resellButtonClickedAmount;
  const auto& backImage = isValue ? valueButtonBackImage : resellButtonBackImage;
  const auto& attention = isValue ? valueButtonAnimation : resellButtonAnimation;
  const auto& icon = isValue ? valueButtonCurrency : resellButtonCurrency;
  const auto& priceText = isValue ? valuePriceText : resellPriceText;
  const bool affordable = game.Currency() >= price;
  const bool aboveCap = game.levelNo > game.upgrade_rv_max_level;

  bool free = !(affordable && bought < kPurchasesPerRun);
  int background = 0;
  if (aboveCap && !game.upgrade_rv_availability) {
    free = false;
    // Image 2 marks the case in which a press does nothing: too little money and no video on
    // offer.
    background = affordable ? 0 : 2;
  } else if (aboveCap && game.upgrade_rv_uncapped) {
    free = !affordable;
  }

  if (!free) {
    StopAttention(attention);
    const auto multiplier = static_cast<float>(game.game_values_multiplier);
    if (priceText) priceText->text = VariablesExtensions::Rounding(price * multiplier);
    if (icon && !shopbuttonsCurrencyStates.empty()) icon->sprite = shopbuttonsCurrencyStates[0];
    ChangeBtnBackImageIfNeedIt(backImage, background);
    return;
  }
  // The playing test keeps a redraw from restarting a pulse that is already running.
  if (attention && !attention->isPlaying()) attention->Play();
  ChangeBtnBackImageIfNeedIt(backImage, 1);
  if (icon && shopbuttonsCurrencyStates.size() > 1) icon->sprite = shopbuttonsCurrencyStates[1];
  if (priceText) priceText->text = "Free";
  if (Analytics* analytics = Analytics::instance.get())
    analytics->SuggestRewardAdAnalytics(isValue ? "Start Value Upgrade Button"
                                                : "Resell Price Upgrade Button");
}

void CardController::ChangeBtnBackImageIfNeedIt(const engine::Ref<engine::Image>& image,
                                                int index) {
  // An index without an image leaves the button's present sprite in place.
  if (!image || index < 0 || static_cast<std::size_t>(index) >= shopButtonsStates.size()) return;
  image->sprite = shopButtonsStates[static_cast<std::size_t>(index)];
}

}  // namespace deckrunner
