/*
 * Publishes the inactivity manager's state as a named part of the state dump. The manager
 * registers it in Awake and removes it in OnDestroy; the registered function looks the instance up
 * at each dump and gives an empty object when there is none.
 */
#include "services/inactivity_timer_dump.h"

#include <nlohmann/json.hpp>

#include "platform/core/game_object.h"
#include "platform/script/state_dump.h"
#include "services/inactivity_timer.h"

namespace deckrunner {
namespace {

constexpr const char* kDumpName = "inactivity";

// The two "can" entries run the game's tests at dump time. The text is null while hidden, because
// the manager keeps its last countdown text.
nlohmann::json Describe(const PlayerAFKManager& afk) {
  const bool shown = afk.countdownUi && afk.countdownUi->activeInHierarchy();
  return {{"initialized", afk.initialized()},
          {"enabled", afk.parameters.enabled},
          {"afkTimer", afk.parameters.afkTimer},
          {"isTimer", afk.parameters.isTimer},
          {"currentAfkTimer", afk.currentAfkTimer},
          {"currentIsTimer", afk.currentIsTimer},
          {"canCount", afk.CanCountAfkTimer()},
          {"canShowInterstitial", afk.CanShowInterstitial()},
          {"countdownShown", shown},
          {"countdownText", shown ? nlohmann::json(afk.adsTimerText()) : nlohmann::json()},
          {"isPaused", afk.IsPaused()},
          {"savedTimeScale", afk.savedTimeScale()}};
}

}  // namespace

void RegisterInactivityTimerDump() {
  engine::StateDump::Register(kDumpName, [] {
    const PlayerAFKManager* afk = PlayerAFKManager::Instance.get();
    return afk ? Describe(*afk) : nlohmann::json::object();
  });
}

void UnregisterInactivityTimerDump() {
  engine::StateDump::Unregister(kDumpName);
}

}  // namespace deckrunner
