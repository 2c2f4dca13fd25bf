#pragma once

#include "platform/render/material.h"

namespace engine {
class GameObject;
class PathCreator;
class Transform;
class World;
}  // namespace engine

namespace deckrunner {

// The road surface and its frame: the raised edges of the straight road, the sides and underside
// of the curved one.
struct RoadMaterials {
  engine::MaterialPtr ground;
  engine::MaterialPtr groundFrame;
};

// Plain grey road materials, for courses built without the scenery's.
RoadMaterials DefaultRoadMaterials();

// A straight road along +z from startZ to endZ, its surface at y = 0 and centred on x = 0, with
// a raised frame along both edges. Named "Straight Road".
engine::GameObject& SpawnStraightRoad(engine::World& world, engine::Transform* parent, float width,
                                      float startZ, float endZ, const RoadMaterials& materials);

// A road mesh along `path`, tagged "Path Road" and hidden until a curved course shows it. Its
// RoadMeshCreator rebuilds the mesh when asked.
engine::GameObject& SpawnPathRoad(engine::World& world, engine::Transform* parent,
                                  engine::PathCreator& path, float width,
                                  const RoadMaterials& materials);

}  // namespace deckrunner
