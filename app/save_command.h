#pragma once

#include <span>
#include <string_view>

namespace deckrunner {

// `deckrunner save check|show|rewrite FILE ...`: the save file tools of the game core.
int RunSaveCommand(std::span<const std::string_view> args);

}  // namespace deckrunner
