#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/sdl/gl.h"
#include "platform/sdl/shader_program.h"

namespace engine {

// Collects textured, coloured quads and draws them in as few calls as the texture changes allow.
// Used for the interface (pixels, y down) and for 3D labels (world space).
class QuadBatch {
 public:
  QuadBatch();
  QuadBatch(const QuadBatch&) = delete;
  QuadBatch& operator=(const QuadBatch&) = delete;
  ~QuadBatch();

  bool ready() const { return ready_; }
  const std::string& error() const { return error_; }

  void Begin(const Mat4& projection);
  // Corners in order top-left, top-right, bottom-right, bottom-left with their texture coordinates.
  void Quad(GLuint texture, bool glyphs, const Vec3 corners[4], const Vec2 uvs[4], Color color);
  // Axis-aligned rectangle with uv corners (u0, v0) at the top-left and (u1, v1) at the
  // bottom-right.
  void Rectangle(GLuint texture, bool glyphs, const Rect& r, Vec2 uv0, Vec2 uv1, Color color);
  void Flush();
  int drawCalls() const { return drawCalls_; }

 private:
  struct Vertex {
    float position[3];
    float uv[2];
    float color[4];
  };
  ShaderProgram program_;
  GLuint vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
  std::vector<Vertex> vertices_;
  GLuint texture_ = 0;
  bool glyphs_ = false;
  bool ready_ = false;
  std::string error_;
  int drawCalls_ = 0;
  static constexpr std::size_t kMaxQuads = 8192;
};

}  // namespace engine
