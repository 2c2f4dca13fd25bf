#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/game_hooks.h"
#include "core/game_manager.h"
#include "core/save_file.h"
#include "core/save_manager.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/services/services.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/player_prefs.h"

namespace deckrunner::testing {

// A fresh data folder, fresh local services and preferences, empty hooks and a world per test.
// The game objects are created the way the scenes create them: fields set before Awake.
class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device device;
    folder_ = std::filesystem::temp_directory_path() /
              ("deckrunner-core-" + std::to_string(device()) + std::to_string(device()));
    std::filesystem::create_directories(folder_);
    previousSink_ = engine::Log::SetSink([this](engine::LogLevel, std::string_view message) {
      log_ += std::string(message) + "\n";
    });
    Hooks() = GameHooks{};
    Hooks().varfoldInitialized = [this] { return varfoldReady; };
    engine::Services::Reset();
    engine::DataFolder::Set(folder_);
    engine::PlayerPrefs::Open(folder_);
    engine::PlayerPrefs::DeleteAll();
    world_ = std::make_unique<engine::World>();
  }

  void TearDown() override {
    world_.reset();
    Hooks() = GameHooks{};
    engine::PlayerPrefs::Close();
    engine::DataFolder::Set({});
    engine::Log::SetSink(std::move(previousSink_));
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  engine::World& world() { return *world_; }
  // Starts over with a new data folder and world, for the next case of a table.
  void Fresh() {
    TearDown();
    SetUp();
  }

  GameManager& AddGameManager(const std::function<void(GameManager&)>& configure = {}) {
    engine::World::SpawnScope scope(world());
    auto& game = world().CreateObject("Game Manager").AddComponent<GameManager>();
    if (configure) configure(game);
    return game;
  }

  SaveManager& AddSaveManager() {
    return world().CreateObject("Save Manager").AddComponent<SaveManager>();
  }

  // A game state and a loaded save manager, as after start-up on a first launch.
  GameManager& StartGame(const std::function<void(GameManager&)>& configure = {}) {
    GameManager& game = AddGameManager(configure);
    AddSaveManager();
    Step();
    return game;
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world().Step(1.0f / 60.0f);
  }

  // Ends this run of the program and starts the next one on the same data folder.
  void Relaunch() {
    world_.reset();
    engine::Services::Reset();
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::Open(folder_);
    world_ = std::make_unique<engine::World>();
  }

  const std::filesystem::path& folder() const { return folder_; }
  std::filesystem::path SavePath() const { return folder_ / "cardSave.save"; }
  bool SaveExists() const { return std::filesystem::exists(SavePath()); }
  SaveData SavedOnDisk() const {
    SaveFileRead read = ReadSaveFile(SavePath());
    EXPECT_EQ(read.status, SaveFileStatus::Loaded) << read.error;
    return read.data;
  }
  void RemoveSave() const { std::filesystem::remove(SavePath()); }
  std::vector<std::string> FilesInFolder() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  const std::string& log() const { return log_; }

  bool varfoldReady = true;

 private:
  std::filesystem::path folder_;
  std::unique_ptr<engine::World> world_;
  engine::Log::Sink previousSink_;
  std::string log_;
};

}  // namespace deckrunner::testing
