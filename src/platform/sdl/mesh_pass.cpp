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
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) normal.m[c][r] = inverse.m[r][c];
  return normal;
}

}  // namespace

MeshPass::MeshPass(GpuCache& cache) : cache_(cache) {
  ready_ = program_.Build("mesh", shaders::kMeshVertex, shaders::kMeshFragment, error_);
  if (!ready_) return;
  auto L = [this](const char* name) { return glGetUniformLocation(program_.id(), name); };
  loc_ = {L("uModel"),         L("uNormalMatrix"),   L("uViewProjection"),
          L("uColor"),         L("uMainTex"),        L("uMainST"),
          L("uLit"),           L("uLightDirection"), L("uLightColor"),
          L("uAmbient"),       L("uCameraPosition"), L("uFogColor"),
          L("uFog"),           L("uOverlayColor"),   L("uOverlayBlend"),
          L("uOverlayTex"),    L("uOverlayST"),      L("uGlow"),
          L("uGlowColor"),     L("uGlowTex"),        L("uShineOn"),
          L("uShineLocation"), L("uShineColor"),     L("uShineWidth"),
          L("uFadeAmount"),    L("uFadeBurnColor"),  L("uFadeBurnWidth")};
  ready_ =
      layersProgram_.Build("mesh layers", shaders::kMeshVertex, shaders::kLayersFragment, error_);
  if (!ready_) return;
  auto M = [this](const char* name) { return glGetUniformLocation(layersProgram_.id(), name); };
  layerLoc_ = {M("uModel"),   M("uNormalMatrix"),   M("uViewProjection"),
               M("uLayers"),  M("uColor"),          M("uST"),
               M("uLit"),     M("uLightDirection"), M("uLightColor"),
               M("uAmbient"), M("uCameraPosition"), M("uFogColor"),
               M("uFog")};
}

void MeshPass::UseProgram(GLuint program) {
  if (current_ == program) return;
  glUseProgram(program);
  current_ = program;
}

bool MeshPass::IsPlainLayer(const Material& m) {
  return m.GetFloat("_OverlayBlend", 0) <= 0 && m.GetFloat("_Glow", 0) <= 0 &&
         !m.HasProperty("_ShineLocation") &&
         (!m.HasProperty("_FadeAmount") || m.GetFloat("_FadeAmount") <= -0.05f);
}

bool MeshPass::IsUnlit(const Material& material) {
  return material.shader == "Unlit" || material.shader == "UI" || material.shader == "Sprite";
}

void MeshPass::Begin(const ViewParameters& view) {
  drawCalls_ = 0;
  if (!ready_) return;
  const Vec3 d = view.lightDirection.Normalized();
  layersProgram_.Use();
  glUniformMatrix4fv(layerLoc_.viewProjection, 1, GL_FALSE, &view.viewProjection.m[0][0]);
  glUniform3f(layerLoc_.lightDirection, d.x, d.y, d.z);
  glUniform3f(layerLoc_.lightColor, view.lightColor.r, view.lightColor.g, view.lightColor.b);
  glUniform3f(layerLoc_.ambient, view.ambient.r, view.ambient.g, view.ambient.b);
  glUniform3f(layerLoc_.cameraPosition, view.cameraPosition.x, view.cameraPosition.y,
              view.cameraPosition.z);
  SetColor(layerLoc_.fogColor, view.fog.color);
  glUniform4f(layerLoc_.fog, static_cast<float>(view.fog.mode), view.fog.start, view.fog.end,
              view.fog.density);
  for (int i = 0; i < shaders::kMaxLayers; ++i)
    glUniform1i(glGetUniformLocation(layersProgram_.id(), ("uTex" + std::to_string(i)).c_str()), i);
  program_.Use();
  current_ = program_.id();
  glUniformMatrix4fv(loc_.viewProjection, 1, GL_FALSE, &view.viewProjection.m[0][0]);
  glUniform3f(loc_.lightDirection, d.x, d.y, d.z);
  glUniform3f(loc_.lightColor, view.lightColor.r, view.lightColor.g, view.lightColor.b);
  glUniform3f(loc_.ambient, view.ambient.r, view.ambient.g, view.ambient.b);
  glUniform3f(loc_.cameraPosition, view.cameraPosition.x, view.cameraPosition.y,
              view.cameraPosition.z);
  SetColor(loc_.fogColor, view.fog.color);
  glUniform4f(loc_.fog, static_cast<float>(view.fog.mode), view.fog.start, view.fog.end,
              view.fog.density);
  glUniform1i(loc_.mainTex, 0);
  glUniform1i(loc_.overlayTex, 1);
  glUniform1i(loc_.glowTex, 2);
}

void MeshPass::Draw(const GpuMesh& mesh, int submesh, const Material& m, const Mat4& model) {
  if (!ready_ || submesh < 0 || submesh >= static_cast<int>(mesh.submeshes.size())) return;
  const GpuMesh::Range range = mesh.submeshes[static_cast<std::size_t>(submesh)];
  if (range.count == 0) return;
  UseProgram(program_.id());
  glUniformMatrix4fv(loc_.model, 1, GL_FALSE, &model.m[0][0]);
  const Mat4 normal = NormalMatrix(model);
  glUniformMatrix4fv(loc_.normalMatrix, 1, GL_FALSE, &normal.m[0][0]);
  SetColor(loc_.color, m.color);
  glUniform4f(loc_.mainST, m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x,
              m.mainTextureOffset.y);
  glUniform1i(loc_.lit, IsUnlit(m) ? 0 : 1);

  SetColor(loc_.overlayColor, m.GetColor("_OverlayColor", Color::White()));
  glUniform1f(loc_.overlayBlend, m.GetFloat("_OverlayBlend", 0));
  const Vec2 overlayScale = m.GetTextureScale("_OverlayTex"),
             overlayOffset = m.GetTextureOffset("_OverlayTex");
  glUniform4f(loc_.overlayST, overlayScale.x, overlayScale.y, overlayOffset.x, overlayOffset.y);
  glUniform1f(loc_.glow, m.GetFloat("_Glow", 0));
  SetColor(loc_.glowColor, m.GetColor("_GlowColor", Color::White()));
  const bool shine = m.HasProperty("_ShineLocation");
  glUniform1i(loc_.shineOn, shine ? 1 : 0);
  glUniform1f(loc_.shineLocation, m.GetFloat("_ShineLocation", 0.5f));
  SetColor(loc_.shineColor, m.GetColor("_ShineColor", Color{1, 1, 1, 0.55f}));
  glUniform1f(loc_.shineWidth, m.GetFloat("_ShineWidth", 0.12f));
  // Materials that never had a burn amount are never dissolved.
  glUniform1f(loc_.fadeAmount, m.HasProperty("_FadeAmount") ? m.GetFloat("_FadeAmount") : -1.0f);
  SetColor(loc_.fadeBurnColor, m.GetColor("_FadeBurnColor", Color{1, 0.5f, 0, 1}));
  glUniform1f(loc_.fadeBurnWidth, m.GetFloat("_FadeBurnWidth", 0.1f));

  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, cache_.Texture(m.mainTexture));
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, cache_.Texture(m.GetTexture("_OverlayTex")));
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_2D, cache_.Texture(m.GetTexture("_GlowTex")));

  glBindVertexArray(mesh.vao);
  glDrawElements(GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(static_cast<std::uintptr_t>(range.offset) *
                                               sizeof(std::uint32_t)));
  ++drawCalls_;
}

void MeshPass::DrawLayers(const GpuMesh& mesh, int first, const Material* const* materials,
                          int count, const Mat4& model) {
  if (!ready_ || first < 0 || count <= 0 || count > shaders::kMaxLayers ||
      first + count > static_cast<int>(mesh.submeshes.size()))
    return;
  const GpuMesh::Range range = mesh.submeshes[static_cast<std::size_t>(first)];
  if (range.count == 0) return;
  UseProgram(layersProgram_.id());
  glUniformMatrix4fv(layerLoc_.model, 1, GL_FALSE, &model.m[0][0]);
  const Mat4 normal = NormalMatrix(model);
  glUniformMatrix4fv(layerLoc_.normalMatrix, 1, GL_FALSE, &normal.m[0][0]);
  glUniform1i(layerLoc_.layers, count);
  glUniform1i(layerLoc_.lit, IsUnlit(*materials[0]) ? 0 : 1);
  float colors[shaders::kMaxLayers * 4], st[shaders::kMaxLayers * 4];
  for (int i = 0; i < count; ++i) {
    const Material& m = *materials[i];
    const float c[4] = {m.color.r, m.color.g, m.color.b, m.color.a};
    const float t[4] = {m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x,
                        m.mainTextureOffset.y};
    std::copy_n(c, 4, colors + i * 4);
    std::copy_n(t, 4, st + i * 4);
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(i));
    glBindTexture(GL_TEXTURE_2D, cache_.Texture(m.mainTexture));
  }
  glUniform4fv(layerLoc_.colors, count, colors);
  glUniform4fv(layerLoc_.st, count, st);
  glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(mesh.vao);
  glDrawElements(GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(static_cast<std::uintptr_t>(range.offset) *
                                               sizeof(std::uint32_t)));
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  ++drawCalls_;
}

}  // namespace engine
