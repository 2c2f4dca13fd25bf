/*
 * Keeps a program-wide table of named actions and runs one from a line of text. Run splits the
 * line at blanks, looks up the first word and calls that action with the rest; the text the action
 * returns decides between success and failure. The table has no lock, so its callers must share
 * one thread or take turns.
 */
#include "platform/script/console_commands.h"

#include <map>

#include "platform/script/nearest.h"
#include "platform/script/quote.h"

namespace engine {
namespace {

struct Entry {
  std::string usage;
  ConsoleCommands::Action action;
};

// A local static is built on first use, so code that registers during static initialisation finds
// it ready. std::less<> lets find take a string_view without making a string.
std::map<std::string, Entry, std::less<>>& Registry() {
  static std::map<std::string, Entry, std::less<>> registry;
  return registry;
}

std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    std::size_t end = i;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
    if (end > i) words.emplace_back(line.substr(i, end - i));
    i = end;
  }
  return words;
}

}  // namespace

void ConsoleCommands::Register(std::string name, std::string usage, Action action) {
  Registry()[std::move(name)] = Entry{std::move(usage), std::move(action)};
}

void ConsoleCommands::Unregister(std::string_view name) {
  if (auto it = Registry().find(name); it != Registry().end()) Registry().erase(it);
}

std::vector<std::string> ConsoleCommands::Names() {
  std::vector<std::string> names;
  for (const auto& [name, entry] : Registry()) names.push_back(name);
  return names;
}

bool ConsoleCommands::Run(World& world, std::string_view line, std::string& problem) {
  std::vector<std::string> words = Words(line);
  if (words.empty()) {
    problem = "no action given";
    return false;
  }
  auto it = Registry().find(words.front());
  if (it == Registry().end()) {
    problem = "unknown action " + Quote(words.front());
    auto near = NearestNames(words.front(), Names(), 1);
    if (!near.empty()) problem += " (did you mean " + Quote(near.front()) + "?)";
    return false;
  }
  // The entry is copied: an action may register or unregister others.
  const Entry entry = it->second;
  words.erase(words.begin());
  // An empty reply means success, and it also clears whatever the caller's problem held before.
  problem = entry.action(world, words);
  if (problem.empty()) return true;
  problem = entry.usage.empty() ? problem : problem + " (usage: " + entry.usage + ")";
  return false;
}

}  // namespace engine
