#pragma once

#include <string>
#include <vector>

#include "cards/object_template.h"
#include "platform/core/math.h"
#include "platform/render/material.h"

namespace deckrunner {

// One scenery theme: the decoration scattered beside the road, the sky, the fog and the road's
// colours.
struct Environments {
  std::string environmentName;
  std::vector<ObjectTemplate> spawnableItems;
  // Items placed per spawn: half on each side of the road (an odd one is left out); a single item
  // stands where its template puts it.
  int spawnableItemsAmount = 0;
  // x and y bound the position across and above the road; z is the spacing along the road, so the
  // j-th item of a side lands between min.z * j and max.z * j.
  engine::Vec3 minSpawnableItemsPosition;
  engine::Vec3 maxSpawnableItemsPosition;
  // Sky material with the colours "_Top", "_Horizon" and "_Bottom".
  engine::MaterialPtr skyboxes;
  engine::Color fogColors;
  engine::Color groundColor;
  engine::Color groundFrameColor;
  // The theme's land or water under the decoration, placed once where its template puts it; an
  // empty template means open sky below.
  ObjectTemplate backdrop;
};

}  // namespace deckrunner
