/*
 * Exercises the shop buttons of the runner card: paid steps, the switch to a rewarded video, the
 * looks of the buttons and the rewards that arrive through AdRewardReceivers. Open sets level,
 * money and flags, spawns the ad manager and analytics, and then places the card. Presses go
 * through the buttons' onClick, and the outcome is read back from the card, its save record, the
 * game's currency and counters, and sometimes the save on disk. Tests without linear progression
 * look at the first basketball record, those with it at the first linear record.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/render/animation.h"
#include "platform/services/local_analytics.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "runner/card/card_controller.h"
#include "runner/card/runner_card_fixture.h"
#include "services/ads_manager.h"
#include "services/analytics.h"
#include "services/reward_receivers.h"

namespace deckrunner {
namespace {

class CardShopTest : public testing::RunnerCardTest {
 protected:
  // A game at `level` with money, an ad manager that grants rewards at once (rewarded ads off)
  // and the card placed.
  void Open(int level, float money, const std::function<void(GameManager&)>& configure = {}) {
    // The settings are written inside Begin, before Place, so the card starts with them already in
    // force. configure runs last and can therefore override the level and the money.
    Begin([&](GameManager& game) {
      game.levelNo = level;
      game.SetCurrency(money);
      if (configure) configure(game);
    });
    {
      engine::World::SpawnScope scope(world());
      // ads_ does not own the component; it belongs to the object created in the world and must
      // not be used once that world is gone.
      ads_ = &world().CreateObject("Ads Manager").AddComponent<AdsManager>();
      ads_->isRewardAdOn = false;
      world().CreateObject("Analytics").AddComponent<Analytics>();
    }
    Place();
  }
  void PressValue() {
    // The click event is invoked directly, so the listeners run without any pointer input. The
    // back image must carry a Button, as the result of GetComponent is used unchecked.
    card().valueButtonBackImage->GetComponent<engine::Button>()->onClick.Invoke();
  }
  void PressResell() {
    card().resellButtonBackImage->GetComponent<engine::Button>()->onClick.Invoke();
  }
  // The look a button shows: its price label and its background and icon by their index.
  struct Look {
    std::string price;
    int background;
    int icon;
    bool pulsing;
    // The defaulted comparison covers all four fields, so one EXPECT_EQ checks a whole look at
    // once.
    bool operator==(const Look&) const = default;
  };
  Look ValueLook() {
    return LookOf(card().valueButtonBackImage, card().valueButtonCurrency, card().valuePriceText,
                  card().valueButtonAnimation);
  }
  Look ResellLook() {
    return LookOf(card().resellButtonBackImage, card().resellButtonCurrency, card().resellPriceText,
                  card().resellButtonAnimation);
  }
  // Counts events whose name contains the placement anywhere, so it also matches longer names
  // built around it.
  int Suggestions(const std::string& placement) {
    int count = 0;
    // The cast is unchecked: it holds only while the installed analytics service is the local one,
    // which keeps its events in a list.
    auto& analytics = static_cast<engine::LocalAnalytics&>(engine::Services::Analytics());
    for (const auto& event : analytics.events())
      if (event.name.find(placement) != std::string::npos) ++count;
    return count;
  }
  AdsManager* ads_ = nullptr;

 private:
  template <class T>
  static int IndexOf(const std::vector<T>& list, const T& item) {
    // Returns the first match, or -1 when the item is not in the list. A sprite from outside the
    // list thus gives -1, which no expected look uses.
    for (std::size_t i = 0; i < list.size(); ++i)
      if (list[i] == item) return static_cast<int>(i);
    return -1;
  }
  Look LookOf(const engine::Ref<engine::Image>& back, const engine::Ref<engine::Image>& icon,
              const engine::Ref<engine::Text>& price,
              const engine::Ref<engine::Animation>& attention) {
    return {price->text, IndexOf(card().shopButtonsStates, back->sprite),
            IndexOf(card().shopbuttonsCurrencyStates, icon->sprite), attention->isPlaying()};
  }
};

TEST_F(CardShopTest, PaidStartValueFollowsTheLinearStepsAndIsRoundedIntoTheCard) {
  Open(3, 1000, [](GameManager& game) { game.linear_progression = true; });
  auto& record = save().savedCards.savedLinearCards[0];
  EXPECT_EQ(card().valueLevelText->text, "$10");
  EXPECT_EQ(ValueLook(), (Look{"25", 0, 0, false}));

  // Each step multiplies the stored value by 1.8, starting from 10: 18, then 32.4, then 58.32.
  const float values[] = {18, 32.4f, 58.32f};
  // Each step multiplies the price by 1.4, starting from 25: 35, then 49, then 68.6.
  const float prices[] = {35, 49, 68.6f};
  // The card gets the rounded value while the record keeps the fraction, so the next step grows
  // from 32.4 and not from 32.
  const float cardValues[] = {18, 32, 58};
  float money = 1000;
  float price = 25;
  for (int i = 0; i < 3; ++i) {
    PressValue();
    // A press costs the price shown before it, so the old price is subtracted before moving on:
    // 1000 - 25 = 975, then 940, then 891.
    money -= price;
    price = prices[i];
    EXPECT_NEAR(record.valueLevel, values[i], 1e-3f) << i;
    EXPECT_NEAR(record.valuePrice, prices[i], 1e-3f) << i;
    EXPECT_FLOAT_EQ(card().cardValue, cardValues[i]) << i;
    EXPECT_FLOAT_EQ(game().Currency(), money) << i;
  }
  EXPECT_EQ(game().startValueButtonClickedAmount, 3);
  EXPECT_EQ(card().valueLevelText->text, "$58");
  // The card stays at level 0 (the next price is 100), and the record says so.
  EXPECT_EQ(record.cardLevel, card().cardLevel);
  // Reading the file back shows that a press also saves; the price must survive the round trip
  // exactly.
  EXPECT_EQ(SavedOnDisk().savedCards.savedLinearCards[0].valuePrice, record.valuePrice);
}

TEST_F(CardShopTest, TheFourthPressOfARunAsksForAVideoUpToTheCappedLevel) {
  Open(4, 1000);
  auto& record = save().savedCards.savedBasketballCards[0];
  // The classic price doubles: 25 + 50 + 100 are paid, which leaves 825. The next price of 200 is
  // still affordable, so the free look can only come from the purchase count.
  for (int i = 0; i < 3; ++i) PressValue();
  EXPECT_FLOAT_EQ(record.valuePrice, 200);
  EXPECT_EQ(ValueLook(), (Look{"Free", 1, 1, true}));
  // Only a lower bound, because the test does not fix how often the suggestion is logged.
  EXPECT_GE(Suggestions("Start Value Upgrade Button"), 1);

  // The fourth press is paid by the video (granted at once here), not by money: the rewarded
  // value keeps its fraction and the purchase count starts again.
  const float money = game().Currency();
  PressValue();
  EXPECT_FLOAT_EQ(game().Currency(), money);
  // Four steps of 1.4 from 10 give 38.416, and the card takes it unrounded, unlike after a paid
  // step.
  EXPECT_NEAR(record.valueLevel, 10 * 1.4f * 1.4f * 1.4f * 1.4f, 1e-3f);
  EXPECT_NEAR(card().cardValue, record.valueLevel, 1e-4f);
  EXPECT_EQ(game().startValueButtonClickedAmount, 0);
  EXPECT_EQ(ValueLook(), (Look{"400", 0, 0, false}));
  // With the count back at 0 money is accepted again: 825 - 400 leaves 425.
  PressValue();
  EXPECT_FLOAT_EQ(game().Currency(), money - 400);
}

TEST_F(CardShopTest, ResellStepsStoreTheFactorForTheSale) {
  Open(3, 1000, [](GameManager& game) { game.linear_progression = true; });
  auto& record = save().savedCards.savedLinearCards[0];
  EXPECT_EQ(card().resellLevelText->text, "X1.00");
  PressResell();
  // The factor grows by 0.1 a step, from 1 to 1.1 here and to 1.2 below, while the price goes from
  // 25 to 35.
  EXPECT_NEAR(record.resellLevel, 1.1f, 1e-5f);
  EXPECT_FLOAT_EQ(record.resellPrice, 35);
  EXPECT_FLOAT_EQ(card().cardResellValue, record.resellLevel);
  EXPECT_EQ(card().resellLevelText->text, "X1.10");
  EXPECT_FLOAT_EQ(game().Currency(), 975);
  EXPECT_EQ(game().resellButtonClickedAmount, 1);

  // The rewarded resell step costs nothing and restarts the count.
  card().RewardUpgrades("resell");
  EXPECT_NEAR(record.resellLevel, 1.2f, 1e-5f);
  EXPECT_FLOAT_EQ(game().Currency(), 975);
  EXPECT_EQ(game().resellButtonClickedAmount, 0);
  // A name that is no known upgrade must leave the factor at 1.2.
  card().RewardUpgrades("jackpot");
  EXPECT_NEAR(record.resellLevel, 1.2f, 1e-5f);
}

TEST_F(CardShopTest, ButtonLooksFollowMoneyCountAndTheVideoSettings) {
  struct Case {
    int level;
    bool availability, uncapped;
    float money;
    int bought;
    Look look;
  } cases[] = {
      {3, true, false, 100, 0, {"25", 0, 0, false}},
      {3, true, false, 100, 3, {"Free", 1, 1, true}},  // capped
      {3, true, false, 10, 0, {"Free", 1, 1, true}},   // too dear
      {9, false, false, 10, 0, {"25", 2, 0, false}},   // no videos above the capped levels
      {9, false, false, 100, 5, {"25", 0, 0, false}},
      {9, true, true, 100, 5, {"25", 0, 0, false}},  // uncapped
      {9, true, true, 10, 0, {"Free", 1, 1, true}},
      {9, true, false, 100, 3, {"Free", 1, 1, true}},
  };
  for (const Case& c : cases) {
    Fresh();
    Open(c.level, c.money, [&c](GameManager& game) {
      game.upgrade_rv_availability = c.availability;
      game.upgrade_rv_uncapped = c.uncapped;
    });
    // The count is set after the card has already chosen its looks, so SetShopButtons has to be
    // called to work them out again.
    game().startValueButtonClickedAmount = c.bought;
    card().SetShopButtons();
    EXPECT_EQ(ValueLook(), c.look)
        << "level " << c.level << " money " << c.money << " bought " << c.bought;
  }
}

TEST_F(CardShopTest, APressWithoutMoneyOrVideoOnlyRefreshes) {
  // With 10 in hand, a price of 25 and no videos, neither way of paying is open.
  Open(9, 10, [](GameManager& game) { game.upgrade_rv_availability = false; });
  auto& record = save().savedCards.savedBasketballCards[0];
  PressValue();
  PressResell();
  EXPECT_FLOAT_EQ(game().Currency(), 10);
  EXPECT_FLOAT_EQ(record.valueLevel, 10);
  EXPECT_FLOAT_EQ(record.resellLevel, 1);
  // Each refused press still gives its selection haptic, hence two.
  EXPECT_EQ(haptics().PlayCount(engine::HapticPattern::Selection), 2);
  EXPECT_TRUE(SaveExists());
}

TEST_F(CardShopTest, RewardedVideosReachTheCard) {
  // With no money at all, each step below can only come from a granted reward.
  Open(3, 0, [](GameManager& game) { game.linear_progression = true; });
  auto grant = [](RewardVideoType type, int linearLevel = 0) {
    RewardGrant g;
    g.type = type;
    g.upgradeGateLinearLevel = linearLevel;
    return AdRewardReceivers().Grant(g);
  };
  ASSERT_TRUE(grant(RewardVideoType::ShopButtonValue));
  EXPECT_NEAR(card().cardValue, 18, 1e-4f);
  // On the linear line the gate carries its target level, so the card jumps straight from 0 to 4
  // and takes that level's price of 400 as its value.
  ASSERT_TRUE(grant(RewardVideoType::UpgradeGate, 4));
  EXPECT_EQ(card().cardLevel, 4);
  EXPECT_FLOAT_EQ(card().cardValue, 400);
  int placed = 0;
  // The hook counts into a local variable by reference, so it may only fire while this test body
  // is running.
  Hooks().placeEolCard = [&placed] { ++placed; };
  ASSERT_TRUE(grant(RewardVideoType::CardUpgrade));
  EXPECT_EQ(card().cardLevel, 5);
  EXPECT_EQ(placed, 1);

  // The card's receivers must go with it; one left behind would pass a later reward to a destroyed
  // card. The step lets the destruction take effect before the check.
  world().Destroy(card().gameObject());
  Step();
  EXPECT_FALSE(AdRewardReceivers().Has(RewardVideoType::ShopButtonValue));
  EXPECT_FALSE(AdRewardReceivers().Has(RewardVideoType::UpgradeGate));
}

TEST_F(CardShopTest, ClassicUpgradeGateRewardRaisesOneLevel) {
  Open(3, 0);
  RewardGrant g;
  g.type = RewardVideoType::UpgradeGate;
  // Without linear progression this target is ignored: the card rises by a single level, to 1 and
  // its price of 100, and not to 3.
  g.upgradeGateLinearLevel = 3;
  AdRewardReceivers().Grant(g);
  EXPECT_EQ(card().cardLevel, 1);
  EXPECT_FLOAT_EQ(card().cardValue, 100);
}

}  // namespace
}  // namespace deckrunner
