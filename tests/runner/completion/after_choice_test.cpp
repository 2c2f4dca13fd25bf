/*
 * Checks what follows the end-of-level choice: a skin, chest or pack screen opens, or else a
 * battle is offered or the level is won, and an interstitial may be shown. Separate tests cover
 * the battle prompt's answers and the claiming of a chest card. Each test loads a runner scene
 * with `Open`, then taps buttons or calls the controller directly, and several replace hooks with
 * recorders. `Open` has to come before `Card()`, which dereferences the controller of the loaded
 * scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cards/card_helpers.h"
#include "platform/ui/graphic.h"
#include "runner/completion/completion_fixture.h"

namespace deckrunner {
namespace {

constexpr const char* kPrompt = "Main Canvas/Battle Prompt Panel";

class AfterChoiceTest : public testing::CompletionTest {
 protected:
  // Writes the copies straight into the save, without going through a keep choice. Calls add up,
  // and a kept card adds one more.
  void AddCopies(int copies) {
    auto& owned = save().savedCards.savedUnlockedBasketballCards;
    for (int i = 0; i < copies; ++i) owned.push_back({0, 0, 0});
  }
  // Which screen the completion opened: every screen can open unless named in `missing`.
  std::vector<std::string> opened;
  void ScreensExcept(const std::vector<std::string>& missing) {
    // Captures `missing` by value because the hooks hold copies of this lambda and run after the
    // parameter is gone.
    auto available = [missing](const std::string& name) {
      return std::find(missing.begin(), missing.end(), name) == missing.end();
    };
    Hooks().openSkinPanel = [this, available](int type) {
      const std::string name = type == 0 ? "hand skins" : "card back skins";
      // Returning false tells the caller that the screen could not open, so the next one in line
      // gets its turn.
      if (!available(name)) return false;
      opened.push_back(name);
      return true;
    };
    Hooks().openChestRoom = [this, available] {
      if (!available("chest room")) return false;
      opened.push_back("chest room");
      return true;
    };
    Hooks().activateCardPackManager = [this, available] {
      if (!available("packs")) return false;
      opened.push_back("packs");
      return true;
    };
  }
};

TEST_F(AfterChoiceTest, TheFirstScreenInLineOpensAfterTheChoice) {
  struct Case {
    const char* name;
    bool handSkin, cardBackSkin;
    int keys;
    std::vector<std::string> missing;
    const char* screen;
  };
  // The order under test is hand skin, card-back skin, chest room, packs. With both skins and
  // three keys only the hand skins open; take that panel away and the three keys lead to the chest
  // room.
  const Case cases[] = {
      {"packs", false, false, 0, {}, "packs"},
      {"three keys open the chest room before the packs", false, false, 3, {}, "chest room"},
      {"two keys are not enough", false, false, 2, {}, "packs"},
      {"a hand skin wins over the chest room", true, true, 3, {}, "hand skins"},
      {"a card-back skin", false, true, 3, {}, "card back skins"},
      {"no skin panel: the chest room", true, false, 3, {"hand skins"}, "chest room"},
      {"no chest room: the packs", false, false, 3, {"chest room"}, "packs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    // `opened` belongs to the fixture and would otherwise carry the previous row's screen into
    // this one.
    opened.clear();
    Open(5, [&c](GameManager& g) {
      g.hasCollectedHandSkin = c.handSkin;
      g.hasCollectedCardBackdSkin = c.cardBackSkin;
      g.keysOwned = c.keys;
    });
    ScreensExcept(c.missing);
    ReachEnd(200);
    ASSERT_TRUE(Tap("Main Canvas/Eol Panel/Keep Panel/Keep Button"));
    EXPECT_EQ(opened, std::vector<std::string>{c.screen});
    // An opened screen holds the level: even after more time has run, it is not won behind that
    // screen.
    Run(2);
    EXPECT_FALSE(game().HasWon());
  }
}

TEST_F(AfterChoiceTest, WithoutAPackScreenTheLevelEndsAsThePacksWouldEndIt) {
  // Keeping the card adds a copy of its own, so the first round ends with one copy, still too few
  // for a battle, and the second with six.
  for (int copies : {0, 5}) {
    SCOPED_TRACE(copies);
    Fresh();
    Open(6);
    AddCopies(copies);
    ReachEnd(200);
    ASSERT_TRUE(Tap("Main Canvas/Eol Panel/Keep Panel/Keep Button"));
    EXPECT_FALSE(Shown(kPrompt));
    EXPECT_FALSE(game().HasWon());
    // The outcome is delayed: right after the tap there is neither a prompt nor a win, and only
    // this run brings one of them.
    Run(1);
    const bool battle = copies > 0;
    EXPECT_EQ(Shown(kPrompt), battle);
    EXPECT_EQ(game().HasWon(), !battle);
    EXPECT_EQ(game().playingState, battle ? PlayingState::Eol : PlayingState::Winning);
  }
}

TEST_F(AfterChoiceTest, BattlePromptOffersUpToTheLevelsPrize) {
  Open(5);
  AddCopies(5);
  Card().ShowBattlePrompt();
  EXPECT_TRUE(Shown(kPrompt));
  EXPECT_EQ(Card().battlePrizeText->text, "Earn Up To $62.5K");
  EXPECT_EQ(Events("EOL_Suggested5"), 1);
  EXPECT_FALSE(game().HasWon());
}

TEST_F(AfterChoiceTest, WithoutADueBattleTheLevelIsWon) {
  struct Case {
    const char* name;
    int level, copies, version;
    const char* frequency;
    bool basketball;
    int cardsOwned;
  };
  // Each row breaks one condition of a battle that would otherwise be due. Level 4 is too early
  // where level 5 is enough, and four copies are too few even with nine cards owned, because that
  // count is ignored while basketball is available. In the last row the nine copies are ignored
  // instead.
  const Case cases[] = {
      {"too early", 4, 5, 1, "always", true, 0},
      {"too few copies", 5, 4, 1, "always", true, 9},
      {"tournament version", 5, 5, 3, "always", true, 0},
      {"never", 5, 5, 2, "never", true, 0},
      {"too few cards owned", 5, 9, 1, "always", false, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Open(c.level, [&c](GameManager& g) {
      g.battle_version = c.version;
      g.battle_frequency = c.frequency;
      g.basketball_available = c.basketball;
    });
    AddCopies(c.copies);
    save().cardsOwnedAmount = c.cardsOwned;
    Card().ShowBattlePrompt();
    EXPECT_FALSE(Shown(kPrompt));
    EXPECT_TRUE(game().HasWon());
  }
  // The count that decides without the basketball cards is the save's.
  save().cardsOwnedAmount = 5;
  // Still the game of the last row, with basketball unavailable: raising the owned count from 4 to
  // 5 is enough to bring up the prompt.
  Card().ShowBattlePrompt();
  EXPECT_TRUE(Shown(kPrompt));
}

TEST_F(AfterChoiceTest, YesLeadsIntoTheBattleOfTheGamesVersion) {
  Open(5);
  AddCopies(5);
  Card().ShowBattlePrompt();
  ASSERT_TRUE(Tap(kPrompt + std::string("/Yes Button")));
  // The first version counts the battle and writes the count to disk at once, before the battle
  // itself is played.
  EXPECT_EQ(save().battleCount, 1);
  EXPECT_EQ(SavedOnDisk().battleCount, 1);
  EXPECT_TRUE(Card().battleLoadingScreen->activeSelf());
  EXPECT_FALSE(Shown(kPrompt));

  Fresh();
  Open(5, [](GameManager& g) {
    g.battle_version = 2;
    g.battle_prize = true;
  });
  AddCopies(5);
  int pickers = 0;
  // The second version hands over to the card picker instead. The battle count stays at zero at
  // this point, unlike in the first version.
  Hooks().openBattlePickCollectionDeck = [&pickers] { ++pickers; };
  Card().ShowBattlePrompt();
  Step();
  ASSERT_TRUE(Tap(kPrompt + std::string("/Yes Prize Button")));
  EXPECT_EQ(pickers, 1);
  EXPECT_EQ(game().playingState, PlayingState::Battling);
  EXPECT_EQ(save().battleCount, 0);
}

TEST_F(AfterChoiceTest, NoStartsTheNextLevelAndOtherAnswersAreIgnored) {
  Open(5);
  AddCopies(5);
  ReachEnd(200);
  Card().KeepButtonFunction();
  Card().ShowBattlePrompt();
  // Answers are matched exactly: the lower-case "yes" and the empty string leave the prompt up and
  // load no scene.
  Card().BattleButtonFunction("yes");
  Card().BattleButtonFunction("");
  Step();
  EXPECT_TRUE(Shown(kPrompt));
  EXPECT_EQ(scenesBuilt, 1);
  ASSERT_TRUE(Tap(kPrompt + std::string("/No Button")));
  Step(6);
  // `Open` built the first scene, so a count of 2 means that No loaded the runner scene once more.
  // The level is already 6 because keeping the card completed level 5.
  EXPECT_EQ(scenesBuilt, 2);
  EXPECT_EQ(game().levelNo, 6);
  EXPECT_EQ(game().playingState, PlayingState::Idle);
  EXPECT_FALSE(Card().isEol);
}

TEST_F(AfterChoiceTest, WithoutABattleCardPickerTheSecondVersionGoesOnToTheNextLevel) {
  Open(6, [](GameManager& g) { g.battle_version = 2; });
  AddCopies(5);
  Card().ShowBattlePrompt();
  // No picker hook is set in this test, so the answer has nothing to open, and a second scene is
  // built instead of the game staying in a battle.
  Card().BattleButtonFunction("Yes");
  Step(2);
  EXPECT_EQ(scenesBuilt, 2);
  EXPECT_EQ(game().playingState, PlayingState::Idle);
}

TEST_F(AfterChoiceTest, ChestCardIsClaimedOnce) {
  Open(5);
  // A runway chest reaches the card through the game's hooks.
  auto picture = std::make_shared<engine::Sprite>();
  Hooks().setChestCard(picture, 0, 1, 2);
  EXPECT_TRUE(Hooks().chestCardTriggered());
  EXPECT_EQ(Card().chestCardId, 1);
  EXPECT_EQ(Card().chestCardLevel, 2);
  EXPECT_EQ(Card().chestCardImage->sprite, picture);

  int redrawn = 0;
  Hooks().setEolCharacterCards = [&redrawn] { ++redrawn; };
  Hooks().showChestCardScreen();
  ASSERT_TRUE(Tap("Main Canvas/Chest Card Screen/Claim Button"));
  // A second claim after the tap must change nothing: the amount stays at 1 and the cards are
  // redrawn once.
  Card().ClaimChestCard();
  const CardVariables& won = save().savedCards.savedBasketballCards[1];
  EXPECT_TRUE(won.cardsUnlocked[2]);
  EXPECT_EQ(won.cardAmount[2], 1);
  EXPECT_EQ(redrawn, 1);
  EXPECT_FALSE(Hooks().chestCardTriggered());
  EXPECT_FALSE(Shown("Main Canvas/Chest Card Screen"));
}

TEST_F(AfterChoiceTest, InterstitialAfterTheChoiceFollowsTheLevelJustPlayed) {
  struct Case {
    const char* name;
    bool afterChoice, betweenLevels, levelBased;
    int level;
    float sinceLastAd;
    const char* placement;
  };
  // By the time the ad is decided, keeping the card has already raised the level number. The row
  // for level 2 still expects the first interstitial and the row for level 1 expects none, so the
  // level just played must be the one that counts. At level 5 an ad is due after 50 but not after
  // 49; at level 10 the interval of 80 set below applies, so 50 is too short.
  const Case cases[] = {
      {"off", false, false, false, 5, 100, ""},
      {"between levels instead", true, true, false, 5, 100, ""},
      {"level based, second level", true, false, true, 2, 0, "First Interstitial"},
      {"level based, later", true, false, true, 5, 100, ""},
      {"first level with ads", true, false, false, 2, 0, "First Interstitial"},
      {"before the first level with ads", true, false, false, 1, 100, ""},
      {"interval passed", true, false, false, 5, 50, "Interstitial"},
      {"interval not passed", true, false, false, 5, 49, ""},
      {"longer interval from level ten", true, false, false, 10, 50, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Open(c.level, [&c](GameManager& g) {
      g.interstitial_after_sell_keep = c.afterChoice;
      g.interstitial_between_levels = c.betweenLevels;
      g.interstitial_level_based = c.levelBased;
      g.is_timer__lvlten = 80;
      g.timeSinceLastVideoAd = c.sinceLastAd;
    });
    ReachEnd(200);
    std::string shown;
    // Set after the end zone is reached, so that only ads caused by the choice are recorded.
    // Appending the names makes a second ad show up as a longer string.
    Hooks().showInterstitial = [&shown](const std::string& placement) { shown += placement; };
    ASSERT_TRUE(Tap("Main Canvas/Eol Panel/Keep Panel/Keep Button"));
    EXPECT_EQ(shown, c.placement);
  }
}

}  // namespace
}  // namespace deckrunner
