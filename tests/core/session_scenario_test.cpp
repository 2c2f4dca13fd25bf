#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/player_prefs_wrapper.h"
#include "core/preference_keys.h"
#include "core_fixture.h"
#include "platform/headless/headless_backend.h"
#include "platform/services/local_services.h"
#include "platform/storage/file_io.h"

namespace deckrunner {
namespace {

// Two runs of the program on one data folder, headless, with the start-up scene building the
// surviving managers the way the game's scenes do.
class SessionScenario : public testing::CoreTest {
 protected:
  void Launch() {
    engine::StartLocalServices(world(), {folder(), std::nullopt, true});
    world().RegisterScene("Loading", [](engine::World& w) {
      engine::World::SpawnScope scope(w);
      w.CreateObject("Game Manager").AddComponent<GameManager>().isVarfoldFetching = true;
      w.CreateObject("Save Manager").AddComponent<SaveManager>();
    });
    // Stand-ins for the remote settings step and the card catalogue.
    Hooks().varfoldInitialized = [] { return engine::Services::RemoteVariables().IsInitialized(); };
    Hooks().createNewSaveForCards = [this] {
      ++catalogueSetUps;
      SaveManager& save = *SaveManager::instance;
      save.activeSave.savedCards.savedLinearCards.resize(1);
      save.activeSave.savedCards.savedLinearCards[0].cardName = "zelk";
      save.Save();
      save.Load();
    };
    world().LoadScene("Loading");
    Run(60);
  }

  void Run(long frames) {
    engine::RunOptions options;
    options.maxFrames = frames;
    engine::HeadlessBackend().Run(world(), options);
  }

  std::string PreferencesFile() {
    return engine::ReadFile(folder() / engine::PlayerPrefs::kFileName).value_or("");
  }

  int catalogueSetUps = 0;
};

TEST_F(SessionScenario, FirstLaunchQuitAndSecondLaunch) {
  ASSERT_FALSE(SaveExists());
  Launch();
  GameManager* game = GameManager::instance.get();
  SaveManager* save = SaveManager::instance.get();
  ASSERT_TRUE(game && save);
  EXPECT_TRUE(game->IsReady());
  EXPECT_TRUE(save->isFirstLaunch);
  EXPECT_EQ(catalogueSetUps, 1);
  ASSERT_TRUE(SaveExists());
  EXPECT_TRUE(SavedOnDisk().playerSaveData.linear_progression);
  EXPECT_EQ(SavedOnDisk().savedMissions.day, TodayDayOfYear());
  EXPECT_EQ(SavedOnDisk().playerSaveData.totalLevelAttempts, 0);

  // One run: start, earn, switch haptics off; a gate counter goes to the preferences.
  game->SetHasStarted(true);
  game->SetCurrency(game->Currency() + 250);
  game->SetGems(5);
  game->keysOwned = 2;
  game->HapticButton();
  PlayerPrefsWrapper::SetSkinGateMovingCounter(3);
  Run(10);
  world().Quit(0);
  Relaunch();

  // Between the launches: the file and the preferences hold the run.
  SaveData between = SavedOnDisk();
  EXPECT_EQ(between.playerSaveData.totalLevelAttempts, 1);
  EXPECT_EQ(between.playerSaveData.currency, 250);
  EXPECT_EQ(between.playerSaveData.gems, 5);
  EXPECT_EQ(between.playerSaveData.keysOwned, 2);
  EXPECT_FALSE(between.playerSaveData.isHapticOn);
  EXPECT_TRUE(between.playerSaveData.isSoundOn);
  EXPECT_EQ(between.savedCards.savedLinearCards.size(), 1u);
  // Read back from the preferences file of the first run.
  EXPECT_NE(PreferencesFile().find(PrefKeys::kUseGdpr), std::string::npos) << PreferencesFile();
  EXPECT_EQ(engine::PlayerPrefs::GetInt(PrefKeys::kUseGdpr, -1), 0);
  EXPECT_EQ(PlayerPrefsWrapper::SkinGateMovingCounter(), 3);
  EXPECT_EQ(PlayerPrefsWrapper::NewCardGateMovingCounter(), -1);

  // The second launch happens in a GDPR region: the preference was written once and stays.
  std::ofstream(folder() / "remote_config.json") << R"({"simulation": {"gdprRegion": true}})";
  catalogueSetUps = 0;
  Launch();
  game = GameManager::instance.get();
  save = SaveManager::instance.get();
  ASSERT_TRUE(game && save);
  EXPECT_TRUE(game->IsReady());
  EXPECT_FALSE(save->isFirstLaunch);
  EXPECT_EQ(save->loadOutcome, SaveManager::LoadOutcome::Loaded);
  EXPECT_EQ(catalogueSetUps, 0);
  EXPECT_EQ(game->totalLevelAttempts, 1);
  EXPECT_EQ(game->Currency(), 250);
  EXPECT_EQ(game->Gems(), 5);
  EXPECT_EQ(game->keysOwned, 2);
  EXPECT_FALSE(game->IsHapticOn());
  EXPECT_FALSE(engine::Services::Haptics().IsEnabled());
  EXPECT_TRUE(game->linear_progression);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(PrefKeys::kUseGdpr, -1), 0);
  EXPECT_EQ(save->activeSave.savedCards.savedLinearCards[0].cardName, "zelk");
  EXPECT_TRUE(log().empty()) << log();
}

}  // namespace
}  // namespace deckrunner
