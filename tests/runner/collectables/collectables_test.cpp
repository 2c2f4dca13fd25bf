/*
 * Runs the card through pickups of each kind and checks what they change: currency, keys, gems,
 * the skin worn for the run and the skin offered next. A test launches the game with a prepared
 * state, sets the hooks it wants to listen to, spawns a collectable, which takes its amount or its
 * skin from that state, and then moves the runner through it. Results are read from the game
 * state, from the hook calls and from what the collectable still shows.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/game_hooks.h"
#include "platform/core/world.h"
#include "platform/render/particle_system.h"
#include "platform/services/haptics.h"
#include "runner/collectables/collectable_templates.h"
#include "runner/collectables/collectables_controller.h"
#include "runner/gates/course_things_fixture.h"

namespace deckrunner::testing {
namespace {

class CollectableTest : public CourseThingsTest {
 protected:
  // The controller is looked up on the spawned root itself and dereferenced at once, so this suits
  // only templates that carry it there.
  CollectablesController& Spawn(engine::GameObject& (*make)(engine::World&, engine::Transform*)) {
    return *Place(make).GetComponent<CollectablesController>();
  }
  int LightImpacts() {
    return dynamic_cast<engine::LocalHaptics&>(engine::Services::Haptics())
        .PlayCount(engine::HapticPattern::LightImpact);
  }
  // The locks of `count` skins, the given ones owned.
  static std::vector<bool> Locks(std::size_t count, std::vector<int> owned) {
    // True means owned. Every number in `owned` must be below `count`, since the vector is indexed
    // without a check.
    std::vector<bool> locks(count, false);
    for (int skin : owned) locks[static_cast<std::size_t>(skin)] = true;
    return locks;
  }
};

TEST_F(CollectableTest, MoneyIsWorthItsBaseTimesTheLevelAndIsTakenOnce) {
  struct Case {
    int levelNo;
    bool linear;
    float amount;
  } cases[] = {{7, false, 70}, {7, true, 11}, {1, false, 10}, {23, false, 230}};
  // In classic progression the amount is 10 times the level: 7 gives 70 and 23 gives 230. Level 7
  // in linear progression gives 11.
  for (const Case& c : cases) {
    // Every case needs a new game, because currency, events and the haptics count would otherwise
    // carry over; the last check expects exactly one impact per case.
    Fresh();
    Launch([&](GameManager& g) {
      g.levelNo = c.levelNo;
      g.linear_progression = c.linear;
      g.SetCurrency(5);
    });
    CollectablesController& money = Spawn(&SpawnMoneyCollectable);
    SCOPED_TRACE(c.amount);
    EXPECT_FLOAT_EQ(money.moneyAmount, c.amount);
    // Empties the event list, so that only events from the pickup are compared below.
    TakeDesignEvents();
    RunThrough(money.gameObject(), 0.5f);
    // The second pass must neither pay nor log again: the currency ends at 5 plus one amount, 75
    // in the first case.
    RunThrough(money.gameObject(), 0.5f);
    EXPECT_TRUE(money.isTriggered);
    EXPECT_FLOAT_EQ(game().Currency(), 5 + c.amount);
    EXPECT_EQ(TakeDesignEvents(),
              std::vector<std::string>{"MoneyEarned:Collectable:" +
                                       std::to_string(static_cast<int>(c.amount))});
    EXPECT_FALSE(money.moneyModel->activeSelf());
    EXPECT_TRUE(money.moneyCollectedParticles->isPlaying());
    EXPECT_EQ(LightImpacts(), 1);
  }
}

TEST_F(CollectableTest, APickupBesideTheRunnersPathIsLeftAlone) {
  Launch();
  CollectablesController& money = Spawn(&SpawnMoneyCollectable);
  // Two ways to miss: passing too far to the side, and going straight through under a tag that
  // does not count as the runner.
  RunThrough(money.gameObject(), -1.0f);
  RunThrough(money.gameObject(), 0, "Untagged");
  EXPECT_FALSE(money.isTriggered);
  EXPECT_FLOAT_EQ(game().Currency(), 0);
}

TEST_F(CollectableTest, KeysStopAtThreeAndTheChestRoomDisplayHearsEachOne) {
  std::vector<int> shown;
  // From two keys the first pickup makes three and the second changes nothing, yet the display
  // hook is called both times, each time with 3.
  Launch([](GameManager& g) { g.keysOwned = 2; });
  Hooks().sideKeysAnimation = [&](int keys) { shown.push_back(keys); };
  for (int i = 0; i < 2; ++i) {
    CollectablesController& key = Spawn(&SpawnKeyCollectable);
    RunThrough(key.gameObject());
    EXPECT_FALSE(key.keyAnimation->activeSelf());
  }
  EXPECT_EQ(game().keysOwned, 3) << "a fourth key is not counted";
  EXPECT_EQ(shown, (std::vector<int>{3, 3}));
}

TEST_F(CollectableTest, AGemCountsForTheWalletAndTheDailyMissions) {
  int tracked = 0;
  std::vector<int> announced;
  Launch([](GameManager& g) { g.SetGems(4); });
  Hooks().trackGemCollected = [&] { ++tracked; };
  // The listener is added after Launch, so setting the four gems is not recorded and the single
  // entry 5 comes from the pickup.
  game().GemsChanged.Add([&](int gems) { announced.push_back(gems); });
  CollectablesController& gem = Spawn(&SpawnGemCollectable);
  RunThrough(gem.gameObject());
  RunThrough(gem.gameObject());
  EXPECT_EQ(game().Gems(), 5);
  EXPECT_EQ(announced, std::vector<int>{5});
  EXPECT_EQ(tracked, 1);
  EXPECT_FALSE(gem.gemModel->activeSelf());
  EXPECT_TRUE(gem.gemCollectedParticles->isPlaying());
}

// The next-to-spawn skin is offered if its number is within the list and it is not owned.
// Otherwise the list is searched from 0: with 6 skins, next 6 and 0, 1, 2 and 4 owned, 6 is out of
// range and the search stops at 3. No value means nothing is left to offer.
TEST_F(CollectableTest, TheSkinOnOfferIsTheNextToSpawnOrElseTheFirstNotOwned) {
  struct Case {
    int count;
    int toSpawn;
    std::vector<bool> locks;
    std::optional<int> offered;
  } cases[] = {
      {6, 1, Locks(6, {0}), 1},
      {6, 3, Locks(6, {0, 1, 2}), 3},
      // Past the end (every skin has been offered once): the first one still missing.
      {6, 6, Locks(6, {0, 1, 2, 4}), 3},
      {6, 9, Locks(6, {0, 2}), 1},
      // A broken counter offers no skin beyond the list either.
      {6, -2, Locks(6, {0, 1}), 2},
      {6, 2, Locks(6, {0, 1, 2, 3, 4, 5}), std::nullopt},
      // Skins the save has no lock for are not owned.
      {6, 7, Locks(3, {0, 1, 2}), 3},
      {0, 1, {}, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CollectablesController::OfferedSkin(c.count, c.toSpawn, c.locks), c.offered)
        << c.count << " skins, next " << c.toSpawn;
}

TEST_F(CollectableTest, TakingAHandSkinWearsItForTheRunAndMovesTheOfferOn) {
  std::vector<std::pair<bool, int>> worn;
  Launch([](GameManager& g) {
    // Hands 0 and 1 are owned and 2 is next, so the collectable must show model 2 alone, report
    // skin 2 to the hook and move the counter to 3.
    g.handSkinToSpawn = 2;
    g.handSkinLocks = {true, true, false, false, false, false};
  });
  Hooks().changeHandSkin = [&](bool collected, int skin) { worn.emplace_back(collected, skin); };
  CollectablesController& skin = Spawn(&SpawnHandSkinCollectable);
  EXPECT_EQ(skin.HandSkinNumber, 2);
  EXPECT_TRUE(game().isLevelWithHandSkin);
  ASSERT_EQ(skin.HandSkins.size(), 6u);
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(skin.HandSkins[static_cast<std::size_t>(i)]->activeSelf(), i == 2) << i;
  RunThrough(skin.gameObject());
  EXPECT_EQ(worn, (std::vector<std::pair<bool, int>>{{true, 2}}));
  EXPECT_EQ(game().handSkinToSpawn, 3);
  EXPECT_FALSE(skin.HandSkinHolder->activeSelf());
}

TEST_F(CollectableTest, TheOfferStopsMovingOnAtTheLastSkin) {
  Launch([](GameManager& g) {
    // 6 is already past the last of the six card backs, so the offer falls back to the missing
    // number 3 and taking it leaves the counter at 6.
    g.cardBackSkinToSpawn = 6;
    g.cardBackSkinLocks = {true, true, true, false, true, true};
  });
  std::vector<int> worn;
  Hooks().changeCardBackSkin = [&](bool, int skin) { worn.push_back(skin); };
  CollectablesController& skin = Spawn(&SpawnCardBackSkinCollectable);
  EXPECT_EQ(skin.cardBackSkinNumber, 3);
  EXPECT_TRUE(game().isLevelWithCardBackSkin);
  RunThrough(skin.gameObject());
  EXPECT_EQ(worn, std::vector<int>{3});
  EXPECT_EQ(game().cardBackSkinToSpawn, 6);
}

TEST_F(CollectableTest, WithEveryCardBackOwnedTheCollectableRemovesItself) {
  Launch([](GameManager& g) {
    // Set beforehand, so that the check below proves the collectable clears the flag and does not
    // just find it unset.
    g.isLevelWithCardBackSkin = true;
    g.cardBackSkinLocks = std::vector<bool>(6, true);
  });
  // The returned reference is dropped on purpose: the object is gone after the steps that follow
  // and must not be used then.
  SpawnCardBackSkinCollectable(world(), nullptr);
  Step(2);
  EXPECT_FALSE(game().isLevelWithCardBackSkin);
  EXPECT_TRUE(world().FindObjectsOfType<CollectablesController>(true).empty());
}

TEST_F(CollectableTest, TheGemPricedHandIsNeverOfferedOnTheCourse) {
  // Every hand but the last owned: with the gem-priced hand on sale nothing is left to offer.
  Launch([](GameManager& g) {
    // With this switch on, the last hand, number 5, is out of the offer, and five hands remain
    // offerable.
    g.gems_hand_card_enabled = true;
    g.handSkinToSpawn = 5;
    g.handSkinLocks = {true, true, true, true, true, false};
  });
  SpawnHandSkinCollectable(world(), nullptr);
  Step(2);
  EXPECT_TRUE(world().FindObjectsOfType<CollectablesController>(true).empty());
  EXPECT_FALSE(game().isLevelWithHandSkin);

  // With one other hand missing, that one is offered, and the count of offerable hands stops the
  // next-to-spawn counter before the gem-priced one.
  game().handSkinLocks = {true, true, true, false, true, false};
  // The state is changed without a new launch; the collectable spawned next picks it up.
  game().handSkinToSpawn = 3;
  CollectablesController& skin = Spawn(&SpawnHandSkinCollectable);
  EXPECT_EQ(skin.HandSkinNumber, 3);
  EXPECT_EQ(skin.HandSkins.size(), 5u);
  // The model of the gem-priced hand still exists as the sixth child of the holder, so it has to
  // be switched off although it is not in HandSkins.
  EXPECT_FALSE(skin.HandSkinHolder->transform().GetChild(5).gameObject().activeSelf());
  RunThrough(skin.gameObject());
  EXPECT_EQ(game().handSkinToSpawn, 4);
  // 5 equals the count of offerable hands and so lies past their last number, 4. The offer falls
  // back to hand 3, still not owned, and taking it leaves the counter where it is.
  game().handSkinToSpawn = 5;
  CollectablesController& next = Spawn(&SpawnHandSkinCollectable);
  EXPECT_EQ(next.HandSkinNumber, 3);
  RunThrough(next.gameObject());
  EXPECT_EQ(game().handSkinToSpawn, 5) << "never raised onto the gem-priced hand";
}

}  // namespace
}  // namespace deckrunner::testing
