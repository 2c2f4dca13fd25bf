/*
 * Builds the JSON that a script's dump prints: a header with frame, times, scene and seed, then
 * the part asked for. Providers registered by name share one map, and Capture runs one on demand.
 * DumpState tries the registered parts before object paths, so a part hides an object with the
 * same path.
 */
#include "platform/script/state_dump.h"

#include <map>

#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/script/nearest.h"
#include "platform/script/quote.h"

namespace engine {
namespace {

// The map is built on first use, so registering during static initialization works in any order.
// std::less<> allows lookup by string_view, and sorting makes Names() alphabetical.
std::map<std::string, StateDump::Provider, std::less<>>& Providers() {
  static std::map<std::string, StateDump::Provider, std::less<>> providers;
  return providers;
}

constexpr std::string_view kObjects = "objects";

}  // namespace

void StateDump::Register(std::string name, Provider provider) {
  Providers()[std::move(name)] = std::move(provider);
}

void StateDump::Unregister(std::string_view name) {
  auto it = Providers().find(name);
  if (it != Providers().end()) Providers().erase(it);
}

std::vector<std::string> StateDump::Names() {
  std::vector<std::string> names;
  for (const auto& [name, provider] : Providers()) names.push_back(name);
  return names;
}

std::optional<nlohmann::json> StateDump::Capture(std::string_view name) {
  auto it = Providers().find(name);
  // An empty provider counts as unknown, since calling an empty std::function would throw.
  if (it == Providers().end() || !it->second) return std::nullopt;
  return it->second();
}

// Recurses through the children, leaving out destroyed ones. The active flag is the object's own,
// whatever its parents' state.
nlohmann::ordered_json DumpObject(const GameObject& object) {
  nlohmann::ordered_json node;
  node["name"] = object.name;
  node["path"] = object.Path();
  node["active"] = object.activeSelf();
  Vec3 p = object.transform().position();
  node["position"] = {p.x, p.y, p.z};
  // An explicit array makes a childless object show [] rather than null.
  nlohmann::ordered_json children = nlohmann::ordered_json::array();
  for (const GameObject* child : object.transform().children())
    if (!child->isDestroyed()) children.push_back(DumpObject(*child));
  node["children"] = std::move(children);
  return node;
}

nlohmann::ordered_json DumpObjectTree(const World& world) {
  nlohmann::ordered_json roots = nlohmann::ordered_json::array();
  for (const GameObject* root : world.RootObjects()) roots.push_back(DumpObject(*root));
  return roots;
}

std::optional<nlohmann::ordered_json> DumpState(const World& world, std::string_view what,
                                                std::string& error) {
  const Time& time = world.time();
  nlohmann::ordered_json dump;
  dump["frame"] = time.frameCount;
  dump["time"] = time.time;
  dump["realTime"] = time.unscaledTime;
  dump["timeScale"] = time.timeScale;
  dump["scene"] = world.activeSceneName();
  dump["seed"] = Random::CurrentSeed();

  // False has two meanings: with `error` still empty there is no such part, otherwise its provider
  // threw. The callers below tell them apart by that, so `error` must be empty on entry.
  auto capture = [&](const std::string& name) -> bool {
    try {
      auto part = StateDump::Capture(name);
      if (!part) return false;
      dump[name] = nlohmann::ordered_json(*part);
      return true;
    } catch (const std::exception& e) {
      error = "the state part " + name + " failed: " + e.what();
      return false;
    }
  };

  if (what.empty()) {
    dump[std::string(kObjects)] = DumpObjectTree(world);
    for (const std::string& name : StateDump::Names())
      if (!capture(name) && !error.empty()) return std::nullopt;
    return dump;
  }
  if (what == kObjects) {
    dump[std::string(kObjects)] = DumpObjectTree(world);
    return dump;
  }
  if (capture(std::string(what))) return dump;
  if (!error.empty()) return std::nullopt;
  if (const GameObject* object = world.FindByPath(what)) {
    dump["object"] = DumpObject(*object);
    return dump;
  }
  // Suggestions list "objects" first, then the registered parts, then the nearest object paths.
  std::vector<std::string> choices = StateDump::Names();
  choices.insert(choices.begin(), std::string(kObjects));
  for (std::string& path : NearestObjectPaths(world, what)) choices.push_back(std::move(path));
  error = "nothing to dump under " + Quote(what) + "; try ";
  for (std::size_t i = 0; i < choices.size(); ++i) error += (i ? ", " : "") + Quote(choices[i]);
  return std::nullopt;
}

}  // namespace engine
