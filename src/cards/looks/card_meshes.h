#pragma once

#include "platform/render/mesh.h"

namespace deckrunner {

// Meshes of the card models. The card stands upright, its front facing -Z, +Y up; it is 1 wide
// and 1.4 high with rounded corners. Submesh 0 is the back (seen from +Z) and the edges; every
// other submesh is the whole front, all at the same depth, so their materials stack in slot
// order like layers of a picture. Texture v runs from 0 at the bottom to 1 at the top.
namespace card_meshes {

constexpr float kWidth = 1.0f;
constexpr float kHeight = 1.4f;
constexpr float kThickness = 0.02f;

engine::MeshPtr LayeredCard(int frontLayers);

// A banner ribbon across the lower part of the card front, slightly in front of it. Submesh 0
// is the ribbon; each further submesh shows one part of a face picture: the texture area
// [u0, u1] x [v0, v1] stretched over the part of the ribbon from `left` to `right` (0 to 1).
struct BannerPart {
  float left, right;
  float u0, v0, u1, v1;
};
engine::MeshPtr Banner(const std::vector<BannerPart>& parts);

// The level board: a flat plate 0.9 wide and 0.3 high facing -Z, with two layers.
engine::MeshPtr LevelBoard();

}  // namespace card_meshes
}  // namespace deckrunner
