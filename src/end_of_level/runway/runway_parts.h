#pragma once

#include <string>

#include "platform/core/math.h"
#include "platform/render/material.h"

namespace engine {
class GameObject;
class ParticleSystem;
class TextMesh;
class Transform;
class World;
}  // namespace engine

namespace deckrunner::runway_parts {

// Small builders for the runway's procedural models.

engine::MaterialPtr Plain(const std::string& name, engine::Color color);
engine::MaterialPtr SeeThrough(const std::string& name, engine::Color color);

// A box of `size` centred at `centre` under `parent`.
engine::GameObject& Block(engine::World& world, engine::Transform& parent, const std::string& name,
                          engine::Vec3 centre, engine::Vec3 size, engine::MaterialPtr material);

// A bold label lying flat, readable from behind the runway looking forward.
engine::TextMesh& FlatLabel(engine::World& world, engine::Transform& parent,
                            const std::string& name, engine::Vec3 at, float characterSize,
                            engine::Color color);

// A one-off burst of small pieces, silent until played.
engine::ParticleSystem& Burst(engine::World& world, engine::Transform& parent,
                              const std::string& name, engine::Vec3 at, engine::Color color,
                              int count, float speed);

}  // namespace deckrunner::runway_parts
