#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace deckrunner {

class GameManager;

// Sets one of the game's tunable settings by its field name from text, as a designer gives it at
// launch ("eol_version" "2", "curve_courses" "true"). Returns the problem when the name is not a
// setting or the text is not a value of its type; the setting is then left as it was.
std::optional<std::string> SetTunableSetting(GameManager& game, std::string_view name,
                                             std::string_view text);

// The names of every tunable setting, in declaration order.
std::vector<std::string> TunableSettingNames();

}  // namespace deckrunner
