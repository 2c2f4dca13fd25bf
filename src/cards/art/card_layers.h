#pragma once

#include <string>

#include "platform/render/material.h"

namespace deckrunner::card_art {

// A card layer material on the card shader: a picture, at rest (no fade, no burn showing).
engine::MaterialPtr Layer(const std::string& name, engine::TexturePtr texture, bool transparent);
// Gives a layer the colour overlay of slots 1 and 2, showing nothing at rest.
void AddOverlay(engine::Material& material, const engine::TexturePtr& overlay);
// A copy of a material in another colour.
engine::MaterialPtr Tinted(const engine::MaterialPtr& source, engine::Color tint);

}  // namespace deckrunner::card_art
