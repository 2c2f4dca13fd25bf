/*
 * Provides the building blocks for scenery: unit meshes, a few kinds of material, and a way to
 * combine them into a template. Shapes name a mesh, a material and a placement, and Assembly keeps
 * a list of them and turns each into a child object on every spawn. Meshes and materials are
 * passed on as shared pointers, so copies of a decoration differ in their objects and not in their
 * geometry.
 */
#include "runner/environment/decoration_kit.h"

#include <cmath>
#include <cstdint>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"

namespace deckrunner {
namespace {

// Scenery is seen from afar and passes quickly: ten sides and seven rings still read as round,
// with about half the triangles a software renderer sets up for fourteen sides and nine rings.
constexpr int kRoundSegments = 10;

// A cone with a base disc; the side normals lean up by the slope so that it shades smoothly.
engine::MeshPtr Cone(int segments) {
  // Needs at least 3 segments to enclose a volume. With 10 there are 22 side vertices, then the
  // disc's centre at index 22 and its rim at 23 to 33.
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->name = "Cone";
  mesh->submeshes.resize(1);
  auto& indices = mesh->submeshes[0];
  const float radius = 0.5f, bottom = -0.5f, top = 0.5f;
  // With radius 0.5 and height 1 the slope is 0.5, which makes the normal perpendicular to the
  // line from rim to tip.
  const float slope = radius / (top - bottom);
  // Runs one step past the last segment, repeating the first column so that u can reach 1 at the
  // seam. The tip is repeated in each column because every column needs its own normal there.
  for (int s = 0; s <= segments; ++s) {
    const float u = static_cast<float>(s) / static_cast<float>(segments);
    const float a = u * 2 * engine::kPi;
    const float cx = std::sin(a), cz = -std::cos(a);
    const engine::Vec3 normal = engine::Vec3{cx, slope, cz}.Normalized();
    mesh->vertices.push_back({radius * cx, bottom, radius * cz});
    mesh->normals.push_back(normal);
    mesh->uv.push_back({u, 0});
    mesh->vertices.push_back({0, top, 0});
    mesh->normals.push_back(normal);
    mesh->uv.push_back({u, 1});
  }
  for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
    const std::uint32_t base = 2 * s, tip = base + 1, next = base + 2;
    indices.insert(indices.end(), {base, next, tip});
  }
  // The disc has its own rim vertices, since its normals point straight down while those of the
  // side lean outwards; sharing them would blur the edge.
  const auto centre = static_cast<std::uint32_t>(mesh->vertices.size());
  mesh->vertices.push_back({0, bottom, 0});
  mesh->normals.push_back({0, -1, 0});
  mesh->uv.push_back({0.5f, 0.5f});
  for (int s = 0; s <= segments; ++s) {
    const float a = static_cast<float>(s) / static_cast<float>(segments) * 2 * engine::kPi;
    mesh->vertices.push_back({radius * std::sin(a), bottom, -radius * std::cos(a)});
    mesh->normals.push_back({0, -1, 0});
    mesh->uv.push_back({0.5f + 0.5f * std::sin(a), 0.5f - 0.5f * std::cos(a)});
  }
  // The rim is walked backwards compared with the side, so that both wind the same way when seen
  // from outside.
  for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s)
    indices.insert(indices.end(), {centre, centre + 2 + s, centre + 1 + s});
  return mesh;
}

}  // namespace

// The order must match the fields of DecorationMeshes. Every call builds new meshes, so sharing
// them means keeping one result.
DecorationMeshes DecorationMeshes::Make() {
  return {engine::Primitives::Box(), engine::Primitives::Sphere(0.5f, kRoundSegments, 7),
          engine::Primitives::Cylinder(0.5f, 1.0f, kRoundSegments), Cone(kRoundSegments),
          engine::Primitives::Capsule(0.5f, 2.0f, kRoundSegments, 5)};
}

engine::MaterialPtr Paint(const std::string& name, engine::Color colour) {
  auto material = std::make_shared<engine::Material>(name, "Standard");
  material->color = colour;
  return material;
}

engine::MaterialPtr SoftPaint(const std::string& name, engine::Color colour, float lift) {
  engine::MaterialPtr material = Paint(name, colour);
  // Only half the lift becomes glow, so a lift of 0.6 gives 0.3; glowing in the surface's own
  // colour keeps the hue.
  material->SetFloat("_Glow", lift / 2);
  material->SetColor("_GlowColor", colour);
  return material;
}

engine::MaterialPtr Glowing(const std::string& name, engine::Color colour) {
  auto material = std::make_shared<engine::Material>(name, "Unlit");
  material->color = colour;
  return material;
}

engine::GameObject& AddPart(engine::World& world, engine::Transform& parent,
                            const std::string& name, const engine::MeshPtr& mesh,
                            const engine::MaterialPtr& material, const Placement& placement) {
  engine::GameObject& part = world.CreateObject(name, &parent);
  part.transform().SetLocalPosition(placement.position);
  part.transform().SetLocalScale(placement.scale);
  part.transform().SetLocalEulerAngles(placement.rotation);
  auto& renderer = part.AddComponent<engine::MeshRenderer>(mesh, std::vector{material});
  // Decoration parts are drawn without casting shadows.
  renderer.castShadows = false;
  return part;
}

ObjectTemplate Assembly(std::string name, std::vector<Shape> shapes) {
  // The template owns its name and shapes, so it can outlive the caller's list. An empty list
  // gives just the bare root.
  return [name = std::move(name), shapes = std::move(shapes)](
             engine::World& world, engine::Transform* parent) -> engine::GameObject& {
    engine::GameObject& root = world.CreateObject(name, parent);
    for (const Shape& shape : shapes)
      AddPart(world, root.transform(), shape.name, shape.mesh, shape.material, shape.placement);
    return root;
  };
}

}  // namespace deckrunner
