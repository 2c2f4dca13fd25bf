#pragma once

#include <string>

namespace deckrunner::pack_progress {

// The pack bar grows by this much per level until the player has opened a first pack.
constexpr float kFirstPackRate = 34;
constexpr float kFull = 100;

// The bar's value after one more completed level: a full (or overfull) bar starts again at 0;
// otherwise it grows by the first-pack rate, or by `packLevelRate` once a pack was opened, and
// stays within 0 to 100. A stored value that is not a number counts as an empty bar.
float NextPercentage(float stored, int packsOpened, int packLevelRate);

// The percentage label: the bar's value without decimals, then "%".
std::string Label(float value);
// Where the label rides along the bar, in canvas units from the bar's origin: -300 at 0 %, 450
// at 100 %.
float LabelPosition(float value);

}  // namespace deckrunner::pack_progress
