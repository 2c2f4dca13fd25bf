#pragma once

#include <string>

namespace engine {
class World;
}  // namespace engine

namespace deckrunner {

class SceneLoader;
class TournamentSceneLoader;

// The start-up loading screen: a canvas with the game's title, a row of cards, the progress bar
// and its label, and the SceneLoader wired to them. The scene names are left to the scene.
SceneLoader& SpawnLoadingScreen(engine::World& world);

// The cover shown in front of a battle, with the same look; it starts loading `battleScene` as
// soon as its object becomes active, so it is spawned inactive.
TournamentSceneLoader& SpawnBattleLoadingScreen(engine::World& world,
                                                const std::string& battleScene);

}  // namespace deckrunner
