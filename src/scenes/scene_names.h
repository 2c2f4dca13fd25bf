/*
 * Scene names shared by registration, loading and lookup, so that the strings match everywhere.
 */
#pragma once

namespace deckrunner::SceneNames {

inline constexpr const char* kLoading = "Loading";
inline constexpr const char* kRunner = "Runner Scene";
inline constexpr const char* kRunnerOldUi = "Runner Scene Old Ui";
inline constexpr const char* kBattle = "Battle Scene";

}  // namespace deckrunner::SceneNames
