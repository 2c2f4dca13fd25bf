/*
 * Creates the pieces the runway models are put together from: materials, boxes, flat labels and
 * particle bursts. Each object builder makes a named child of the given parent, places it in the
 * parent's local space and returns it, so callers can adjust it further.
 */
#include "end_of_level/runway/runway_parts.h"

#include <memory>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/primitives.h"
#include "platform/render/text_mesh.h"

namespace deckrunner::runway_parts {

// Each call makes a new material, so recolouring one piece leaves others alone; callers that want
// a shared material pass the same pointer to several blocks.
engine::MaterialPtr Plain(const std::string& name, engine::Color color) {
  auto material = std::make_shared<engine::Material>(name);
  material->color = color;
  return material;
}

// The alpha in the colour sets how clear the material is, and the flag marks it for transparent
// drawing.
engine::MaterialPtr SeeThrough(const std::string& name, engine::Color color) {
  auto material = Plain(name, color);
  material->transparent = true;
  return material;
}

// Adds a mesh but no collider, so a block is only seen unless the caller adds physics. Children of
// a block are placed relative to its centre, not its base.
engine::GameObject& Block(engine::World& world, engine::Transform& parent, const std::string& name,
                          engine::Vec3 centre, engine::Vec3 size, engine::MaterialPtr material) {
  auto& object = world.CreateObject(name, &parent);
  object.transform().SetLocalPosition(centre);
  object.AddComponent<engine::MeshRenderer>(engine::Primitives::Box(size),
                                            std::vector<engine::MaterialPtr>{std::move(material)});
  return object;
}

// The text itself is left for the caller to fill in.
engine::TextMesh& FlatLabel(engine::World& world, engine::Transform& parent,
                            const std::string& name, engine::Vec3 at, float characterSize,
                            engine::Color color) {
  auto& object = world.CreateObject(name, &parent);
  object.transform().SetLocalPosition(at);
  // Facing up, its top towards the far end of the runway.
  object.transform().SetLocalEulerAngles({90, 0, 0});
  auto& text = object.AddComponent<engine::TextMesh>();
  text.characterSize = characterSize;
  text.bold = true;
  text.color = color;
  return text;
}

engine::ParticleSystem& Burst(engine::World& world, engine::Transform& parent,
                              const std::string& name, engine::Vec3 at, engine::Color color,
                              int count, float speed) {
  auto& object = world.CreateObject(name, &parent);
  object.transform().SetLocalPosition(at);
  auto& particles = object.AddComponent<engine::ParticleSystem>();
  particles.playOnAwake = false;
  particles.looping = false;
  particles.duration = 1;
  // With no steady rate and a single burst at time 0, all the pieces come out at once.
  particles.rateOverTime = 0;
  particles.bursts = {{0, count}};
  particles.startLifetime = 1.4f;
  particles.startSpeed = speed;
  particles.startSize = 0.1f;
  particles.startColor = color;
  particles.gravityModifier = 0.5f;
  particles.shapeAngle = 40;
  particles.endAlpha = 0.1f;
  // Pieces already in flight stay on their own paths if the emitter moves.
  particles.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
  return particles;
}

}  // namespace deckrunner::runway_parts
