#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/math.h"
#include "platform/sdl/gl.h"

namespace engine {

// A linked GLSL ES 3.00 program with its uniform locations looked up once by name.
class ShaderProgram {
 public:
  ShaderProgram() = default;
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;
  ~ShaderProgram();

  // Compiles and links; on failure keeps no program and returns the compiler's log in `error`.
  bool Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource,
             std::string& error);
  void Use() const { glUseProgram(program_); }
  GLuint id() const { return program_; }

  GLint Location(const char* uniform);
  void Set(const char* uniform, float v) { glUniform1f(Location(uniform), v); }
  void Set(const char* uniform, int v) { glUniform1i(Location(uniform), v); }
  void Set(const char* uniform, Vec2 v) { glUniform2f(Location(uniform), v.x, v.y); }
  void Set(const char* uniform, Vec3 v) { glUniform3f(Location(uniform), v.x, v.y, v.z); }
  void Set(const char* uniform, Color c) { glUniform4f(Location(uniform), c.r, c.g, c.b, c.a); }
  void Set(const char* uniform, const Mat4& m) {
    glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, &m.m[0][0]);
  }

 private:
  GLuint program_ = 0;
  std::unordered_map<std::string, GLint> locations_;
};

}  // namespace engine
