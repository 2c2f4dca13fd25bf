/*
 * Follows the gem button as its price and the purse change. The button is interactable while the
 * gems cover the cost, and a purchase takes the gems and raises Bought, which the fixture counts.
 */
#include "shop/ui_gem_button.h"

#include <gtest/gtest.h>

#include "core/core_fixture.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"

namespace deckrunner {
namespace {

class UIGemButtonTest : public testing::CoreTest {
 protected:
  UIGemButton& Spawn(int gems, int cost) {
    game_ = &StartGame();
    game_->SetGems(gems);
    auto& gem = *SpawnUIGemButton(world(), nullptr).GetComponent<UIGemButton>();
    gem.SetCost(cost);
    gem.Bought.Add([this] { ++bought_; });
    return gem;
  }
  GameManager* game_ = nullptr;
  int bought_ = 0;
};

TEST_F(UIGemButtonTest, PricePurseAndPressFollowEachOther) {
  UIGemButton& gem = Spawn(100, 100);
  EXPECT_EQ(gem.amountText->text, "100");
  EXPECT_TRUE(gem.button->interactable);
  gem.button->onClick.Invoke();
  EXPECT_EQ(game_->Gems(), 0);
  EXPECT_EQ(bought_, 1);
  // The purse changed through GemsChanged: the button shuts at once.
  EXPECT_FALSE(gem.button->interactable);
  // A direct call skips the interactable check of the button, so Buy must refuse by itself.
  gem.Buy();
  EXPECT_EQ(game_->Gems(), 0) << "a purchase without enough gems takes nothing";
  EXPECT_EQ(bought_, 1);
  game_->SetGems(40);
  gem.SetCost(30);
  EXPECT_EQ(gem.amountText->text, "30");
  EXPECT_TRUE(gem.button->interactable);
  // One gem more than the purse of 40 shuts the button, while a price equal to the purse, 100 of
  // 100 above, leaves it open.
  gem.SetCost(41);
  EXPECT_FALSE(gem.Interactable());
}

TEST_F(UIGemButtonTest, ADisabledButtonStopsFollowingThePurse) {
  UIGemButton& gem = Spawn(0, 10);
  gem.gameObject().SetActive(false);
  // The inactive button misses this change and stays shut. Enabling it reads the purse again, and
  // 50 gems cover the cost of 10.
  game_->SetGems(50);
  EXPECT_FALSE(gem.button->interactable);
  gem.gameObject().SetActive(true);
  EXPECT_TRUE(gem.button->interactable);
}

}  // namespace
}  // namespace deckrunner
