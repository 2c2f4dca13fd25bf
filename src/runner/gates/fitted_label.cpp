#include "runner/gates/fitted_label.h"

#include <algorithm>
#include <string>

#include "platform/core/game_object.h"
#include "platform/render/text_mesh.h"

namespace deckrunner {
namespace {

// The widest advance of the bold label font's digits and signs, as a share of the line height.
constexpr float kGlyphWidth = 0.64f;

int Glyphs(const std::string& text) {
  int count = 0;
  for (unsigned char c : text) count += (c & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

}  // namespace

float FittedLabel::FittingLineHeight(const std::string& text) const {
  const int glyphs = std::max(1, Glyphs(text));
  return std::min(lineHeight, maxWidth / (kGlyphWidth * static_cast<float>(glyphs)));
}

void FittedLabel::LateUpdate() {
  if (auto* label = GetComponent<engine::TextMesh>())
    label->characterSize =
        FittingLineHeight(label->text) * 10.0f / static_cast<float>(label->fontSize);
}

}  // namespace deckrunner
