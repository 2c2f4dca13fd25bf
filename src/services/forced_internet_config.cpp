/*
 * Supplies the no-connection popup with its settings and with its way to pause the game. Each
 * getter asks the remote variables anew with its own fallback, so a changed value takes effect at
 * the next read; only the check mode needs parsing, from text to a bit mask. The gameplay part
 * goes through the current GameManager, looked up at each call.
 */
#include "services/forced_internet_config.h"

#include "core/game_manager.h"
#include "platform/services/services.h"

namespace deckrunner {
namespace {

engine::RemoteVariableService& Remote() {
  return engine::Services::RemoteVariables();
}

}  // namespace

int ParseForceInternetCheckMode(std::string_view text) {
  // For "once,level" the first comma is at 4, so "once" gives 1 and five characters are dropped;
  // "level" then adds 4, for a result of 5. Repeated words change nothing, since the bits are
  // combined with OR.
  int mode = kCheckNone;
  while (true) {
    const std::size_t comma = text.find(',');
    // Without a comma the position is npos, and substr then gives the whole rest as the last
    // piece. Blanks are not trimmed, so " timer" matches nothing.
    const std::string_view piece = text.substr(0, comma);
    if (piece == "once") mode |= kCheckOnce;
    if (piece == "timer") mode |= kCheckTimer;
    if (piece == "level") mode |= kCheckLevel;
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return mode;
}

bool ForceInternetPopupRemoteConfig::Enabled() const {
  return Remote().GetBool("B_FORCEINTERNET_ENABLED", false);
}
int ForceInternetPopupRemoteConfig::StartAtLevel() const {
  return Remote().GetInt("I_FORCEINTERNET_START_AT_LEVEL", 2);
}
int ForceInternetPopupRemoteConfig::CheckMode() const {
  return ParseForceInternetCheckMode(Remote().GetString("S_FORCEINTERNET_CHECK_MODE", "once"));
}
int ForceInternetPopupRemoteConfig::LevelsInterval() const {
  return Remote().GetInt("I_FORCEINTERNET_LEVEL_INTERVAL", 1);
}
int ForceInternetPopupRemoteConfig::CheckTimer() const {
  return Remote().GetInt("I_FORCEINTERNET_CHECK_TIMER", 30);
}
bool ForceInternetPopupRemoteConfig::StopGameplay() const {
  return Remote().GetBool("B_FORCEINTERNET_STOP_GAMEPLAY", false);
}
bool ForceInternetPopupRemoteConfig::ShowAtLaunch() const {
  return Remote().GetBool("B_FORCEINTERNET_SHOW_AT_LAUNCH", true);
}
bool ForceInternetPopupRemoteConfig::ForceStableConnection() const {
  return Remote().GetBool("B_FORCEINTERNET_FORCE_STABLE_CONNECTION", true);
}

bool GameStopGameplayBehaviour::IsInGameplay() const {
  const GameManager* game = GameManager::instance.get();
  if (!game) return false;
  // A new playing state counts as outside gameplay until it is listed here, and the popup would
  // then not stop the game in it.
  switch (game->playingState) {
    case PlayingState::Playing:
    case PlayingState::Eol:
    case PlayingState::Battling:
    case PlayingState::Fighting:
      return true;
    default:
      return false;
  }
}

void GameStopGameplayBehaviour::Stop() {
  if (GameManager* game = GameManager::instance.get()) game->PauseFunction();
}

void GameStopGameplayBehaviour::Resume() {
  if (GameManager* game = GameManager::instance.get()) game->ResumeFunction();
}

void GameStopGameplayBehaviour::UpdatePause() {
  // Pausing again in each frame undoes a resume made elsewhere while the popup is open, so
  // PauseFunction has to bear repeated calls.
  Stop();
}

}  // namespace deckrunner
