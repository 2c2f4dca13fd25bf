#pragma once

#include <string>

#include "platform/sdl/gl.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/shader_program.h"

struct ImDrawData;

namespace engine {

// Draws Dear ImGui's draw lists with our GL ES 3 code over whatever the bound framebuffer holds:
// its font atlas as one texture, each command clipped by its rectangle. The ImGui context whose
// data it draws must be current when it is made (it uploads that context's font atlas).
class DeveloperPanelRenderer {
 public:
  DeveloperPanelRenderer();
  DeveloperPanelRenderer(const DeveloperPanelRenderer&) = delete;
  DeveloperPanelRenderer& operator=(const DeveloperPanelRenderer&) = delete;
  ~DeveloperPanelRenderer();

  const std::string& error() const { return error_; }
  void Draw(const ImDrawData& data, PixelSize framebuffer);

 private:
  ShaderProgram program_;
  std::string error_;
  GLuint vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0, fontTexture_ = 0;
};

}  // namespace engine
