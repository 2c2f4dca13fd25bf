/*
 * Builds the JSON object that describes the game manager, reading it through a const reference.
 * The flags sit at the top level, while the scene switches and the settings are nested objects.
 */
#include "core/game_manager_dump.h"

#include <string>

#include "core/dump_value.h"
#include "core/game_manager.h"
#include "core/game_manager_settings.h"

namespace deckrunner {

nlohmann::json GameManagerDumpPart(const GameManager& game) {
  nlohmann::json settings = nlohmann::json::object();
  VisitTunableSettings(game, [&settings](const char* name, const auto& value) {
    // The lambda is generic because the settings differ in type, and DumpValue must accept each of
    // those types. The visited name becomes the key, so a name visited twice would keep only its
    // last value.
    settings[name] = DumpValue(value);
  });
  return {
      {"playingState", std::string(PlayingStateName(game.playingState))},
      {"hasStarted", game.HasStarted()},
      {"isEol", game.IsEol()},
      {"isFighting", game.IsFighting()},
      {"hasWon", game.HasWon()},
      {"hasLost", game.HasLost()},
      {"isReady", game.IsReady()},
      {"isSoundOn", game.IsSoundOn()},
      {"isHapticOn", game.IsHapticOn()},
      {"switches",
       {{"isTesting", game.isTesting},
        {"hideGems", game.hideGems},
        {"courseSpawnDisabled", game.courseSpawnDisabled},
        {"saveDisabled", game.saveDisabled},
        {"isVarfoldFetching", game.isVarfoldFetching},
        {"automaticEnvironmentChange", game.automaticEnvironmentChange}}},
      {"settings", settings},
  };
}

}  // namespace deckrunner
