/*
 * Checks the copying of statistics between the game manager and the save record in both
 * directions. MoveAwayFromInitialValues gives the manager recognisable values, SavePlayerStats
 * copies them into a record, and LoadPlayerStats brings them into another manager. Records are
 * compared as JSON, so a field that is added to the record but not copied shows up by name. The
 * remaining tests cover the two special cases, empty skin lists and offline time.
 */
#include "core/player_stats.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/save_json.h"
#include "core_fixture.h"
#include "platform/services/network.h"

namespace deckrunner {
namespace {

using PlayerStatsTest = testing::CoreTest;

// Every statistic and saved setting of the game state away from its initial value.
void MoveAwayFromInitialValues(GameManager& g) {
  // Each value has to differ from the one in a new save record, because a field that stays equal
  // does not count as changed and fails the saving test. A new shared statistic needs a line here
  // as well.
  g.bestEolScore = 3.5f;
  g.sessionNo = 8;
  g.offlineSessionTime = 4.25f;
  g.hasRated = true;
  g.rating_first_level = 10;
  // The record starts with both switches off.
  g.SetIsSoundOn(true);
  g.SetIsHapticOn(true);
  g.handSkinNumber = 2;
  g.handSkinToSpawn = 3;
  // The lock lists must not be empty: loading treats an empty saved list as missing and fills it
  // from the game.
  g.handSkinLocks = {false, true};
  g.cardBackSkinNumber = 1;
  g.cardBackSkinToSpawn = 4;
  g.cardBackSkinLocks = {true};
  g.touch_sensitivity = 80;
  g.player_speed = 1.4f;
  g.hand_progressive_speed = 0.02f;
  g.hand_max_speed = 1.6f;
  g.levelNo = 14;
  g.totalLevelAttempts = 20;
  g.battlesLevelNo = 3;
  g.SetCurrency(999.5f);
  g.SetGems(17);
  g.packsOpened = 5;
  g.packPercentage = 0.5f;
  g.pack_level_rate = 40;
  g.chestRoomsOpened = 2;
  g.keysOwned = 1;
  g.levelsWithoutStartRv = 3;
  g.spawnableType = 2;
  g.linear_progression = true;
  g.linear_version = 2;
  g.battle_version = 2;
  g.level_design_variation = 1;
  g.game_values_multiplier = 10;
  g.reward_availability = false;
  g.collection_tutorial_availability = false;
  g.tournament_tutorial = false;
  g.tournament_unlock_tutorial = false;
  g.tournament_fail_rate = true;
  g.tournament_fail_round = "final";
  g.tournament_fail_start_level = 4;
  g.hva_ads = true;
  g.hva_interstitial = true;
  g.hva_rewards = true;
  g.interstitial_level_based = true;
  g.is_timer_before_lvlten = 45;
  g.is_timer__lvlten = 30;
  g.interstitial_after_sell_keep = true;
  g.tournament_is_placement = 2;
  g.first_tournament_is = true;
  g.timer_tournament_is = true;
  g.replace_sell_with_upgrade = true;
  g.unlock_card_rv_availability = false;
  g.first_levels_duration_increase = true;
  g.card_outcome_no_duplicates = true;
  g.card_outcome_type = "rarity";
  g.eol_3d_fight = false;
  g.eol_fight_multiplier_walls = false;
  g.daily_missions_available = true;
  g.daily_missions_first_level = 6;
  g.shop_first_level = 7;
}

// Names the fields whose values differ. Both objects must have the same keys, since reading a
// missing key from a const JSON object with [] is not allowed; here both come from SaveToJson.
std::set<std::string> ChangedFields(const nlohmann::ordered_json& now,
                                    const nlohmann::ordered_json& initial) {
  std::set<std::string> changed;
  for (const auto& [key, value] : now.items())
    if (value != initial[key]) changed.insert(key);
  return changed;
}

TEST_F(PlayerStatsTest, SavingCopiesEveryStatisticTheRecordsShareWithTheGame) {
  GameManager& game = AddGameManager();
  MoveAwayFromInitialValues(game);
  SaveData save;
  SavePlayerStats(game, save);
  const auto now = SaveToJson(save);
  const auto initial = SaveToJson(SaveData{});
  std::set<std::string> expected;
  // Starts from the whole record and takes out the exceptions, so a new field is expected to be
  // copied unless it is listed below.
  for (const auto& [key, value] : initial["playerSaveData"].items()) expected.insert(key);
  // Kept by the parts that own them, or by nobody.
  for (const char* own :
       {"savedLanguage", "basketballLevelNo", "pokemonLevelNo", "packThemeNumber",
        "hasViewedRewardTutorial", "hasViewedTournamentTutorial", "eolChestsOpened"})
    expected.erase(own);
  // Works both ways: a field that was not copied is missing from the set, and a listed exception
  // that changed is one too many.
  EXPECT_EQ(ChangedFields(now["playerSaveData"], initial["playerSaveData"]), expected);
  EXPECT_EQ(ChangedFields(now["analyticsSaveData"], initial["analyticsSaveData"]),
            (std::set<std::string>{"savedSessionNo", "savedOfflineSessionTime", "hasRated",
                                   "rating_first_level"}));
  // Copying the statistics must leave the cards in the record alone.
  EXPECT_EQ(now["savedCards"], initial["savedCards"]);
}

// Saves from one manager, loads into a new one after a relaunch and saves again. Equal texts of
// both records mean that nothing was lost or altered on the way.
TEST_F(PlayerStatsTest, LoadingRestoresWhatSavingCopied) {
  SaveData save;
  {
    // The reference lives in this block only, so it can't be used after Relaunch has replaced the
    // manager.
    GameManager& first = AddGameManager();
    MoveAwayFromInitialValues(first);
    SavePlayerStats(first, save);
  }
  Relaunch();
  std::vector<int> gems;
  GameManager& second = AddGameManager();
  second.GemsChanged.Add([&gems](int value) { gems.push_back(value); });
  // A new manager starts with sound on, so it is switched off first; the true found later must
  // come from the record.
  second.SetIsSoundOn(false);
  LoadPlayerStats(save, second);
  // Loading raises the gem event exactly once, with the final amount.
  EXPECT_EQ(gems, std::vector{17});
  EXPECT_TRUE(second.IsSoundOn());
  EXPECT_EQ(second.Currency(), 999.5f);
  SaveData again;
  SavePlayerStats(second, again);
  EXPECT_EQ(SaveToJson(again).dump(1), SaveToJson(save).dump(1));
}

// The hand skins have no saved list, so loading copies the game's list into the record too. The
// card backs have one, and it replaces the game's list although the lengths differ, 3 against 2.
TEST_F(PlayerStatsTest, AnEmptySavedSkinListTakesTheGamesList) {
  GameManager& game = AddGameManager();
  game.handSkinLocks = {false, true, true};
  game.cardBackSkinLocks = {false, true};
  SaveData save;
  save.playerSaveData.cardBackSkinLocks = {true, true, false};
  LoadPlayerStats(save, game);
  EXPECT_EQ(save.playerSaveData.handSkinLocks, (std::vector<bool>{false, true, true}));
  EXPECT_EQ(game.handSkinLocks, (std::vector<bool>{false, true, true}));
  EXPECT_EQ(game.cardBackSkinLocks, (std::vector<bool>{true, true, false}));
}

TEST_F(PlayerStatsTest, SavingRecordsTheOfflineTimeOnlyWithoutNetwork) {
  GameManager& game = AddGameManager();
  // 30 frames of 1/60 s make the 0.5 s of session time expected below.
  Step(30);
  auto& network = engine::Services::InstallNetwork(std::make_unique<engine::LocalNetwork>());
  SaveData save;
  SavePlayerStats(game, save);
  // The newly installed network counts as reachable, so the first save leaves the offline time at
  // 0.
  EXPECT_EQ(save.analyticsSaveData.savedOfflineSessionTime, 0);
  network.SetReachability(engine::NetworkReachability::NotReachable);
  SavePlayerStats(game, save);
  EXPECT_NEAR(save.analyticsSaveData.savedOfflineSessionTime, 0.5f, 1e-3f);
  // The time is written to the game as well as to the record, so both stay in step.
  EXPECT_EQ(game.offlineSessionTime, save.analyticsSaveData.savedOfflineSessionTime);
}

}  // namespace
}  // namespace deckrunner
