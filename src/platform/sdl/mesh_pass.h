#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/render/material.h"
#include "platform/sdl/gpu_cache.h"
#include "platform/sdl/shader_program.h"
#include "platform/sdl/shaders.h"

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
  // Another pass has drawn with its own program since the last draw: the next draw binds its own.
  void OtherProgramUsed() { current_ = 0; }
  void Draw(const GpuMesh& mesh, int submesh, const Material& material, const Mat4& model);
  // Draws see-through submeshes `first`, `first + 1`, ... of one surface (each the same geometry
  // as the one before it, see GpuMesh::sameAsPrevious) with their materials in one call, blended
  // as if drawn one after the other. Needs the (SRC_ALPHA, ONE_MINUS_SRC_ALPHA) blending that see-
  // through draws use; leaves it so.
  void DrawLayers(const GpuMesh& mesh, int first, const Material* const* materials, int count,
                  const Mat4& model);
  int drawCalls() const { return drawCalls_; }
  int triangles() const { return triangles_; }

  // Whether the material's shader is drawn without lighting.
  static bool IsUnlit(const Material& material);
  // Whether a see-through material shows only its texture and colour (no overlay, glow, shine or
  // dissolve), so it can be stacked with others in one call.
  static bool IsPlainLayer(const Material& material);
  // The effects a material's draw needs (shaders::MeshFeature bits).
  static unsigned FeaturesOf(const Material& material);
  // The build of the shaders that draws this material in the current view.
  shaders::SurfaceBuild SurfaceOf(const Material& material) const;

 private:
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
  // One build of the mesh or layer shader, with the view it was last given.
  struct MeshProgram {
    ShaderProgram program;
    Locations loc{};
    std::uint64_t view = 0;
  };
  struct LayerProgram {
    ShaderProgram program;
    LayerLocations loc{};
    std::uint64_t view = 0;
  };
  // The program with exactly these effects for this kind of surface, built when first needed; the
  // general one with every effect (or every layer) when that build fails.
  MeshProgram& MeshProgramFor(unsigned features, const shaders::SurfaceBuild& surface);
  LayerProgram& LayerProgramFor(int layers, const shaders::SurfaceBuild& surface);
  bool Build(MeshProgram& p, unsigned features, const shaders::SurfaceBuild& surface,
             std::string& error);
  bool Build(LayerProgram& p, int layers, const shaders::SurfaceBuild& surface, std::string& error);
  void UseProgram(GLuint program);

  GpuCache& cache_;
  template <class Program, std::size_t kinds>
  using Programs = std::array<std::array<std::unique_ptr<Program>, shaders::kSurfaceBuilds>, kinds>;
  Programs<MeshProgram, shaders::kMeshAllFeatures + 1> meshPrograms_;
  Programs<LayerProgram, shaders::kMaxLayers + 1> layerPrograms_;
  // Builds that failed once are not tried again; their draws use the general build.
  std::array<std::array<bool, shaders::kSurfaceBuilds>, shaders::kMeshAllFeatures + 1>
      meshFailed_{};
  std::array<std::array<bool, shaders::kSurfaceBuilds>, shaders::kMaxLayers + 1> layerFailed_{};
  ViewParameters view_;
  std::uint64_t viewGeneration_ = 0;
  GLuint current_ = 0;
  bool ready_ = false;
  std::string error_;
  int drawCalls_ = 0;
  int triangles_ = 0;
};

}  // namespace engine
