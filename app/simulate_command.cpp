#include "simulate_command.h"

#include <unistd.h>

#include <filesystem>
#include <iostream>

#include "replay/lab_command.h"

namespace deckrunner {

int RunSimulateCommand(std::span<const std::string_view> args) {
  // The sessions are this program itself, whatever path it was started by.
  std::error_code ec;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) program = "deckrunner";
  return RunLabCommand(args, program, std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1);
}

}  // namespace deckrunner
