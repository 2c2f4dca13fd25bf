/*
 * Builds the small visual and trigger pieces that larger objects are put together from. Part and
 * Label both start from Node, which creates the placed child object, and then add their own
 * component; Glass and Glowing start from Lit in the same way. Meshes are created once and shared,
 * while each material call makes a new material, so recolouring one part's material leaves parts
 * with other materials alone. The particle helpers attach a configured system to an object the
 * caller already has.
 */
#include "runner/gates/model_kit.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/primitives.h"
#include "platform/render/text_mesh.h"

namespace deckrunner::model_kit {

// The mesh is made on the first call and shared by every later one, so changing its vertices would
// change each part that uses it. Size a part by its scale instead.
const engine::MeshPtr& UnitBox() {
  static const engine::MeshPtr mesh = engine::Primitives::Box();
  return mesh;
}

const engine::MeshPtr& UnitCylinder() {
  // Radius 0.5 and height 1 make the cylinder one unit across and one tall, so a part's scale
  // reads directly as its size: a scale of (0.2, 3, 0.2) gives a post 0.2 wide and 3 high.
  static const engine::MeshPtr mesh = engine::Primitives::Cylinder(0.5f, 1.0f, 20);
  return mesh;
}

const engine::MeshPtr& UnitSphere() {
  static const engine::MeshPtr mesh = engine::Primitives::Sphere(0.5f, 12, 8);
  return mesh;
}

const engine::MeshPtr& UnitQuad() {
  static const engine::MeshPtr mesh = engine::Primitives::Quad();
  return mesh;
}

engine::MaterialPtr Lit(std::string name, engine::Color color) {
  auto material = std::make_shared<engine::Material>(std::move(name));
  material->color = color;
  return material;
}

engine::MaterialPtr Unlit(std::string name, engine::Color color) {
  auto material = std::make_shared<engine::Material>(std::move(name), "Unlit");
  material->color = color;
  return material;
}

engine::MaterialPtr Glass(std::string name, engine::Color color) {
  auto material = Lit(std::move(name), color);
  // The alpha in the colour sets how see-through the material is, but it needs this flag to be
  // drawn that way.
  material->transparent = true;
  return material;
}

engine::MaterialPtr Glowing(std::string name, engine::Color color, float glow) {
  auto material = Lit(std::move(name), color);
  material->SetFloat("_Glow", glow);
  // The glow takes the same colour as the surface, so only its strength is left to the caller.
  material->SetColor("_GlowColor", color);
  return material;
}

engine::GameObject& Node(engine::World& world, const std::string& name, engine::Transform* parent,
                         engine::Vec3 position) {
  engine::GameObject& object = world.CreateObject(name, parent);
  // The position is relative to the parent, or to the world when parent is null.
  object.transform().SetLocalPosition(position);
  return object;
}

engine::GameObject& Part(engine::World& world, const std::string& name, engine::Transform& parent,
                         engine::MeshPtr mesh, engine::MaterialPtr material, engine::Vec3 position,
                         engine::Vec3 scale, engine::Vec3 euler) {
  engine::GameObject& object = Node(world, name, &parent, position);
  // The scale sits on the object itself, so anything parented to this part inherits it. Hang
  // unscaled children on a Node instead.
  object.transform().SetLocalScale(scale);
  object.transform().SetLocalEulerAngles(euler);
  object.AddComponent<engine::MeshRenderer>(std::move(mesh),
                                            std::vector<engine::MaterialPtr>{std::move(material)});
  return object;
}

// Center and size are in the object's local units, so a scaled object scales its trigger too.
engine::BoxCollider& Trigger(engine::GameObject& object, engine::Vec3 center, engine::Vec3 size) {
  auto& box = object.AddComponent<engine::BoxCollider>();
  box.isTrigger = true;
  box.center = center;
  box.size = size;
  return box;
}

engine::TextMesh& Label(engine::World& world, const std::string& name, engine::Transform& parent,
                        const std::string& text, float lineHeight, engine::Color color,
                        engine::Vec3 position) {
  engine::GameObject& object = Node(world, name, &parent, position);
  auto& label = object.AddComponent<engine::TextMesh>();
  label.text = text;
  label.fontSize = 10;
  // The line height is carried by characterSize alone and holds for the fontSize of 10 set above;
  // change the two together.
  label.characterSize = lineHeight;
  label.color = color;
  label.bold = true;
  return label;
}

// Sets up the full burst but leaves it idle, so the caller decides when to call Play. Burst builds
// on this, so a change to the values here alters both.
engine::ParticleSystem& ReadyBurst(engine::GameObject& object, engine::Color color, int count,
                                   float speed, float size) {
  auto& particles = object.AddComponent<engine::ParticleSystem>();
  particles.playOnAwake = false;
  particles.looping = false;
  particles.duration = 0.8f;
  particles.startLifetime = 0.8f;
  particles.startSpeed = speed;
  particles.startSize = size;
  particles.startColor = color;
  particles.gravityModifier = 0.4f;
  // With no steady rate, the particles come only from the single burst of count at time 0.
  particles.rateOverTime = 0;
  particles.bursts = {{0, count}};
  particles.shape = engine::ParticleSystem::Shape::Cone;
  particles.shapeAngle = 40;
  particles.shapeRadius = 0.2f;
  particles.endAlpha = 0;
  particles.endSize = 0.3f;
  return particles;
}

engine::ParticleSystem& Burst(engine::GameObject& object, engine::Color color, int count,
                              float speed, float size) {
  auto& particles = ReadyBurst(object, color, count, speed, size);
  // This is the only difference from ReadyBurst. It is set after the component has been added, so
  // it has to take effect later than AddComponent.
  particles.playOnAwake = true;
  return particles;
}

// Emission is continuous, so the rate and the lifetime of 1.1 seconds together set how many
// particles are alive: a rate of 10 settles at about 11.
engine::ParticleSystem& Glitter(engine::GameObject& object, engine::Color color, float rate,
                                float radius) {
  auto& particles = object.AddComponent<engine::ParticleSystem>();
  particles.looping = true;
  particles.duration = 2;
  particles.startLifetime = 1.1f;
  particles.startSpeed = 0.25f;
  particles.startSize = 0.09f;
  particles.startColor = color;
  particles.rateOverTime = rate;
  particles.shape = engine::ParticleSystem::Shape::Sphere;
  particles.shapeRadius = radius;
  particles.endAlpha = 0;
  particles.endSize = 0.2f;
  return particles;
}

}  // namespace deckrunner::model_kit
