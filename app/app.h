#pragma once

#include <span>
#include <string_view>

namespace deckrunner {

// The whole program after main(): a sub-command, or the options and a game run. Returns the
// process exit code.
int Main(std::span<const std::string_view> args);

}  // namespace deckrunner
