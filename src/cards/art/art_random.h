#pragma once

#include <cstdint>
#include <string_view>

namespace deckrunner {

// A small generator for the card art, seeded from a name, so that the same name always paints
// the same picture. It is separate from the game's random generator: painting the art must not
// change the draws of the game.
class ArtRandom {
 public:
  explicit ArtRandom(std::uint64_t seed) : state_(seed) {}
  explicit ArtRandom(std::string_view name) : state_(Hash(name)) {}

  static std::uint64_t Hash(std::string_view text) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
  }

  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  // In [0, 1).
  float Unit() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24); }
  float Range(float a, float b) { return a + (b - a) * Unit(); }
  // In [0, n).
  int Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
  bool Chance(float p) { return Unit() < p; }

 private:
  std::uint64_t state_;
};

}  // namespace deckrunner
