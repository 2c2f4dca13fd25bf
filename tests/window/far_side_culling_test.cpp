#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "drawing_window.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/sdl/frame_renderer.h"
#include "platform/sdl/mesh_facing.h"
#include "platform/sdl/render_target.h"
#include "platform/sdl/sdl_window.h"

namespace engine {
namespace {

constexpr int kSize = 32;

Facing FacingOfMesh(const Mesh& mesh, int submesh = 0) {
  const auto& indices = mesh.submeshes[static_cast<std::size_t>(submesh)];
  return FacingOf(mesh.vertices, indices, 0, indices.size());
}

// Closed surfaces are told from open ones whatever their seams; the turn of their corners shows.
TEST(MeshFacing, ClosedSurfacesAndTheirTurnAreFoundOpenOnesAreLeftAlone) {
  // The engine's primitives turn one way; their seams of normals and texture do not open them.
  for (const MeshPtr& closed : {Primitives::Box(), Primitives::Sphere(0.5f, 14, 9),
                                Primitives::Cylinder(), Primitives::Capsule(0.5f, 2.0f, 14, 5)})
    EXPECT_EQ(FacingOfMesh(*closed), Facing::NegativeVolume) << closed->name;

  MeshPtr turned = Primitives::Box();
  for (std::size_t t = 0; t + 2 < turned->submeshes[0].size(); t += 3)
    std::swap(turned->submeshes[0][t + 1], turned->submeshes[0][t + 2]);
  EXPECT_EQ(FacingOfMesh(*turned), Facing::PositiveVolume);

  EXPECT_EQ(FacingOfMesh(*Primitives::Quad()), Facing::Open) << "a flat quad";
  MeshPtr missing = Primitives::Box();
  missing->submeshes[0].resize(missing->submeshes[0].size() - 6);
  EXPECT_EQ(FacingOfMesh(*missing), Facing::Open) << "a box without one side";
  MeshPtr mixed = Primitives::Box();
  std::swap(mixed->submeshes[0][1], mixed->submeshes[0][2]);
  EXPECT_EQ(FacingOfMesh(*mixed), Facing::Open) << "one triangle turned the other way";
  MeshPtr doubled = Primitives::Box();
  const auto once = doubled->submeshes[0];
  doubled->submeshes[0].insert(doubled->submeshes[0].end(), once.begin(), once.end());
  EXPECT_EQ(FacingOfMesh(*doubled), Facing::Open) << "the same sides twice, as layers";
  EXPECT_EQ(FacingOf(turned->vertices, turned->submeshes[0], 30, 30), Facing::Open)
      << "past the end of the indices";
}

std::unique_ptr<SdlWindow> OpenWindow() {
  return window_test::OpenDrawingWindow("far side culling test", {kSize, kSize});
}

// The centre pixel of one drawing of the world.
Color Centre(World& world) {
  return window_test::DrawOnce(world, kSize).Centre();
}

// Far sides of closed opaque surfaces are left out, never the sides the camera sees: through a
// mirroring scale, an orthographic camera, a surface of the other turn, or from inside. Each
// picture is the one of the same box drawn as an open surface (its sides twice), never culled.
TEST(FarSideCulling, TheSidesTheCameraSeesAlwaysShow) {
  auto window = OpenWindow();
  ASSERT_TRUE(window);
  struct Case {
    const char* what;
    Vec3 scale;
    bool orthographic;
    bool turned;
    Vec3 eye;
  };
  const Case cases[] = {
      {"seen from outside", {1, 1, 1}, false, false, {0, 0, -3}},
      {"mirrored", {-1, 1, 1}, false, false, {0, 0, -3}},
      {"mirrored twice", {-1, -1, 1}, false, false, {0, 0, -3}},
      {"orthographic camera", {1, 1, 1}, true, false, {0, 0, -3}},
      {"the other turn", {1, 1, 1}, false, true, {0, 0, -3}},
      {"camera inside", {4, 4, 4}, false, false, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    Color seen[2];
    for (int open = 0; open < 2; ++open) {
      World world;
      GameObject& eye = world.CreateObject("Camera");
      eye.transform().SetPosition(c.eye);
      auto& camera = eye.AddComponent<Camera>();
      camera.clearFlags = Camera::ClearFlags::SolidColor;
      camera.backgroundColor = {0, 0, 0, 1};
      camera.orthographic = c.orthographic;
      camera.orthographicSize = 1;
      MeshPtr box = Primitives::Box();
      auto& triangles = box->submeshes[0];
      if (c.turned)
        for (std::size_t t = 0; t + 2 < triangles.size(); t += 3)
          std::swap(triangles[t + 1], triangles[t + 2]);
      if (open) triangles.insert(triangles.end(), triangles.begin(), triangles.end());
      // Lit, so the near and far sides differ in shade.
      auto paint = std::make_shared<Material>("paint", "Standard");
      paint->color = {0.2f, 0.9f, 0.3f, 1};
      GameObject& object = world.CreateObject("Box");
      object.transform().SetLocalScale(c.scale);
      object.AddComponent<MeshRenderer>(box, std::vector{paint});
      seen[open] = Centre(world);
    }
    EXPECT_GT(seen[0].g, 0.05f) << c.what;
    EXPECT_NEAR(seen[0].r, seen[1].r, 0.01f) << c.what;
    EXPECT_NEAR(seen[0].g, seen[1].g, 0.01f) << c.what;
    EXPECT_NEAR(seen[0].b, seen[1].b, 0.01f) << c.what;
  }
}

}  // namespace
}  // namespace engine
