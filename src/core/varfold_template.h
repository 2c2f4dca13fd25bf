#pragma once

namespace engine {
class World;
}  // namespace engine

namespace deckrunner {

class Varfold;

// Varfold on its own canvas, drawn over every screen, with its two panels: a small
// "Connecting..." badge and a full-screen notice asking for an internet connection.
Varfold& SpawnVarfold(engine::World& world);

}  // namespace deckrunner
