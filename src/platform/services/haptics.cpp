/*
 * Counts plays per pattern and remembers the last one; a play while disabled leaves both
 * untouched.
 */
#include "platform/services/haptics.h"

#include <numeric>

namespace engine {

void LocalHaptics::Play(HapticPattern pattern) {
  if (!enabled_) return;
  ++counts_[static_cast<std::size_t>(pattern)];
  last_ = pattern;
}

int LocalHaptics::TotalPlays() const {
  return std::accumulate(counts_.begin(), counts_.end(), 0);
}

}  // namespace engine
