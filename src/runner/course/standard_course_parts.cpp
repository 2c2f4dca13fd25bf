/*
 * Gathers the game's stock gates, collectables and obstacles into one set of parts, leaving the
 * end zone and both road materials empty for others to supply.
 */
#include "runner/collectables/collectable_templates.h"
#include "runner/collectables/obstacle_templates.h"
#include "runner/course/course_parts.h"
#include "runner/gates/gate_templates.h"

namespace deckrunner {

CourseParts StandardCourseParts() {
  CourseParts parts;
  // Entries written with & are spawn functions used as templates themselves; those called with
  // parentheses run now and return a template or a list of them.
  parts.gateTemplate = &SpawnValueGate;
  parts.upgradeGate = &SpawnUpgradeGate;
  parts.keyCollectable = &SpawnKeyCollectable;
  parts.cardBackSkinCollectable = &SpawnCardBackSkinCollectable;
  parts.handSkinCollectable = &SpawnHandSkinCollectable;
  parts.moneyCollectable = &SpawnMoneyCollectable;
  parts.gemCollectable = &SpawnGemCollectable;
  parts.colorGates = ColorGateTemplates();
  parts.dynamicObstacles = DynamicObstacleTemplates();
  parts.leftStaticObstacles = LeftStaticObstacleTemplates();
  parts.rightStaticObstacles = RightStaticObstacleTemplates();
  parts.leftSpikeStaticObstacle = LeftSpikeStaticObstacle();
  parts.rightSpikeStaticObstacle = RightSpikeStaticObstacle();
  parts.leftJumpStaticObstacle = LeftJumpStaticObstacle();
  parts.rightJumpStaticObstacle = RightJumpStaticObstacle();
  return parts;
}

}  // namespace deckrunner
