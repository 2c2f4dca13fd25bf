#pragma once

#include <iosfwd>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/script/script.h"

namespace engine {
class World;
}

namespace deckrunner {

// A player made of code. It sees the game only through the state dumps ("game", "runner") and
// acts only through script commands (touches, drags, releases, taps), so it can never do what
// a player could not. It starts each run with a touch, steers the card towards the better
// gates and away from obstacles, and writes one JSON line per level to `out` when the card
// reaches the end of the course. After the last level it quits with code 0.
class Autoplayer {
 public:
  Autoplayer(int levels, std::ostream& out);

  // The commands for the coming frame or frames; called whenever the previous ones are done.
  std::vector<engine::ScriptCommand> Next(const engine::World& world);

  int levelsPlayed() const { return levelsPlayed_; }

 private:
  enum class Phase { WaitForRun, Steering, LevelOver };

  std::vector<engine::ScriptCommand> WaitForRun(const nlohmann::json& game,
                                                const nlohmann::json& runner, double time);
  std::vector<engine::ScriptCommand> Steer(const nlohmann::json& game, const nlohmann::json& runner,
                                           double time);
  std::vector<engine::ScriptCommand> AfterLevel(const engine::World& world,
                                                const nlohmann::json& game);
  void Report(const nlohmann::json& game, const nlohmann::json& runner, double time);

  int levels_;
  std::ostream& out_;
  Phase phase_ = Phase::WaitForRun;
  int levelsPlayed_ = 0;
  double runStartTime_ = 0;
  // Where finger 0 is, in the script's reference screen, while it is down.
  float fingerX_ = 0;
  int levelAtStart_ = 0;
  int framesWaited_ = 0;
  double lastTime_ = 0;
  float lastLateral_ = 0;
};

}  // namespace deckrunner
