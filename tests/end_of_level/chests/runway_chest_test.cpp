/*
 * Checks how a runway chest opens, what it does with its card and how it stays opened in the save.
 * An enemy that stays inside long enough opens the chest, which marks its entry in the save and
 * offers its card through the setChestCard hook, or puts the card straight into the collection
 * when no hook is set. The tests call the trigger callbacks themselves instead of waiting for
 * physics to report contacts.
 */
#include <gtest/gtest.h>

#include "cards/card_helpers.h"
#include "core/game_hooks.h"
#include "end_of_level/runway/runway_fixture.h"
#include "platform/render/animation.h"

namespace deckrunner::testing {
namespace {

class RunwayChestTest : public RunwayTest {
 protected:
  EolChestController& First() { return *chests()[0]; }
  // The enemy is reported inside the first chest `times` times, a frame each.
  void StayInFirst(int times) {
    // The world is not stepped between calls, so the frame time stays the same and each call adds
    // one equal slice to the chest's timer.
    for (int i = 0; i < times; ++i) First().OnTriggerStay(EnemyCollider());
  }
};

TEST_F(RunwayChestTest, EveryChestHasItsEntryInTheSave) {
  Build();
  EXPECT_EQ(save().playerSaveData.eolChestsOpened, std::vector<bool>(9, false));
}

TEST_F(RunwayChestTest, AChestOpensOnceTheEnemyStaysLongEnoughAndOffersItsCard) {
  Build();
  struct Offer {
    bool hasPicture;
    int type, id, level;
  };
  std::vector<Offer> offers;
  // The hook takes the place of the chest card screen and only records the offers, so the test can
  // count them and compare them with the chest's prize.
  Hooks().setChestCard = [&](engine::SpritePtr picture, int type, int id, int level) {
    offers.push_back({picture != nullptr, type, id, level});
  };
  Enemy({0, 0, 0});
  // A shard passing through opens nothing.
  auto& stray = world().CreateObject("Shard");
  // The shard has a body and a collider like the enemy, so only the check of whose collider it is
  // keeps it from running the timer.
  stray.AddComponent<engine::Rigidbody>();
  First().OnTriggerStay(stray.AddComponent<engine::BoxCollider>());
  // The division is cut down to whole frames. One call fewer stays short of the timer, and the two
  // calls after that make steps + 1, which is past it even with rounding.
  const int steps = static_cast<int>(First().triggerTimer / world().time().deltaTime);
  StayInFirst(steps - 1);
  EXPECT_FALSE(First().isTriggered);
  StayInFirst(2);
  ASSERT_TRUE(First().isTriggered);
  EXPECT_FALSE(First().questionMark->activeSelf());
  EXPECT_TRUE(First().chestAnimation->IsPlaying("Chest Open"));
  EXPECT_TRUE(save().playerSaveData.eolChestsOpened[0]);
  ASSERT_EQ(offers.size(), 1u);
  EXPECT_EQ(offers[0].type, First().prize->cardType);
  EXPECT_EQ(offers[0].id, First().prize->cardId);
  EXPECT_EQ(offers[0].level, First().prize->cardLevel);
  // It opens once.
  StayInFirst(100);
  EXPECT_EQ(offers.size(), 1u);
}

// Without the chest card screen the card still reaches the collection.
TEST_F(RunwayChestTest, WithoutAChestCardScreenTheCardGoesIntoTheCollection) {
  Build();
  Enemy({0, 0, 0});
  First().OpenChest();
  ASSERT_TRUE(First().prize);
  const auto& prize = *First().prize;
  const CardVariables& record = VariablesExtensions::SavedCardTypeList(
      prize.cardType)[static_cast<std::size_t>(prize.cardId)];
  EXPECT_TRUE(record.cardsUnlocked[static_cast<std::size_t>(prize.cardLevel)]);
}

// With clearer tiers the camera turns to a chest the enemy reaches.
TEST_F(RunwayChestTest, ReachingAChestCallsTheCameraOnlyWithClearerTiers) {
  for (bool clearerTiers : {false, true}) {
    SCOPED_TRACE(clearerTiers);
    // The setting is applied while the game is built, so each value needs a game of its own.
    Fresh();
    Build([&](GameManager& g) { g.eol_final_jump_clearer_tiers_enabled = clearerTiers; });
    std::vector<std::string> reached;
    // The event passes on the transform to look at, and its object's name shows that it is the
    // chest's own look-at point.
    First().OnEnemyReachesChest.Add(
        [&](engine::Transform& lookAt) { reached.push_back(lookAt.gameObject().name); });
    Enemy({0, 0, 0});
    First().OnTriggerEnter(EnemyCollider());
    EXPECT_EQ(reached, clearerTiers ? std::vector<std::string>{"Look At Point"}
                                    : std::vector<std::string>{});
  }
}

TEST_F(RunwayChestTest, AnOpenedChestStaysHiddenOnTheNextRunway) {
  Build();
  // A hook that does nothing still counts as a screen, so the card is not stored here, but the
  // opening is recorded all the same.
  Hooks().setChestCard = [](engine::SpritePtr, int, int, int) {};
  First().OpenChest();
  game().levelNo = 2;
  // The save has to be written before the relaunch, because the new game learns about the opened
  // chest only from it.
  SaveManager::instance->Save();
  Relaunch();
  game_ = &Launch();
  // The old pointer belongs to the runway of the earlier launch and is cleared before a new runway
  // is shown.
  runway_ = nullptr;
  ShowRunway();
  EXPECT_FALSE(chests()[0]->gameObject().activeSelf());
  EXPECT_TRUE(chests()[1]->gameObject().activeSelf());
  // The second launch reuses the nine entries instead of adding nine more.
  EXPECT_EQ(save().playerSaveData.eolChestsOpened.size(), 9u);
}

}  // namespace
}  // namespace deckrunner::testing
