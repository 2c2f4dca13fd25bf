/*
 * Checks the generated meshes without drawing them: a shared helper tests the structure of each
 * one, then separate tests compare bounds with the requested sizes and look at the order of the
 * card's layers. The last test covers how a MeshRenderer fills its material slots and makes its
 * own copies. The card's front faces -Z, so a smaller z means nearer to the viewer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"

namespace engine {
namespace {

// Every mesh: one normal and uv per vertex, unit normals, whole triangles with valid indices,
// triangles turned the documented way round.
void ExpectWellFormed(const Mesh& m) {
  SCOPED_TRACE(m.name);
  // The counts are asserted before the loops because those index normals with vertex indices. A
  // failed ASSERT leaves only this helper, not the test that called it.
  ASSERT_FALSE(m.vertices.empty());
  ASSERT_EQ(m.normals.size(), m.vertices.size());
  ASSERT_EQ(m.uv.size(), m.vertices.size());
  for (const Vec3& n : m.normals) ASSERT_NEAR(n.Length(), 1.0f, 1e-4f);
  for (const Vec2& t : m.uv) {
    ASSERT_GE(t.x, -1e-5f);
    ASSERT_LE(t.x, 1 + 1e-5f);
    ASSERT_GE(t.y, -1e-5f);
    ASSERT_LE(t.y, 1 + 1e-5f);
  }
  for (const auto& sub : m.submeshes) {
    ASSERT_FALSE(sub.empty());
    ASSERT_EQ(sub.size() % 3, 0u);
    for (std::size_t i = 0; i < sub.size(); i += 3) {
      // Checked before the next line uses these indices to read vertices.
      for (int k = 0; k < 3; ++k) ASSERT_LT(sub[i + k], m.vertices.size());
      Vec3 a = m.vertices[sub[i]], b = m.vertices[sub[i + 1]], c = m.vertices[sub[i + 2]];
      Vec3 cross = Cross(b - a, c - a);
      if (cross.Length() < 1e-7f) continue;  // the sliver at a sphere's pole
      Vec3 n = m.normals[sub[i]] + m.normals[sub[i + 1]] + m.normals[sub[i + 2]];
      // The cross product must point against the normals. For a face with normals (0, 0, -1), its
      // z has to be positive.
      ASSERT_LT(Dot(cross, n), 0) << "triangle " << i / 3;
    }
  }
}

TEST(RenderPrimitives, AllAreWellFormed) {
  for (const MeshPtr& m : {Primitives::Box(), Primitives::Quad(), Primitives::Card(),
                           Primitives::Cylinder(), Primitives::Sphere(), Primitives::Capsule(),
                           Primitives::Cylinder(0.5f, 1, 1), Primitives::Sphere(1, 2, 1)})
    ExpectWellFormed(*m);
}

TEST(RenderPrimitives, SizesMatchTheirParameters) {
  struct Case {
    MeshPtr mesh;
    Vec3 lo, hi;
  };
  // The shapes are centred on the origin, so a box of 2 by 4 by 6 reaches 1, 2 and 3 each way. A
  // capsule's height includes its caps: 2 gives -1 to 1.
  const std::vector<Case> cases = {
      {Primitives::Box({2, 4, 6}), {-1, -2, -3}, {1, 2, 3}},
      {Primitives::Quad({2, 1}), {-1, -0.5f, 0}, {1, 0.5f, 0}},
      {Primitives::Cylinder(0.5f, 2), {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
      {Primitives::Sphere(0.5f), {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {Primitives::Capsule(0.5f, 2), {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
      // The layers over the art stand a little out of the front.
      {Primitives::Card(1, 1.4f, 0.02f), {-0.5f, -0.7f, -0.013f}, {0.5f, 0.7f, 0.01f}},
  };
  for (const Case& c : cases) {
    auto [lo, hi] = c.mesh->Bounds();
    for (int i = 0; i < 3; ++i) {
      // The tolerance is smaller than the 0.003 by which the card's layers stand out, so losing
      // them would show.
      EXPECT_NEAR(lo[i], c.lo[i], 2e-3f) << c.mesh->name << " axis " << i;
      EXPECT_NEAR(hi[i], c.hi[i], 2e-3f) << c.mesh->name << " axis " << i;
    }
  }
}

TEST(RenderPrimitives, CardHasEightSlotsLayeredOnTheFront) {
  MeshPtr card = Primitives::Card();
  ASSERT_EQ(card->submeshCount(), kCardSlotCount);
  ASSERT_EQ(kCardSlotCount, 8);
  // Averages z over the slot's indices, so a vertex used by two triangles counts twice.
  auto depth = [&](int slot) {
    const auto& sub = card->submeshes[static_cast<std::size_t>(slot)];
    float z = 0;
    for (auto i : sub) z += card->vertices[i].z;
    return z / static_cast<float>(sub.size());
  };
  // The front faces the camera at -Z; the layers over the art lie ever closer to it.
  EXPECT_LT(depth(kCardBody), 0);
  EXPECT_LT(depth(kCardOverlay), depth(kCardBody));
  EXPECT_LT(depth(kCardShine), depth(kCardOverlay));
  EXPECT_LT(depth(kCardFrame), depth(kCardBody));
  EXPECT_LT(depth(kCardLevelBoard), depth(kCardBody));
  EXPECT_LT(depth(kCardRarity), depth(kCardBody));
  EXPECT_GT(depth(kCardBack), 0);
  for (auto i : card->submeshes[kCardBack]) EXPECT_EQ(card->normals[i], (Vec3{0, 0, 1}));
}

TEST(RenderPrimitives, RendererSlotsAndOwnMaterials) {
  MeshRenderer r(Primitives::Card(), {});
  EXPECT_EQ(r.material(), nullptr);
  auto shared = std::make_shared<Material>("Card Art");
  // Setting slot 3 of an empty list grows it to four, with the slots before it left null.
  r.SetMaterial(3, shared);
  ASSERT_EQ(r.materials.size(), 4u);
  EXPECT_EQ(r.materials[0], nullptr);
  r.SetMaterial(0, shared);
  EXPECT_EQ(r.material(), shared);
  // Replaces the shared materials with copies of the same name, so the write that follows does not
  // reach the shared one. Null slots stay null.
  r.InstanceMaterials();
  r.materials[3]->SetFloat("_FadeAmount", 0.5f);
  EXPECT_NE(r.materials[3], shared);
  EXPECT_FALSE(shared->HasProperty("_FadeAmount"));
  EXPECT_EQ(r.materials[0]->name, "Card Art");
  EXPECT_EQ(r.materials[1], nullptr);
}

}  // namespace
}  // namespace engine
