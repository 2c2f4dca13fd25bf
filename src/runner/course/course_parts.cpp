/*
 * Copies a set of templates onto a course root and settles which materials its road is drawn with.
 * The two steps are separate: the copy leaves the road materials in the parts out, and they are
 * resolved by their own call, which looks at the scenery as it stands at that moment.
 */
#include "runner/course/course_parts.h"

#include "runner/course/course_controller.h"
#include "runner/course/course_road.h"
#include "runner/environment/environment_controller.h"

namespace deckrunner {

void ApplyCourseParts(CourseController& controller, const CourseParts& parts) {
  controller.gateTemplate = parts.gateTemplate;
  controller.upgradeGate = parts.upgradeGate;
  controller.keyCollectable = parts.keyCollectable;
  controller.cardBackSkinCollectable = parts.cardBackSkinCollectable;
  controller.handSkinCollectable = parts.handSkinCollectable;
  controller.moneyCollectable = parts.moneyCollectable;
  controller.gemCollectable = parts.gemCollectable;
  controller.colorGates = parts.colorGates;
  controller.dynamicObstacles = parts.dynamicObstacles;
  controller.leftStaticObstacles = parts.leftStaticObstacles;
  controller.rightStaticObstacles = parts.rightStaticObstacles;
  controller.leftSpikeStaticObstacle = parts.leftSpikeStaticObstacle;
  controller.rightSpikeStaticObstacle = parts.rightSpikeStaticObstacle;
  controller.leftJumpStaticObstacle = parts.leftJumpStaticObstacle;
  controller.rightJumpStaticObstacle = parts.rightJumpStaticObstacle;
  controller.eol = parts.eol;
}

RoadMaterials CourseRoadMaterials(const engine::MaterialPtr& ground,
                                  const engine::MaterialPtr& groundFrame) {
  static const RoadMaterials plain = DefaultRoadMaterials();
  const EnvironmentController* scenery = EnvironmentController::instance.get();
  auto pick = [](const engine::MaterialPtr& given, const engine::MaterialPtr& shared,
                 const engine::MaterialPtr& fallback) {
    // The result is returned by value, which matters because the shared argument can be a
    // temporary that ends with the caller's expression.
    return given ? given : shared ? shared : fallback;
  };
  // Each material falls back on its own: with only a ground given and no scenery present, the
  // result pairs that ground with the plain frame.
  return {pick(ground, scenery ? scenery->groundMaterial : nullptr, plain.ground),
          pick(groundFrame, scenery ? scenery->groundFrameMaterial : nullptr, plain.groundFrame)};
}

}  // namespace deckrunner
