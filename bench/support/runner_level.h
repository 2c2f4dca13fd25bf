#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/world.h"

namespace deckrunner::bench {

// A runner level as a player meets it: the game's own scenes and authored content, a save whose
// cards are at course level 20 on a level with curved courses, and a run started by a touch.
// The world lives as long as this object; its data folder is a fresh temporary one, removed at
// the end.
class RunnerLevel {
 public:
  static constexpr float kFrameTime = 1.0f / 60.0f;
  static constexpr int kCourseLevel = 20;
  // Past the first levels, where the courses are hand-made and never curved.
  static constexpr int kLevelNo = 25;

  // Runs after every frame the level steps by itself (start-up, loading, warm-up): the backend's
  // part of a frame. The default applies a render size the game asks for as the headless
  // backend does.
  using AfterFrame = std::function<void(engine::World&)>;
  explicit RunnerLevel(AfterFrame afterFrame = {});
  ~RunnerLevel();
  RunnerLevel(const RunnerLevel&) = delete;
  RunnerLevel& operator=(const RunnerLevel&) = delete;

  // Starts the game, reaches the runner scene and starts a warmed-up run; false with `error`
  // when any step fails.
  bool Open(std::string& error);
  // Game settings to launch with, as `--game-setting NAME=VALUE` gives them; before Open.
  void SetGameSettings(std::vector<std::pair<std::string, std::string>> settings) {
    gameSettings_ = std::move(settings);
  }
  // Starts the game and stays in the runner scene's menu, its course loaded, the run not
  // started.
  bool OpenMenu(std::string& error);
  // Lets `seconds` of game time run.
  void RunFor(float seconds);
  // Builds the runner scene again from the save and starts a new warmed-up run.
  bool Restart(std::string& error);
  // The card is still running down the course.
  bool Running() const;

  engine::World& world() { return world_; }

 private:
  void Frame();
  bool Start(std::string& error);
  // Lets frames run until `done` holds, for at most `seconds` of game time.
  bool RunUntil(const std::function<bool()>& done, float seconds);
  bool PrepareData(std::string& error);
  void SetCourseLevel();
  void Touch(bool down);

  // Declared before the world, so that it is removed after the world is gone.
  struct TemporaryFolder {
    std::filesystem::path path;
    ~TemporaryFolder();
  };

  TemporaryFolder dataFolder_;
  engine::World world_;
  AfterFrame afterFrame_;
  std::vector<std::pair<std::string, std::string>> gameSettings_;
};

// The headless backend's handling of a render size the game asks for: it becomes the screen size.
void ApplyRequestedResolutionHeadless(engine::World& world);

}  // namespace deckrunner::bench
