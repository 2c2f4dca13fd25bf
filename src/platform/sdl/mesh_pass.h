#pragma once

#include <string>

#include "platform/core/math.h"
#include "platform/render/material.h"
#include "platform/sdl/gpu_cache.h"
#include "platform/sdl/shader_program.h"

namespace engine {

struct FogParameters {
  enum class Mode { Off = 0, Linear = 1, Exponential = 2, ExponentialSquared = 3 };
  Mode mode = Mode::Off;
  Color color = Color::White();
  float start = 0, end = 300, density = 0.01f;
};

// What every mesh of one camera's frame shares.
struct ViewParameters {
  Mat4 viewProjection;
  Vec3 cameraPosition;
  Vec3 lightDirection{0.3f, -1, 0.4f};  // the way the light travels
  Color lightColor = Color::White();    // already scaled by intensity
  Color ambient{0.35f, 0.35f, 0.4f, 1};
  FogParameters fog;
};

// Draws submeshes with their materials through the mesh shader. Material names map to the
// shader's inputs: colour, main texture with offset and scale, "_OverlayColor", "_OverlayBlend",
// "_OverlayTex" (with its own offset), "_Glow", "_GlowColor", "_GlowTex", "_ShineLocation",
// "_ShineColor", "_ShineWidth", "_FadeAmount", "_FadeBurnColor", "_FadeBurnWidth".
class MeshPass {
 public:
  explicit MeshPass(GpuCache& cache);
  bool ready() const { return ready_; }
  const std::string& error() const { return error_; }

  void Begin(const ViewParameters& view);
  void Draw(const GpuMesh& mesh, int submesh, const Material& material, const Mat4& model);
  // Draws see-through submeshes `first`, `first + 1`, ... of one surface (each the same geometry
  // as the one before it, see GpuMesh::sameAsPrevious) with their materials in one call, blended
  // as if drawn one after the other. Needs the (SRC_ALPHA, ONE_MINUS_SRC_ALPHA) blending that see-
  // through draws use; leaves it so.
  void DrawLayers(const GpuMesh& mesh, int first, const Material* const* materials, int count,
                  const Mat4& model);
  int drawCalls() const { return drawCalls_; }

  // Whether the material's shader is drawn without lighting.
  static bool IsUnlit(const Material& material);
  // Whether a see-through material shows only its texture and colour (no overlay, glow, shine or
  // dissolve), so it can be stacked with others in one call.
  static bool IsPlainLayer(const Material& material);

 private:
  void UseProgram(GLuint program);

  struct Locations {
    GLint model, normalMatrix, viewProjection, color, mainTex, mainST, lit, lightDirection,
        lightColor, ambient, cameraPosition, fogColor, fog, overlayColor, overlayBlend, overlayTex,
        overlayST, glow, glowColor, glowTex, shineOn, shineLocation, shineColor, shineWidth,
        fadeAmount, fadeBurnColor, fadeBurnWidth;
  };
  struct LayerLocations {
    GLint model, normalMatrix, viewProjection, layers, colors, st, lit, lightDirection, lightColor,
        ambient, cameraPosition, fogColor, fog;
  };
  GpuCache& cache_;
  ShaderProgram program_;
  ShaderProgram layersProgram_;
  Locations loc_{};
  LayerLocations layerLoc_{};
  GLuint current_ = 0;
  bool ready_ = false;
  std::string error_;
  int drawCalls_ = 0;
};

}  // namespace engine
