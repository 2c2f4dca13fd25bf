#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;
class GameObject;

// Named parts of the program's state that a script's `dump NAME` prints, registered by the code
// that owns them (the game registers "game"). A provider is called only while a dump is taken;
// one that refers to an object should hold a Ref, or be unregistered in the owner's OnDestroy.
class StateDump {
 public:
  using Provider = std::function<nlohmann::json()>;
  // Replaces a part registered under the same name.
  static void Register(std::string name, Provider provider);
  static void Unregister(std::string_view name);
  static std::vector<std::string> Names();
  static std::optional<nlohmann::json> Capture(std::string_view name);
};

// One object and everything below it: name, path, active flag, world position, children.
nlohmann::ordered_json DumpObject(const GameObject& object);
// Every root object of the world with its children.
nlohmann::ordered_json DumpObjectTree(const World& world);

// The dump a script prints: frame, game time, real time, time scale, active scene and seed, plus
// what `what` names: nothing for everything (objects and every registered part), "objects", a
// registered part, or an object path. Returns nothing and sets `error` when `what` names nothing.
std::optional<nlohmann::ordered_json> DumpState(const World& world, std::string_view what,
                                                std::string& error);

}  // namespace engine
