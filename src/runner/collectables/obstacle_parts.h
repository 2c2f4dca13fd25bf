#pragma once

#include <string>

#include "platform/core/math.h"
#include "platform/render/material.h"

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

// Pieces shared by the obstacle templates.
namespace deckrunner::obstacle_parts {

// The card rides in the hand from about 0.6 to 1.4 above the road: every obstacle's trigger
// reaches from the road into that band, however low the obstacle looks.
inline constexpr float kTriggerHeight = 1.3f;

// Diagonal stripes of two colours, painted once per pair.
engine::TexturePtr Stripes(engine::Color a, engine::Color b);
// Yellow and black warning stripes.
engine::MaterialPtr Hazard(const std::string& name);

// An obstacle object with its ObstacleController of `kind` and a trigger of `size` centred at
// `centre`, in the object's own units.
engine::GameObject& ObstacleRoot(engine::World& world, engine::Transform* parent,
                                 const std::string& name, const std::string& kind,
                                 engine::Vec3 centre, engine::Vec3 size);

}  // namespace deckrunner::obstacle_parts
