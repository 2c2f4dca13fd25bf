/*
 * Drives the album through its button handlers and reward receivers and checks what reaches the
 * save record, the balances and the shown buttons. Open launches the game, applies a test's
 * settings, spawns the deck and puts one character on the page. A test then buys with currency or
 * gems, or grants a video reward, and reads the result through Record, which looks up the same
 * record the game uses.
 */
#include "collection/album/collection_deck.h"

#include <gtest/gtest.h>

#include "cards/card_helpers.h"
#include "cards/cards_fixture.h"
#include "collection/album/collection_deck_template.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "services/reward_receivers.h"
#include "shop/ui_gem_button.h"

namespace deckrunner::testing {
namespace {

// The album built as the runner scene builds it, on the small catalogue, showing one character.
class CollectionDeckTest : public CardsTest {
 protected:
  CollectionDeck& Open(int cardType, int cardId,
                       const std::function<void(GameManager&)>& configure = {}) {
    // The settings apply after the save is read, which brings its own copies of some of them.
    Launch();
    // The settings are in place before the deck is spawned and the page is filled, so both see the
    // test's values.
    if (configure) configure(*GameManager::instance);
    CollectionDeck& deck = *SpawnCollectionDeck(world()).deck;
    Step();
    deck.pageTypeId = cardType;
    deck.pageNumber = 0;
    deck.SetPageCharacter(cards().CardAt(cardType, cardId));
    return deck;
  }
  CardVariables& Record(int cardType, int cardId) {
    return VariablesExtensions::GetCardType(*cards().CardAt(cardType, cardId));
  }
  // Video rewards reach the deck through AdRewardReceivers(), which is not part of the fixture, so
  // it is emptied here, before the base class tears down the rest.
  void TearDown() override {
    AdRewardReceivers().Clear();
    CardsTest::TearDown();
  }
};

// The balance must exceed the price: 300 does not buy a character of price 300, while 301 does and
// leaves 1.
TEST_F(CollectionDeckTest, ACharacterCostsMoreThanItsPrice) {
  CollectionDeck& deck = Open(2, 1, [](GameManager& game) {
    game.linear_progression = false;
    game.stream_unlock_money = true;
  });
  cards().CardAt(2, 1)->cardInformation.streamPrice = 300;
  GameManager& game = *GameManager::instance;
  game.SetCurrency(300);
  // The price and the balance changed after Open filled the page, so the page is set again to
  // bring the buy button up to date.
  deck.SetPageCharacter(cards().CardAt(2, 1));
  engine::GameObject& buy = *deck.selectButtonTypes[2];
  ASSERT_TRUE(buy.activeSelf());
  EXPECT_FALSE(buy.GetComponent<engine::Button>()->interactable);
  // Calling the handler directly goes round the disabled button, which shows that the handler
  // refuses the purchase itself.
  deck.SelectCharacterButton("Currency");
  EXPECT_FLOAT_EQ(game.Currency(), 300);
  EXPECT_FALSE(Record(2, 1).cardsUnlocked[0]);

  game.SetCurrency(301);
  deck.SetPageCharacter(cards().CardAt(2, 1));
  EXPECT_TRUE(buy.GetComponent<engine::Button>()->interactable);
  deck.SelectCharacterButton("Currency");
  EXPECT_FLOAT_EQ(game.Currency(), 1);
  EXPECT_TRUE(Record(2, 1).cardsUnlocked[0]);
  EXPECT_TRUE(deck.selectButtonTypes[0]->activeSelf()) << "the bought character can be chosen";
}

// Slot 5 is the last of the six on the page, the one sold for gems. With a cost of 40, a balance
// of 39 changes nothing and 45 leaves 5.
TEST_F(CollectionDeckTest, TheLastLinearLevelIsBoughtWithGems) {
  CollectionDeck& deck = Open(3, 0, [](GameManager& game) {
    game.linear_progression = true;
    game.gems_hand_card_enabled = true;
    game.gems_hand_card_cost = 40;
  });
  UIGemButton& gems = *deck.heirloomGemUnlockButton;
  ASSERT_TRUE(gems.gameObject().activeSelf());
  EXPECT_EQ(gems.Cost(), 40);
  GameManager& game = *GameManager::instance;
  game.SetGems(39);
  // The button follows the gem balance without the page being set again, unlike the currency
  // button in the test above.
  EXPECT_FALSE(gems.Interactable());
  gems.Buy();
  EXPECT_FALSE(Record(3, 0).cardsUnlocked[5]);

  game.SetGems(45);
  ASSERT_TRUE(gems.Interactable());
  gems.Buy();
  EXPECT_EQ(game.Gems(), 5);
  EXPECT_TRUE(Record(3, 0).cardsUnlocked[5]);
  EXPECT_FALSE(gems.gameObject().activeSelf()) << "the level is owned now";
  EXPECT_TRUE(deck.Page().slots[5].owned);
}

TEST_F(CollectionDeckTest, AVideoUnlocksTheLevelOfItsSlot) {
  CollectionDeck& deck = Open(3, 1, [](GameManager& game) { game.linear_progression = true; });
  deck.pageNumber = 0;
  deck.SetLinearPage(0);
  ASSERT_TRUE(deck.cardsFreeUnlockButtons[2]->gameObject().activeSelf());
  // The grant carries only its type, so the slot has to be picked here first; that choice decides
  // which level the reward unlocks.
  deck.UnlockCardLevelButton(2);
  RewardGrant grant;
  grant.type = RewardVideoType::UnlockCardLevel;
  ASSERT_TRUE(AdRewardReceivers().Grant(grant));
  EXPECT_TRUE(Record(3, 1).cardsUnlocked[2]);
  EXPECT_FALSE(deck.cardsFreeUnlockButtons[2]->gameObject().activeSelf());
  // Level 2 is the only one owned, hence one of six; the count on the page is refreshed by the
  // reward.
  EXPECT_EQ(deck.cardsCollectedText->text, "1/6");
}

TEST_F(CollectionDeckTest, AVideoGivesTheShownCharacterAndClosesTheAlbum) {
  CollectionDeck& deck = Open(2, 0, [](GameManager& game) { game.linear_progression = false; });
  deck.ShowCanvas(true);
  // Set by hand so that the false expected at the end comes from the reward closing the album.
  deck.canInspect = true;
  ASSERT_FALSE(Record(2, 0).cardsUnlocked[0]);
  const std::size_t copiesBefore = VariablesExtensions::UnlockedCardType(2).size();
  RewardGrant grant;
  grant.type = RewardVideoType::CharacterSelect;
  // No button is pressed first: this reward goes to the character on the page, adding one copy of
  // its level 0.
  ASSERT_TRUE(AdRewardReceivers().Grant(grant));
  EXPECT_TRUE(Record(2, 0).cardsUnlocked[0]);
  EXPECT_EQ(Record(2, 0).cardAmount[0], 1);
  EXPECT_EQ(VariablesExtensions::UnlockedCardType(2).size(), copiesBefore + 1);
  EXPECT_FALSE(deck.isOpen);
  EXPECT_FALSE(deck.canInspect);
  EXPECT_TRUE(deck.isSelectable);
}

}  // namespace
}  // namespace deckrunner::testing
