#pragma once

#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/script/script.h"

namespace engine {
class World;
}

namespace deckrunner {

// A player made of code. It sees the game only through the state dumps ("game", "runner",
// "eol") and the buttons on screen, and acts only through script commands (touches, drags,
// releases, taps), so it can never do what a player could not. It starts each run with a touch,
// steers the card towards the better gates and away from obstacles, strikes in the fight by
// tapping, keeps a card level it does not own yet and sells the others, answers every screen
// that follows, and writes one JSON line per level to `out` once the next level has begun.
// After the last level it quits with code 0; a level that cannot be finished ends the run with
// code 1 and a message.
class Autoplayer {
 public:
  Autoplayer(int levels, std::ostream& out, std::ostream& errors);

  // The commands for the coming frame or frames; called whenever the previous ones are done.
  std::vector<engine::ScriptCommand> Next(const engine::World& world);

  int levelsPlayed() const { return levelsPlayed_; }

 private:
  enum class Phase { WaitForRun, Steering, AfterRun };

  std::vector<engine::ScriptCommand> WaitForRun(const nlohmann::json& game,
                                                const nlohmann::json& runner, double time);
  std::vector<engine::ScriptCommand> Steer(const nlohmann::json& game, const nlohmann::json& runner,
                                           double time);
  std::vector<engine::ScriptCommand> AfterRun(const engine::World& world,
                                              const nlohmann::json& game,
                                              const nlohmann::json& runner, double time);
  void Report(const nlohmann::json& game, double time);
  std::vector<engine::ScriptCommand> GiveUp(const std::string& why, const nlohmann::json& game);

  int levels_;
  std::ostream& out_;
  std::ostream& errors_;
  Phase phase_ = Phase::WaitForRun;
  int levelsPlayed_ = 0;
  double runStartTime_ = 0;
  double runEndTime_ = 0;
  // Game time of the last level line, so each line holds its level's whole play time.
  double lastReportTime_ = 0;
  // Where finger 0 is, in the script's reference screen, while it is down.
  float fingerX_ = 0;
  bool fingerDown_ = false;
  int levelAtStart_ = 0;
  int framesWaited_ = 0;
  // Taps spent in the skins menu before this level's run.
  int shoppingTaps_ = 0;
  // Taps spent on the start-of-run card offer before this level's run.
  int startCardTaps_ = 0;
  // Taps spent on the tournament before this level's run.
  int tournamentTaps_ = 0;
  double lastTime_ = 0;
  float lastLateral_ = 0;
  // What the level line reports.
  nlohmann::ordered_json line_;
};

}  // namespace deckrunner
