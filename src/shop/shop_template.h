#pragma once

namespace engine {
class World;
}  // namespace engine

namespace deckrunner {

class ShopManager;
struct ShopContent;

// The shop of a runner scene on its own canvas: the shop button on the main screen and the shop
// panel with one shelf tile per offer.
ShopManager& SpawnShop(engine::World& world, const ShopContent& content);

}  // namespace deckrunner
