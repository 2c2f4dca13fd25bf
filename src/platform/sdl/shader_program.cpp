/*
 * Turns GLSL source into a linked GL program and looks up its uniforms. Build compiles both
 * stages, links them and swaps the new program in once all of that has succeeded; Location then
 * answers from a cache that belongs to the current program. The GL context has to be current for
 * all of it, the destructor included.
 */
#include "platform/sdl/shader_program.h"

#include <vector>

namespace engine {
namespace {

GLuint Compile(GLenum type, std::string_view source, std::string& error) {
  GLuint shader = glCreateShader(type);
  const char* text = source.data();
  // A string_view need not end in a zero byte, so its length goes along with the pointer.
  GLint length = static_cast<GLint>(source.size());
  glShaderSource(shader, 1, &text, &length);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint logLength = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &logLength);
    // At least one zeroed byte, so an empty log still reads as an empty string.
    std::vector<char> log(static_cast<std::size_t>(logLength > 0 ? logLength : 1));
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = log.data();
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
  if (program_) glDeleteProgram(program_);
}

bool ShaderProgram::Build(std::string_view name, std::string_view vertexSource,
                          std::string_view fragmentSource, std::string& error) {
  std::string log;
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, log);
  if (!vs) {
    error = std::string(name) + " vertex shader: " + log;
    return false;
  }
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, log);
  if (!fs) {
    glDeleteShader(vs);
    error = std::string(name) + " fragment shader: " + log;
    return false;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // GL keeps attached shaders until their program is deleted, so they need no later cleanup.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char buffer[2048] = {};
    glGetProgramInfoLog(program, sizeof buffer, nullptr, buffer);
    error = std::string(name) + " link: " + buffer;
    glDeleteProgram(program);
    return false;
  }
  if (program_) glDeleteProgram(program_);
  program_ = program;
  // Locations hold for one linked program; kept, they could point at other uniforms in the new
  // one.
  locations_.clear();
  return true;
}

GLint ShaderProgram::Location(const char* uniform) {
  auto it = locations_.find(uniform);
  if (it != locations_.end()) return it->second;
  GLint location = glGetUniformLocation(program_, uniform);
  // A name the program lacks is cached as -1, which glUniform calls ignore.
  locations_.emplace(uniform, location);
  return location;
}

}  // namespace engine
