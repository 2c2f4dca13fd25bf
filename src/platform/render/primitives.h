#pragma once

#include "platform/core/math.h"
#include "platform/render/mesh.h"

namespace engine {

// Material slots of the card mesh (Primitives::Card). The card stands upright, its front (the
// art) faces -Z, towards a camera behind it looking along +Z; +Y is up.
enum CardSlot : int {
  kCardBody = 0,        // card body and art on the front face
  kCardOverlay = 1,     // colour overlay over the art (transparent material)
  kCardShine = 2,       // shine sweep over the art (transparent material)
  kCardFrame = 3,       // colour frame around the art
  kCardBack = 4,        // back face (the card-back skin texture)
  kCardLevelBoard = 5,  // level plate along the bottom of the front
  kCardRarity = 6,      // rarity strip along the top of the front
  kCardEdge = 7,        // the four thin sides
  kCardSlotCount = 8,
};

// Meshes with normals and texture coordinates, centred on the origin, one submesh unless stated.
// Triangles turn counter-clockwise as seen from outside with +X right, +Y up and +Z forward (so
// with the plain cross product, Cross(b - a, c - a) points inwards).
namespace Primitives {

// Size 1 x 1 x 1 by default; one submesh.
MeshPtr Box(Vec3 size = Vec3::One());
// Flat 1 x 1 in the XY plane facing -Z (seen from a camera looking along +Z).
MeshPtr Quad(Vec2 size = {1, 1});
// Eight submeshes, one per CardSlot; width x height x thickness.
MeshPtr Card(float width = 1.0f, float height = 1.4f, float thickness = 0.02f);
// Along Y: radius 0.5, height 2, capped.
MeshPtr Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
MeshPtr Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
// Along Y: radius 0.5, total height 2 (two half spheres and a tube).
MeshPtr Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int rings = 8);

}  // namespace Primitives
}  // namespace engine
