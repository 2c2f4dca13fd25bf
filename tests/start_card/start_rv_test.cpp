/*
 * Checks the start-of-level offer that gives a card for a watched video. Show spawns the screen
 * with or without a card catalogue. Without one there is nothing to draw and the offer hides
 * itself; with one, the reward grant adds the drawn card, calls selectCharacter and closes the
 * screen.
 */
#include "start_card/start_rv.h"

#include <gtest/gtest.h>

#include "cards/card_content_loader.h"
#include "cards/cards_manager.h"
#include "core/core_fixture.h"
#include "platform/core/game_object.h"
#include "services/reward_receivers.h"
#include "start_card/start_rv_template.h"

namespace deckrunner {
namespace {

class StartRvTest : public testing::CoreTest {
 protected:
  void TearDown() override {
    // Drops the offer's reward handler before the base class tears the game down.
    AdRewardReceivers().Clear();
    CoreTest::TearDown();
  }
  StartRv& Show(bool withCatalogue) {
    game_ = &StartGame();
    // Starts at 4 so that the restart of the counter at 1 can be seen.
    game_->levelsWithoutStartRv = 4;
    if (withCatalogue) {
      CardCatalogueLoad cards = LoadCardCatalogue(DR_ASSETS_DIR);
      EXPECT_TRUE(cards) << cards.error->Message();
      // The cards manager is added and stepped before the screen exists, so that the offer finds
      // cards when it makes its draw.
      world().CreateObject("Cards Manager").AddComponent<CardsManager>(cards.catalogue);
      Step(2);
    }
    engine::GameObject& screen = SpawnStartRvScreen(world());
    screen.SetActive(true);
    Step(2);
    return *screen.GetComponent<StartRv>();
  }
  GameManager* game_ = nullptr;
};

TEST_F(StartRvTest, WithoutACardToDrawTheOfferHidesAndOnlyTheCounterRestarts) {
  StartRv& offer = Show(false);
  EXPECT_FALSE(offer.isNewCardAvailable);
  EXPECT_FALSE(offer.gameObject().activeSelf());
  EXPECT_EQ(game_->levelsWithoutStartRv, 1);
}

TEST_F(StartRvTest, TheRewardAddsTheDrawnCardOnceAndClosesTheOffer) {
  StartRv& offer = Show(true);
  ASSERT_TRUE(offer.isNewCardAvailable);
  EXPECT_TRUE(offer.gameObject().activeSelf());
  int picks = 0;
  offer.selectCharacter = [&] { ++picks; };
  const int owned = SaveManager::instance->activeSave.cardsOwnedAmount;
  RewardGrant grant;
  grant.type = RewardVideoType::StartRvStream;
  ASSERT_TRUE(AdRewardReceivers().Grant(grant));
  EXPECT_EQ(SaveManager::instance->activeSave.cardsOwnedAmount, owned + 1);
  EXPECT_EQ(picks, 1);
  EXPECT_FALSE(offer.gameObject().activeSelf());
  // The grant has already paid out this offer, so a second call must leave the owned amount alone.
  offer.RewardStartRvCard();
  EXPECT_EQ(SaveManager::instance->activeSave.cardsOwnedAmount, owned + 1) << "added once";
}

}  // namespace
}  // namespace deckrunner
