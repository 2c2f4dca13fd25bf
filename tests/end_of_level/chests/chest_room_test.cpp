/*
 * Plays the chest room through its buttons in a launched game and checks keys, prizes, money and
 * closing. Build launches the game and spawns the room, OpenRoom hands over three keys and goes
 * through the game hook, and Open taps one coffer and runs a frame. Prizes are partly random, so
 * money is checked against bounds where the draw is free. The hooks and the reward receivers are
 * reached globally, and the room registers itself with both.
 */
#include <gtest/gtest.h>

#include "cards/card_helpers.h"
#include "cards/cards_fixture.h"
#include "core/game_hooks.h"
#include "end_of_level/chests/chest_room_dump.h"
#include "end_of_level/chests/chest_room_template.h"
#include "end_of_level/chests/coffer_manager.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "services/reward_receivers.h"

namespace deckrunner::testing {
namespace {

// The accessors dereference pointers that only Build sets, so each test calls Build before room()
// or game().
class ChestRoomTest : public CardsTest {
 protected:
  void Build(const std::function<void(GameManager&)>& configure = {}) {
    // The test's own configure runs last and can override these defaults. Level 4 matters to the
    // money checks, because a prize pays its factor times the level number.
    game_ = &Launch([&](GameManager& g) {
      g.levelNo = 4;
      g.chestroom_autowin = true;
      g.chestroom_bestprize_chance_no_rv = 0;
      g.chestroom_bestprize_chance_with_1_rv = 25;
      if (configure) configure(g);
    });
    room_ = &SpawnChestRoom(world());
    Step();
  }
  void TearDown() override {
    // The receivers are not reached through the world, so they are emptied here to keep one test's
    // room from answering a grant in the next.
    AdRewardReceivers().Clear();
    CardsTest::TearDown();
  }
  // Level completion with three keys: the prize is drawn and the room opens.
  void OpenRoom() {
    game().keysOwned = 3;
    ASSERT_TRUE(Hooks().openChestRoom);
    ASSERT_TRUE(Hooks().openChestRoom());
    Step();
  }
  // Coffers are counted from 0, so the ninth is Open(8). The frame afterwards lets the room act on
  // the tap.
  void Open(int coffer) {
    room().CofferButton(coffer);
    Step();
  }
  // Every card level owned, so no new card is left to win.
  void OwnEverything() {
    for (int type = 0; type < kCardTypeCount; ++type)
      for (const auto& card :
           catalogue_->androidCardsDataList[static_cast<std::size_t>(type)].cardsData)
        for (std::size_t level = 0; level < card->cardLevelData.size(); ++level)
          VariablesExtensions::SaveCard(*card, static_cast<int>(level));
  }
  // A missing object counts as not shown, just like an inactive one.
  bool Shown(const engine::Ref<engine::GameObject>& object) {
    return object && object->activeSelf();
  }
  CofferManager& room() { return *room_; }
  GameManager& game() { return *game_; }

  GameManager* game_ = nullptr;
  CofferManager* room_ = nullptr;
};

TEST_F(ChestRoomTest, FirstRoomWithAutowinGivesTheCardOnTheThirdCoffer) {
  Build();
  OpenRoom();
  ASSERT_TRUE(room().IsOpen());
  EXPECT_EQ(game().chestRoomsOpened, 1);
  ASSERT_TRUE(room().isNewCardAvailable);
  // The prize is drawn when the room opens, so its card is already known before a coffer is
  // tapped.
  const int type = room().cardType, id = room().cardId, level = room().cardLevel;
  const float money = game().Currency();
  Open(0);
  Open(4);
  // Each of the first two pays the level number times 100 or 150.
  EXPECT_GE(game().Currency() - money, 4 * 200);
  // At level 4 the two coffers together pay between 4 * 200 = 800 and 4 * 300 = 1200.
  EXPECT_LE(game().Currency() - money, 4 * 300);
  Open(8);
  EXPECT_EQ(room().openedCoffers.back().prize.isCard, true);
  EXPECT_TRUE(Shown(room().prizeCardPanel));
  EXPECT_FALSE(Shown(room().rvButton));
  // This has to be a reference: the same record is read again after the prize animation to see the
  // card arrive.
  const CardVariables& record =
      VariablesExtensions::SavedCardTypeList(type)[static_cast<std::size_t>(id)];
  // The card panel shows at once, but the card is saved only later, within the 130 frames that
  // follow.
  EXPECT_FALSE(record.cardsUnlocked[static_cast<std::size_t>(level)]);
  Step(130);
  EXPECT_TRUE(record.cardsUnlocked[static_cast<std::size_t>(level)]);
  EXPECT_TRUE(Shown(room().claimButton));
  bool packs = false;
  // This hook stands in for the card-pack screen. Returning true tells the caller that the screen
  // has opened.
  Hooks().activateCardPackManager = [&] { return packs = true; };
  room().ClaimButton();
  EXPECT_TRUE(packs);
  Step(30);
  EXPECT_FALSE(room().IsOpen());
}

TEST_F(ChestRoomTest, FirstRoomWithAutowinAndNoCardPaysAThousandFoldAndCloses) {
  Build();
  OwnEverything();
  OpenRoom();
  EXPECT_FALSE(room().isNewCardAvailable);
  // With no card left, the best prize is money: 1000 times level 4 makes 4000, written as
  // "+$4.0K".
  EXPECT_EQ(room().bestPrizeCurrency->text, "+$4.0K");
  Open(0);
  Open(1);
  const float before = game().Currency();
  Open(2);
  EXPECT_FLOAT_EQ(game().Currency() - before, 4000);
  EXPECT_EQ(room().cofferButtons[2].prizeText->text, "+$4.0K");
  EXPECT_FALSE(Shown(room().rvButton));
  EXPECT_FALSE(Shown(room().loseItButton));
  EXPECT_TRUE(room().IsOpen());
  // Two seconds later it closes.
  Step(110);
  // At 60 frames a second, 110 frames are about 1.8 seconds, just short of the closing time; the
  // next 40 bring it to 2.5 seconds.
  EXPECT_TRUE(room().IsOpen());
  Step(40);
  EXPECT_FALSE(room().IsOpen());
  // Without the card-pack screen the level ends as won.
  EXPECT_EQ(game().playingState, PlayingState::Winning);
}

// In a later room the third key leaves the keys video on offer; a coffer tapped without a key
// changes nothing.
TEST_F(ChestRoomTest, WithoutKeysACofferChangesNothingButTheKeysVideoIsOffered) {
  // Three rooms already opened means this is not the first one, so the autowin left on by Build
  // does not decide the third coffer.
  Build([](GameManager& g) { g.chestRoomsOpened = 3; });
  OpenRoom();
  Open(0);
  Open(1);
  // One key is still left after two coffers, and the offer comes only when the last is spent.
  EXPECT_FALSE(Shown(room().rvButton));
  Open(2);
  EXPECT_EQ(game().keysOwned, 0);
  EXPECT_TRUE(Shown(room().rvButton));
  EXPECT_TRUE(Shown(room().loseItButton));
  const float money = game().Currency();
  Open(3);
  // The tap without a key is not counted, and the coffer stays tappable so that it can still be
  // opened once keys arrive.
  EXPECT_EQ(room().cofferClickedAmount, 3);
  EXPECT_EQ(game().Currency(), money);
  EXPECT_TRUE(room().cofferButtons[3].button->interactable);
  // Tapping an opened coffer again is ignored too.
  game().keysOwned = 1;
  Open(0);
  EXPECT_EQ(game().keysOwned, 1);
  game().keysOwned = 0;

  // The video's reward: three keys again, the offer goes away.
  RewardGrant grant;
  grant.type = RewardVideoType::GetCofferKeys;
  // The grant finds the room by its reward type alone; nothing here calls the room directly.
  ASSERT_TRUE(AdRewardReceivers().Grant(grant));
  EXPECT_EQ(game().keysOwned, 3);
  EXPECT_FALSE(Shown(room().rvButton));
  EXPECT_FALSE(Shown(room().loseItButton));
  for (const auto& key : room().cofferKeys) EXPECT_EQ(key->color.a, 1);
  Open(3);
  // The key icons fade from the last one down: with two of three keys left, index 2 drops to a
  // quarter opacity while index 1 stays full.
  EXPECT_EQ(room().cofferKeys[2]->color.a, 0.25f);
  EXPECT_EQ(room().cofferKeys[1]->color.a, 1);
  const nlohmann::json dump = DescribeChestRoom();
  EXPECT_EQ(dump["cofferClickedAmount"], 4);
  // The dump lists the opened coffers rather than all nine, so its size matches the click count.
  EXPECT_EQ(dump["coffers"].size(), 4u);
  EXPECT_EQ(dump["keysOwned"], 2);
}

TEST_F(ChestRoomTest, NineCoffersAtMostAndTheSideKeysNeverShowMoreThanThree) {
  Build([](GameManager& g) { g.chestRoomsOpened = 1; });
  OwnEverything();
  OpenRoom();
  // The sets open coffers 0 to 2, 3 to 5 and 6 to 8. Keys are refilled only between sets, twice in
  // all, and after the ninth coffer the room offers closing instead of another video.
  for (int set = 0; set < 3; ++set) {
    for (int i = 0; i < 3; ++i) Open(set * 3 + i);
    if (set < 2) room().GetKeysReward();
  }
  EXPECT_EQ(room().cofferClickedAmount, 9);
  EXPECT_FALSE(Shown(room().rvButton));
  EXPECT_TRUE(Shown(room().closeButton));
  float total = 0;
  for (const auto& opened : room().openedCoffers) total += opened.money;
  // The sum takes the lowest factor of each coffer: 3 * 100 + 3 * 300 + 2 * 500 + 1000 = 3200,
  // which at level 4 makes at least 12800.
  EXPECT_GE(total, 4 * (100 + 100 + 100 + 300 + 300 + 300 + 500 + 500 + 1000));

  // A count above the three icons lights them all and must not run past the list. With a count of
  // 1 only index 0 is white.
  room().SideKeysAnimation(5);
  for (const auto& key : room().sideKeys) EXPECT_EQ(key->color, engine::Color::White());
  room().SideKeysAnimation(1);
  EXPECT_EQ(room().sideKeys[0]->color, engine::Color::White());
  EXPECT_EQ(room().sideKeys[1]->color, engine::Color::Black());
}

TEST_F(ChestRoomTest, TheKeysReceiverGoesWithTheRoom) {
  Build();
  ASSERT_TRUE(AdRewardReceivers().Has(RewardVideoType::GetCofferKeys));
  // Destroying the room's object must also take back its reward receiver and its hook, or a later
  // grant would reach a room that is gone.
  world().Destroy(room().gameObject());
  Step();
  EXPECT_FALSE(AdRewardReceivers().Has(RewardVideoType::GetCofferKeys));
  EXPECT_FALSE(Hooks().sideKeysAnimation);
}

}  // namespace
}  // namespace deckrunner::testing
