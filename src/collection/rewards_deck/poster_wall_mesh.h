#pragma once

#include "platform/render/mesh.h"

namespace deckrunner {

// The poster wall: submesh 0 is the theme poster behind everything, submesh i (from 1) the i-th
// character's poster, three to a row from the top; facing -Z.
engine::MeshPtr PosterWallMesh(int characterPosters);

}  // namespace deckrunner
