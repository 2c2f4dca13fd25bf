// Checks the state dumps of runner scenarios, read from the saved standard output of the game:
//   runner_check first-level OUT   the run reached the end zone; the card value there is the
//                                  start value changed by exactly the gates passed
//   runner_check curved OUT        from level 4 on, the level ran along a curved course to its end
//                                  zone without leaving the road
//   runner_check same-run OUT OUT  two runs of the same level passed the same things and ended
//                                  with the same card value
// Exits 0 when the check holds, 1 with the reasons otherwise.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

std::vector<std::string> problems;

void Expect(bool holds, const std::string& problem) {
  if (!holds) problems.push_back(problem);
}

// Every dump line of one run, in order.
std::vector<json> Dumps(const std::string& path) {
  std::vector<json> dumps;
  std::ifstream in(path);
  if (!in) {
    problems.push_back("cannot read " + path);
    return dumps;
  }
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line.front() != '{') continue;
    json dump = json::parse(line, nullptr, false);
    if (!dump.is_discarded()) dumps.push_back(std::move(dump));
  }
  return dumps;
}

// The first and the last dump that carry a part.
std::optional<json> First(const std::vector<json>& dumps, const char* part) {
  for (const json& d : dumps)
    if (d.contains(part)) return d[part];
  return std::nullopt;
}
std::optional<json> Last(const std::vector<json>& dumps, const char* part) {
  for (auto it = dumps.rbegin(); it != dumps.rend(); ++it)
    if (it->contains(part)) return (*it)[part];
  return std::nullopt;
}

bool IsValueGate(const std::string& kind) {
  return kind == "addition" || kind == "subtraction" || kind == "multiplication" ||
         kind == "division";
}

// What passing a gate does to the card value: the amount rounded half to even, the value never
// below 10.
float Pass(float value, const json& gate) {
  const std::string kind = gate.value("kind", "");
  const float g = gate.value("value", 0.0f);
  float amount = 0;
  if (kind == "addition") amount = g;
  if (kind == "subtraction") amount = -g;
  if (kind == "multiplication") amount = value * g - value;
  if (kind == "division") amount = -(value - value / g);
  return std::max(value + std::nearbyint(amount), 10.0f);
}

// Gates at the same distance are passed in the same physics step; any order among them counts.
bool Reaches(float value, const std::vector<std::vector<json>>& groups, std::size_t at,
             float target) {
  if (at == groups.size()) return std::abs(value - target) < 0.5f;
  std::vector<json> group = groups[at];
  std::vector<int> order(group.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  do {
    float v = value;
    for (int i : order) v = Pass(v, group[static_cast<std::size_t>(i)]);
    if (Reaches(v, groups, at + 1, target)) return true;
  } while (std::next_permutation(order.begin(), order.end()));
  return false;
}

std::vector<std::vector<json>> PassedGatesByDistance(const json& course) {
  std::vector<std::vector<json>> groups;
  std::optional<float> last;
  for (const json& item : course) {
    if (!item.value("passed", false) || !IsValueGate(item.value("kind", ""))) continue;
    const float d = item.value("distance", 0.0f);
    if (!last || std::abs(d - *last) > 1e-3f) groups.emplace_back();
    groups.back().push_back(item);
    last = d;
  }
  return groups;
}

bool ReachedEndZone(const json& game, const json& runner) {
  const std::string state = game.value("playingState", "");
  Expect(state == "Eol" || state == "Fighting",
         "the run did not reach the end zone: the state is " + state);
  Expect(runner.value("runStarted", false), "the run never started");
  return state == "Eol" || state == "Fighting";
}

void CheckValueFollowsTheGates(const json& start, const json& end) {
  const float startValue = start.value("cardValue", 0.0f);
  const float endValue = end.value("cardValue", 0.0f);
  const auto groups = PassedGatesByDistance(end["course"]);
  Expect(!groups.empty(), "no value gate was passed");
  Expect(Reaches(startValue, groups, 0, endValue),
         "the card value " + std::to_string(endValue) + " does not follow from " +
             std::to_string(startValue) + " and the gates passed");
}

void FirstLevel(const std::string& out) {
  const auto dumps = Dumps(out);
  const auto start = First(dumps, "runner");
  const auto end = Last(dumps, "runner");
  const auto game = Last(dumps, "game");
  if (!start || !end || !game) {
    problems.push_back("the runner and game dumps are missing");
    return;
  }
  Expect(!start->value("runStarted", true), "the first runner dump must come before the start");
  if (ReachedEndZone(*game, *end)) CheckValueFollowsTheGates(*start, *end);
}

void Curved(const std::string& out) {
  const auto dumps = Dumps(out);
  const auto start = First(dumps, "runner");
  const auto end = Last(dumps, "runner");
  const auto game = Last(dumps, "game");
  if (!start || !end || !game) {
    problems.push_back("the runner and game dumps are missing");
    return;
  }
  Expect(game->value("levelNo", 0) >= 4, "the level is below 4");
  Expect(end->value("curved", false), "the course is not curved");
  Expect(end->value("courseLevel", 0) > 0, "the course level is 0");
  Expect(end->value("distance", 0.0f) > start->value("distance", 0.0f) + 10,
         "the runner did not travel along the course");
  const float lateral = end->value("lateral", 9.0f);
  Expect(std::abs(lateral) <= 0.75f + 1e-3f,
         "the runner left the road: " + std::to_string(lateral));
  ReachedEndZone(*game, *end);
}

void SameRun(const std::string& first, const std::string& second) {
  const auto a = Last(Dumps(first), "runner");
  const auto b = Last(Dumps(second), "runner");
  const auto gameA = Last(Dumps(first), "game");
  const auto gameB = Last(Dumps(second), "game");
  if (!a || !b || !gameA || !gameB) {
    problems.push_back("the runner and game dumps are missing");
    return;
  }
  ReachedEndZone(*gameA, *a);
  ReachedEndZone(*gameB, *b);
  const json& courseA = (*a)["course"];
  const json& courseB = (*b)["course"];
  Expect(courseA.size() == courseB.size(), "the two courses differ in length");
  for (std::size_t i = 0; i < std::min(courseA.size(), courseB.size()); ++i) {
    const json& x = courseA[i];
    const json& y = courseB[i];
    const std::string where = "course item " + std::to_string(i) + " (" + x.value("kind", "") + ")";
    Expect(x.value("kind", "") == y.value("kind", "") &&
               std::abs(x.value("distance", 0.0f) - y.value("distance", 0.0f)) < 1e-3f,
           where + ": the courses differ");
    Expect(x.value("passed", false) == y.value("passed", false),
           where + ": passed in one run and not in the other");
  }
  Expect(a->value("cardValue", -1.0f) == b->value("cardValue", -2.0f),
         "the card values differ: " + a->value("cardValue", json()).dump() + " and " +
             b->value("cardValue", json()).dump());
  Expect(gameA->value("currency", -1.0f) == gameB->value("currency", -2.0f), "the money differs");
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 2 && args[0] == "first-level") {
    FirstLevel(args[1]);
  } else if (args.size() == 2 && args[0] == "curved") {
    Curved(args[1]);
  } else if (args.size() == 3 && args[0] == "same-run") {
    SameRun(args[1], args[2]);
  } else {
    std::cerr << "usage: runner_check first-level OUT | curved OUT | same-run OUT OUT\n";
    return 2;
  }
  for (const std::string& p : problems) std::cerr << "runner_check: " << p << "\n";
  return problems.empty() ? 0 : 1;
}
