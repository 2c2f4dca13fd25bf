#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace deckrunner {

class CollectionDeck;

// What the album's other uses (inspection, battle picking) build on.
struct CollectionDeckParts {
  engine::Ref<CollectionDeck> deck;
  // The camera that films the page, the one that films lifted and picked cards over it, and the
  // page itself: the slots are its children, the camera looks at it along +Z.
  engine::Ref<engine::Camera> deckCamera;
  engine::Ref<engine::Camera> battlePickCamera;
  engine::Ref<engine::GameObject> page;
  // The album panel on the canvas: a full-screen element in canvas units of the 1080x1920
  // reference.
  engine::Ref<engine::GameObject> panel;
};

// Scale of a card model in a slot of the page, and the page's distance from the album camera.
inline constexpr float kAlbumSlotScale = 0.62f;
inline constexpr float kAlbumPageDistance = 6;

// Where a point of the 1080x1920 reference screen (origin bottom left) lies at a distance in
// front of the album camera, in the camera's space.
engine::Vec3 AlbumViewPoint(engine::Vec2 reference, float distance);

// The album of the runner scene: the 3D page with six slots (card model, copy label, rarity
// label), its cameras and backdrop far from the course; the album canvas with the album button
// and the character switch buttons for the menu, and the album panel (title, owned count, net
// worth, type tabs, character name, a button, unlock button and lock over every slot, the gem
// button of the last slot, page buttons, the three select buttons, the coming-soon notice and the
// close button); and the first-visit hint. Buttons are bound to the album's operations.
CollectionDeckParts SpawnCollectionDeck(engine::World& world);

}  // namespace deckrunner
