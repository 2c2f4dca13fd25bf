/*
 * Turns the draw data ImGui leaves at the end of a frame into GL calls. The constructor builds the
 * shader, records the vertex layout in a vertex array and uploads the font atlas; Draw then
 * refills the same two buffers for each draw list and issues one indexed draw per visible command.
 * The atlas's texture name travels through ImGui as its texture ID and comes back with the
 * commands. All of it, the destructor included, needs the GL context current.
 */
#include "platform/sdl/developer_panel_renderer.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace engine {
namespace {

// The version directive must be the very first thing in a GLSL ES 3.00 source, so it follows the
// opening bracket directly. The locations 0 to 2 match the attribute indices set in the
// constructor.
const char* const kPanelVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// The font atlas holds coverage only (alpha in the red channel); its white corner draws the
// panel's flat shapes.
const char* const kPanelFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
out vec4 outColor;
uniform sampler2D uTexture;
void main() {
  outColor = vec4(vColor.rgb, vColor.a * texture(uTexture, vUv).r);
}
)";

}  // namespace

DeveloperPanelRenderer::DeveloperPanelRenderer() {
  // On failure the GL names stay 0, so the destructor has nothing to delete, and Draw returns
  // early while error_ holds text.
  if (!program_.Build("developer panel", kPanelVertex, kPanelFragment, error_)) return;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  // The vertex array records this index buffer binding, and each attribute pointer below records
  // the array buffer bound at the time, so both buffers are bound before the layout is set.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  const auto stride = static_cast<GLsizei>(sizeof(ImDrawVert));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(ImDrawVert, pos)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(ImDrawVert, uv)));
  glEnableVertexAttribArray(2);
  // The colour is four packed bytes; GL_TRUE scales them from 0..255 to 0..1 for the shader.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(offsetof(ImDrawVert, col)));
  glBindVertexArray(0);

  ImGuiIO& io = ImGui::GetIO();
  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  io.Fonts->GetTexDataAsAlpha8(&pixels, &width, &height);
  glGenTextures(1, &fontTexture_);
  glBindTexture(GL_TEXTURE_2D, fontTexture_);
  // Rows of one-byte texels have no padding; with GL's default alignment of 4, a width that is not
  // a multiple of 4 would be read askew.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(fontTexture_)));
}

DeveloperPanelRenderer::~DeveloperPanelRenderer() {
  if (fontTexture_) glDeleteTextures(1, &fontTexture_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
  if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
}

void DeveloperPanelRenderer::Draw(const ImDrawData& data, PixelSize framebuffer) {
  if (!error_.empty() || data.CmdListsCount == 0) return;
  glViewport(0, 0, framebuffer.width, framebuffer.height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque picture stays opaque: 0.5 over 1 gives 0.5 + 1 *
  // 0.5 = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_SCISSOR_TEST);
  // The panel lays out in display pixels from the top left; the framebuffer may be larger.
  const float sx = static_cast<float>(framebuffer.width) / std::max(1.0f, data.DisplaySize.x);
  const float sy = static_cast<float>(framebuffer.height) / std::max(1.0f, data.DisplaySize.y);
  const float l = data.DisplayPos.x, r = data.DisplayPos.x + data.DisplaySize.x;
  const float t = data.DisplayPos.y, b = data.DisplayPos.y + data.DisplaySize.y;
  // b is the larger y, because ImGui's y runs down.
  const Mat4 projection = Mat4::Orthographic(l, r, b, t, -1, 1);
  program_.Use();
  program_.Set("uProjection", projection);
  program_.Set("uTexture", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  for (int n = 0; n < data.CmdListsCount; ++n) {
    const ImDrawList& list = *data.CmdLists[n];
    // The vertex array does not hold the array buffer binding, so it has to be bound again before
    // the upload.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(
        GL_ARRAY_BUFFER,
        static_cast<GLsizeiptr>(list.VtxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawVert)),
        list.VtxBuffer.Data, GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(
        GL_ELEMENT_ARRAY_BUFFER,
        static_cast<GLsizeiptr>(list.IdxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawIdx)),
        list.IdxBuffer.Data, GL_STREAM_DRAW);
    for (const ImDrawCmd& command : list.CmdBuffer) {
      if (command.UserCallback) continue;
      const float x0 = (command.ClipRect.x - l) * sx, y0 = (command.ClipRect.y - t) * sy;
      const float x1 = (command.ClipRect.z - l) * sx, y1 = (command.ClipRect.w - t) * sy;
      // An empty rectangle shows nothing, and a negative size would be a GL error in glScissor.
      if (x1 <= x0 || y1 <= y0) continue;
      // GL measures the scissor box from the bottom left, so the rectangle's lower edge is
      // flipped. With an 800x600 display at position 0 on a 1600x1200 framebuffer, a clip of (10,
      // 20) to (110, 70) becomes (20, 40) to (220, 140), thus x 20, y 1200 - 140 = 1060, size
      // 200x100.
      glScissor(static_cast<GLint>(x0),
                static_cast<GLint>(static_cast<float>(framebuffer.height) - y1),
                static_cast<GLsizei>(x1 - x0), static_cast<GLsizei>(y1 - y0));
      glBindTexture(GL_TEXTURE_2D,
                    static_cast<GLuint>(reinterpret_cast<std::uintptr_t>(command.GetTexID())));
      // Without the vertex-offset capability declared, ImGui keeps every command's offset at 0.
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.ElemCount),
                     sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                     reinterpret_cast<const void*>(command.IdxOffset * sizeof(ImDrawIdx)));
    }
  }
  glBindVertexArray(0);
  // Depth test and culling stay disabled; a later pass that needs them must enable them itself.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
}

}  // namespace engine
