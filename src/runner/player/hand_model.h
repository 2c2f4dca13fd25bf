#pragma once

#include "platform/core/math.h"

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace deckrunner {

// The parts of a hand built by SpawnHandModel.
struct HandModelParts {
  // The hand: it leans with the steering and plays the named clips ("Hand Jump Animation",
  // "Hand Switch Left Animation", "Hand Switch Right Animation") on its pose.
  engine::GameObject* hand = nullptr;
  // The animated model (its state machine fires "cardUpgrade"); smaller hands scale it.
  engine::GameObject* model = nullptr;
  // Where the card is held; the card stands upright above it, its face towards -z.
  engine::GameObject* cardHolder = nullptr;
};

// A cartoon hand in a sleeve, pinching the bottom edge of a card between the thumb (in front) and
// the fingers (behind), made of simple shapes. `skin` and `sleeve` colour it.
HandModelParts SpawnHandModel(engine::World& world, engine::Transform* parent, engine::Color skin,
                              engine::Color sleeve);

// Names of the hand's clips.
inline constexpr const char* kHandJumpAnimation = "Hand Jump Animation";
inline constexpr const char* kHandSwitchLeftAnimation = "Hand Switch Left Animation";
inline constexpr const char* kHandSwitchRightAnimation = "Hand Switch Right Animation";

}  // namespace deckrunner
