#include "check_script_command.h"

#include <iostream>
#include <string>

#include "command_line.h"
#include "platform/script/script.h"

namespace deckrunner {

int RunCheckScript(std::span<const std::string_view> args) {
  if (args.empty()) {
    CommandLine error = UsageError("check-script needs at least one script file");
    std::cerr << error.message;
    return error.exitCode;
  }
  int code = 0;
  for (std::string_view file : args) {
    std::string error;
    if (auto script = engine::LoadScriptFile(std::filesystem::path(file), error)) {
      std::cout << file << ": " << script->commands.size() << " commands, ok\n";
    } else {
      std::cerr << error << "\n";
      code = kUsageExitCode;
    }
  }
  return code;
}

}  // namespace deckrunner
