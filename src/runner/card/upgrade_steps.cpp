#include "runner/card/upgrade_steps.h"

#include <cmath>

namespace deckrunner {
namespace {

// x rounded to a multiple of `step`, an exact half going to the even multiple.
float RoundToMultiple(float x, float step) {
  return RoundHalfToEven(x / step) * step;
}

float LinearStartValueFactor(float v) {
  if (v < 400) return 1.25f;
  if (v < 2000) return 1.15f;
  if (v < 6900) return 1.4f;
  if (v < 71000) return 1.25f;
  if (v < 95000) return 1.1f;
  return 1.05f;
}

}  // namespace

float RoundHalfToEven(float value) {
  // The program never leaves the default rounding direction, which sends halves to even.
  return std::nearbyint(value);
}

float NextUpgradePrice(float price, bool linearProgression) {
  if (!linearProgression) return price * 2;
  const float p = price;
  // Prices of exactly 100 and 10 000 take the last factor, as the brackets are open.
  if (p > 0 && p < 100) return p * 1.4f;
  if (p > 100 && p < 10000) return p * 1.3f;
  if (p > 10000 && p < 1000000) return p * 1.2f;
  return p * 1.1f;
}

float NextStartValue(float startValue, bool linearProgression) {
  const float v = startValue;
  if (!linearProgression) return v * 1.4f;
  if (v < 58) return v * 1.8f;
  if (v <= 100) return v * 1.2f;
  if (v < 200) return RoundToMultiple(v * 1.2f, 10);
  const float multiple = v < 1000 ? 10.0f : 100.0f;
  return RoundToMultiple(v * LinearStartValueFactor(v), multiple);
}

float NextResellLevel(float resellLevel, bool linearProgression) {
  if (linearProgression && resellLevel >= 2) return resellLevel + 0.05f;
  return resellLevel + 0.1f;
}

}  // namespace deckrunner
