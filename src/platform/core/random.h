#pragma once

#include <cstdint>

namespace engine {

// The one random generator of the game. Same seed and same inputs give the same game on every
// machine: the draws use their own arithmetic rather than the standard distributions.
class Random {
 public:
  static void Seed(std::uint64_t seed);
  static std::uint64_t CurrentSeed();
  // Whole number in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Number in [minInclusive, maxInclusive], both ends reachable.
  static float Range(float minInclusive, float maxInclusive);
  // Number in [0, 1].
  static float Value();
  static std::uint32_t NextU32();
};

}  // namespace engine
