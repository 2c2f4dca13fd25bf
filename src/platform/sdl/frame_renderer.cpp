#include "platform/sdl/frame_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_settings.h"
#include "platform/render/text_mesh.h"
#include "platform/sdl/shaders.h"
#include "platform/sdl/view_culling.h"
#include "platform/ui/ui_system.h"

namespace engine {
namespace {

ViewParameters ViewOf(const RenderSettings& settings, const Mat4& viewProjection,
                      Vec3 cameraPosition) {
  ViewParameters view;
  view.viewProjection = viewProjection;
  view.cameraPosition = cameraPosition;
  const auto light = settings.ResolvedLight();
  view.lightDirection = light.direction;
  view.lightColor = {light.color.r * light.intensity, light.color.g * light.intensity,
                     light.color.b * light.intensity, 1};
  view.ambient = settings.ambientLight;
  if (settings.fog) {
    using Mode = FogParameters::Mode;
    view.fog.mode =
        settings.fogMode == RenderSettings::FogMode::Linear
            ? Mode::Linear
            : (settings.fogMode == RenderSettings::FogMode::Exponential ? Mode::Exponential
                                                                        : Mode::ExponentialSquared);
    view.fog.color = settings.fogColor;
    view.fog.start = settings.fogStartDistance;
    view.fog.end = settings.fogEndDistance;
    view.fog.density = settings.fogDensity;
  }
  return view;
}

// See MeshDraw::outside: the sign of the view and model's determinant, or 0.
int Outside(const Mat4& view, const Mat4& model, Vec3 eye, const GpuMesh& gpu) {
  const Mat4 m = view * model;
  const float det = m.m[0][0] * (m.m[1][1] * m.m[2][2] - m.m[2][1] * m.m[1][2]) -
                    m.m[1][0] * (m.m[0][1] * m.m[2][2] - m.m[2][1] * m.m[0][2]) +
                    m.m[2][0] * (m.m[0][1] * m.m[1][2] - m.m[1][1] * m.m[0][2]);
  if (!(std::abs(det) > 1e-12f)) return 0;
  const Vec3 local = model.Inverse().MultiplyPoint(eye);
  const Vec3 lo = gpu.boundsMin, hi = gpu.boundsMax;
  if (local.x >= lo.x && local.x <= hi.x && local.y >= lo.y && local.y <= hi.y && local.z >= lo.z &&
      local.z <= hi.z)
    return 0;
  return det > 0 ? 1 : -1;
}

// Glyph sizes of moving labels snap to a ladder of sizes about 8% apart, so a label that zooms
// slowly reuses a few rasterised sizes instead of a new one every frame.
int LadderSize(float pixels) {
  if (pixels <= 8) return 8;
  const float step = std::log(1.08f);
  float rung = std::round(std::log(pixels / 8.0f) / step);
  return std::min(FontAtlas::kMaxPixelSize,
                  static_cast<int>(std::lround(8.0f * std::exp(rung * step))));
}

// Whether submeshes [first, first + count) are one surface, as layers drawn as one picture are.
bool OneSurface(const GpuMesh& mesh, std::size_t first, std::size_t count) {
  for (std::size_t s = first + 1; s < first + count; ++s)
    if (s >= mesh.sameAsPrevious.size() || !mesh.sameAsPrevious[s]) return false;
  return true;
}

}  // namespace

FrameRenderer::FrameRenderer() {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  softwareRenderer_ = name && (std::strstr(name, "llvmpipe") || std::strstr(name, "softpipe"));

  for (const std::string* e :
       {&meshes_.error(), &sky_.error(), &particles_.error(), &quads_.error()})
    if (!e->empty()) error_ += (error_.empty() ? "" : "; ") + *e;
}

void FrameRenderer::Draw(World& world, PixelSize size) {
  Draw(world, size, world.Module<UiSystem>().CollectDrawList());
}

void FrameRenderer::Draw(World& world, PixelSize size,
                         const std::vector<UiDrawItem>& interfaceItems) {
  stats_ = {};
  atlas_.BeginFrame();
  glViewport(0, 0, size.width, size.height);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

  std::vector<Camera*> cameras;
  for (Camera* c : world.FindObjectsOfType<Camera>())
    if (c->isActiveAndEnabled()) cameras.push_back(c);
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](Camera* a, Camera* b) { return a->depth < b->depth; });
  if (cameras.empty()) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    // The lists only hold objects that are active; each camera still checks what it draws.
    const Scene scene{world.FindObjectsOfType<MeshRenderer>(), world.FindObjectsOfType<TextMesh>(),
                      world.FindObjectsOfType<ParticleSystem>()};
    batches_.Update(scene.renderers);
    for (std::size_t i = 0; i < cameras.size(); ++i)
      DrawCamera(world, scene, *cameras[i], i == 0, size);
  }

  stats_.uiItems = static_cast<int>(interfaceItems.size());
  ui_.Draw(interfaceItems, size);
  stats_.drawCalls += quads_.drawCalls();
  texts_.EndFrame();
  if (++frame_ % 300 == 0) cache_.Sweep();
}

void FrameRenderer::DrawCamera(World& world, const Scene& scene, Camera& camera, bool first,
                               PixelSize size) {
  RenderSettings& settings = world.Module<RenderSettings>();
  const float aspect =
      static_cast<float>(size.width) / static_cast<float>(std::max(1, size.height));
  const Mat4 view = camera.ViewMatrix();
  const Mat4 viewProjection = camera.ProjectionMatrix(aspect) * view;
  const Vec3 eye = camera.transform().position();

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  const bool sky = first && camera.clearFlags == Camera::ClearFlags::Skybox;
  if (first) {
    const Color bg = camera.backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    glClear(GL_DEPTH_BUFFER_BIT);
  }

  opaque_.clear();
  transparent_.clear();
  AddBatches(view, viewProjection, eye);
  for (std::size_t index = 0; index < scene.renderers.size(); ++index) {
    MeshRenderer* r = scene.renderers[index];
    if (!r->isActiveAndEnabled() || !r->mesh || r->materials.empty()) continue;
    const GpuMesh* gpu = cache_.Mesh(r->mesh);
    if (!gpu) continue;
    // A renderer whose every surface a batch draws is found in the batch.
    const std::size_t slots = std::min(gpu->submeshes.size(), r->materials.size());
    bool merged = true;
    for (std::size_t s = 0; s < slots && merged; ++s)
      merged = !r->materials[s] || batches_.Batched(index, s);
    if (merged) continue;
    const Mat4& model = r->transform().localToWorldMatrix();
    if (OutsideView(viewProjection * model, gpu->boundsMin, gpu->boundsMax)) {
      ++stats_.culled;
      continue;
    }
    const float distance = Distance(eye, model.MultiplyPoint(Vec3{}));
    ++stats_.meshes;
    const bool closed = std::any_of(gpu->facing.begin(), gpu->facing.end(),
                                    [](Facing f) { return f != Facing::Open; });
    const int outside = closed ? Outside(view, model, eye, *gpu) : 0;
    // A submesh without a material of its own is not drawn, so a model may leave layers empty.
    for (std::size_t s = 0; s < slots; ++s) {
      const Material* m = r->materials[s].get();
      if (!m || batches_.Batched(index, s)) continue;
      // A run of layers that one picture shows is drawn as that picture, in one sample a pixel,
      // on the run's last surface so that plain layers after it still join it in one call.
      if (m->flattener)
        if (const LayerFlattener::Flat flat =
                m->flattener->Flatten(r->materials, s, slots, &MeshPass::IsPlainLayer);
            flat.material && flat.covered > 0 && OneSurface(*gpu, s, flat.covered)) {
          m = flat.material;
          s += flat.covered - 1;
        }
      (m->transparent ? transparent_ : opaque_)
          .push_back({gpu, static_cast<int>(s), m, &model, distance, outside});
    }
  }
  // Opaque draws front to back, so that the depth test rejects hidden pixels before they are
  // shaded (within one object, later submeshes first: a card's face before its back); see-through
  // ones back to front.
  opaqueKeys_.clear();
  for (const MeshDraw& d : opaque_) opaqueKeys_.push_back({d.distance, d.submesh});
  transparentKeys_.clear();
  for (const MeshDraw& d : transparent_) transparentKeys_.push_back(d.distance);
  const std::uint64_t sortsBefore = opaqueOrder_.sorts() + transparentOrder_.sorts();
  const auto& opaqueOrder =
      opaqueOrder_.Sort(opaqueKeys_, [](const OpaqueKey& a, const OpaqueKey& b) {
        return a.distance < b.distance || (a.distance == b.distance && a.submesh > b.submesh);
      });
  const auto& transparentOrder =
      transparentOrder_.Sort(transparentKeys_, [](float a, float b) { return a > b; });
  stats_.sorts += static_cast<int>(opaqueOrder_.sorts() + transparentOrder_.sorts() - sortsBefore);

  meshes_.Begin(ViewOf(settings, viewProjection, eye));
  for (std::uint32_t i : opaqueOrder) {
    const MeshDraw& d = opaque_[i];
    CullFarSides(d);
    meshes_.Draw(*d.mesh, d.submesh, *d.material, *d.model);
  }
  if (culled_) glDisable(GL_CULL_FACE);
  culled_ = 0;
  // The sky lies at the far plane: drawn after the opaque scene, it shades only what they left.
  if (sky) {
    const auto resolved = settings.ResolvedSky();
    SkyColors colors{resolved.top, resolved.bottom, resolved.horizon, 0.6f};
    sky_.Draw(viewProjection, colors);
    meshes_.OtherProgramUsed();
    ++stats_.drawCalls;
  }
  // The software renderer shades only what has been flushed: its threads start on the opaque
  // scene while this thread goes on with the see-through surfaces, labels and the interface.
  if (softwareRenderer_) glFlush();
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  // Overlays lie on the surface they cover: equal depth passes.
  glDepthFunc(GL_LEQUAL);
  for (std::size_t k = 0; k < transparentOrder.size();) {
    const MeshDraw& d = transparent_[transparentOrder[k]];
    // Layers of one surface that come one after the other go in one call.
    std::size_t run = 1;
    if (MeshPass::IsPlainLayer(*d.material)) {
      layers_[0] = d.material;
      while (run < shaders::kMaxLayers && k + run < transparentOrder.size()) {
        const MeshDraw& next = transparent_[transparentOrder[k + run]];
        if (next.mesh != d.mesh || next.model != d.model ||
            next.submesh != d.submesh + static_cast<int>(run) ||
            !d.mesh->sameAsPrevious[static_cast<std::size_t>(next.submesh)] ||
            !MeshPass::IsPlainLayer(*next.material) ||
            MeshPass::IsUnlit(*next.material) != MeshPass::IsUnlit(*d.material))
          break;
        layers_[run++] = next.material;
      }
    }
    if (run > 1)
      meshes_.DrawLayers(*d.mesh, d.submesh, layers_.data(), static_cast<int>(run), *d.model);
    else
      meshes_.Draw(*d.mesh, d.submesh, *d.material, *d.model);
    k += run;
  }
  stats_.drawCalls += meshes_.drawCalls();
  stats_.triangles += meshes_.triangles();

  const float tanHalf = std::tan(camera.fieldOfView * 0.5f * kDeg2Rad);
  const float pixelsPerUnitAtOne =
      camera.orthographic
          ? static_cast<float>(size.height) / (2.0f * std::max(0.001f, camera.orthographicSize))
          : static_cast<float>(size.height) / (2.0f * std::max(0.001f, tanHalf));
  DrawLabels(scene.labels, viewProjection, eye,
             camera.orthographic ? -pixelsPerUnitAtOne : pixelsPerUnitAtOne);

  particleQuads_.clear();
  for (ParticleSystem* p : scene.particles) {
    if (!p->isActiveAndEnabled()) continue;
    const bool local = p->simulationSpace == ParticleSystem::SimulationSpace::Local;
    const Mat4& model = p->transform().localToWorldMatrix();
    const float scale = local ? p->transform().lossyScale().y : 1.0f;
    for (const auto& particle : p->particles())
      particleQuads_.push_back({local ? model.MultiplyPoint(particle.position) : particle.position,
                                particle.size * std::abs(scale), particle.color});
  }
  if (!particleQuads_.empty()) {
    // Rows of the view rotation are the camera's right and up in world space.
    Vec3 right{view.m[0][0], view.m[1][0], view.m[2][0]};
    Vec3 up{view.m[0][1], view.m[1][1], view.m[2][1]};
    particles_.Draw(viewProjection, right, up, particleQuads_);
    stats_.particles += static_cast<int>(particleQuads_.size());
    ++stats_.drawCalls;
  }
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  glDisable(GL_BLEND);
}

void FrameRenderer::AddBatches(const Mat4& view, const Mat4& viewProjection, Vec3 eye) {
  const float det = view.m[0][0] * (view.m[1][1] * view.m[2][2] - view.m[2][1] * view.m[1][2]) -
                    view.m[1][0] * (view.m[0][1] * view.m[2][2] - view.m[2][1] * view.m[0][2]) +
                    view.m[2][0] * (view.m[0][1] * view.m[1][2] - view.m[1][1] * view.m[0][2]);
  const int turn = !(std::abs(det) > 1e-12f) ? 0 : (det > 0 ? 1 : -1);
  batches_.ForEach([&](const StaticBatches::Batch& batch) {
    if (OutsideView(viewProjection, batch.gpu.boundsMin, batch.gpu.boundsMax)) {
      stats_.culled += batch.members;
      return;
    }
    stats_.meshes += batch.members;
    ++stats_.batches;
    float distance = std::numeric_limits<float>::infinity();
    for (Vec3 c : batch.centres) distance = std::min(distance, Distance(eye, c));
    int outside = batch.gpu.facing.front() == Facing::Open ? 0 : turn;
    for (const auto& [lo, hi] : batch.memberBoxes)
      if (eye.x >= lo.x && eye.x <= hi.x && eye.y >= lo.y && eye.y <= hi.y && eye.z >= lo.z &&
          eye.z <= hi.z)
        outside = 0;
    opaque_.push_back({&batch.gpu, 0, batch.material.get(), &identity_, distance, outside});
  });
}

void FrameRenderer::CullFarSides(const MeshDraw& d) {
  const Facing facing = d.mesh->facing[static_cast<std::size_t>(d.submesh)];
  // Seen from outside through a view and model that keep the turn of corners, the far sides of a
  // surface of negative volume (the engine's primitives) are GL's front faces; a mirror or the
  // other volume swaps them.
  GLenum cull = 0;
  if (d.outside != 0 && facing != Facing::Open)
    cull = (facing == Facing::PositiveVolume) == (d.outside > 0) ? GL_BACK : GL_FRONT;
  if (cull == culled_) return;
  if (!cull)
    glDisable(GL_CULL_FACE);
  else {
    if (!culled_) glEnable(GL_CULL_FACE);
    glCullFace(cull);
  }
  culled_ = cull;
}

void FrameRenderer::DrawLabels(const std::vector<TextMesh*>& labels, const Mat4& viewProjection,
                               Vec3 eye, float pixelsPerUnitAtOne) {
  if (labels.empty() || !atlas_.available()) return;
  quads_.Begin(viewProjection);
  const float page = static_cast<float>(FontAtlas::kPageSize);
  for (TextMesh* label : labels) {
    if (!label->isActiveAndEnabled() || label->text.empty() || label->color.a <= 0) continue;
    const Transform& t = label->transform();
    const Mat4& model = t.localToWorldMatrix();
    const float worldLine =
        std::abs(label->fontSize * label->characterSize / 10.0f * t.lossyScale().y);
    if (worldLine <= 0) continue;
    // Rasterise at about the size the label covers on screen (orthographic: fixed scale).
    const float distance = std::max(0.05f, Distance(eye, t.position()));
    const float onScreenLine = pixelsPerUnitAtOne > 0 ? worldLine * pixelsPerUnitAtOne / distance
                                                      : worldLine * -pixelsPerUnitAtOne;
    const FontFace face = label->bold ? FontFace::Bold : FontFace::Regular;
    int pixelSize = LadderSize(onScreenLine / 1.17f);
    const FontMetrics metrics = atlas_.Metrics(face, pixelSize);
    if (metrics.lineSkip <= 0) continue;
    const float unitsPerPixel =
        worldLine / label->lineSpacing / static_cast<float>(metrics.lineSkip);
    TextStyle style;
    style.face = face;
    style.pixelSize = pixelSize;
    style.wrap = false;
    style.lineSpacing = label->lineSpacing;
    style.alignY = TextAlignY::Top;
    style.alignX = label->alignment == TextMesh::Alignment::Left
                       ? TextAlignX::Left
                       : (label->alignment == TextMesh::Alignment::Right ? TextAlignX::Right
                                                                         : TextAlignX::Center);
    const Vec2 measured = MeasureText(atlas_, label->text, face, pixelSize);
    const float blockHeight = measured.y * label->lineSpacing;
    const auto& glyphs = texts_.Layout(label->text, style, {measured.x + 1, blockHeight + 1});
    const int a = static_cast<int>(label->anchor);
    const float ax = a % 3 == 0 ? 0.0f : (a % 3 == 1 ? 0.5f : 1.0f);
    const float ay = a / 3 == 0 ? 0.0f : (a / 3 == 1 ? 0.5f : 1.0f);
    const float originX = -ax * measured.x,
                originY = ay * blockHeight;  // block's top-left, local y up
    Color color = label->color;
    for (const PlacedGlyph& g : glyphs) {
      const float x0 = originX + g.screen.x, x1 = x0 + g.screen.width;
      const float y0 = originY - g.screen.y, y1 = y0 - g.screen.height;
      const Vec3 corners[4] = {model.MultiplyPoint({x0 * unitsPerPixel, y0 * unitsPerPixel, 0}),
                               model.MultiplyPoint({x1 * unitsPerPixel, y0 * unitsPerPixel, 0}),
                               model.MultiplyPoint({x1 * unitsPerPixel, y1 * unitsPerPixel, 0}),
                               model.MultiplyPoint({x0 * unitsPerPixel, y1 * unitsPerPixel, 0})};
      const Vec2 uvs[4] = {
          {g.atlas.x / page, g.atlas.y / page},
          {(g.atlas.x + g.atlas.width) / page, g.atlas.y / page},
          {(g.atlas.x + g.atlas.width) / page, (g.atlas.y + g.atlas.height) / page},
          {g.atlas.x / page, (g.atlas.y + g.atlas.height) / page}};
      quads_.Quad(atlas_.PageTexture(g.page), true, corners, uvs, color);
    }
  }
  quads_.Flush();
  stats_.drawCalls += quads_.drawCalls();
}

}  // namespace engine
