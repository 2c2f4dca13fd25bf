/*
 * Tries the first argument as a sub-command, which gets the arguments after it; otherwise parses
 * them all as options, which either end the program with a message or start the game.
 */
#include "app.h"

#include <iostream>

#include "command_line.h"
#include "run_game.h"
#include "sub_commands.h"

namespace deckrunner {

int Main(std::span<const std::string_view> args) {
  if (!args.empty())
    if (const SubCommand* command = FindSubCommand(args.front()))
      return command->run(args.subspan(1));
  CommandLine line = ParseCommandLine(args);
  if (line.exitNow) {
    (line.exitCode == 0 ? std::cout : std::cerr) << line.message << std::flush;
    return line.exitCode;
  }
  return RunGame(line.options);
}

}  // namespace deckrunner
