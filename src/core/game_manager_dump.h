#pragma once

#include <nlohmann/json.hpp>

namespace deckrunner {

class GameManager;

// The "GameManager" part of a script's dump: the playing state with the flags behind it, whether
// start-up is over, the sound and haptics switches, the scene switches, and "settings", the copy
// of every tunable setting the game plays with.
inline constexpr const char* kGameManagerDumpName = "GameManager";
nlohmann::json GameManagerDumpPart(const GameManager& game);

}  // namespace deckrunner
