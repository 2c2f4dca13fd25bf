/*
 * Checks the helpers that save cards, look up their records, draw new or duplicate pack cards and
 * compute battle power. A test first calls Start, which writes a save and launches the game from
 * it, then calls the helpers and compares the results with the live save, the copy on disk or the
 * calls caught by hooks. The helpers work on the running game's state, so settings are changed
 * through the GameManager before the call under test. Draws only pick a card; a test that wants to
 * own it calls SaveCard afterwards.
 */
#include "cards/card_helpers.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

#include "cards_fixture.h"
#include "platform/core/random.h"

namespace deckrunner {
namespace {

using testing::CardsTest;

// In the fixture's catalogue a level's price is 100 times its number and its power is 1 + level +
// card ID. The expected values below are built from these two rules.
class CardHelpersTest : public CardsTest {
 protected:
  // A returning player under linear progression (no starting card given) whose runner card is
  // card `runnerId` of type `runnerType`; `configure` changes the settings once the save is read.
  GameManager& Start(const std::function<void(GameManager&)>& configure = {}, int runnerType = 3,
                     int runnerId = 0) {
    SaveData old;
    old.playerSaveData.totalLevelAttempts = 5;
    old.playerSaveData.linear_progression = true;
    old.playerSaveData.linear_version = 1;
    // The save has to be on disk before Launch, which reads it. configure runs after that, so its
    // settings replace the loaded ones; when it is left out, the empty function is skipped.
    WriteSave(old);
    GameManager& game = Launch();
    if (configure) configure(game);
    game.gameCardData = Card(runnerType, runnerId);
    return game;
  }
  CardDataPtr Card(int type, int id) { return cards().CardAt(type, id); }
  // Levels are saved in the order given, and that order matters: the duplicate draw can return the
  // first copy saved.
  void Own(int type, int id, std::initializer_list<int> levels) {
    for (int level : levels) VariablesExtensions::SaveCard(*Card(type, id), level);
  }
  // Collects the output arguments of a draw. The -1 defaults cannot be mistaken for a real type,
  // ID or level if a draw leaves one unset.
  struct Draw {
    bool isNew = false;
    int type = -1, id = -1, level = -1;
    float price = -1;
    CardDataPtr card;
  };
  // The default maxLevel of 1000 lies above every level used here and so sets no limit. isNew
  // comes back false when the draw fell back to a duplicate.
  Draw New(PackCardType filter, int maxLevel = 1000) {
    Draw d;
    d.card = VariablesExtensions::SetNewPackCard(filter, maxLevel, d.isNew, d.type, d.id, d.level,
                                                 d.price);
    return d;
  }
  Draw Duplicate() {
    Draw d;
    d.card = VariablesExtensions::SetDuplicatePackCard(d.type, d.id, d.level, d.price);
    return d;
  }
};

TEST_F(CardHelpersTest, SaveCardWithDuplicatesOnAndOff) {
  std::vector<std::string> events;
  std::vector<CardMissionObjective> missions;
  CardsHooks().cardAnalytics = [&](const std::string& name, int level) {
    events.push_back(name + " " + std::to_string(level));
  };
  CardsHooks().trackMission = [&](CardMissionObjective o) { missions.push_back(o); };
  for (bool duplicates : {true, false}) {
    SCOPED_TRACE(duplicates);
    Relaunch();
    CardsHooks().cardAnalytics = [&](const std::string& name, int level) {
      events.push_back(name + " " + std::to_string(level));
    };
    CardsHooks().trackMission = [&](CardMissionObjective o) { missions.push_back(o); };
    Start([&](GameManager& g) { g.duplicates_enabled = duplicates; });
    // Drops whatever was reported during the launch, so only the two SaveCard calls below are
    // compared.
    events.clear();
    missions.clear();
    const CardData& card = *Card(3, 0);
    VariablesExtensions::SaveCard(card, 4);  // a Legendary level, not owned yet
    VariablesExtensions::SaveCard(card, 4);  // the same level again
    const CardVariables& record = VariablesExtensions::GetCardType(card);
    EXPECT_TRUE(record.cardsUnlocked[4]);
    EXPECT_EQ(record.cardAmount[4], duplicates ? 2 : 1);
    // The unlocked list holds one entry per copy, so saving the level twice gives two entries with
    // duplicates on and one with them off.
    EXPECT_EQ(VariablesExtensions::UnlockedCardType(3).size(), duplicates ? 2u : 1u);
    EXPECT_EQ(events, (std::vector<std::string>{"CardUnlock 4"}));  // only when first owned
    using O = CardMissionObjective;
    const std::vector<O> once = {O::CharacterStreamCompleting, O::CardCollection,
                                 O::LegendaryCardCollection};
    std::vector<O> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(missions, twice);  // reported in every case
    // Counts the saves, not the copies held: it reaches 2 even when duplicates are off and
    // cardAmount stays at 1.
    EXPECT_EQ(save().cardsOwnedAmount, 2);
    // Written at once.
    EXPECT_EQ(SavedOnDisk().cardsOwnedAmount, 2);
    EXPECT_EQ(SavedOnDisk().savedCards.savedLinearCards[0].cardAmount[4], duplicates ? 2 : 1);
  }
}

TEST_F(CardHelpersTest, SaveCardReportsHeirloomAndIgnoresALevelTheCardDoesNotHave) {
  std::vector<CardMissionObjective> missions;
  Start();
  CardsHooks().trackMission = [&](CardMissionObjective o) { missions.push_back(o); };
  VariablesExtensions::SaveCard(*Card(3, 0), 5);
  EXPECT_EQ(missions.back(), CardMissionObjective::HeirloomCardCollection);
  missions.clear();
  // A full copy of the save, taken after the valid save of level 5, to compare with once the
  // refused levels have been tried.
  const SaveData before = save();
  // The card has levels 0 to 5, so -1 and 6 are the nearest values outside the range on either
  // side.
  for (int level : {-1, 6, 100}) VariablesExtensions::SaveCard(*Card(3, 0), level);
  EXPECT_TRUE(missions.empty());
  EXPECT_EQ(save().cardsOwnedAmount, before.cardsOwnedAmount);
  EXPECT_EQ(save().savedCards.savedLinearCards[0].cardAmount,
            before.savedCards.savedLinearCards[0].cardAmount);
}

TEST_F(CardHelpersTest, SaveCardGrowsAShortRecordFirst) {
  Start();
  CardVariables& record = VariablesExtensions::SavedCardTypeList(3)[1];
  // Cuts the three per-level lists to two entries, as if the record came from a card with fewer
  // levels. Saving level 5 must grow all three to 6 before it writes index 5.
  record.cardsUnlocked.resize(2);
  record.cardAmount.resize(2);
  record.cardColor.resize(2);
  VariablesExtensions::SaveCard(*Card(3, 1), 5);
  EXPECT_EQ(record.cardsUnlocked.size(), 6u);
  EXPECT_TRUE(record.cardsUnlocked[5]);
  EXPECT_EQ(record.cardAmount[5], 1);
  EXPECT_EQ(record.cardColor.size(), 6u);
}

TEST_F(CardHelpersTest, LookupsOutsideTheSaveGiveBlankRecordsThatAreNotStored) {
  Start();
  CardData stranger = *Card(3, 0);
  stranger.cardInformation.ID = 9;  // beyond the saved list
  CardVariables& blank = VariablesExtensions::GetCardType(stranger);
  // Writing to a blank record must leave no trace: the next lookup returns level 0 again, not 7.
  blank.cardLevel = 7;
  EXPECT_EQ(VariablesExtensions::GetCardType(stranger).cardLevel, 0);
  EXPECT_FALSE(VariablesExtensions::HasStoredRecord(stranger));
  // There are four types, numbered 0 to 3, so 7 has no list in the save. Entries pushed to the
  // lists returned for it must be gone at the next lookup.
  stranger.cardInformation.cardType = static_cast<CardType>(7);
  VariablesExtensions::GetSavedCardTypeList(stranger).push_back({});
  VariablesExtensions::GetUnlockedCardType(stranger).push_back({});
  EXPECT_TRUE(VariablesExtensions::GetSavedCardTypeList(stranger).empty());
  EXPECT_TRUE(VariablesExtensions::GetUnlockedCardType(stranger).empty());
  EXPECT_EQ(save().savedCards.savedLinearCards.size(), 3u);
}

TEST_F(CardHelpersTest, LinearDrawTakesTheLineCardsFirstMissingLevelThatPassesTheFilter) {
  Start([](GameManager& g) { g.linear_version = 2; }, 3, 1);
  // Leaves levels 1, 3, 4 and 5 missing. Any and LessThanLegendary therefore give 1, Legendary
  // gives 4 and Heirloom gives 5. With maxLevel 0 only level 0 is allowed, and that one is owned,
  // so nothing new is left.
  Own(3, 1, {0, 2});
  struct Case {
    PackCardType filter;
    int maxLevel;
    int level;
  };
  for (const Case& c :
       {Case{PackCardType::Any, 1000, 1}, Case{PackCardType::LessThanLegendary, 1000, 1},
        Case{PackCardType::LessThanLegendary, 0, -1}, Case{PackCardType::Legendary, 1000, 4},
        Case{PackCardType::Heirloom, 1000, 5}}) {
    Draw d = New(c.filter, c.maxLevel);
    SCOPED_TRACE(static_cast<int>(c.filter));
    if (c.level < 0) {  // nothing passes: a duplicate of an owned copy
      EXPECT_FALSE(d.isNew);
      // The fallback may pick either owned copy, so both levels are accepted.
      EXPECT_TRUE(d.level == 0 || d.level == 2);
      continue;
    }
    EXPECT_TRUE(d.isNew);
    EXPECT_EQ(d.type, 3);
    EXPECT_EQ(d.id, 1);
    EXPECT_EQ(d.level, c.level);
    EXPECT_EQ(d.price, 100.0f * static_cast<float>(c.level));
    EXPECT_EQ(d.card, Card(3, 1));
  }
  // The draw never changes the collection.
  EXPECT_EQ(VariablesExtensions::UnlockedCardType(3).size(), 2u);
}

TEST_F(CardHelpersTest, ClassicDrawScansLevelByLevelAcrossTheFirstThreeTypes) {
  Start([](GameManager& g) { g.linear_progression = false; }, 1, 0);
  // Beast card 0 level 0 is owned from the start.
  std::vector<std::array<int, 3>> order;
  // Each draw is saved before the next one; otherwise the scan would find the same missing card
  // again.
  for (int i = 0; i < 6; ++i) {
    Draw d = New(PackCardType::Any);
    ASSERT_TRUE(d.isNew);
    order.push_back({d.type, d.id, d.level});
    VariablesExtensions::SaveCard(*d.card, d.level);
  }
  // Entries are type, ID, level. The type changes fastest, then the ID, then the level: all level
  // 0 cards come before the first level 1. {1, 0, 0} is absent because it is already owned.
  const std::vector<std::array<int, 3>> expected = {{0, 0, 0}, {2, 0, 0}, {0, 1, 0},
                                                    {1, 1, 0}, {2, 1, 0}, {0, 0, 1}};
  EXPECT_EQ(order, expected);
}

TEST_F(CardHelpersTest, ClassicDrawSkipsBasketballWhenItIsNotAvailable) {
  Start(
      [](GameManager& g) {
        g.linear_progression = false;
        g.basketball_available = false;
      },
      1, 0);
  Draw d = New(PackCardType::Any);
  // With type 0 left out and Beast card 0 already owned at level 0, the scan first finds Monster
  // card 0.
  EXPECT_EQ((std::array<int, 3>{d.type, d.id, d.level}), (std::array<int, 3>{2, 0, 0}));
}

TEST_F(CardHelpersTest, DrawWithEveryLevelOwnedFallsBackToADuplicate) {
  Start([](GameManager& g) { g.linear_version = 1; });
  Own(3, 0, {0, 1, 2, 3, 4, 5});
  Draw d = New(PackCardType::Any);
  EXPECT_FALSE(d.isNew);
  EXPECT_EQ(d.type, 3);
  EXPECT_EQ(d.id, 0);
  // The level is picked among the owned copies, so the price is checked against whichever level
  // came back.
  EXPECT_EQ(d.price, 100.0f * static_cast<float>(d.level));
}

TEST_F(CardHelpersTest, DuplicateDrawIsFirstCopyOnTheFirstPackOfLaterBattleVersions) {
  for (int version : {1, 2, 3}) {
    SCOPED_TRACE(version);
    Relaunch();
    Start([&](GameManager& g) { g.battle_version = version; });
    // Level 3 is saved first on purpose: a draw that took the lowest level or the first index
    // would return 1 and be noticed.
    Own(3, 0, {3, 1, 2, 4, 5});
    std::vector<int> levels;
    engine::Random::Seed(7);
    for (int i = 0; i < 30; ++i) levels.push_back(Duplicate().level);
    // Thirty draws that all give level 3 mean the first copy was taken each time. Version 1 draws
    // at random even before a pack has been opened, so there the levels must vary; the fixed seed
    // keeps the outcome repeatable.
    const bool alwaysFirst =
        std::all_of(levels.begin(), levels.end(), [](int l) { return l == 3; });
    EXPECT_EQ(alwaysFirst, version != 1);
    GameManager::instance->packsOpened = 1;
    std::set<int> later;
    for (int i = 0; i < 30; ++i) later.insert(Duplicate().level);
    EXPECT_GT(later.size(), 1u);  // drawn at random once a pack was opened
  }
}

TEST_F(CardHelpersTest, DuplicateDrawWithoutUsableCopiesGivesTheRunnersOwnLevelZero) {
  Start({}, 3, 2);
  // A reference to the live list, so assigning to it replaces the player's copies. Entries are
  // type, ID, level.
  auto& copies = VariablesExtensions::UnlockedCardType(3);
  copies = {{3, 0, 9}, {3, 7, 0}};  // damaged entries: a level and a card the catalogue lacks
  Draw d = Duplicate();
  EXPECT_EQ(d.type, 3);
  EXPECT_EQ(d.id, 2);
  EXPECT_EQ(d.level, 0);
  EXPECT_EQ(d.price, 0);
  EXPECT_EQ(d.card, Card(3, 2));
  // One usable entry among the damaged ones is enough: the draw must pass over the other two and
  // return card 1 at level 4.
  copies.push_back({3, 1, 4});
  d = Duplicate();
  EXPECT_EQ((std::array<int, 2>{d.id, d.level}), (std::array<int, 2>{1, 4}));
}

TEST_F(CardHelpersTest, BattlePowerFirstBattleRule) {
  struct Case {
    int battlesLevelNo;
    bool duplicates;
    int version;
    bool tutorial;
    int cardId;
    bool firstBattleRule;
  };
  // The rule holds in battle 0 with duplicates on, for card 0 or 1, in versions 1 and 2 or in
  // version 3 during the tutorial. Each of the four false rows breaks one of these conditions.
  const Case cases[] = {
      {0, true, 1, false, 1, true},   {0, true, 2, false, 0, true},  {0, true, 3, true, 1, true},
      {0, true, 3, false, 1, false},  {0, true, 1, false, 2, false}, {1, true, 1, false, 1, false},
      {0, false, 1, false, 1, false},
  };
  Start([](GameManager& g) { g.linear_progression = false; });
  for (const Case& c : cases) {
    SCOPED_TRACE(&c - cases);
    GameManager& game = *GameManager::instance;
    game.battlesLevelNo = c.battlesLevelNo;
    game.duplicates_enabled = c.duplicates;
    game.battle_version = c.version;
    game.tournament_tutorial = c.tutorial;
    BattleCards chosen{Card(3, c.cardId), 3, c.cardId, 2, 1};
    // Power may rewrite its argument: under the first battle rule the chosen card becomes card 0
    // at level 0. The number returned still belongs to the card passed in, so card 1 gives 1 + 0 +
    // 1 = 2.
    const int power = VariablesExtensions::Power(chosen);
    if (c.firstBattleRule) {
      EXPECT_EQ(power, 1 + c.cardId);  // level 0 of the record's own character
      EXPECT_EQ(chosen.cardId, 0);
      EXPECT_EQ(chosen.cardLevel, 0);
    } else {
      EXPECT_EQ(power, 1 + 2 + c.cardId);
      EXPECT_EQ(chosen.cardId, c.cardId);
      EXPECT_EQ(chosen.cardLevel, 2);
    }
  }
}

TEST_F(CardHelpersTest, BattlePowerAddsTheSavedColourUnderLinearProgression) {
  Start([](GameManager& g) { g.battlesLevelNo = 3; });
  // The saved colour adds to the power only under linear progression: 1 + 4 + 1 + 2 = 8 with it
  // and 6 without. battlesLevelNo is 3 here, which keeps the first battle rule out.
  VariablesExtensions::SavedCardTypeList(3)[1].cardColor[4] = 2;
  BattleCards chosen{Card(3, 1), 3, 1, 4, 1};
  EXPECT_EQ(VariablesExtensions::Power(chosen), 1 + 4 + 1 + 2);
  GameManager::instance->linear_progression = false;
  EXPECT_EQ(VariablesExtensions::Power(chosen), 1 + 4 + 1);
  chosen.cardLevel = 8;  // a level the card does not have
  EXPECT_EQ(VariablesExtensions::Power(chosen), 0);
}

TEST_F(CardHelpersTest, HapticFeedbackPlaysThroughTheHapticsService) {
  auto& haptics = engine::Services::InstallHaptics(std::make_unique<engine::LocalHaptics>());
  VariablesExtensions::HapticFeedback(engine::HapticPattern::Warning);
  VariablesExtensions::HapticFeedback(engine::HapticPattern::MediumImpact);
  EXPECT_EQ(haptics.PlayCount(engine::HapticPattern::Warning), 1);
  EXPECT_EQ(haptics.lastPlayed(), engine::HapticPattern::MediumImpact);
  // A switched-off service must not count the request, so the total stays at the two earlier
  // plays.
  haptics.SetEnabled(false);  // the player's switch
  VariablesExtensions::HapticFeedback(engine::HapticPattern::Success);
  EXPECT_EQ(haptics.TotalPlays(), 2);
}

}  // namespace
}  // namespace deckrunner
