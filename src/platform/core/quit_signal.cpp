#include "platform/core/quit_signal.h"

namespace engine {
namespace {

volatile sig_atomic_t pendingSignal = 0;

void NoteQuitSignal(int signal) {
  pendingSignal = signal;
}

void Install(int signal, struct sigaction& previous) {
  struct sigaction action {};
  action.sa_handler = &NoteQuitSignal;
  sigemptyset(&action.sa_mask);
  // The handler runs once; the next signal has its default effect. Interrupted reads go on.
  action.sa_flags = SA_RESETHAND | SA_RESTART;
  sigaction(signal, &action, &previous);
}

}  // namespace

QuitSignalGuard::QuitSignalGuard() {
  pendingSignal = 0;
  Install(SIGINT, previousInterrupt_);
  Install(SIGTERM, previousTerminate_);
}

QuitSignalGuard::~QuitSignalGuard() {
  sigaction(SIGINT, &previousInterrupt_, nullptr);
  sigaction(SIGTERM, &previousTerminate_, nullptr);
  pendingSignal = 0;
}

int QuitSignalGuard::Pending() {
  return pendingSignal;
}

}  // namespace engine
