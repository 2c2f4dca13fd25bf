#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/layer_flattener.h"
#include "platform/render/material.h"

namespace deckrunner {

// Draws the front layers of one card level as one picture: from the slot that asks up to the
// last of the level's layers (the whole-card tint after them is animated, so it stays a layer of
// its own). The picture is made for the layers as they are, so a colour frame in slot 3 or the
// locked album look gets its own; each one is painted when first drawn and kept for the level.
// Layers the renderer animates (overlay, glow, shine, dissolve) are drawn as layers, and the
// plain ones above them still as one picture when a later slot heads them too.
class FlatFace final : public engine::LayerFlattener {
 public:
  // The pictures kept per level: its own look, the locked look and the colour frames, twice
  // over (from slot 1, and from a later slot while the first ones are animated).
  static constexpr std::size_t kMaxPictures = 12;

  explicit FlatFace(std::size_t endSlot) : endSlot_(endSlot) {}

  Flat Flatten(const std::vector<engine::MaterialPtr>& slots, std::size_t first, std::size_t count,
               PlainTest plain) const override;
  std::size_t pictures() const { return pictures_.size(); }

 private:
  struct Layer {
    engine::TexturePtr texture;  // empty for a slot left empty
    std::uint64_t version = 0;
    engine::Color color;
    bool operator==(const Layer&) const = default;
  };
  struct Picture {
    std::size_t first;
    std::vector<Layer> layers;
    engine::MaterialPtr material;
  };

  std::size_t endSlot_;
  mutable std::vector<Picture> pictures_;
  mutable std::vector<Layer> asked_;
};

// The one picture that a list of level materials, as the level's look made them (at rest), is
// drawn with, and the slots it stands for; no picture when the list's face is not one.
struct RestingFace {
  engine::TexturePtr picture;
  std::size_t first = 0;
  std::size_t covered = 0;
  bool Covers(std::size_t slot) const { return slot >= first && slot < first + covered; }
};
RestingFace RestingFaceOf(const std::vector<engine::MaterialPtr>& slots);

}  // namespace deckrunner
