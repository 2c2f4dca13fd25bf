#pragma once

#include <span>
#include <string_view>

namespace deckrunner {

// `deckrunner simulate ...`: the balance lab, played by this very program in many processes.
int RunSimulateCommand(std::span<const std::string_view> args);

}  // namespace deckrunner
