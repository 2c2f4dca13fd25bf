#pragma once

#include <string>
#include <vector>

#include "cards/object_template.h"
#include "platform/core/math.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace deckrunner {

// The shapes every decoration is made of, shared by all copies: unit meshes that the parts scale.
struct DecorationMeshes {
  engine::MeshPtr box;       // 1 x 1 x 1, centred
  engine::MeshPtr sphere;    // diameter 1, centred
  engine::MeshPtr cylinder;  // diameter 1, height 1, centred
  engine::MeshPtr cone;      // base diameter 1 at y = -0.5, tip at y = 0.5
  engine::MeshPtr capsule;   // diameter 1, height 2, centred

  static DecorationMeshes Make();
};

// A lit surface of one colour.
engine::MaterialPtr Paint(const std::string& name, engine::Color colour);
// A lit surface that also gives off some light of its own (`lift`, 0 to 1), so that its shaded
// side stays bright: clouds, snow.
engine::MaterialPtr SoftPaint(const std::string& name, engine::Color colour, float lift);
// A surface that shines by itself (embers, lava, lamps): unaffected by light and shade.
engine::MaterialPtr Glowing(const std::string& name, engine::Color colour);

// Where a part sits in its decoration, how big it is and how it is turned (Euler degrees).
struct Placement {
  Placement(engine::Vec3 at, engine::Vec3 size = engine::Vec3::One(), engine::Vec3 turn = {})
      : position(at), scale(size), rotation(turn) {}

  engine::Vec3 position;
  engine::Vec3 scale;
  engine::Vec3 rotation;
};

// One drawn part of a decoration.
struct Shape {
  std::string name;
  engine::MeshPtr mesh;
  engine::MaterialPtr material;
  Placement placement;
};

// Adds one drawn part under `parent`.
engine::GameObject& AddPart(engine::World& world, engine::Transform& parent,
                            const std::string& name, const engine::MeshPtr& mesh,
                            const engine::MaterialPtr& material, const Placement& placement);

// A decoration made of parts: an empty root named `name` with one child per shape, its origin at
// the foot of the decoration.
ObjectTemplate Assembly(std::string name, std::vector<Shape> shapes);

}  // namespace deckrunner
