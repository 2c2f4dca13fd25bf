/*
 * Sends each message to the installed sink or, when there is none, to standard error. The sink and
 * the quiet flag are function-local statics, made on first use, so logging works even while other
 * static objects are being set up.
 */
#include "platform/core/log.h"

#include <cstdio>

namespace engine {
namespace {
Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}
bool& Quiet() {
  static bool quiet = false;
  return quiet;
}
}  // namespace

void Log::Info(std::string_view m) {
  Write(LogLevel::Info, m);
}
void Log::Warning(std::string_view m) {
  Write(LogLevel::Warning, m);
}
void Log::Error(std::string_view m) {
  Write(LogLevel::Error, m);
}

void Log::Write(LogLevel level, std::string_view message) {
  if (CurrentSink()) {
    CurrentSink()(level, message);
    return;
  }
  // Quiet mode silences only Info, and only on standard error; a sink has already received its
  // message above.
  if (Quiet() && level == LogLevel::Info) return;
  const char* prefix =
      level == LogLevel::Error ? "error: " : (level == LogLevel::Warning ? "warning: " : "");
  // A string_view need not end in a zero byte, so the length is passed explicitly.
  std::fprintf(stderr, "deckrunner: %s%.*s\n", prefix, static_cast<int>(message.size()),
               message.data());
}

Log::Sink Log::SetSink(Sink sink) {
  Sink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

void Log::SetQuiet(bool quiet) {
  Quiet() = quiet;
}

}  // namespace engine
