#include <cmath>
#include <cstdio>
#include <string>

#include "cards/card_helpers.h"

namespace deckrunner {
namespace {

// Fixed-point text of v with the given number of decimals. printf rounds the exact binary value,
// so exact halves go to the even digit. A value that rounds to zero is written without a sign.
std::string Fixed(float v, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(v));
  std::string text = buffer;
  if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

}  // namespace

std::string VariablesExtensions::Rounding(float roundingValues) {
  const float v = roundingValues;
  // Not a number has no text; neither has an infinity, which would otherwise read "infT".
  if (!std::isfinite(v)) return {};
  constexpr float kThousand = 1000.0f;
  constexpr float kMillion = 1e6f;
  constexpr float kBillion = 1e9f;
  constexpr float kTrillion = 1e12f;
  if (v > -kThousand && v < kThousand) return Fixed(v, 0);
  if (v >= kThousand && v < kMillion) return Fixed(v / kThousand, 1) + "K";
  if (v >= kMillion && v < kBillion) return Fixed(v / kMillion, 1) + "M";
  if (v >= kBillion && v < kTrillion) return Fixed(v / kBillion, 1) + "B";
  if (v >= kTrillion) return Fixed(v / kTrillion, 1) + "T";
  if (v > -kMillion && v <= -kThousand) return Fixed(v / kThousand, 1) + "K";
  if (v > -kBillion && v <= -kMillion) return Fixed(v / kMillion, 1) + "M";
  if (v > -kTrillion && v <= -kBillion) return Fixed(v / kBillion, 1) + "B";
  return Fixed(v / kTrillion, 1) + "T";
}

}  // namespace deckrunner
