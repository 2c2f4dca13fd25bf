#pragma once

namespace engine {
class World;
}  // namespace engine

namespace deckrunner {

class RewardsDeck;

// The rewards deck: its menu button with the first-visit hint and its panel (title, card type
// tabs, close button) on "Rewards Deck Canvas", and, away from the course, the poster wall, the
// cabinet stack on its scrolling body, the first-visit sparkle and the camera that looks at
// them while the deck is open.
RewardsDeck& SpawnRewardsDeck(engine::World& world);

}  // namespace deckrunner
