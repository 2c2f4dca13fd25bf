#pragma once

#include "platform/render/mesh.h"

// Meshes of the pickups and obstacles that the engine's primitives do not offer. Each is made
// once and shared; all stand on or around the origin with +Y up.
namespace deckrunner::shape_meshes {

// A ring in the XY plane, facing -Z: ring radius 0.36, tube radius 0.14.
const engine::MeshPtr& Torus();
// A cone of radius 0.5 and height 1, its base on y = 0.
const engine::MeshPtr& Cone();
// A cut gem of radius 0.5: a flat top, a short crown and a deep pointed pavilion, centred on the
// origin, flat-shaded so its facets catch the light.
const engine::MeshPtr& Gem();
// A ramp 1 wide (X), 1 long (Z) and 1 high, rising from y = 0 at z = -0.5 to y = 1 at z = 0.5.
const engine::MeshPtr& Wedge();

}  // namespace deckrunner::shape_meshes
