/*
 * Turns an effect's name into samples: the name is looked up as a list of voices, and these are
 * mixed into one buffer and converted to 16 bits. An unknown name gives an empty list and so no
 * samples. Nothing is kept between calls, so the same name and rate give the same sound.
 */
#include "platform/sdl/sound_synth.h"

#include <algorithm>
#include <cmath>

#include "platform/core/math.h"

namespace engine {
namespace {

// A small deterministic noise source: effects sound the same on every run.
class Noise {
 public:
  // Steps a 32-bit state that wraps around and uses its upper 24 bits, which a float holds
  // exactly. The result runs from -1 up to just below 1.
  float Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
  }

 private:
  std::uint32_t state_ = 0x2545F491u;
};

// The recipes fill these fields by position, so their order must not change: {0, 0.35f, 420, 140,
// 0.35f, 0.1f, 3, true} is a square wave sliding from 420 to 140 Hz over 0.35 seconds.
struct Voice {
  float start = 0;  // seconds
  float length = 0.2f;
  float fromHz = 440;
  float toHz = 440;
  float volume = 0.5f;
  float noise = 0;  // share of noise mixed in
  float decay = 6;  // envelope decay rate per second
  bool square = false;
};

std::vector<std::int16_t> Render(const std::vector<Voice>& voices, int rate) {
  float total = 0;
  for (const auto& v : voices) total = std::max(total, v.start + v.length);
  std::vector<float> mix(static_cast<std::size_t>(total * static_cast<float>(rate)) + 1, 0.0f);
  // Shared by all voices and advanced even by those without noise, so a change to one voice's
  // length alters the noise in the voices after it.
  Noise noise;
  for (const auto& v : voices) {
    float phase = 0;
    float lowpassed = 0;
    const auto first = static_cast<std::size_t>(v.start * static_cast<float>(rate));
    const auto count = static_cast<std::size_t>(v.length * static_cast<float>(rate));
    for (std::size_t i = 0; i < count && first + i < mix.size(); ++i) {
      float t = static_cast<float>(i) / static_cast<float>(rate);
      float progress = t / v.length;
      float hz = v.fromHz + (v.toHz - v.fromHz) * progress;
      // Adding up the phase step by step keeps the wave unbroken while the pitch slides.
      phase += 2.0f * kPi * hz / static_cast<float>(rate);
      float tone = v.square ? (std::sin(phase) >= 0 ? 0.6f : -0.6f) : std::sin(phase);
      // Moves 35 percent of the way to each new value, which dulls the noise; the mix doubles it
      // to make up for lost loudness.
      lowpassed += (noise.Next() - lowpassed) * 0.35f;
      // Rising over 5 ms and falling over the last 20 ms avoids clicks at the ends.
      float attack = std::min(1.0f, t / 0.005f);
      float release = std::min(1.0f, (v.length - t) / 0.02f);
      float envelope = attack * release * std::exp(-v.decay * t);
      mix[first + i] +=
          (tone * (1.0f - v.noise) + lowpassed * v.noise * 2.0f) * envelope * v.volume;
    }
  }
  // Overlapping voices can add up past 1, so the sum is clamped before scaling; 32000 stays within
  // 16 bits.
  std::vector<std::int16_t> out(mix.size());
  for (std::size_t i = 0; i < mix.size(); ++i)
    out[i] = static_cast<std::int16_t>(std::clamp(mix[i], -1.0f, 1.0f) * 32000.0f);
  return out;
}

std::vector<Voice> Recipe(std::string_view name) {
  if (name == "card spin")
    return {{0, 0.45f, 300, 1400, 0.35f, 0.45f, 3}, {0.05f, 0.35f, 600, 1800, 0.15f, 0, 5}};
  if (name == "card keep")
    return {{0, 0.35f, 1046, 1046, 0.4f, 0, 7}, {0.09f, 0.4f, 1568, 1568, 0.35f, 0, 6}};
  if (name == "bad gate") return {{0, 0.35f, 420, 140, 0.35f, 0.1f, 3, true}};
  if (name == "Cash SFX")
    return {{0, 0.09f, 988, 988, 0.4f, 0, 4}, {0.08f, 0.3f, 1319, 1319, 0.4f, 0, 8}};
  if (name == "Gem SFX")
    return {{0, 0.12f, 1760, 1760, 0.3f, 0, 6},
            {0.06f, 0.14f, 2217, 2217, 0.3f, 0, 6},
            {0.12f, 0.3f, 2637, 2637, 0.3f, 0, 7}};
  if (name == "Battle Deck Drawing") return {{0, 0.16f, 2000, 800, 0.4f, 0.9f, 12}};
  if (name == "Battle Card Merge")
    return {{0, 0.4f, 392, 784, 0.3f, 0, 4},
            {0.02f, 0.38f, 494, 988, 0.25f, 0, 4},
            {0.04f, 0.36f, 587, 1175, 0.2f, 0, 4}};
  if (name == "Battle Hit") return {{0, 0.22f, 140, 55, 0.7f, 0.35f, 14}};
  if (name == "Fight Start")
    return {{0, 0.14f, 523, 523, 0.35f, 0, 3, true},
            {0.14f, 0.14f, 659, 659, 0.35f, 0, 3, true},
            {0.28f, 0.35f, 784, 784, 0.35f, 0, 4, true}};
  if (name == "Fight Spawn") return {{0, 0.32f, 180, 600, 0.45f, 0.8f, 8}};
  if (name == "Fight Hit") return {{0, 0.15f, 95, 50, 0.7f, 0.5f, 18}};
  if (name == "Glass Break")
    return {{0, 0.5f, 3000, 2500, 0.35f, 0.85f, 7},
            {0.01f, 0.3f, 4186, 3951, 0.15f, 0, 10},
            {0.05f, 0.25f, 5274, 5000, 0.12f, 0, 12}};
  return {};
}

}  // namespace

std::vector<std::int16_t> SynthesiseEffect(std::string_view name, int sampleRate) {
  auto voices = Recipe(name);
  if (voices.empty()) return {};
  // Lower rates, zero and negative ones included, are rendered at 8000, which keeps the divisions
  // by the rate valid.
  return Render(voices, std::max(8000, sampleRate));
}

}  // namespace engine
