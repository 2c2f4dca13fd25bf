#pragma once

#include <string_view>

namespace deckrunner {

// When the no-connection popup checks the connection; several may be combined.
enum ForceInternetPopupCheckMode : int {
  kCheckNone = 0,
  kCheckOnce = 1,
  kCheckTimer = 2,
  kCheckLevel = 4,
};

// "once,level" gives Once | Level: the text is split at commas and each piece that is exactly
// "once", "timer" or "level" adds its mode; other pieces add nothing.
int ParseForceInternetCheckMode(std::string_view text);

// The popup's settings.
class IForceInternetPopupConfig {
 public:
  virtual ~IForceInternetPopupConfig() = default;
  virtual bool Enabled() const = 0;
  virtual int StartAtLevel() const = 0;
  virtual int CheckMode() const = 0;
  virtual int LevelsInterval() const = 0;
  // Seconds between checks in timer mode.
  virtual int CheckTimer() const = 0;
  virtual bool StopGameplay() const = 0;
  virtual bool ShowAtLaunch() const = 0;
  // No close button, and try again closes only once connected.
  virtual bool ForceStableConnection() const = 0;
};

// The settings as the remote variables give them, read again at every access.
class ForceInternetPopupRemoteConfig : public IForceInternetPopupConfig {
 public:
  bool Enabled() const override;
  int StartAtLevel() const override;
  int CheckMode() const override;
  int LevelsInterval() const override;
  int CheckTimer() const override;
  bool StopGameplay() const override;
  bool ShowAtLaunch() const override;
  bool ForceStableConnection() const override;
};

// How the popup stops and resumes the game.
class IForceInternetPopupStopGameplayBehaviour {
 public:
  virtual ~IForceInternetPopupStopGameplayBehaviour() = default;
  virtual bool IsInGameplay() const = 0;
  virtual void Stop() = 0;
  virtual void Resume() = 0;
  // Called every frame while the popup holds the game stopped.
  virtual void UpdatePause() = 0;
};

// The game's behaviour: in gameplay while running, at the end zone, in a battle or a fight;
// stopping and resuming are the game's pause and resume (time scale 0 and 1). Without a game
// state nothing happens.
class GameStopGameplayBehaviour : public IForceInternetPopupStopGameplayBehaviour {
 public:
  bool IsInGameplay() const override;
  void Stop() override;
  void Resume() override;
  void UpdatePause() override;
};

}  // namespace deckrunner
