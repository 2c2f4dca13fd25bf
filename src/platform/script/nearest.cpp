/*
 * Ranks names by edit distance to find the ones nearest to a given text. Both searches go through
 * Closest, which scores the candidates, sorts them and picks distinct names. NearestNames drops
 * poor matches, while NearestObjectPaths first gathers the paths from the world and keeps even
 * distant ones.
 */
#include "platform/script/nearest.h"

#include <algorithm>
#include <numeric>

#include "platform/core/world.h"

namespace engine {

// One row of the usual table is enough: before step i, row[j] is the distance from the first i - 1
// characters of a to the first j of b, and diagonal saves the old row[j - 1] that the step has
// overwritten. For "ab" and "b" the row goes 0 1, then 1 1, then 2 1, giving 1.
std::size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  std::iota(row.begin(), row.end(), std::size_t{0});
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      std::size_t above = row[j];
      std::size_t substitute = diagonal + (a[i - 1] == b[j - 1] ? 0 : 1);
      row[j] = std::min({above + 1, row[j - 1] + 1, substitute});
      diagonal = above;
    }
  }
  return row[b.size()];
}

namespace {

// Names and paths are compared by their first kComparedLength characters: plenty to tell apart
// anything a person types, and it keeps the search over a huge mistaken input as quick as over
// a short one (the distance grows with the product of the lengths).
constexpr std::size_t kComparedLength = 256;

std::vector<std::string> Closest(std::string_view wanted,
                                 const std::vector<std::string>& candidates, std::size_t count,
                                 bool onlyLookalikes) {
  struct Scored {
    std::size_t distance;
    std::size_t index;
  };
  const std::string_view compared = wanted.substr(0, kComparedLength);
  std::vector<Scored> scored;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const std::string_view candidate = std::string_view(candidates[i]).substr(0, kComparedLength);
    // A 10-letter candidate allows a distance of 7. An 18-letter input differs by 8 in length
    // alone, so it is skipped without the costly comparison.
    const std::size_t farthest = candidate.size() / 2 + 2;
    // The distance is at least the difference in length.
    const std::size_t longer = std::max(compared.size(), candidate.size());
    if (onlyLookalikes && longer - std::min(compared.size(), candidate.size()) > farthest) continue;
    std::size_t d = EditDistance(compared, candidate);
    if (onlyLookalikes && d > farthest) continue;
    scored.push_back({d, i});
  }
  std::stable_sort(scored.begin(), scored.end(),
                   [](const Scored& a, const Scored& b) { return a.distance < b.distance; });
  std::vector<std::string> out;
  // Objects may share a path, so repeated names are passed over and do not use up count.
  for (std::size_t i = 0; i < scored.size() && out.size() < count; ++i) {
    const std::string& name = candidates[scored[i].index];
    if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
  }
  return out;
}

void CollectPaths(const GameObject& object, const std::string& prefix,
                  std::vector<std::string>& out) {
  // A root comes with an empty prefix, so its path gets no leading slash.
  std::string path = prefix.empty() ? object.name : prefix + "/" + object.name;
  out.push_back(path);
  for (const GameObject* child : object.transform().children())
    if (!child->isDestroyed()) CollectPaths(*child, path, out);
}

}  // namespace

std::vector<std::string> NearestNames(std::string_view wanted,
                                      const std::vector<std::string>& candidates,
                                      std::size_t count) {
  return Closest(wanted, candidates, count, true);
}

std::vector<std::string> AllObjectPaths(const World& world) {
  std::vector<std::string> out;
  for (const GameObject* root : world.RootObjects()) CollectPaths(*root, "", out);
  return out;
}

std::vector<std::string> NearestObjectPaths(const World& world, std::string_view wanted,
                                            std::size_t count) {
  return Closest(wanted, AllObjectPaths(world), count, false);
}

}  // namespace engine
