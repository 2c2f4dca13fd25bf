#pragma once

#include <vector>

#include "cards/object_template.h"
#include "platform/render/material.h"

namespace deckrunner {

// The templates a course is built from and the road's two materials: what the course root's
// template fields are filled with.
struct CourseParts {
  ObjectTemplate gateTemplate;
  ObjectTemplate upgradeGate;
  ObjectTemplate keyCollectable;
  ObjectTemplate cardBackSkinCollectable;
  ObjectTemplate handSkinCollectable;
  ObjectTemplate moneyCollectable;
  ObjectTemplate gemCollectable;
  // One per gate colour: silver, gold, diamond.
  std::vector<ObjectTemplate> colorGates;
  std::vector<ObjectTemplate> dynamicObstacles;
  std::vector<ObjectTemplate> leftStaticObstacles;
  std::vector<ObjectTemplate> rightStaticObstacles;
  ObjectTemplate leftSpikeStaticObstacle;
  ObjectTemplate rightSpikeStaticObstacle;
  ObjectTemplate leftJumpStaticObstacle;
  ObjectTemplate rightJumpStaticObstacle;
  // The end zone; the scene wires it because the end-of-level code builds on the runner.
  ObjectTemplate eol;
  // The road surface and its frame (edges, sides, underside), shared with the scenery so that a
  // theme recolours them.
  engine::MaterialPtr groundMaterial;
  engine::MaterialPtr groundFrameMaterial;
};

// The game's own gates, collectables and obstacles, and no end zone or road materials (the
// course then takes the scenery's road materials when it is built).
CourseParts StandardCourseParts();

class CourseController;
struct RoadMaterials;

// Fills the course root's template fields.
void ApplyCourseParts(CourseController& controller, const CourseParts& parts);

// The road materials for a course being built: the given ones, else the scenery's shared ones,
// else plain ones shared by every course.
RoadMaterials CourseRoadMaterials(const engine::MaterialPtr& ground,
                                  const engine::MaterialPtr& groundFrame);

}  // namespace deckrunner
