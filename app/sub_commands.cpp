/*
 * Keeps the table that links each sub-command's name to its function and its usage texts. Main
 * looks names up in it, and the command-line code lists it for the usage text and the suggestions.
 */
#include "sub_commands.h"

#include "check_script_command.h"
#include "save_command.h"
#include "simulate_command.h"

namespace deckrunner {
namespace {

// A new sub-command is one more line here.
constexpr SubCommand kSubCommands[] = {
    {"check-script", "FILE...", "check scripts without running them", &RunCheckScript},
    {"save", "check|show|rewrite FILE ...", "inspect or rewrite a save file", &RunSaveCommand},
    {"simulate", "--variant FILE --out DIR ...", "the balance lab: many autoplay sessions",
     &RunSimulateCommand},
};

}  // namespace

std::span<const SubCommand> SubCommands() {
  return kSubCommands;
}

const SubCommand* FindSubCommand(std::string_view name) {
  // Only the exact name matches; null tells Main to read the arguments as options.
  for (const SubCommand& command : kSubCommands)
    if (command.name == name) return &command;
  return nullptr;
}

}  // namespace deckrunner
