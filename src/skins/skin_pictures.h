#pragma once

#include "platform/render/texture.h"

namespace deckrunner {

struct HandSkinLook;
struct CardBackSkinLook;

// The menu's pictures of the skins, painted once per look: a hand held up, palm forward, in the
// skin's colours with its glow as a halo; and the card back's own picture.
engine::SpritePtr HandSkinSprite(const HandSkinLook& look);
engine::SpritePtr CardBackSkinSprite(const CardBackSkinLook& look);

}  // namespace deckrunner
