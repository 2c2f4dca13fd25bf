/*
 * Reads a mover's settings from a content node, starting from the struct's defaults so that a
 * field left out keeps its default.
 */
#include "runner/gates/mover_settings.h"

#include "runner/gates/content_node.h"

namespace deckrunner {

MoverSettings ReadMoverSettings(const ContentNode& node) {
  node.OnlyFields({"isMoving", "isRotating", "movingSpeed", "movingLength", "roatatingSpeed",
                   "rotatingDirection"});
  MoverSettings mover;
  if (node.Has("isMoving")) mover.isMoving = node.Field("isMoving").Bool();
  if (node.Has("isRotating")) mover.isRotating = node.Field("isRotating").Bool();
  if (node.Has("movingSpeed")) mover.movingSpeed = node.Field("movingSpeed").Number(0, 100);
  if (node.Has("movingLength")) mover.movingLength = node.Field("movingLength").Number(0, 10);
  // The range allows negative speeds, which spin the other way round.
  if (node.Has("roatatingSpeed"))
    mover.roatatingSpeed = node.Field("roatatingSpeed").Number(-3600, 3600);
  if (node.Has("rotatingDirection")) {
    ContentNode axis = node.Field("rotatingDirection");
    mover.rotatingDirection = axis.Vector();
    // The limit is on the squared length, so an axis shorter than about 0.001 is refused. Longer
    // ones need not be unit length, as Spin normalizes them.
    if (mover.rotatingDirection.SqrLength() < 1e-6f) axis.Fail("must not be the zero vector");
  }
  return mover;
}

}  // namespace deckrunner
