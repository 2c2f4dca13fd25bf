/*
 * Draws all numbers from one shared state, so each result depends on the seed and on how many
 * draws came before it. One extra draw shifts all that follow.
 */
#include "platform/core/random.h"

namespace engine {
namespace {
struct State {
  // Kept apart from s, which moves with each draw, so CurrentSeed() can still tell where the
  // sequence began.
  std::uint64_t seed = 0x5eed;
  std::uint64_t s = 0x5eed;
};
State& GetState() {
  static State state;
  return state;
}
// splitmix64: small, fast and well distributed for a game's needs.
std::uint64_t Next64() {
  std::uint64_t z = (GetState().s += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
}  // namespace

void Random::Seed(std::uint64_t seed) {
  GetState().seed = seed;
  GetState().s = seed;
}

std::uint64_t Random::CurrentSeed() {
  return GetState().seed;
}

std::uint32_t Random::NextU32() {
  return static_cast<std::uint32_t>(Next64() >> 32);
}

int Random::Range(int minInclusive, int maxExclusive) {
  // An empty range returns without drawing, so the sequence does not advance.
  if (maxExclusive <= minInclusive) return minInclusive;
  std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) -
                                                  static_cast<std::int64_t>(minInclusive));
  // Rejection keeps every value equally likely.
  std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  // limit is a multiple of span. For span 6 the top four 64-bit values are drawn again, as they
  // would favour 0 to 3.
  std::uint64_t r;
  do {
    r = Next64();
  } while (r >= limit);
  return static_cast<int>(static_cast<std::int64_t>(minInclusive) +
                          static_cast<std::int64_t>(r % span));
}

float Random::Value() {
  // Dividing by the largest 32-bit value makes 1 reachable.
  return static_cast<float>(static_cast<double>(NextU32()) / 4294967295.0);
}

float Random::Range(float minInclusive, float maxInclusive) {
  double t = static_cast<double>(NextU32()) / 4294967295.0;
  return static_cast<float>(minInclusive + (static_cast<double>(maxInclusive) - minInclusive) * t);
}

}  // namespace engine
