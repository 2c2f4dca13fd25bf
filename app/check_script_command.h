#pragma once

#include <span>
#include <string_view>

namespace deckrunner {

// `deckrunner check-script FILE...`: reads every script and reports the first fault of each;
// exit code 0 when all are sound, 2 otherwise. `--help` prints its usage.
int RunCheckScript(std::span<const std::string_view> args);

}  // namespace deckrunner
