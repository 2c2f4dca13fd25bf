/*
 * Puts the popup's live state, its stored counters and its settings into one JSON object for the
 * state dump. Registration hands the dump a callback, which finds the current popup when the dump
 * is taken and passes it to Describe, so the values are those of that moment. Nothing is cached
 * here, and the popup's state is only read.
 */
#include "services/forced_internet_dump.h"

#include <nlohmann/json.hpp>

#include "platform/core/game_object.h"
#include "platform/script/state_dump.h"
#include "platform/services/services.h"
#include "platform/storage/player_prefs.h"
#include "services/forced_internet_popup.h"

namespace deckrunner {
namespace {

constexpr const char* kDumpName = "internet";

nlohmann::json Describe(const UIForceInternetPopup& popup) {
  // Without a config this stays a JSON null, which tells missing settings apart from settings that
  // are switched off. The check mode appears as its combined number, for example 5 for once and
  // level.
  nlohmann::json settings;
  if (const IForceInternetPopupConfig* config = popup.Config())
    settings = {{"enabled", config->Enabled()},
                {"startAtLevel", config->StartAtLevel()},
                {"checkMode", config->CheckMode()},
                {"levelsInterval", config->LevelsInterval()},
                {"checkTimer", config->CheckTimer()},
                {"stopGameplay", config->StopGameplay()},
                {"showAtLaunch", config->ShowAtLaunch()},
                {"forceStableConnection", config->ForceStableConnection()}};
  // Read once, so that "opened" and "closeButton" agree; the button counts as visible only while
  // the popup is open.
  const bool opened = popup.IsOpened();
  return {
      {"reachability",
       std::string(engine::NetworkReachabilityName(engine::Services::Network().Reachability()))},
      {"connected", UIForceInternetPopup::IsConnected()},
      {"opened", opened},
      {"checking", popup.checking()},
      {"closeButton", opened && popup.closeButton && popup.closeButton->activeInHierarchy()},
      {"currentLevel", popup.currentLevel()},
      {"openedAtLaunch", UIForceInternetPopup::openedAtLaunch()},
      {"timeOpened", popup.timeOpened()},
      {"elapsedTimeSinceLastOpening", popup.elapsedTimeSinceLastOpening()},
      {"stopGameplayWhenOpened", popup.stopGameplayWhenOpened()},
      {"hasShownAtLeastOnce",
       engine::PlayerPrefs::GetInt(UIForceInternetPopup::kHasShownAtLeastOnce)},
      {"tryAgainCount", engine::PlayerPrefs::GetInt(UIForceInternetPopup::kTryAgainCount)},
      {"previousShownLevel",
       engine::PlayerPrefs::GetInt(UIForceInternetPopup::kPreviousShownLevel)},
      {"settings", settings}};
}

}  // namespace

void RegisterForceInternetDump() {
  engine::StateDump::Register(kDumpName, [] {
    // The callback captures no popup, so it cannot hold on to a destroyed one; with no instance
    // the part is an empty object.
    const UIForceInternetPopup* popup = UIForceInternetPopup::Instance.get();
    return popup ? Describe(*popup) : nlohmann::json::object();
  });
}

void UnregisterForceInternetDump() {
  // Both calls use kDumpName, so the entry removed is the one that was registered.
  engine::StateDump::Unregister(kDumpName);
}

}  // namespace deckrunner
