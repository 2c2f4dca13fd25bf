#pragma once

#include <span>
#include <string_view>

namespace deckrunner {

// A program mode chosen by the first argument (`deckrunner NAME ARGS...`) instead of a game run.
struct SubCommand {
  std::string_view name;
  std::string_view arguments;
  std::string_view summary;
  // Gets the arguments after the name; returns the exit code.
  int (*run)(std::span<const std::string_view> args);
};

std::span<const SubCommand> SubCommands();
const SubCommand* FindSubCommand(std::string_view name);

}  // namespace deckrunner
