#pragma once

namespace deckrunner {

// The number of the first wall on the runway that a launched enemy cannot break at level
// `levelNo`: low levels break only the first walls, and from level 22 every wall breaks (then
// no wall number is returned that any wall could have).
int FirstHoldingWall(int levelNo);
// Whether wall `glassId` (1 for the first wall) stops the launched enemy at level `levelNo`.
bool WallHolds(int glassId, int levelNo);

// The factor the multiplier wheel gives with its arrow at `angleDegrees` (z, 0 to 360; any
// other angle is taken round to that range first).
int WheelMultiplier(float angleDegrees);

}  // namespace deckrunner
