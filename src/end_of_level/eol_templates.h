#pragma once

#include "cards/object_template.h"

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace deckrunner {

class EolController;

// The album deck of the end zone: a board standing across the road with six card slots in two
// rows of three (tagged "Card Placement", each with a copy count tagged "Child To Fetch") and a
// rarity label over each slot. Wires the controller's page, slots, labels and deck.
engine::GameObject& SpawnAlbumDeck(engine::World& world, engine::Transform& parent,
                                   EolController& controller);

// One battle-road row: three enemy cards across the road with their level boards, coloured
// frames and trigger volumes, two money pickups between the lanes, and the row clips
// "WinCardRow" (the row sinks away) and "LoseCardRow" (it shakes).
engine::GameObject& SpawnBattleCardRow(engine::World& world, engine::Transform* parent);
ObjectTemplate BattleCardRowTemplate();

// The enemy of the fight: the object that draws its card and brings on its character.
engine::GameObject& SpawnFightingCard(engine::World& world, engine::Transform* parent);
ObjectTemplate FightingCardTemplate();

}  // namespace deckrunner
