#pragma once

namespace engine {
class World;
}  // namespace engine

namespace deckrunner {

class PlayerSkins;
struct CollectablesContent;
struct SkinCatalogue;

// The skins of a runner scene on their own canvas: the skins button of the main screen, the
// skins menu (tabs, preview, a panel of skin buttons per kind with their action areas) and the
// keep-the-skin offer.
PlayerSkins& SpawnSkinsMenu(engine::World& world, const CollectablesContent& looks,
                            const SkinCatalogue& catalogue);

}  // namespace deckrunner
