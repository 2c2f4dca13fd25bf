#pragma once

#include "platform/render/texture.h"

namespace deckrunner::chest_room_art {

// Pictures of the chest room, drawn once at start-up and shared by every room built later.

// A golden key lying on its side; tinted black it reads as a key not yet owned.
engine::SpritePtr KeySprite();
// A wooden coffer with gold bands, closed or with its lid thrown open and light inside.
engine::SpritePtr CofferSprite(bool open);

}  // namespace deckrunner::chest_room_art
