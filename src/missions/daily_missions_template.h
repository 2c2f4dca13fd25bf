#pragma once

namespace engine {
class World;
}  // namespace engine

namespace deckrunner {

class DailyMissions;

// The daily missions with their own canvas, kept across scene loads: the missions button with its
// badge on the main screen, and the missions panel with the countdown, three rows and the secret
// row. Spawns nothing when the game already has its daily missions.
DailyMissions* SpawnDailyMissions(engine::World& world);

}  // namespace deckrunner
