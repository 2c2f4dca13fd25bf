/*
 * Switches its object off on enabling unless the current platform is listed; an empty list matches
 * none.
 */
#include "presentation/platform_filter.h"

#include <algorithm>

#include "platform/core/game_object.h"

namespace deckrunner {

void PlatformFilter::OnEnable() {
  if (std::find(platforms.begin(), platforms.end(), current) == platforms.end())
    gameObject().SetActive(false);
}

}  // namespace deckrunner
