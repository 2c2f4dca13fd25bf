/*
 * Draws submeshes with GL programs that are built on demand, one per mix of effects or layer count
 * and kind of surface. Begin stores a camera's view and starts a new view generation; a draw then
 * picks its program, which receives the view's uniforms at its first use in that generation, and
 * adds the object's matrices, material values and textures from the GpuCache before one indexed
 * draw call. The two general programs built by the constructor stand in for builds that fail. The
 * current_ field mirrors the program bound in GL, so it must be reset whenever other code binds
 * one.
 */
#include "platform/sdl/mesh_pass.h"

#include <algorithm>
#include <string>

#include "platform/sdl/shaders.h"

namespace engine {
namespace {

void SetColor(GLint location, Color c) {
  glUniform4f(location, c.r, c.g, c.b, c.a);
}

// Normals follow the inverse transpose so scaled objects still light correctly.
Mat4 NormalMatrix(const Mat4& model) {
  Mat4 inverse = model.Inverse();
  Mat4 normal;
  // Swapping the indices does the transposing. Under a scale of (2, 1, 1) the normal (1, 1, 0)
  // becomes (0.5, 1, 0), still at right angles to the surface direction (1, -1, 0), which is
  // stretched to (2, -1, 0).
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) normal.m[c][r] = inverse.m[r][c];
  return normal;
}

// The uniforms of a view that every mesh program shares; `Loc` holds their locations.
template <class Loc>
void SetViewUniforms(const Loc& loc, const ViewParameters& view) {
  // Callers may give a direction of any length but zero: the default (0.3, -1, 0.4) is about 1.118
  // long and is sent as roughly (0.27, -0.89, 0.36).
  const Vec3 d = view.lightDirection.Normalized();
  glUniformMatrix4fv(loc.viewProjection, 1, GL_FALSE, &view.viewProjection.m[0][0]);
  glUniform3f(loc.lightDirection, d.x, d.y, d.z);
  glUniform3f(loc.lightColor, view.lightColor.r, view.lightColor.g, view.lightColor.b);
  glUniform3f(loc.ambient, view.ambient.r, view.ambient.g, view.ambient.b);
  glUniform3f(loc.cameraPosition, view.cameraPosition.x, view.cameraPosition.y,
              view.cameraPosition.z);
  SetColor(loc.fogColor, view.fog.color);
  glUniform4f(loc.fog, static_cast<float>(view.fog.mode), view.fog.start, view.fog.end,
              view.fog.density);
}

}  // namespace

// Needs a current GL context. Both programs go in slot 0, where the two lookup methods find their
// fallback; if either build fails, ready_ stays false and the draw methods return at once.
MeshPass::MeshPass(GpuCache& cache) : cache_(cache) {
  // The full builds show at once whether the shaders work on this driver.
  auto& mesh = meshPrograms_[shaders::kMeshAllFeatures][0];
  mesh = std::make_unique<MeshProgram>();
  if (!Build(*mesh, shaders::kMeshAllFeatures, {}, error_)) return;
  auto& layers = layerPrograms_[shaders::kMaxLayers][0];
  layers = std::make_unique<LayerProgram>();
  ready_ = Build(*layers, shaders::kMaxLayers, {}, error_);
}

bool MeshPass::Build(MeshProgram& p, unsigned features, const shaders::SurfaceBuild& surface,
                     std::string& error) {
  if (!p.program.Build("mesh", shaders::kMeshVertex, shaders::MeshFragment(features, surface),
                       error))
    return false;
  auto L = [&p](const char* name) { return glGetUniformLocation(p.program.id(), name); };
  // The list fills Locations by position, so its order must match the members' declaration; two
  // swapped names would still compile. A uniform that a build lacks gets location -1, which
  // glUniform calls ignore, so Draw can set them all whatever the build.
  p.loc = {L("uModel"),         L("uNormalMatrix"),   L("uViewProjection"),
           L("uColor"),         L("uMainTex"),        L("uMainST"),
           L("uLit"),           L("uLightDirection"), L("uLightColor"),
           L("uAmbient"),       L("uCameraPosition"), L("uFogColor"),
           L("uFog"),           L("uOverlayColor"),   L("uOverlayBlend"),
           L("uOverlayTex"),    L("uOverlayST"),      L("uGlow"),
           L("uGlowColor"),     L("uGlowTex"),        L("uShineOn"),
           L("uShineLocation"), L("uShineColor"),     L("uShineWidth"),
           L("uFadeAmount"),    L("uFadeBurnColor"),  L("uFadeBurnWidth")};
  // glUniform1i writes to the program in use, so it is bound first. The texture units stay with
  // the program and need setting only once.
  p.program.Use();
  current_ = p.program.id();
  glUniform1i(p.loc.mainTex, 0);
  glUniform1i(p.loc.overlayTex, 1);
  glUniform1i(p.loc.glowTex, 2);
  return true;
}

bool MeshPass::Build(LayerProgram& p, int layers, const shaders::SurfaceBuild& surface,
                     std::string& error) {
  if (!p.program.Build("mesh layers", shaders::kMeshVertex,
                       shaders::LayersFragment(layers, surface), error))
    return false;
  auto M = [&p](const char* name) { return glGetUniformLocation(p.program.id(), name); };
  p.loc = {M("uModel"),   M("uNormalMatrix"),   M("uViewProjection"),
           M("uLayers"),  M("uColor"),          M("uST"),
           M("uLit"),     M("uLightDirection"), M("uLightColor"),
           M("uAmbient"), M("uCameraPosition"), M("uFogColor"),
           M("uFog")};
  p.program.Use();
  current_ = p.program.id();
  // Sampler i reads texture unit i, the same numbering DrawLayers uses when it binds the layers'
  // textures.
  for (int i = 0; i < layers; ++i) glUniform1i(M(("uTex" + std::to_string(i)).c_str()), i);
  return true;
}

MeshPass::MeshProgram& MeshPass::MeshProgramFor(unsigned features,
                                                const shaders::SurfaceBuild& surface) {
  // Masking keeps the index inside the table, which has kMeshAllFeatures + 1 rows.
  features &= shaders::kMeshAllFeatures;
  const unsigned key = surface.Key();
  auto& slot = meshPrograms_[features][key];
  // The first draw of a new combination pays for its build. A failure is remembered, so later
  // draws go straight to the fallback; its message is dropped, and error_ speaks only of the
  // constructor's builds.
  if (!slot && !meshFailed_[features][key]) {
    auto p = std::make_unique<MeshProgram>();
    std::string error;
    if (Build(*p, features, surface, error))
      slot = std::move(p);
    else
      meshFailed_[features][key] = true;
  }
  MeshProgram& p = slot ? *slot : *meshPrograms_[shaders::kMeshAllFeatures][0];
  UseProgram(p.program.id());
  // Ten draws with one program in a view send the view's uniforms once. A new program starts at
  // view 0 while Begin has raised the generation to at least 1, so its first draw sends them. The
  // program must already be bound here.
  if (p.view != viewGeneration_) {
    p.view = viewGeneration_;
    SetViewUniforms(p.loc, view_);
  }
  return p;
}

MeshPass::LayerProgram& MeshPass::LayerProgramFor(int layers,
                                                  const shaders::SurfaceBuild& surface) {
  const auto count = static_cast<std::size_t>(layers);
  const unsigned key = surface.Key();
  // The layer count is the row itself, so it must lie within 1..kMaxLayers; DrawLayers checks this
  // before calling.
  auto& slot = layerPrograms_[count][key];
  if (!slot && !layerFailed_[count][key]) {
    auto p = std::make_unique<LayerProgram>();
    std::string error;
    if (Build(*p, layers, surface, error))
      slot = std::move(p);
    else
      layerFailed_[count][key] = true;
  }
  LayerProgram& p = slot ? *slot : *layerPrograms_[shaders::kMaxLayers][0];
  UseProgram(p.program.id());
  if (p.view != viewGeneration_) {
    p.view = viewGeneration_;
    SetViewUniforms(p.loc, view_);
  }
  return p;
}

void MeshPass::UseProgram(GLuint program) {
  // Skips the GL call when the program is already bound. A current_ of 0 matches no built program
  // and so forces a fresh bind.
  if (current_ == program) return;
  glUseProgram(program);
  current_ = program;
}

unsigned MeshPass::FeaturesOf(const Material& m) {
  unsigned features = 0;
  // An amount of -0.05 or less counts as no dissolve, while 0 already asks for the effect. The -1
  // that Draw sends for a missing property lies on the same side of this limit.
  if (m.HasProperty("_FadeAmount") && m.GetFloat("_FadeAmount") > -0.05f)
    features |= shaders::kMeshFade;
  if (m.GetFloat("_OverlayBlend", 0) > 0) features |= shaders::kMeshOverlay;
  if (m.GetFloat("_Glow", 0) > 0) features |= shaders::kMeshGlow;
  // Having the property is enough to turn the shine on, whatever its value; Draw uses the same
  // test for shineOn.
  if (m.HasProperty("_ShineLocation")) features |= shaders::kMeshShine;
  return features;
}

shaders::SurfaceBuild MeshPass::SurfaceOf(const Material& m) const {
  shaders::SurfaceBuild surface;
  surface.general = false;
  surface.lit = !IsUnlit(m);
  surface.mainTexture = m.mainTexture != nullptr;
  surface.glowTexture = m.GetTexture("_GlowTex") != nullptr;
  // Fog comes from the stored view, so the result holds only for the current Begin: the same
  // material can need another build under another camera.
  surface.fogMode = static_cast<int>(view_.fog.mode);
  return surface;
}

bool MeshPass::IsPlainLayer(const Material& m) {
  return FeaturesOf(m) == 0;
}

bool MeshPass::IsUnlit(const Material& material) {
  // The match is exact and case-sensitive; any other shader name is lit.
  return material.shader == "Unlit" || material.shader == "UI" || material.shader == "Sprite";
}

void MeshPass::Begin(const ViewParameters& view) {
  drawCalls_ = 0;
  triangles_ = 0;
  view_ = view;
  ++viewGeneration_;
  // Other passes use their own programs between cameras.
  current_ = 0;
}

void MeshPass::Draw(const GpuMesh& mesh, int submesh, const Material& m, const Mat4& model) {
  // These checks come before the program lookup, so a draw that shows nothing neither builds a
  // program nor counts in the totals.
  if (!ready_ || submesh < 0 || submesh >= static_cast<int>(mesh.submeshes.size())) return;
  const GpuMesh::Range range = mesh.submeshes[static_cast<std::size_t>(submesh)];
  if (range.count == 0) return;
  // The lookup also binds the program, so it has to come before the uniform calls below.
  const Locations& loc = MeshProgramFor(FeaturesOf(m), SurfaceOf(m)).loc;
  glUniformMatrix4fv(loc.model, 1, GL_FALSE, &model.m[0][0]);
  const Mat4 normal = NormalMatrix(model);
  glUniformMatrix4fv(loc.normalMatrix, 1, GL_FALSE, &normal.m[0][0]);
  SetColor(loc.color, m.color);
  glUniform4f(loc.mainST, m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x,
              m.mainTextureOffset.y);
  glUniform1i(loc.lit, IsUnlit(m) ? 0 : 1);

  SetColor(loc.overlayColor, m.GetColor("_OverlayColor", Color::White()));
  glUniform1f(loc.overlayBlend, m.GetFloat("_OverlayBlend", 0));
  const Vec2 overlayScale = m.GetTextureScale("_OverlayTex"),
             overlayOffset = m.GetTextureOffset("_OverlayTex");
  glUniform4f(loc.overlayST, overlayScale.x, overlayScale.y, overlayOffset.x, overlayOffset.y);
  glUniform1f(loc.glow, m.GetFloat("_Glow", 0));
  SetColor(loc.glowColor, m.GetColor("_GlowColor", Color::White()));
  const bool shine = m.HasProperty("_ShineLocation");
  glUniform1i(loc.shineOn, shine ? 1 : 0);
  glUniform1f(loc.shineLocation, m.GetFloat("_ShineLocation", 0.5f));
  SetColor(loc.shineColor, m.GetColor("_ShineColor", Color{1, 1, 1, 0.55f}));
  glUniform1f(loc.shineWidth, m.GetFloat("_ShineWidth", 0.12f));
  // Materials that never had a burn amount are never dissolved.
  glUniform1f(loc.fadeAmount, m.HasProperty("_FadeAmount") ? m.GetFloat("_FadeAmount") : -1.0f);
  SetColor(loc.fadeBurnColor, m.GetColor("_FadeBurnColor", Color{1, 0.5f, 0, 1}));
  glUniform1f(loc.fadeBurnWidth, m.GetFloat("_FadeBurnWidth", 0.1f));

  // The unit is selected before the cache is asked, because an upload inside Texture binds to the
  // active unit and would otherwise replace the picture just bound to the previous one. A missing
  // texture yields the white one.
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, cache_.Texture(m.mainTexture));
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, cache_.Texture(m.GetTexture("_OverlayTex")));
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_2D, cache_.Texture(m.GetTexture("_GlowTex")));

  glBindVertexArray(mesh.vao);
  // The last argument is an offset in bytes into the index buffer held by the vertex array: a
  // range starting at index 36 begins at byte 144.
  glDrawElements(GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(static_cast<std::uintptr_t>(range.offset) *
                                               sizeof(std::uint32_t)));
  ++drawCalls_;
  triangles_ += range.count / 3;
}

void MeshPass::DrawLayers(const GpuMesh& mesh, int first, const Material* const* materials,
                          int count, const Mat4& model) {
  // Only the first submesh's range is drawn, but all the stacked ones must exist. The upper limit
  // on count also protects the fixed arrays below.
  if (!ready_ || first < 0 || count <= 0 || count > shaders::kMaxLayers ||
      first + count > static_cast<int>(mesh.submeshes.size()))
    return;
  const GpuMesh::Range range = mesh.submeshes[static_cast<std::size_t>(first)];
  if (range.count == 0) return;
  // The first material decides lighting for the whole stack, so all of them must agree on IsUnlit.
  shaders::SurfaceBuild surface = SurfaceOf(*materials[0]);
  // Every layer samples its own texture.
  surface.mainTexture = surface.glowTexture = true;
  const LayerLocations& layerLoc = LayerProgramFor(count, surface).loc;
  glUniformMatrix4fv(layerLoc.model, 1, GL_FALSE, &model.m[0][0]);
  const Mat4 normal = NormalMatrix(model);
  glUniformMatrix4fv(layerLoc.normalMatrix, 1, GL_FALSE, &normal.m[0][0]);
  glUniform1i(layerLoc.layers, count);
  glUniform1i(layerLoc.lit, IsUnlit(*materials[0]) ? 0 : 1);
  float colors[shaders::kMaxLayers * 4], st[shaders::kMaxLayers * 4];
  for (int i = 0; i < count; ++i) {
    const Material& m = *materials[i];
    const float c[4] = {m.color.r, m.color.g, m.color.b, m.color.a};
    const float t[4] = {m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x,
                        m.mainTextureOffset.y};
    // Layer i fills floats i * 4 to i * 4 + 3, so layer 2 takes 8 to 11.
    std::copy_n(c, 4, colors + i * 4);
    std::copy_n(t, 4, st + i * 4);
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(i));
    glBindTexture(GL_TEXTURE_2D, cache_.Texture(m.mainTexture));
  }
  glUniform4fv(layerLoc.colors, count, colors);
  glUniform4fv(layerLoc.st, count, st);
  // GL_ONE adds the stacked colour unscaled, as no single alpha could weight several layers. Two
  // layers of alpha 0.5 drawn in turn leave 0.5 * 0.5 = 0.25 of the background, which one draw
  // matches with an output alpha of 0.75.
  glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(mesh.vao);
  glDrawElements(GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(static_cast<std::uintptr_t>(range.offset) *
                                               sizeof(std::uint32_t)));
  // Fixed factors are set here, not the caller's saved ones, so any other blending in force before
  // the call is lost.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  ++drawCalls_;
  // A stack counts once: three layers over 36 indices add one draw call and 12 triangles.
  triangles_ += range.count / 3;
}

}  // namespace engine
