/*
 * Passes its arguments to RunSaveTool with the standard output and error streams.
 */
#include "save_command.h"

#include <iostream>

#include "core/save_tools.h"

namespace deckrunner {

int RunSaveCommand(std::span<const std::string_view> args) {
  return RunSaveTool(args, std::cout, std::cerr);
}

}  // namespace deckrunner
