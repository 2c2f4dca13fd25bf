#pragma once

#include "cards/card_enums.h"
#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace deckrunner::card_pack_art {

// The foil wrapper of a sealed pack, in the colours of its filter, with crimped ends and a
// star; drawn once per filter.
engine::SpritePtr PackWrapperSprite(PackCardType packCardType);
// The main colour of a pack of this filter.
engine::Color PackColor(PackCardType packCardType);
// A soft round glow, bright in the middle and clear at the rim.
engine::SpritePtr GlowSprite();

}  // namespace deckrunner::card_pack_art
