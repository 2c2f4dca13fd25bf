#pragma once

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace deckrunner {

// Names in the rig, for scripts and the scene's wiring.
inline constexpr const char* kRunnerName = "Player";
inline constexpr const char* kHandsHolderName = "Hands Holder";
inline constexpr const char* kCardTriggerName = "Card Trigger";
inline constexpr const char* kCardTag = "Card";

// The runner: the root with its body and PlayerController, the hands holder with its own body,
// the hand holding the card (the card model is put into PlayerController::CardParent() by the
// runner card) and the card's trigger volume on an object tagged "Card". A template: it is built
// at the start of the road, facing along it, under `parent` or at the root.
engine::GameObject& SpawnRunnerRig(engine::World& world, engine::Transform* parent);

}  // namespace deckrunner
