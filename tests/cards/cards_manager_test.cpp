/*
 * Checks what the cards manager does to the save at start-up: creating records, giving the
 * starting card, repairing older data and swapping replaced creatures. A typical test writes a
 * save or leaves none, calls Launch to create the game objects and run two frames, then looks at
 * the result. Results are read in two places, the loaded save through VariablesExtensions and
 * save(), and the file through SavedOnDisk, and the difference matters because some changes reach
 * the file only with a later save. Relaunch keeps the data folder, so a following Launch continues
 * from what the previous run left there.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "cards/card_helpers.h"
#include "cards_fixture.h"
#include "platform/storage/file_io.h"

namespace deckrunner {
namespace {

using testing::CardsTest;
using testing::SmallCatalogue;

// An owned copy is one entry of the list, so three copies of the same level are three equal
// entries. The record's cardAmount holds the same fact as a number, and the tests compare the two.
int Copies(const std::vector<UnlockedCards>& list, int id, int level) {
  return static_cast<int>(std::count_if(list.begin(), list.end(), [&](const UnlockedCards& c) {
    return c.cardId == id && c.cardLevel == level;
  }));
}

// Entries with the same card id may stand in any order, since the comparison looks at nothing
// else; levels within a card are not checked.
bool SortedById(const std::vector<UnlockedCards>& list) {
  return std::is_sorted(
      list.begin(), list.end(),
      [](const UnlockedCards& a, const UnlockedCards& b) { return a.cardId < b.cardId; });
}

TEST_F(CardsTest, FirstLaunchCreatesEveryRecordAndGivesTheLinearStartingCard) {
  // The configuration runs before the save manager exists, so the version is already set when the
  // save is created.
  GameManager& game = Launch([](GameManager& g) { g.linear_version = 2; });
  ASSERT_TRUE(game.linear_progression);  // every new save plays linear progression
  EXPECT_TRUE(cards().canPickCard);

  // Read back from the file, which shows that a first launch writes its new records without
  // waiting for another save.
  const SavedCards& saved = SavedOnDisk().savedCards;
  // The order must follow the type numbers 0 to 3, because the loop uses one index for both this
  // table and the catalogue.
  const std::vector<const std::vector<CardVariables>*> lists = {
      &saved.savedBasketballCards, &saved.savedPokemonCards, &saved.savedMonsterCards,
      &saved.savedLinearCards};
  for (int t = 0; t < kCardTypeCount; ++t) {
    const auto& catalogue = cards().androidCardsDataList[static_cast<std::size_t>(t)].cardsData;
    const auto& records = *lists[static_cast<std::size_t>(t)];
    // A length mismatch has to stop the test here, as the loop below indexes the catalogue by the
    // record's position.
    ASSERT_EQ(records.size(), catalogue.size()) << "type " << t;
    for (std::size_t p = 0; p < records.size(); ++p) {
      const CardVariables& r = records[p];
      SCOPED_TRACE("type " + std::to_string(t) + " card " + std::to_string(p));
      // A record's id equals its place in the list, and other tests rely on that when they pick a
      // record by index.
      EXPECT_EQ(r.cardId, static_cast<int>(p));
      EXPECT_EQ(r.cardName, catalogue[p]->cardInformation.cardName);
      EXPECT_EQ(r.cardLevel, 0);
      EXPECT_EQ(r.resellLevel, 1);
      EXPECT_EQ(r.resellPrice, 25);
      EXPECT_EQ(r.valueLevel, 10);
      EXPECT_EQ(r.valuePrice, 25);
      // The three per-level lists run in step with the catalogue's levels: four entries for the
      // first three types, six for Linear.
      EXPECT_EQ(r.cardsUnlocked.size(), catalogue[p]->cardLevelData.size());
      EXPECT_EQ(r.cardAmount.size(), catalogue[p]->cardLevelData.size());
      EXPECT_EQ(r.cardColor.size(), catalogue[p]->cardLevelData.size());
    }
  }
  // The pre-unlocked Beast card owns level 0 once.
  EXPECT_TRUE(saved.savedPokemonCards[0].cardsUnlocked[0]);
  EXPECT_EQ(saved.savedPokemonCards[0].cardAmount[0], 1);
  EXPECT_EQ(Copies(saved.savedUnlockedPokemonCards, 0, 0), 1);
  EXPECT_FALSE(saved.savedPokemonCards[1].cardsUnlocked[0]);
  // The starting card: Linear card linear_version - 1.
  const SaveData disk = SavedOnDisk();
  EXPECT_EQ(disk.startingCardTypeNo, 3);
  EXPECT_EQ(disk.startingCardTypeID, 1);
  const CardVariables& first = saved.savedLinearCards[1];
  EXPECT_TRUE(first.isFirstCard);
  EXPECT_TRUE(first.cardsUnlocked[0]);
  EXPECT_EQ(first.cardAmount[0], 1);
  EXPECT_EQ(Copies(saved.savedUnlockedLinearCards, 1, 0), 1);
  // The total is checked too, so a copy given to some other Linear card would not go unnoticed.
  EXPECT_EQ(saved.savedUnlockedLinearCards.size(), 1u);
}

TEST_F(CardsTest, StartingCardWithoutLinearProgressionFollowsCardStart) {
  struct Case {
    const char* cardStart;
    int savedType;
    int expectedType;
  };
  // In the first three cases the saved type differs from the expected one, so the result must come
  // from card_start. The last uses an unknown word, and there the saved type 2 stays.
  for (const Case& c :
       {Case{"zelk", 2, 0}, Case{"plant", 0, 1}, Case{"bison", 0, 2}, Case{"other", 2, 2}}) {
    SCOPED_TRACE(c.cardStart);
    Relaunch();
    SaveData old;
    old.startingCardTypeNo = c.savedType;
    old.startingCardTypeID = 1;
    // Has to come after Relaunch and before Launch, which loads the file. Its presence is also
    // what keeps linear progression off.
    WriteSave(old);  // an existing save without a single run yet
    Launch([&](GameManager& g) { g.card_start = c.cardStart; });
    ASSERT_FALSE(GameManager::instance->linear_progression);
    EXPECT_EQ(save().startingCardTypeNo, c.expectedType);
    EXPECT_EQ(save().startingCardTypeID, 1);  // kept from the save
    const CardVariables& record = VariablesExtensions::SavedCardTypeList(c.expectedType)[1];
    EXPECT_TRUE(record.isFirstCard);
    EXPECT_EQ(record.cardAmount[0], 1);
    EXPECT_EQ(Copies(VariablesExtensions::UnlockedCardType(c.expectedType), 1, 0), 1);
  }
}

// Beast card 0 is owned from the start and is the starting card as well, which gives it two
// entries but a cardAmount of 1. Code that compares the length of the list with the sum of the
// counts must allow for this.
TEST_F(CardsTest, PreUnlockedStartingCardHasTwoEntriesAndACountOfOne) {
  SaveData old;
  old.startingCardTypeID = 0;
  WriteSave(old);
  Launch([](GameManager& g) { g.card_start = "plant"; });
  const CardVariables& record = VariablesExtensions::SavedCardTypeList(1)[0];
  EXPECT_EQ(record.cardAmount[0], 1);
  EXPECT_EQ(Copies(VariablesExtensions::UnlockedCardType(1), 0, 0), 2);
}

TEST_F(CardsTest, LaunchesBeforeTheFirstRunGiveTheStartingCardOnce) {
  // The first pass creates the save and the other five load it. With no run played, every launch
  // meets the conditions for giving the card again, so a repeated gift would show up as a growing
  // list or count.
  for (int launch = 0; launch < 6; ++launch) {
    SCOPED_TRACE("launch " + std::to_string(launch));
    Relaunch();
    Launch([](GameManager& g) { g.linear_version = 2; });
    ASSERT_EQ(GameManager::instance->totalLevelAttempts, 0);  // no run ever picked the card
    EXPECT_TRUE(cards().canPickCard);  // a runner card waiting for it still goes on
    const SavedCards& saved = SavedOnDisk().savedCards;
    EXPECT_EQ(saved.savedUnlockedLinearCards.size(), 1u);
    EXPECT_EQ(saved.savedLinearCards[1].cardAmount[0], 1);
    EXPECT_EQ(VariablesExtensions::UnlockedCardType(3).size(), 1u);
  }
}

TEST_F(CardsTest, AStartingCardWhoseSaveFailsIsKeptForTheNextSaveThatGoesThrough) {
  WriteSave(SaveData{});
  // A folder where the backup goes makes every write of this file fail.
  const std::filesystem::path blocked = engine::BackupPath(SavePath());
  // The inner folder keeps the blocking folder from being empty, so it cannot be replaced or
  // removed by an operation meant for a single file.
  std::filesystem::create_directories(blocked / "inner");
  Launch();
  // Without this check the test could pass even though the write had gone through and nothing was
  // put to the test.
  ASSERT_NE(log().find("could not write the save file"), std::string::npos);
  // Type and id are copied out now because the later Load reads the save again, and the checks
  // after it need the values from before.
  const int type = save().startingCardTypeNo;
  const auto id = static_cast<std::size_t>(save().startingCardTypeID);
  ASSERT_GT(VariablesExtensions::SavedCardTypeList(type).size(), id);
  EXPECT_TRUE(VariablesExtensions::SavedCardTypeList(type)[id].isFirstCard);

  std::filesystem::remove_all(blocked);
  ASSERT_TRUE(SaveManager::instance->Save());
  // Loading again replaces what is in memory with the file's content, so the last checks speak for
  // the file.
  SaveManager::instance->Load();
  ASSERT_GT(VariablesExtensions::SavedCardTypeList(type).size(), id);
  EXPECT_TRUE(VariablesExtensions::SavedCardTypeList(type)[id].isFirstCard);
  EXPECT_EQ(VariablesExtensions::SavedCardTypeList(type)[id].cardAmount[0], 1);
}

TEST_F(CardsTest, ReturningPlayerIsNotGivenACardAndNobodyWaits) {
  SaveData old;
  // One recorded attempt or more marks a returning player; the fresh saves in the other tests have
  // none.
  old.playerSaveData.totalLevelAttempts = 4;
  WriteSave(old);
  Launch();
  EXPECT_FALSE(cards().canPickCard);
  // Linear is a fair list to look at because the small catalogue has no pre-unlocked card of that
  // type.
  EXPECT_TRUE(VariablesExtensions::UnlockedCardType(3).empty());
}

// The two frames of Launch pass without a card being ready, and a single frame after the flag
// turns is enough. The check is therefore repeated per frame, not made once at start-up.
TEST_F(CardsTest, FirstCardWaitsForTheRemoteSettings) {
  varfoldReady = false;
  Launch();
  EXPECT_FALSE(cards().canPickCard);
  varfoldReady = true;
  Step();
  EXPECT_TRUE(cards().canPickCard);
}

// Version 7 would mean index 6, but the last Linear card has index 2. The id is pulled back to
// that card, saved like a normal choice, and the mismatch is logged.
TEST_F(CardsTest, StartingLineBeyondTheCatalogueGivesTheNearestCard) {
  Launch([](GameManager& g) { g.linear_version = 7; });  // only three Linear cards
  EXPECT_EQ(save().startingCardTypeNo, 3);
  EXPECT_EQ(save().startingCardTypeID, 2);
  EXPECT_TRUE(VariablesExtensions::SavedCardTypeList(3)[2].isFirstCard);
  EXPECT_NE(log().find("not in the catalogue"), std::string::npos);
}

TEST_F(CardsTest, StartUpRepairsAnOlderSave) {
  // Written when Basketball had one card, and its card 0 had two levels; level 1 is owned with a
  // count of 0 and no owned-copy entry; the Beast list's copies are out of order.
  SaveData old;
  // Past attempts keep the starting card out of this test, so the counts below come from the
  // repair alone.
  old.playerSaveData.totalLevelAttempts = 3;
  CardVariables basket;
  basket.cardName = "Old Name";
  basket.cardId = 0;
  basket.cardsUnlocked = {true, true};
  basket.cardAmount = {2, 0};
  basket.cardColor = {1, 2};
  old.savedCards.savedBasketballCards = {basket};
  old.savedCards.savedUnlockedBasketballCards = {{0, 0, 0}, {0, 0, 0}};
  old.savedCards.savedUnlockedPokemonCards = {{1, 1, 2}, {1, 0, 0}};
  WriteSave(old);
  Launch();

  const auto& records = VariablesExtensions::SavedCardTypeList(0);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].cardName, "Card 0-0");  // names follow the catalogue
  // The lists grow from two entries to the catalogue's four. Existing values stay in place, and
  // the added levels start as not owned with a count of 0.
  EXPECT_EQ(records[0].cardsUnlocked, (std::vector<bool>{true, true, false, false}));
  // Level 1 was owned with a count of 0 and is raised to 1, while level 0 keeps its 2.
  EXPECT_EQ(records[0].cardAmount, (std::vector<int>{2, 1, 0, 0}));
  EXPECT_EQ(records[0].cardColor, (std::vector<int>{1, 2, 0, 0}));
  EXPECT_EQ(records[1].cardId, 1);  // the new card's record is appended at its place
  EXPECT_EQ(records[1].valueLevel, 10);
  const auto& copies = VariablesExtensions::UnlockedCardType(0);
  EXPECT_EQ(Copies(copies, 0, 1), 1);  // the owned level with a count of 0 gained its copy
  EXPECT_EQ(Copies(copies, 0, 0), 2);
  // Every type gets its records; the pre-unlocked Beast card owns level 0; lists are sorted.
  EXPECT_EQ(VariablesExtensions::SavedCardTypeList(3).size(), 3u);
  EXPECT_EQ(VariablesExtensions::SavedCardTypeList(1)[0].cardAmount[0], 1);
  EXPECT_TRUE(SortedById(VariablesExtensions::UnlockedCardType(1)));
  // The repair is written by the next save, not at once.
  EXPECT_EQ(SavedOnDisk().savedCards.savedBasketballCards.size(), 1u);
}

// The counts ask for 3 + 2 = 5 entries, and the list starts with one. The repair adds what is
// lacking instead of a full set on top, and levels that are not owned get nothing.
TEST_F(CardsTest, RepairGivesEveryCountedCopyOfAnOwnedLevelItsEntry) {
  SaveData old;
  old.playerSaveData.totalLevelAttempts = 3;
  CardVariables record;
  record.cardId = 0;
  record.cardsUnlocked = {true, false, true, false};
  record.cardAmount = {3, 0, 2, 0};
  record.cardColor = {0, 0, 0, 0};
  old.savedCards.savedMonsterCards = {record};
  old.savedCards.savedUnlockedMonsterCards = {{2, 0, 0}};
  WriteSave(old);
  Launch();
  const auto& copies = VariablesExtensions::UnlockedCardType(2);
  EXPECT_EQ(Copies(copies, 0, 0), 3);
  EXPECT_EQ(Copies(copies, 0, 2), 2);
  Relaunch();
  Launch();  // a second start-up adds nothing more
  EXPECT_EQ(Copies(VariablesExtensions::UnlockedCardType(2), 0, 0), 3);
}

TEST_F(CardsTest, AHugeCountInADamagedSaveDoesNotFloodTheOwnedCopies) {
  SaveData old;
  old.playerSaveData.totalLevelAttempts = 3;
  CardVariables record;
  record.cardsUnlocked = {true, false, false, false};
  record.cardAmount = {5'000'000, 0, 0, 0};
  record.cardColor = {0, 0, 0, 0};
  old.savedCards.savedMonsterCards = {record};
  WriteSave(old);
  Launch();
  // The bounds are loose on purpose of the check: at least one copy, since the level is owned, and
  // no more than a thousand, whatever the exact limit is.
  const int copies = Copies(VariablesExtensions::UnlockedCardType(2), 0, 0);
  EXPECT_GE(copies, 1);
  EXPECT_LE(copies, 1000);
  // The count itself is left as the file has it.
  EXPECT_EQ(VariablesExtensions::SavedCardTypeList(2)[0].cardAmount[0], 5'000'000);
}

TEST_F(CardsTest, SpecialCreaturesAreReplacedOnlyWhenRemoved) {
  for (bool removed : {false, true}) {
    SCOPED_TRACE(removed);
    // The second round runs on the first round's data folder, so the Beast record has to change
    // its name from "Card 1-1" to "Swapped Beast".
    Relaunch();
    auto catalogue = SmallCatalogue();
    Launch([&](GameManager& g) { g.special_creatures_removed = removed; }, catalogue);
    const auto& beast = cards().androidCardsDataList[1].cardsData;
    EXPECT_EQ(beast[1]->cardInformation.cardName, removed ? "Swapped Beast" : "Card 1-1");
    // This compares pointers: a card without a replacement is the very object the loaded catalogue
    // holds, so changing it through the manager would change the catalogue too.
    EXPECT_EQ(beast[0], catalogue->androidCardsDataList[1].cardsData[0]);
    // The replacement takes over the replaced card's record.
    EXPECT_EQ(VariablesExtensions::SavedCardTypeList(1)[1].cardName,
              beast[1]->cardInformation.cardName);
    // The loaded catalogue itself is never changed.
    EXPECT_EQ(catalogue->androidCardsDataList[1].cardsData[1]->cardInformation.cardName,
              "Card 1-1");
  }
}

TEST_F(CardsTest, ASecondCatalogueDestroysItselfAndKeepsTheFirst) {
  Launch();
  CardsManager* first = CardsManager::instance.get();
  world().CreateObject("Second").AddComponent<CardsManager>(SmallCatalogue());
  // Gives the second manager a frame to remove itself before the remaining ones are counted.
  Step();
  EXPECT_EQ(CardsManager::instance.get(), first);
  EXPECT_EQ(world().FindObjectsOfType<CardsManager>().size(), 1u);
  // The departing second manager must not take the hooks with it, because the first one still
  // serves them.
  ASSERT_TRUE(Hooks().createNewSaveForCards);
}

TEST_F(CardsTest, GameHooksCountOwnedCopiesOfTheRunnerCardType) {
  Launch();
  // The card only selects the type to count. The one copy expected is the starting card given by
  // the launch, whichever Linear card that is.
  GameManager::instance->gameCardData = cards().androidCardsDataList[3].cardsData[0];
  ASSERT_TRUE(Hooks().unlockedCardsOfGameCardType);
  EXPECT_EQ(Hooks().unlockedCardsOfGameCardType(), 1);
}

}  // namespace
}  // namespace deckrunner
