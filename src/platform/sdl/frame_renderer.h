#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/effect_passes.h"
#include "platform/sdl/font_atlas.h"
#include "platform/sdl/gpu_cache.h"
#include "platform/sdl/mesh_pass.h"
#include "platform/sdl/quad_batch.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/text_cache.h"
#include "platform/sdl/ui_pass.h"

namespace engine {

class Camera;
class World;

// Draws one frame of a world: every enabled camera in depth order (sky or colour, meshes with
// their materials, particles, 3D labels), then the interface on top. Needs a current GL context.
class FrameRenderer {
 public:
  FrameRenderer();
  FrameRenderer(const FrameRenderer&) = delete;
  FrameRenderer& operator=(const FrameRenderer&) = delete;

  // Empty when every shader built; otherwise what failed.
  const std::string& error() const { return error_; }

  void Draw(World& world, PixelSize size);

  struct Stats {
    int drawCalls = 0;
    int meshes = 0;
    int particles = 0;
    int uiItems = 0;
  };
  const Stats& stats() const { return stats_; }

 private:
  struct MeshDraw {
    const GpuMesh* mesh;
    int submesh;
    const Material* material;
    Mat4 model;
    float distance;
  };
  void DrawCamera(World& world, Camera& camera, bool first, PixelSize size);
  void DrawLabels(World& world, const Mat4& viewProjection, Vec3 cameraPosition,
                  float pixelsPerUnitAtOne);

  GpuCache cache_;
  FontAtlas atlas_;
  TextCache texts_{atlas_};
  MeshPass meshes_{cache_};
  SkyPass sky_;
  ParticlePass particles_;
  QuadBatch quads_;
  UiPass ui_{cache_, atlas_, quads_, texts_};
  std::vector<MeshDraw> opaque_, transparent_;
  std::vector<ParticleQuad> particleQuads_;
  std::string error_;
  Stats stats_;
  long frame_ = 0;
};

}  // namespace engine
