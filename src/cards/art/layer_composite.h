#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace deckrunner::card_art {

// One picture of a stack of card layers.
struct CompositeLayer {
  engine::TexturePtr texture;
  engine::Color tint = engine::Color::White();
  // An opaque layer covers what is below it whatever its alpha says, as an opaque draw does.
  bool opaque = false;
};

// Paints `layers` (bottom first) into `into` the way the renderer stacks them on one surface:
// each picture stretched over the whole of `into` and sampled as the GPU samples it (bilinear,
// repeating at the edges), times its tint, then blended over the layers below by its alpha. The
// result, drawn once, shows what the layers drawn one after the other show. Layer pictures that
// were not in memory before are dropped again afterwards, so the one picture replaces them.
void Composite(engine::Texture& into, const std::vector<CompositeLayer>& layers);

}  // namespace deckrunner::card_art
