#pragma once

#include <ostream>
#include <span>
#include <string_view>

namespace deckrunner {

// `deckrunner save ...`: look into or change a save file with the game's own reader and writer.
//   save check FILE      exit 0 and a one-line summary when it reads; 1 and the reason otherwise
//   save show FILE       the records as JSON
//   save rewrite FILE [--level N] [--money X] [--keys K] [--gems G]
// Exit code 2 for a mistake on the command line. `args` are the words after "save".
int RunSaveTool(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

}  // namespace deckrunner
