/*
 * Declares the two effect passes, which own their GL objects and so must be made, used and
 * destroyed with the GL context current. A pass whose shader fails to build reports ready() false
 * with the reason in error(), and its Draw then does nothing.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/sdl/gl.h"
#include "platform/sdl/shader_program.h"

namespace engine {

struct SkyColors {
  Color top{0.35f, 0.6f, 0.95f, 1};
  Color bottom{0.85f, 0.9f, 1.0f, 1};
  Color horizon{0.9f, 0.9f, 0.95f, 1};
  float horizonAmount = 0;
};

// The gradient sky drawn behind the scene at the far plane.
class SkyPass {
 public:
  SkyPass();
  // A copy would delete the same GL names a second time.
  SkyPass(const SkyPass&) = delete;
  SkyPass& operator=(const SkyPass&) = delete;
  ~SkyPass();
  bool ready() const { return ready_; }
  const std::string& error() const { return error_; }
  void Draw(const Mat4& viewProjection, const SkyColors& colors);

 private:
  ShaderProgram program_;
  GLuint vao_ = 0, buffer_ = 0;
  bool ready_ = false;
  std::string error_;
};

struct ParticleQuad {
  Vec3 position;
  float size = 0.1f;
  Color color;
};

// Camera-facing particles, blended; one draw for all particles of a frame.
class ParticlePass {
 public:
  ParticlePass();
  ParticlePass(const ParticlePass&) = delete;
  ParticlePass& operator=(const ParticlePass&) = delete;
  ~ParticlePass();
  bool ready() const { return ready_; }
  const std::string& error() const { return error_; }
  void Draw(const Mat4& viewProjection, Vec3 cameraRight, Vec3 cameraUp,
            const std::vector<ParticleQuad>& particles);

 private:
  // The layout of the vertex buffer; the attribute pointers in Draw take their offsets from these
  // fields.
  struct Vertex {
    float center[3];
    float corner[2];
    float size;
    float color[4];
  };
  ShaderProgram program_;
  GLuint vao_ = 0, buffer_ = 0, indexBuffer_ = 0;
  // Counted in particles, not bytes or vertices: how many the GL buffers have room for.
  std::size_t capacity_ = 0;
  // Kept between frames so its storage is reused.
  std::vector<Vertex> vertices_;
  bool ready_ = false;
  std::string error_;
};

}  // namespace engine
