/*
 * Gathers quads in memory and sends each run that shares a texture and glyph flag to GL as one
 * indexed draw. Call Begin first, then Quad or Rectangle, and Flush at the end, since the last run
 * stays undrawn until then. A GL context must be current for the whole life of the object.
 */
#include "platform/sdl/quad_batch.h"

#include <cstddef>
#include <cstdint>

#include "platform/sdl/shaders.h"

namespace engine {

QuadBatch::QuadBatch() {
  // When the build fails, ready_ stays false and Flush throws the quads away instead of drawing.
  ready_ = program_.Build("quad", shaders::kQuadVertex, shaders::kQuadFragment, error_);
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  // This only reserves room for the largest batch; Flush fills it.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kMaxQuads * 4 * sizeof(Vertex)), nullptr,
               GL_STREAM_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, color)));
  std::vector<std::uint16_t> indices;
  indices.reserve(kMaxQuads * 6);
  for (std::size_t q = 0; q < kMaxQuads; ++q) {
    // Each quad becomes two triangles over four vertices: quad 2 gives 8, 9, 10 and 8, 10, 11. The
    // largest index is 8192 * 4 - 1 = 32767, which fits 16 bits; raising kMaxQuads above 16384
    // would not.
    auto b = static_cast<std::uint16_t>(q * 4);
    indices.insert(indices.end(),
                   {b, static_cast<std::uint16_t>(b + 1), static_cast<std::uint16_t>(b + 2), b,
                    static_cast<std::uint16_t>(b + 2), static_cast<std::uint16_t>(b + 3)});
  }
  // The vertex array remembers this binding, so Flush gets the indices by binding vao_ alone.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)), indices.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
  vertices_.reserve(kMaxQuads * 4);
}

QuadBatch::~QuadBatch() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteBuffers(1, &indexBuffer_);
}

void QuadBatch::Begin(const Mat4& projection) {
  // Quads not flushed before this call are lost, and the draw count starts again.
  vertices_.clear();
  drawCalls_ = 0;
  program_.Use();
  program_.Set("uProjection", projection);
  program_.Set("uTexture", 0);
}

void QuadBatch::Quad(GLuint texture, bool glyphs, const Vec3 corners[4], const Vec2 uvs[4],
                     Color color) {
  // Flush draws with the stored texture_ and glyphs_, so it must run before they change.
  if (!vertices_.empty() && (texture != texture_ || glyphs != glyphs_)) Flush();
  if (vertices_.size() >= kMaxQuads * 4) Flush();
  texture_ = texture;
  glyphs_ = glyphs;
  for (int i = 0; i < 4; ++i)
    vertices_.push_back({{corners[i].x, corners[i].y, corners[i].z},
                         {uvs[i].x, uvs[i].y},
                         {color.r, color.g, color.b, color.a}});
}

void QuadBatch::Rectangle(GLuint texture, bool glyphs, const Rect& r, Vec2 uv0, Vec2 uv1,
                          Color color) {
  const Vec3 corners[4] = {{r.x, r.y, 0},
                           {r.x + r.width, r.y, 0},
                           {r.x + r.width, r.y + r.height, 0},
                           {r.x, r.y + r.height, 0}};
  const Vec2 uvs[4] = {{uv0.x, uv0.y}, {uv1.x, uv0.y}, {uv1.x, uv1.y}, {uv0.x, uv1.y}};
  Quad(texture, glyphs, corners, uvs, color);
}

void QuadBatch::Flush() {
  if (vertices_.empty() || !ready_) {
    // Clearing even when not ready keeps the list from growing without end.
    vertices_.clear();
    return;
  }
  program_.Use();
  program_.Set("uGlyphs", glyphs_ ? 1 : 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glBindVertexArray(vao_);
  // The vertex array does not record the GL_ARRAY_BUFFER binding, and the upload below goes to
  // whatever is bound there.
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                  vertices_.data());
  // Four vertices make six indices: 3 quads are 12 vertices and 18 indices.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(vertices_.size() / 4 * 6), GL_UNSIGNED_SHORT,
                 nullptr);
  glBindVertexArray(0);
  ++drawCalls_;
  vertices_.clear();
}

}  // namespace engine
