/*
 * Does the pack bar's arithmetic without keeping any state: the next percentage, its text and the
 * text's place.
 */
#include "collection/packs/pack_progress.h"

#include <algorithm>
#include <cmath>

namespace deckrunner::pack_progress {

float NextPercentage(float stored, int packsOpened, int packLevelRate) {
  if (std::isnan(stored)) stored = 0;
  if (stored >= kFull) return 0;
  const float rate = packsOpened <= 0 ? kFirstPackRate : static_cast<float>(packLevelRate);
  // From empty at the first-pack rate: 34, 68, then 102 cut to 100; the next call returns 0.
  return std::clamp(stored + rate, 0.0f, kFull);
}

std::string Label(float value) {
  if (!std::isfinite(value)) value = 0;
  return std::to_string(static_cast<long>(std::lround(value))) + "%";
}

float LabelPosition(float value) {
  return 7.5f * value - 300;
}

}  // namespace deckrunner::pack_progress
