/*
 * Builds the collection deck, passes its parts to the card inspector, and hands its cameras to the
 * CamerasProvider that is already in the world.
 */
#include "scenes/album_wiring.h"

#include "collection/album/collection_deck_template.h"
#include "collection/inspection/card_inspector_template.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "runner/camera/cameras_provider.h"
#include "scenes/collection_dump.h"

namespace deckrunner {

void PlaceAlbum(engine::World& world) {
  RegisterCollectionDump();
  const CollectionDeckParts parts = SpawnCollectionDeck(world);
  SpawnCardInspector(world, parts);
  auto* provider = world.FindObjectOfType<CamerasProvider>();
  // Without a provider the deck and the inspector are already built by now; only the cameras stay
  // unassigned.
  if (!provider) return;
  if (parts.deckCamera) provider->_deckCollectionCamera = parts.deckCamera->gameObject();
  if (parts.battlePickCamera)
    provider->_battlePickCardCamera = parts.battlePickCamera->gameObject();
}

}  // namespace deckrunner
