#pragma once

#include "platform/core/math.h"

namespace deckrunner {

class GameManager;

// The hand's lean for a lateral position x, as Euler angles in degrees: it pitches forward by
// rotationSpeed × |x| (at most 10 degrees), keeps its yaw and rolls by x × rotationSpeed within
// ±rotationAngle.
engine::Vec3 HandTilt(float x, float currentYaw, float rotationSpeed, float rotationAngle);

// x within [minimum, maximum]; a reversed pair of limits is taken the right way round.
float ClampLateral(float x, float minimum, float maximum);

// The forward speed factor after a completed level: playerSpeed + progressive, within
// [0, maxSpeed] (a negative maximum counts as 0).
float GrownPlayerSpeed(float playerSpeed, float progressive, float maxSpeed);
// Applies GrownPlayerSpeed to the game's player_speed with its own settings.
void GrowPlayerSpeed(GameManager& game);

}  // namespace deckrunner
