#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The one log of the program. Messages go to standard error unless a sink is installed
// (tests capture them; the window backend may show them).
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;
  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Write(LogLevel level, std::string_view message);
  // Installs a sink and returns the previous one; an empty sink restores standard error.
  static Sink SetSink(Sink sink);
  static void SetQuiet(bool quiet);
};

}  // namespace engine
