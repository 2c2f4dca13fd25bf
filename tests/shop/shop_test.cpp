/*
 * Sells one pack through the shop and checks the purse, the pack request and the visibility of the
 * shop. A purchase goes from the offer to the openSpecialPack hook, whose answer decides whether
 * the gems are spent. Open replaces that hook with a recorder, so no real pack screen is needed.
 */
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "core/core_fixture.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "shop/shop_manager.h"
#include "shop/shop_template.h"

namespace deckrunner {
namespace {

class ShopTest : public testing::CoreTest {
 protected:
  // The default level equals shop_first_level, so the shop is available unless a test passes a
  // lower one. The hook records its arguments and answers with packScreen_, which a test can
  // change after opening.
  ShopManager& Open(int gems, int level = 5) {
    game_ = &StartGame();
    game_->SetGems(gems);
    game_->levelNo = level;
    game_->shop_first_level = 5;
    ShopContent content;
    ShopOffer offer;
    offer.name = "Test Pack";
    offer.packType = PackCardType::Legendary;
    offer.cardsInPack = 2;
    offer.maxCardLevel = 7;
    offer.packPrice = 50;
    content.offers = {offer};
    ShopManager& shop = SpawnShop(world(), content);
    Hooks().openSpecialPack = [this](int type, int cards, int maxLevel) {
      opened_.emplace_back(type, cards, maxLevel);
      return packScreen_;
    };
    shop.OpenShop();
    Step();
    return shop;
  }
  ShopBuyButton& Offer() { return *ShopManager::instance->offers[0]; }

  GameManager* game_ = nullptr;
  bool packScreen_ = true;
  std::vector<std::tuple<int, int, int>> opened_;
};

TEST_F(ShopTest, APackSellsAtExactlyItsPriceAndNeverDrivesThePurseBelowZero) {
  Open(50);
  ASSERT_TRUE(Offer().buyButton->interactable);
  Offer().buyButton->onClick.Invoke();
  EXPECT_EQ(game_->Gems(), 0);
  ASSERT_EQ(opened_.size(), 1u);
  // The Legendary type arrives as the number 2, followed by two cards and the level limit of 7.
  EXPECT_EQ(opened_[0], std::make_tuple(2, 2, 7));
  Step();
  EXPECT_FALSE(Offer().buyButton->interactable);
  // Calling BuyPack directly goes around the disabled button, so the purchase itself has to check
  // the purse.
  Offer().BuyPack();
  EXPECT_EQ(game_->Gems(), 0);
  EXPECT_EQ(opened_.size(), 1u) << "too few gems opens nothing";
}

TEST_F(ShopTest, APackThatCannotBeOpenedTakesNoGems) {
  Open(80);
  packScreen_ = false;
  Offer().BuyPack();
  EXPECT_EQ(game_->Gems(), 80);
  // An unset hook must end like a refusing one, with all 80 gems kept.
  Hooks().openSpecialPack = nullptr;
  Offer().BuyPack();
  EXPECT_EQ(game_->Gems(), 80);
}

TEST_F(ShopTest, TheShopShowsFromItsFirstLevelAndOnlyBetweenRuns) {
  ShopManager& shop = Open(0, 4);
  EXPECT_FALSE(shop.shopButton->activeSelf());
  game_->levelNo = 5;
  Step();
  EXPECT_TRUE(shop.shopButton->activeSelf());
  game_->playingState = PlayingState::Playing;
  Step();
  EXPECT_FALSE(shop.shopCanvas->activeSelf());
  game_->playingState = PlayingState::Idle;
  Step(2);
  EXPECT_TRUE(shop.shopCanvas->activeSelf());
}

}  // namespace
}  // namespace deckrunner
