#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/draw_order.h"
#include "platform/sdl/effect_passes.h"
#include "platform/sdl/font_atlas.h"
#include "platform/sdl/gpu_cache.h"
#include "platform/sdl/mesh_pass.h"
#include "platform/sdl/quad_batch.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/shaders.h"
#include "platform/sdl/static_batches.h"
#include "platform/sdl/text_cache.h"
#include "platform/sdl/ui_pass.h"

namespace engine {

class Camera;
class MeshRenderer;
class ParticleSystem;
class TextMesh;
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
  // The same with the interface's draw list already gathered this frame.
  void Draw(World& world, PixelSize size, const std::vector<UiDrawItem>& interfaceItems);

  struct Stats {
    int drawCalls = 0;
    // Triangles of the meshes drawn (each layer run counted once).
    int triangles = 0;
    int meshes = 0;
    // Meshes left out because they lie outside the camera's view.
    int culled = 0;
    int particles = 0;
    int uiItems = 0;
    // Times a draw order was sorted anew this frame (0 while the order holds).
    int sorts = 0;
    // Draws of merged still meshes (each counted in meshes or culled as the meshes it holds).
    int batches = 0;
  };
  const Stats& stats() const { return stats_; }

 private:
  struct MeshDraw {
    const GpuMesh* mesh;
    int submesh;
    const Material* material;
    const Mat4* model;
    float distance;
    // Whether the view and model keep (1) or mirror (-1) the turn of a triangle's corners, for
    // culling the far sides of closed surfaces; 0 culls nothing (flat, or the camera inside the
    // mesh's box, from where inner sides may show).
    int outside;
  };
  // What the cameras of one frame draw, found once for all of them.
  struct Scene {
    std::vector<MeshRenderer*> renderers;
    std::vector<TextMesh*> labels;
    std::vector<ParticleSystem*> particles;
  };
  void DrawCamera(World& world, const Scene& scene, Camera& camera, bool first, PixelSize size);
  // Puts the batches of still scenery that the camera sees in the opaque list.
  void AddBatches(const Mat4& view, const Mat4& viewProjection, Vec3 eye);
  // Leaves out the far sides of a closed opaque surface, which its near sides hide.
  void CullFarSides(const MeshDraw& draw);
  void DrawLabels(const std::vector<TextMesh*>& labels, const Mat4& viewProjection,
                  Vec3 cameraPosition, float pixelsPerUnitAtOne);

  GpuCache cache_;
  FontAtlas atlas_;
  TextCache texts_{atlas_};
  MeshPass meshes_{cache_};
  StaticBatches batches_{cache_};
  const Mat4 identity_{};
  SkyPass sky_;
  ParticlePass particles_;
  QuadBatch quads_;
  UiPass ui_{cache_, atlas_, quads_, texts_};
  std::vector<MeshDraw> opaque_, transparent_;
  struct OpaqueKey {
    float distance;
    int submesh;
  };
  std::vector<OpaqueKey> opaqueKeys_;
  std::vector<float> transparentKeys_;
  DrawOrder opaqueOrder_, transparentOrder_;
  std::array<const Material*, shaders::kMaxLayers> layers_{};
  std::vector<ParticleQuad> particleQuads_;
  std::string error_;
  Stats stats_;
  // The face culled now: 0 none, else GL_BACK or GL_FRONT.
  GLenum culled_ = 0;
  // Mesa's llvmpipe or softpipe, which rasterise on other threads once a flush hands them work.
  bool softwareRenderer_ = false;
  long frame_ = 0;
};

}  // namespace engine
