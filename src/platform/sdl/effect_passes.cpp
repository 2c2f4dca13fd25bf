/*
 * Draws the sky and the particles, each pass with its own shader, vertex array and buffers. The
 * sky is one fixed triangle; the particles are expanded on the CPU into four vertices each and
 * sent in one indexed draw. Both leave depth writes off only for their own draw and then set them
 * on again. Neither sets up blending or the depth test's enable switch, so these come from the GL
 * state the caller has set.
 */
#include "platform/sdl/effect_passes.h"

#include <cstddef>
#include <cstdint>

#include "platform/sdl/shaders.h"

namespace engine {

SkyPass::SkyPass() {
  ready_ = program_.Build("sky", shaders::kSkyVertex, shaders::kSkyFragment, error_);
  // One triangle that reaches past the screen: its long edge runs from (3, -1) to (-1, 3) through
  // (1, 1), so it covers the whole clip square without a seam.
  const float corners[] = {-1, -1, 3, -1, -1, 3};
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &buffer_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glBindVertexArray(0);
}

SkyPass::~SkyPass() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &buffer_);
}

void SkyPass::Draw(const Mat4& viewProjection, const SkyColors& colors) {
  if (!ready_) return;
  program_.Use();
  program_.Set("uInverseViewProjection", viewProjection.Inverse());
  program_.Set("uTop", colors.top);
  program_.Set("uBottom", colors.bottom);
  program_.Set("uHorizon", colors.horizon);
  program_.Set("uHorizonAmount", colors.horizonAmount);
  glDepthMask(GL_FALSE);
  // The sky lies at the far plane, the same depth as a buffer cleared to 1, so the usual GL_LESS
  // would reject it. LEQUAL lets it pass where nothing nearer was drawn.
  glDepthFunc(GL_LEQUAL);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

ParticlePass::ParticlePass() {
  ready_ =
      program_.Build("particles", shaders::kParticleVertex, shaders::kParticleFragment, error_);
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &buffer_);
  glGenBuffers(1, &indexBuffer_);
}

ParticlePass::~ParticlePass() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &buffer_);
  glDeleteBuffers(1, &indexBuffer_);
}

// Draws the particles in the order given, without sorting them; blended overlaps follow that
// order.
void ParticlePass::Draw(const Mat4& viewProjection, Vec3 cameraRight, Vec3 cameraUp,
                        const std::vector<ParticleQuad>& particles) {
  if (!ready_ || particles.empty()) return;
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  // Growing to twice the need keeps reallocation rare: 10 particles reserve room for 20, and only
  // the 21st makes it grow again, to 42. capacity_ starts at 0, so the first draw with particles
  // comes through here and also records the vertex layout.
  if (particles.size() > capacity_) {
    capacity_ = particles.size() * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * 4 * sizeof(Vertex)), nullptr,
                 GL_STREAM_DRAW);
    std::vector<std::uint32_t> indices;
    indices.reserve(capacity_ * 6);
    // Two triangles per quad, sharing the diagonal from corner 0 to corner 2; quad 1 gets 4, 5, 6
    // and 4, 6, 7. The pattern does not depend on the particles, so it is written only on growth.
    for (std::uint32_t q = 0; q < capacity_; ++q)
      indices.insert(indices.end(), {q * 4, q * 4 + 1, q * 4 + 2, q * 4, q * 4 + 2, q * 4 + 3});
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, center)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, corner)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, size)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
  }
  vertices_.clear();
  // In order around the quad, as the index pattern requires. The four vertices share the centre
  // and differ only in corner.
  static constexpr float kCorners[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
  for (const auto& p : particles)
    for (const auto& c : kCorners)
      vertices_.push_back({{p.position.x, p.position.y, p.position.z},
                           {c[0], c[1]},
                           p.size,
                           {p.color.r, p.color.g, p.color.b, p.color.a}});
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                  vertices_.data());
  program_.Use();
  program_.Set("uViewProjection", viewProjection);
  program_.Set("uCameraRight", cameraRight);
  program_.Set("uCameraUp", cameraUp);
  // Particles do not write depth, so one cannot cut away another drawn after it.
  glDepthMask(GL_FALSE);
  // Six indices per particle, so only the filled front part of the buffers is drawn.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(particles.size() * 6), GL_UNSIGNED_INT,
                 nullptr);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

}  // namespace engine
