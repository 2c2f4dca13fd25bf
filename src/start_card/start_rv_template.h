#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace deckrunner {

// The start-of-run card offer on its own canvas, created hidden: the drawn card's picture and
// name, the claim button that asks for the video, and a control to leave the offer.
engine::GameObject& SpawnStartRvScreen(engine::World& world);

}  // namespace deckrunner
