#pragma once

#include <string>

#include "platform/core/math.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace engine {
class BoxCollider;
class GameObject;
class ParticleSystem;
class TextMesh;
class Transform;
class World;
}  // namespace engine

// Small pieces the course things are modelled from: shared unit meshes, materials, placed parts,
// trigger volumes, 3D labels and particle effects.
namespace deckrunner::model_kit {

// Unit meshes made once and shared by every part: a 1 x 1 x 1 box, a cylinder of radius 0.5 and
// height 1 along Y, a sphere of radius 0.5 and a 1 x 1 quad facing -Z.
const engine::MeshPtr& UnitBox();
const engine::MeshPtr& UnitCylinder();
const engine::MeshPtr& UnitSphere();
const engine::MeshPtr& UnitQuad();

engine::MaterialPtr Lit(std::string name, engine::Color color);
engine::MaterialPtr Unlit(std::string name, engine::Color color);
// Lit and see-through by the colour's alpha.
engine::MaterialPtr Glass(std::string name, engine::Color color);
// A lit material that glows in its own colour.
engine::MaterialPtr Glowing(std::string name, engine::Color color, float glow);

// An empty object at a local position.
engine::GameObject& Node(engine::World& world, const std::string& name, engine::Transform* parent,
                         engine::Vec3 position = {});
// A drawn part: mesh and material at a local position, scale and rotation.
engine::GameObject& Part(engine::World& world, const std::string& name, engine::Transform& parent,
                         engine::MeshPtr mesh, engine::MaterialPtr material, engine::Vec3 position,
                         engine::Vec3 scale = engine::Vec3::One(), engine::Vec3 euler = {});
// A trigger box on an object, in its local units.
engine::BoxCollider& Trigger(engine::GameObject& object, engine::Vec3 center, engine::Vec3 size);
// A bold 3D label facing the runner's camera; lineHeight is the world height of one line.
engine::TextMesh& Label(engine::World& world, const std::string& name, engine::Transform& parent,
                        const std::string& text, float lineHeight, engine::Color color,
                        engine::Vec3 position);

// A one-shot burst of particles that rise and fade, played when the object is made.
engine::ParticleSystem& Burst(engine::GameObject& object, engine::Color color, int count,
                              float speed, float size);
// A burst that waits for Play.
engine::ParticleSystem& ReadyBurst(engine::GameObject& object, engine::Color color, int count,
                                   float speed, float size);
// A gentle, endless glitter.
engine::ParticleSystem& Glitter(engine::GameObject& object, engine::Color color, float rate,
                                float radius);

}  // namespace deckrunner::model_kit
