#pragma once

#include <string>

namespace engine::shaders {

// Meshes: one directional light, ambient, fog, colour and main texture with offset and scale,
// and the card effects: overlay layer, glow, moving shine band and the burn dissolve.
extern const char* const kMeshVertex;
// The mesh shader's effects as switches: a program built without one leaves its code out, because
// the software renderer runs every branch of a shader whether it is taken or not.
enum MeshFeature : unsigned {
  kMeshFade = 1,
  kMeshOverlay = 2,
  kMeshGlow = 4,
  kMeshShine = 8,
  kMeshAllFeatures = 15,
};
// What a build of the mesh or layer shader knows beforehand about the surfaces and the view it
// draws: whether they are lit, have a main or glow texture, and the fog mode (0 off, 1 linear,
// 2 exponential, 3 exponential squared). A build for one kind leaves out the code the others need;
// the general build reads light and fog from uniforms, samples every texture and serves any draw.
struct SurfaceBuild {
  bool general = true;
  bool lit = true;
  bool mainTexture = true;
  bool glowTexture = true;
  int fogMode = 0;
  // 0 for the general build, 1 to kSurfaceBuilds - 1 for the others.
  unsigned Key() const;
};
constexpr unsigned kSurfaceBuilds = 1 + 2 * 2 * 2 * 4;
// The mesh fragment shader with the given effects.
std::string MeshFragment(unsigned features, const SurfaceBuild& surface = {});
// Up to kMaxLayers see-through layers of one surface in one pass: each layer's texture with its
// offset and scale times its colour, lit and fogged like the mesh shader, stacked in order. The
// result is premultiplied: drawn with (ONE, ONE_MINUS_SRC_ALPHA) it blends like the layers drawn
// one by one.
constexpr int kMaxLayers = 8;
// The layer shader for exactly that many layers.
std::string LayersFragment(int layers, const SurfaceBuild& surface = {});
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
