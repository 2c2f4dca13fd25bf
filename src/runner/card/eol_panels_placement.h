#pragma once

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace deckrunner {

class CardController;

// Places the runner card's end-of-level screens on `canvas` (the runner scene's main canvas) and
// wires them to the card: the choice panels and their buttons (the free sales and the keep first
// ask for the interstitial that may follow the choice), the battle prompt, the chest card screen,
// the battle menu button and the sale and keep effects. The battle loading cover that a battle
// starts from is set apart from this (`battleLoadingScreen`), and the game reaches it through
// the hook `showBattleLoadingScreen` as well.
void PlaceEolPanels(engine::World& world, CardController& card, engine::Transform& canvas);

}  // namespace deckrunner
