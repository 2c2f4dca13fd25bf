#pragma once

#include <span>
#include <string>
#include <string_view>

#include "options.h"

namespace deckrunner {

inline constexpr std::string_view kProgramName = "deckrunner";
inline constexpr std::string_view kVersion = "0.1.0";

// Exit code of every command-line or input mistake.
inline constexpr int kUsageExitCode = 2;

struct CommandLine {
  AppOptions options;
  // Set when the program ends without running the game: --help, --version or a mistake.
  bool exitNow = false;
  int exitCode = 0;
  // Printed on standard output when exitCode is 0, on standard error otherwise.
  std::string message;
};

// Reads the options that follow the program name (no sub-command).
CommandLine ParseCommandLine(std::span<const std::string_view> args);

// The message and exit code of a mistake: the problem on one line, then where to look.
CommandLine UsageError(const std::string& problem);

std::string UsageText();

}  // namespace deckrunner
