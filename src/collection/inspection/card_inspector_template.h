#pragma once

namespace engine {
class World;
}

namespace deckrunner {

struct CollectionDeckParts;
class CardInspector;

// The album's inspector and battle card picker: the holder of picked cards in front of the page
// with the three places they fly to, the dim behind a lifted card, the picker's prompt with its
// count, the first battle's finger hint, and the put-back button with its drag hint. Every slot
// button of the album is bound to the inspector.
CardInspector& SpawnCardInspector(engine::World& world, const CollectionDeckParts& album);

}  // namespace deckrunner
