#pragma once

namespace engine {
class World;
}  // namespace engine

namespace deckrunner {

class CardController;

// Puts the multiplier wheel on the panel that sells the card for a video: its arrow sweeps over
// x2 to x5, and stopping it sells the card for a video at the factor under the arrow. The wheel
// takes the place of the panel's own video button and factor badge, and stays in the right-hand
// column of the screen so that it never covers the card in the middle.
void PlaceSellWheel(engine::World& world, CardController& card);

}  // namespace deckrunner
