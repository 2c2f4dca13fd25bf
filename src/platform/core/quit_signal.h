#pragma once

#include <signal.h>

namespace engine {

// While it lives, SIGINT and SIGTERM ask the game to quit instead of killing it: the handler only
// notes the signal, and the frame loop reads Pending() between frames and quits the world, so the
// game gets its quit notification and saves as on any other quit. A second signal ends the
// program at once, as if there were no guard (for a game stuck in a frame). The handlers in place
// before are put back when the guard goes.
class QuitSignalGuard {
 public:
  QuitSignalGuard();
  ~QuitSignalGuard();
  QuitSignalGuard(const QuitSignalGuard&) = delete;
  QuitSignalGuard& operator=(const QuitSignalGuard&) = delete;

  // The signal that asked to quit since the guard was made, or 0.
  static int Pending();
  // The exit code of a run ended by `signal`: 128 plus its number, as a shell reports it.
  static int ExitCode(int signal) { return 128 + signal; }

 private:
  struct sigaction previousInterrupt_ {};
  struct sigaction previousTerminate_ {};
};

}  // namespace engine
