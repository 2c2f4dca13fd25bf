/*
 * Checks script files one after another and prints one result for each, a line on standard output
 * or the fault on standard error. The arguments are scanned for help and then for unknown options
 * before the first file is read.
 */
#include "check_script_command.h"

#include <iostream>
#include <string>

#include "command_line.h"
#include "platform/script/quote.h"
#include "platform/script/script.h"

namespace deckrunner {
namespace {

std::string CheckScriptUsage() {
  return "usage: " + std::string(kProgramName) +
         " check-script FILE...\n\n"
         "Checks every script as a run would before it starts, without starting the game:\n"
         "\"FILE: N commands, ok\" on standard output, or the first fault of the file as\n"
         "FILE:LINE: reason on standard error. A file whose name starts with - is given as "
         "./NAME.\n\n"
         "Exit codes: 0 every script is sound, 2 a script has a fault or cannot be read.\n";
}

int Mistake(const std::string& problem) {
  std::cerr << kProgramName << ": check-script: " << problem << "\nsee " << kProgramName
            << " check-script --help\n";
  return kUsageExitCode;
}

}  // namespace

int RunCheckScript(std::span<const std::string_view> args) {
  for (std::string_view arg : args)
    if (arg == "--help" || arg == "-h") {
      std::cout << CheckScriptUsage();
      return 0;
    }
  // The whole list is checked first, so a bad option stops the command before it prints a result.
  // A lone "-" is one character long and passes as a file name.
  for (std::string_view arg : args)
    if (arg.size() > 1 && arg.front() == '-')
      return Mistake("unknown option " + engine::Quote(arg));
  if (args.empty()) return Mistake("needs at least one script file");
  int code = 0;
  for (std::string_view file : args) {
    std::string error;
    if (auto script = engine::LoadScriptFile(std::filesystem::path(file), error)) {
      std::cout << engine::Escape(file) << ": " << script->commands.size() << " commands, ok\n";
    } else {
      std::cerr << error << "\n";
      // One faulty file settles the exit code, but the loop goes on, so the later files are still
      // reported.
      code = kUsageExitCode;
    }
  }
  return code;
}

}  // namespace deckrunner
