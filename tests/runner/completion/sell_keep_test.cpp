/*
 * Checks what selling, keeping and completing a level do to the money, the saved cards, the level
 * counters and the save file. The choice tests bring the card to the end zone and tap a button,
 * then compare the running game with the file on disk. The counter tests call `LevelComplete`
 * directly and so need no end zone. Amounts follow from the card's value times its resell factor,
 * and a completion must take effect once and reach the disk in one write.
 */
#include <gtest/gtest.h>

#include <string>

#include "cards/card_helpers.h"
#include "core/preference_keys.h"
#include "core/save_file.h"
#include "platform/storage/player_prefs.h"
#include "runner/completion/completion_fixture.h"

namespace deckrunner {
namespace {

constexpr const char* kSell = "Main Canvas/Eol Panel/Sell Panel/Sell Button";
constexpr const char* kSellRv = "Main Canvas/Eol Panel/Sell Rv Panel/Sell Rv Button";
constexpr const char* kNoThanks = "Main Canvas/Eol Panel/Sell Rv Panel/No Thanks Button";
constexpr const char* kKeep = "Main Canvas/Eol Panel/Keep Panel/Keep Button";

class SellKeepTest : public testing::CompletionTest {
 protected:
  CardVariables& CardRecord() { return VariablesExtensions::GetCardType(*Card().cardData); }
  SaveData Backup() const {
    // Reads the file that the last write replaced, kept beside the save with ".bak" added to its
    // name.
    SaveFileRead read = ReadSaveFile(SavePath().string() + ".bak");
    // EXPECT is used because the ASSERT macros of GoogleTest return without a value and cannot
    // stand in a function that returns one. The data is returned even after a failed read.
    EXPECT_EQ(read.status, SaveFileStatus::Loaded) << read.error;
    return read.data;
  }
};

TEST_F(SellKeepTest, FreeSalePaysValueTimesResellAndCompletesTheLevel) {
  Open(5, [](GameManager& g) {
    g.sell_card_multiplier = false;
    g.SetCurrency(1000);
  });
  ReachEnd(200, 1.3f);
  ASSERT_TRUE(Shown("Main Canvas/Eol Panel/Sell Panel"));
  // 200 times 1.3 is 260, which together with the 1000 already owned gives the 1260 checked below.
  EXPECT_EQ(Card().sellPriceText->text, "$260");

  ASSERT_TRUE(Tap(kSell));
  EXPECT_FLOAT_EQ(game().Currency(), 1260);
  EXPECT_EQ(game().levelNo, 6);
  EXPECT_FALSE(Card().isEol);
  EXPECT_FALSE(Card().card->activeSelf());
  EXPECT_FALSE(Card().priceTag->activeSelf());
  EXPECT_EQ(Events("CardSelling"), 1);
  EXPECT_EQ(Events("MoneyEarned:SellCard:260"), 1);
  const SaveData disk = SavedOnDisk();
  EXPECT_EQ(disk.playerSaveData.levelNo, 6);
  EXPECT_FLOAT_EQ(disk.playerSaveData.currency, 1260);
  // The choice panels go with the end zone: the button cannot be used a second time.
  EXPECT_FALSE(Shown("Main Canvas/Eol Panel"));
  // This tap has to be refused. If it went through, the sale would be paid again and the level
  // would rise to 7.
  EXPECT_FALSE(Tap(kSell));
  EXPECT_EQ(game().levelNo, 6);
}

TEST_F(SellKeepTest, VideoSaleMultipliesTheCardValueByTheWheelsFactor) {
  Open(5, [](GameManager& g) { g.rewardSellMultiplier = 3; });
  ReachEnd(200, 1.3f);
  ASSERT_TRUE(Shown("Main Canvas/Eol Panel/Sell Rv Panel"));
  EXPECT_FALSE(Shown("Main Canvas/Eol Panel/Sell Panel"));
  // The wheel's factor comes on top of the resell factor: 200 times 3 is 600, the card's new
  // value, and 600 times 1.3 is 780.
  EXPECT_EQ(Card().sellRvPriceText->text, "$780");
  EXPECT_EQ(Card().sellRvMultiplierText->text, "x3");

  ASSERT_TRUE(Tap(kSellRv));
  EXPECT_FLOAT_EQ(game().Currency(), 780);
  EXPECT_FLOAT_EQ(Card().cardValue, 600);
  EXPECT_EQ(game().levelNo, 6);
  EXPECT_EQ(Events("MoneyEarned:SellCard:780"), 1);
}

TEST_F(SellKeepTest, DecliningTheVideoOrAWheelNeverStoppedPaysThePlainPrice) {
  for (const char* button : {kNoThanks, kSellRv}) {
    SCOPED_TRACE(button);
    Fresh();
    // The first round sets a factor of 3 that declining must ignore. The second leaves it at 0,
    // which must count as no multiplier, or the sale would pay nothing. Both pay 200 times 1.3.
    // Comparing the pointers works because the loop takes them from these same constants.
    Open(5, [button](GameManager& g) { g.rewardSellMultiplier = button == kNoThanks ? 3 : 0; });
    ReachEnd(200, 1.3f);
    ASSERT_TRUE(Tap(button));
    EXPECT_FLOAT_EQ(game().Currency(), 260);
    EXPECT_EQ(game().levelNo, 6);
  }
}

TEST_F(SellKeepTest, TheChoiceActsOncePerLevel) {
  Open(5, [](GameManager& g) { g.sell_card_multiplier = false; });
  ReachEnd(200, 1.3f);
  // Two presses before the panels go, and a video reward arriving late.
  Card().SellButtonFunction(true);
  // Direct calls bypass the hidden panels, so the controller itself has to refuse them. A second
  // sale would make the money 520, and a keep would leave a card in the list checked below.
  Card().SellButtonFunction(true);
  Card().KeepButtonFunction();
  Card().RewardSellMultiplier();
  EXPECT_FLOAT_EQ(game().Currency(), 260);
  EXPECT_EQ(game().levelNo, 6);
  EXPECT_TRUE(save().savedCards.savedUnlockedBasketballCards.empty());
}

TEST_F(SellKeepTest, KeepAddsTheCardAtItsLevelAndColour) {
  Open(2);
  Card().cardLevel = 1;
  Card().cardColor = 2;
  ReachEnd(120);
  ASSERT_TRUE(Shown("Main Canvas/Eol Panel/Keep Panel"));

  ASSERT_TRUE(Tap(kKeep));
  // The card's level is the index into the record's lists, so level 1 fills the second entry and
  // the colour 2 is stored beside it.
  EXPECT_TRUE(CardRecord().cardsUnlocked[1]);
  EXPECT_EQ(CardRecord().cardAmount[1], 1);
  EXPECT_EQ(CardRecord().cardColor[1], 2);
  EXPECT_EQ(game().levelNo, 3);
  EXPECT_FLOAT_EQ(game().Currency(), 0);
  EXPECT_EQ(Events("CardKeeping"), 1);
  EXPECT_EQ(save().savedCards.savedUnlockedBasketballCards.size(), 1u);
  const SaveData disk = SavedOnDisk();
  EXPECT_EQ(disk.playerSaveData.levelNo, 3);
  EXPECT_TRUE(disk.savedCards.savedBasketballCards[0].cardsUnlocked[1]);
}

TEST_F(SellKeepTest, KeepStartsTheAlbumPlacementOfItsProgression) {
  for (bool linear : {false, true}) {
    SCOPED_TRACE(linear ? "linear" : "classic");
    Fresh();
    Open(2, [linear](GameManager& g) { g.linear_progression = linear; });
    int wholeLine = 0;
    // Starts at -1 because page 0 is a real argument: the linear round expects 0, and the classic
    // round must leave the -1 untouched.
    int linearPage = -1;
    Hooks().keepEolCard = [&wholeLine] { ++wholeLine; };
    Hooks().keepLinearEolCard = [&linearPage](int page) { linearPage = page; };
    ReachEnd(120);
    ASSERT_TRUE(Tap(kKeep));
    EXPECT_EQ(wholeLine, linear ? 0 : 1);
    EXPECT_EQ(linearPage, linear ? 0 : -1);
  }
}

// The file written by a completion holds all of it, and the file it replaced holds the state from
// before it: no write ever holds a part of a completion (the kept card without the next level,
// the sale's money without it).
TEST_F(SellKeepTest, ACompletionReachesTheFileInOneWrite) {
  for (const char* button : {kSell, kKeep}) {
    SCOPED_TRACE(button);
    Fresh();
    Open(5, [](GameManager& g) {
      g.sell_card_multiplier = false;
      g.SetCurrency(50);
    });
    ReachEnd(200, 1.3f);
    // Puts the state before the choice on disk, so that the completion's single write moves
    // exactly this state into the backup. With two writes the backup would hold a half-finished
    // state, such as the sale's money with level 5.
    SaveManager::instance->Save();
    ASSERT_TRUE(Tap(button));

    const SaveData before = Backup();
    EXPECT_EQ(before.playerSaveData.levelNo, 5);
    EXPECT_FLOAT_EQ(before.playerSaveData.currency, 50);
    EXPECT_EQ(before.savedCards.savedBasketballCards[0].cardAmount[0], 0);
    EXPECT_TRUE(before.savedCards.savedUnlockedBasketballCards.empty());
    const SaveData after = SavedOnDisk();
    EXPECT_EQ(after.playerSaveData.levelNo, 6);
    const bool sold = button == kSell;
    // A sale adds 200 times 1.3 to the 50 already there, which makes 310; keeping leaves the money
    // alone.
    EXPECT_FLOAT_EQ(after.playerSaveData.currency, sold ? 310 : 50);
    EXPECT_EQ(after.savedCards.savedBasketballCards[0].cardAmount[0], sold ? 0 : 1);
    // The course level rises whether the card was sold or kept.
    EXPECT_EQ(after.savedCards.savedBasketballCards[0].courseLevel, 1);
  }
}

TEST_F(SellKeepTest, CompletionAdvancesTheCountersOfTheNextLevel) {
  // The fields start away from the values expected afterwards, so that each reset or step is
  // visible. The speed would reach 1.305 and is held at 1.3, the spawnable type wraps from 5 to 0,
  // and the skipped offers go from 2 to 3 because level 7 itself already counts.
  Open(7, [](GameManager& g) {
    g.player_speed = 1.29f;
    g.hand_progressive_speed = 0.015f;
    g.hand_max_speed = 1.3f;
    g.spawnableType = 5;
    g.start_rv_card = true;
    g.start_rv_card_level = 7;
    g.levelsWithoutStartRv = 2;
    g.positiveGatesTriggered = 3;
    g.totalPositiveGates = 4;
    g.negativeGatesTriggered = 1;
    g.totalNegativeGates = 2;
    g.isLevelWithColorGate = g.hasPassedColorGate = true;
    g.isLevelWithUpgradeGate = g.hasPassedUpgradeGate = true;
  });
  Card().LevelComplete();
  const GameManager& g = game();
  EXPECT_EQ(g.levelNo, 8);
  // The level number is kept in the player preferences as well as in the save file, and the two
  // have to agree.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(PrefKeys::kCurrentLevel), 8);
  EXPECT_FLOAT_EQ(g.player_speed, 1.3f);
  EXPECT_EQ(g.spawnableType, 0);
  EXPECT_EQ(g.levelsWithoutStartRv, 3);
  EXPECT_EQ(g.positiveGatesTriggered + g.totalPositiveGates + g.negativeGatesTriggered +
                g.totalNegativeGates,
            0);
  EXPECT_FALSE(g.isLevelWithColorGate || g.hasPassedColorGate || g.isLevelWithUpgradeGate ||
               g.hasPassedUpgradeGate);
  EXPECT_EQ(SavedOnDisk().playerSaveData.levelNo, 8);
}

TEST_F(SellKeepTest, SpawnableTypeAndStartOfferCountOnlyFromTheirLevels) {
  struct Case {
    int level;
    int spawnable;
    int spawnableAfter;
    int offersSkippedAfter;
  };
  // The start-of-run offer is counted from level 4.
  for (const Case& c : {Case{1, 2, 2, 1}, Case{3, 0, 0, 1}, Case{4, 0, 1, 2}, Case{9, 5, 0, 2}}) {
    SCOPED_TRACE(c.level);
    Fresh();
    Open(c.level, [&c](GameManager& g) {
      g.spawnableType = c.spawnable;
      g.start_rv_card = true;
      g.start_rv_card_level = 4;
      g.levelsWithoutStartRv = 1;
    });
    Card().LevelComplete();
    EXPECT_EQ(game().spawnableType, c.spawnableAfter);
    EXPECT_EQ(game().levelsWithoutStartRv, c.offersSkippedAfter);
  }
}

TEST_F(SellKeepTest, CourseLevelStopsAtTwentyFiveOnlyInTheClassicProgression) {
  struct Case {
    bool linear;
    int courseLevel;
    int after;
  };
  for (const Case& c : {Case{false, 25, 25}, Case{false, 3, 4}, Case{true, 25, 26}}) {
    SCOPED_TRACE(c.linear ? "linear" : "classic");
    Fresh();
    Open(5, [&c](GameManager& g) { g.linear_progression = c.linear; });
    // Only the saved record is set here; the card's own `courseLevel` has to match it after the
    // completion.
    CardRecord().courseLevel = c.courseLevel;
    Card().LevelComplete();
    EXPECT_EQ(CardRecord().courseLevel, c.after);
    EXPECT_EQ(Card().courseLevel, c.after);
  }
}

TEST_F(SellKeepTest, PlayerSpeedGrowsUpToTheHandsMaximum) {
  struct Case {
    float speed, growth, maximum, after;
  };
  // The sum is held between zero and the maximum: 1 plus 0.015 passes unchanged, a speed already
  // at 1.4 is pulled down to 1.3, and 0.01 minus 0.5 ends at 0 instead of going negative.
  for (const Case& c : {Case{1.29f, 0.015f, 1.3f, 1.3f}, Case{1, 0.015f, 1.3f, 1.015f},
                        Case{1.4f, 0.015f, 1.3f, 1.3f}, Case{0.01f, -0.5f, 1.3f, 0}}) {
    SCOPED_TRACE(c.speed);
    Fresh();
    Open(2, [&c](GameManager& g) {
      g.player_speed = c.speed;
      g.hand_progressive_speed = c.growth;
      g.hand_max_speed = c.maximum;
    });
    Card().LevelComplete();
    EXPECT_FLOAT_EQ(game().player_speed, c.after);
  }
}

}  // namespace
}  // namespace deckrunner
