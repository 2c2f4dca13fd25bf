/*
 * Builds the two kinds of road from the same thickness, texture tiling and material order, so that
 * they match when one replaces the other. The straight road gets its mesh at once, plus two boxes
 * as raised edges. The path road starts as a renderer without a mesh, and its RoadMeshCreator
 * supplies one when it is triggered after the object is shown.
 */
#include "runner/course/course_road.h"

#include <memory>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/path/path_creator.h"
#include "platform/path/road_mesh.h"
#include "platform/path/road_mesh_creator.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "runner/course/course_content.h"

namespace deckrunner {
namespace {

constexpr float kRoadThickness = 0.3f;
// One lane stripe every two units along the road.
constexpr float kRoadTiling = 0.5f;
constexpr float kFrameWidth = 0.12f;
constexpr float kFrameHeight = 0.1f;

// A faint centre stripe every few units so that the road shows its speed.
engine::TexturePtr LaneTexture() {
  static const engine::TexturePtr texture = [] {
    auto t = std::make_shared<engine::Texture>("Road Lanes", 16, 16, engine::Color::White());
    // The stripe covers the two middle columns of 16 and half the rows, so each repeat is half
    // stripe and half gap. At 0.5 repeats per unit that is one unit of each.
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        if (x >= 7 && x <= 8 && y < 8) t->SetPixel(x, y, engine::Color{0.85f, 0.85f, 0.85f});
    return t;
  }();
  return texture;
}

engine::GameObject& Box(engine::World& world, engine::Transform& parent, const char* name,
                        engine::Vec3 centre, engine::Vec3 size, engine::MaterialPtr material) {
  auto& object = world.CreateObject(name, &parent);
  object.transform().SetLocalPosition(centre);
  object.AddComponent<engine::MeshRenderer>(engine::Primitives::Box(size),
                                            std::vector<engine::MaterialPtr>{std::move(material)});
  return object;
}

}  // namespace

// Each call makes new materials, though they share one lane texture. A caller that wants a single
// shared pair has to keep the result, as CourseRoadMaterials does.
RoadMaterials DefaultRoadMaterials() {
  auto ground = std::make_shared<engine::Material>("Ground");
  ground->color = engine::Color::FromRgb(0x8a96a3);
  ground->mainTexture = LaneTexture();
  auto frame = std::make_shared<engine::Material>("Ground Frame");
  frame->color = engine::Color::FromRgb(0x3f4a56);
  return {ground, frame};
}

engine::GameObject& SpawnStraightRoad(engine::World& world, engine::Transform* parent, float width,
                                      float startZ, float endZ, const RoadMaterials& materials) {
  engine::World::SpawnScope scope(world);
  auto& road = world.CreateObject("Straight Road", parent);
  // The same surface as the curved road, laid along a straight line.
  engine::VertexPath line(engine::BezierPath::FromAnchors({{0, 0, startZ}, {0, 0, endZ}}), 1.0f);
  // One material per submesh: the surface takes the ground, the other two take the frame.
  road.AddComponent<engine::MeshRenderer>(
      engine::BuildRoadMesh(line, width, kRoadThickness, kRoadTiling),
      std::vector<engine::MaterialPtr>{materials.ground, materials.groundFrame,
                                       materials.groundFrame});
  // The road object stays at its parent's origin and only the edge boxes are offset, because a box
  // is centred on its position. From -8 to 40 the length is 48 and the middle 16.
  const float length = endZ - startZ;
  const float middle = (startZ + endZ) / 2;
  // Half the frame width is added so that the edge touches the surface without overlapping it: for
  // a width of 2 the centre is at 1.06 and the inner face at 1.
  const float edgeX = width / 2 + kFrameWidth / 2;
  const engine::Vec3 edgeSize{kFrameWidth, kRoadThickness + kFrameHeight, length};
  // Puts the top of the edge at kFrameHeight. The box is 0.4 high and centred at -0.1, so it spans
  // -0.3 to 0.1 and its bottom is level with the road's underside.
  const float edgeY = kFrameHeight - edgeSize.y / 2;
  Box(world, road.transform(), "Left Edge", {-edgeX, edgeY, middle}, edgeSize,
      materials.groundFrame);
  Box(world, road.transform(), "Right Edge", {edgeX, edgeY, middle}, edgeSize,
      materials.groundFrame);
  return road;
}

engine::GameObject& SpawnPathRoad(engine::World& world, engine::Transform* parent,
                                  engine::PathCreator& path, float width,
                                  const RoadMaterials& materials) {
  engine::World::SpawnScope scope(world);
  auto& road = world.CreateObject("Path Road", parent);
  road.tag = kPathRoadTag;
  road.AddComponent<engine::MeshRenderer>().materials = {materials.ground, materials.groundFrame,
                                                         materials.groundFrame};
  auto& creator = road.AddComponent<engine::RoadMeshCreator>();
  creator.pathCreator = engine::Ref<engine::PathCreator>(path);
  creator.roadWidth = width;
  creator.thickness = kRoadThickness;
  creator.textureTiling = kRoadTiling;
  // Hidden only after the creator is fully set up, so whoever shows the road can trigger the
  // rebuild straight away.
  road.SetActive(false);
  return road;
}

}  // namespace deckrunner
