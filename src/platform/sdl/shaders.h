#pragma once

namespace engine::shaders {

// Meshes: one directional light, ambient, fog, colour and main texture with offset and scale,
// and the card effects: overlay layer, glow, moving shine band and the burn dissolve.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// The sky behind everything: a vertical gradient from the view direction.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// Camera-facing particle quads with a soft round falloff.
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
// Interface quads in pixels: pictures, flat colours and glyphs (alpha in the red channel); also
// used for 3D labels with a world-space projection.
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;

}  // namespace engine::shaders
