/*
 * Follows the card from placement to the point where a run can begin: waiting for remote settings,
 * loading the saved state, showing the shop panel, tutorial or offer, and calling the hooks of the
 * outer parts. Each test prepares the game in Begin, writes save data or hooks next, and only then
 * calls Place, because the card reads them while it starts. Steps after Place let waiting work
 * proceed.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "cards/card_hooks.h"
#include "core/game_hooks.h"
#include "platform/core/game_object.h"
#include "platform/render/text_mesh.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "runner/card/card_controller.h"
#include "runner/card/runner_card_fixture.h"

namespace deckrunner {
namespace {

using testing::LookedCatalogue;

class CardStartTest : public testing::RunnerCardTest {
 protected:
  bool Shown(const engine::Ref<engine::GameObject>& object) {
    // An unset reference counts as hidden, and so does an active object under an inactive parent.
    return object && object->activeInHierarchy();
  }
};

TEST_F(CardStartTest, WaitsForTheRemoteSettingsAndTheFirstCardOfANewPlayer) {
  // Cleared before the launch, so the settings cannot arrive during the first steps.
  varfoldReady = false;
  BeginFirstLaunch();
  Place();
  // Ten steps without progress show that the start is really held back and not just a few frames
  // late.
  Step(10);
  EXPECT_FALSE(card().StartInited());
  EXPECT_FALSE(card().cardData);
  EXPECT_TRUE(Shown(card().cardLoadingScreen));

  varfoldReady = true;
  Step(2);
  EXPECT_TRUE(card().StartInited());
  EXPECT_FALSE(card().cardData) << "a new player waits for the catalogue's first card";
  // The canvas stays at order 2 while the loading screen is up and drops to 1 once the card is
  // there.
  EXPECT_EQ(card().cardCanvas->sortingOrder, 2);
  // The attempt is not counted yet; that happens once the first card has been given.
  EXPECT_EQ(game().totalLevelAttempts, 0);

  // The catalogue gives the first card once the remote settings are final too.
  Step(4);
  ASSERT_TRUE(card().cardData);
  // A new player runs the first card of the linear line.
  EXPECT_EQ(card().cardData->cardInformation.cardName, "Card 3-0");
  EXPECT_EQ(game().gameCardData, card().cardData);
  EXPECT_EQ(game().totalLevelAttempts, 1);
  EXPECT_EQ(SavedOnDisk().playerSaveData.totalLevelAttempts, 1);
  EXPECT_EQ(card().levelText->text, "Lv 1");
  EXPECT_FALSE(Shown(card().cardLoadingScreen));
  EXPECT_EQ(card().cardCanvas->sortingOrder, 1);
  EXPECT_TRUE(card().IsCourseLoaded());
}

TEST_F(CardStartTest, LoadsTheSavedStateOfTheCard) {
  // A count above zero makes this a returning player, so the start does not add an attempt.
  Begin([](GameManager& game) { game.totalLevelAttempts = 4; },
        LookedCatalogue({0, 100, 250, 400}));
  save().startingCardTypeNo = 0;
  save().startingCardTypeID = 0;
  // 140 lies between the thresholds 100 and 250, so it agrees with the saved card level 1.
  record().valueLevel = 140;
  record().resellLevel = 1.3f;
  record().cardLevel = 1;
  record().courseLevel = 2;
  // The colour is read at the card level: entry 1 gives 2, while entry 2, the course level, would
  // give 0.
  record().cardColor = {0, 2, 0, 0};
  Place();
  EXPECT_EQ(game().totalLevelAttempts, 4) << "only a first launch counts the attempt here";
  EXPECT_FLOAT_EQ(card().cardValue, 140);
  EXPECT_FLOAT_EQ(card().cardResellValue, 1.3f);
  EXPECT_EQ(card().cardLevel, 1);
  EXPECT_EQ(card().courseLevel, 2);
  EXPECT_EQ(card().cardColor, 2);
  EXPECT_EQ(card().cardPower, card().cardData->cardLevelData[1].cardPower);
  // An infinite threshold follows the four prices, so the last level has an upper bound that no
  // finite value reaches.
  EXPECT_EQ(card().cardLevelsValues,
            (std::vector<float>{0, 100, 250, 400, std::numeric_limits<float>::infinity()}));
  EXPECT_EQ(card().priceTagText->text, "$140");
  EXPECT_EQ(SlotName(1), "Card 0-0 L1 slot 1");
}

TEST_F(CardStartTest, BadSavedValuesFallBackToWhatTheCatalogueHas) {
  Begin([](GameManager& game) { game.totalLevelAttempts = 2; });
  // Neither this type nor the ID below exists in the catalogue, so the start must fall back to its
  // first card instead of indexing past the end.
  save().startingCardTypeNo = 7;
  save().startingCardTypeID = 40;
  record().cardLevel = 99;
  Place();
  ASSERT_TRUE(card().cardData);
  EXPECT_EQ(card().cardData->cardInformation.cardName, "Card 0-0");
  // The saved level 99 is cut down to the last level the card has.
  EXPECT_EQ(card().cardLevel, card().maximumCardLevel);
}

TEST_F(CardStartTest, ThePanelShowsFromLevelThreeUntilTheRunStarts) {
  for (int level : {1, 2, 3, 8}) {
    Fresh();
    Begin([level](GameManager& game) { game.levelNo = level; });
    Place();
    EXPECT_EQ(Shown(card().shopPanel), level > 2) << "level " << level;
  }
  // The game of the last row, level 8, is still open here with its panel visible.
  game().SetHasStarted(true);
  // The panel is not expected to close within SetHasStarted itself; the card gets one step to
  // react.
  Step();
  EXPECT_FALSE(Shown(card().shopPanel));
}

TEST_F(CardStartTest, LevelThreeBoostTutorialGivesFiftyOnce) {
  Begin([](GameManager& game) {
    game.levelNo = 3;
    game.boost_tutorial = true;
    game.SetCurrency(5);
  });
  Place();
  EXPECT_TRUE(Shown(card().shopTutorial));
  // The gift comes on top of the 5 already held: 5 + 50 = 55.
  EXPECT_FLOAT_EQ(game().Currency(), 55);
  // Using the value button is what closes the tutorial.
  card().ValueButtonFunction();
  EXPECT_FALSE(Shown(card().shopTutorial));
}

TEST_F(CardStartTest, StartOfRunOfferShowsOnItsLevelAndWhenDue) {
  struct Case {
    int levelNo, offerLevel, without, frequency;
    bool shown;
  } cases[] = {
      {4, 4, 0, 9, true},   // its level
      {6, 4, 3, 3, true},   // above it, due
      {6, 4, 2, 3, false},  // above it, not yet due
      {3, 4, 9, 1, false},  // below it
  };
  for (const Case& c : cases) {
    Fresh();
    Begin([&c](GameManager& game) {
      game.start_rv_card = true;
      game.levelNo = c.levelNo;
      game.start_rv_card_level = c.offerLevel;
      game.levelsWithoutStartRv = c.without;
      game.start_rv_card_frequency = c.frequency;
    });
    engine::GameObject& offer = world().CreateObject("Start Rv Screen");
    // Created inactive, so if it is active afterwards the card must have opened it.
    offer.SetActive(false);
    // The callback hands the offer to the card as part of placing it, so the reference is set
    // before the start looks for it.
    Place([&offer](CardController& card) { card.startRvScreen = offer; });
    EXPECT_EQ(offer.activeSelf(), c.shown) << "level " << c.levelNo;
    EXPECT_EQ(card().cardCanvas->sortingOrder, c.shown ? 2 : 1);
  }
}

TEST_F(CardStartTest, TellsThePartsAboveItThatTheLevelStarted) {
  std::vector<std::string> calls;
  Begin([](GameManager& game) { game.levelNo = 7; });
  Hooks().levelEntered = [&calls](int level) {
    calls.push_back("entered " + std::to_string(level));
  };
  Hooks().setUpAlbum = [&calls] { calls.push_back("album"); };
  Hooks().setUpRewardsDeck = [&calls] { calls.push_back("rewards deck"); };
  Hooks().unlockTournamentInterface = [&calls] { calls.push_back("tournament"); };
  Hooks().resetSkin = [&calls] { calls.push_back("skin"); };
  CardsHooks().trackMission = [&calls](CardMissionObjective objective) {
    // Other objectives are filtered out, as they would add entries and break the exact list below.
    if (objective == CardMissionObjective::CharacterStreamCompleting) calls.push_back("mission");
  };
  Place();
  // Comparing the whole list fixes the order and also catches a hook that is called twice or not
  // at all.
  EXPECT_EQ(calls, (std::vector<std::string>{"entered 7", "album", "rewards deck", "tournament",
                                             "skin", "mission"}));
}

TEST_F(CardStartTest, AnotherCharacterRebuildsThresholdsAndCourseFromThatCard) {
  Begin([](GameManager& game) {
    game.levelNo = 6;
    game.course_economy = "medium";
  });
  Place();
  CardDataPtr other = cards().CardAt(2, 1);
  auto& otherRecord = save().savedCards.savedMonsterCards[1];
  // The record of the new card is filled before the switch, because SetCardData makes the card
  // load its value and course level from there.
  otherRecord.valueLevel = 333;
  otherRecord.courseLevel = 1;
  card().SetCardData(other);
  Step(3);
  EXPECT_EQ(card().cardData, other);
  EXPECT_EQ(save().startingCardTypeNo, 2);
  EXPECT_EQ(save().startingCardTypeID, 1);
  EXPECT_FLOAT_EQ(card().cardValue, 333);
  EXPECT_EQ(card().courseLevel, 1);
  EXPECT_EQ(card().cardLevelsValues.size(), other->cardLevelData.size() + 1);
  // The medium economy multiplies the price of the first evolution by 1.7 once more than the
  // course level, so course level 1 gives two factors.
  EXPECT_FLOAT_EQ(card().courseValue, other->cardLevelData[1].cardPrice * 1.7f * 1.7f);
}

}  // namespace
}  // namespace deckrunner
