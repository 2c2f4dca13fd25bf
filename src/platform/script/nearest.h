#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

// Number of single-character insertions, deletions and substitutions that turn a into b.
std::size_t EditDistance(std::string_view a, std::string_view b);

// Up to `count` candidates closest to `wanted` by edit distance, closest first (ties keep the
// candidates' order). Candidates further than half their length plus two are left out, so that a
// suggestion always looks like what was typed. Both these searches compare only the first 256
// characters of a name, so that a huge input costs no more than a long one.
std::vector<std::string> NearestNames(std::string_view wanted,
                                      const std::vector<std::string>& candidates,
                                      std::size_t count);

// Paths ("Canvas/Menu/Play") of every object of the world, active or not, parents first.
std::vector<std::string> AllObjectPaths(const World& world);

// The object paths closest to `wanted`, up to `count`; unlike NearestNames this always offers the
// closest ones, however far, so that a mistyped path shows what does exist.
std::vector<std::string> NearestObjectPaths(const World& world, std::string_view wanted,
                                            std::size_t count = 3);

}  // namespace engine
