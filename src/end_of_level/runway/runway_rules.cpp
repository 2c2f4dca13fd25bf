/*
 * Pure lookups for the walls and the wheel: each table is ordered by rising upper bound, and the
 * first entry that reaches the value wins.
 */
#include "end_of_level/runway/runway_rules.h"

#include <array>
#include <climits>
#include <cmath>

namespace deckrunner {
namespace {

struct LevelBand {
  int lastLevel;
  int firstHoldingWall;
};

// Level 8 passes the first band and falls in the second, so wall 3 is the first to hold.
constexpr std::array<LevelBand, 4> kBands{{{7, 2}, {11, 3}, {15, 4}, {21, 5}}};

struct WheelSector {
  float upTo;
  int multiplier;
};

// Each sector runs from just above the previous bound up to and including its own.
constexpr std::array<WheelSector, 8> kSectors{
    {{22, 2}, {68, 3}, {112, 2}, {158, 4}, {202, 5}, {246, 3}, {292, 2}, {336, 4}}};
constexpr int kLastSectorMultiplier = 2;

}  // namespace

int FirstHoldingWall(int levelNo) {
  for (const LevelBand& band : kBands)
    if (levelNo <= band.lastLevel) return band.firstHoldingWall;
  return INT_MAX;
}

bool WallHolds(int glassId, int levelNo) {
  return glassId >= FirstHoldingWall(levelNo);
}

int WheelMultiplier(float angleDegrees) {
  if (!std::isfinite(angleDegrees)) return kSectors.front().multiplier;
  float angle = std::fmod(angleDegrees, 360.0f);
  // fmod keeps the sign: -10 stays -10 and becomes 350 here, past the last bound, giving x2.
  if (angle < 0) angle += 360.0f;
  for (const WheelSector& sector : kSectors)
    if (angle <= sector.upTo) return sector.multiplier;
  return kLastSectorMultiplier;
}

}  // namespace deckrunner
