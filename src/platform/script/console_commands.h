#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

// Developer actions a script's `console ACTION [ARGUMENTS]` runs, registered by the code that
// owns them (the developer console registers the game's). An action gets its arguments split at
// spaces and returns an empty text when it ran, or why it could not.
class ConsoleCommands {
 public:
  using Action = std::function<std::string(World&, const std::vector<std::string>& arguments)>;

  // Replaces an action registered under the same name; `usage` is shown when it fails.
  static void Register(std::string name, std::string usage, Action action);
  static void Unregister(std::string_view name);
  static std::vector<std::string> Names();
  // Runs "ACTION ARGUMENTS..."; false with the problem (an unknown action names the nearest).
  static bool Run(World& world, std::string_view line, std::string& problem);
};

}  // namespace engine
