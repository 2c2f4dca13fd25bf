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
#include "platform/sdl/render_target.h"
#include "platform/sdl/sdl_window.h"

namespace engine {
namespace {

constexpr int kSize = 64;

std::unique_ptr<SdlWindow> OpenWindow() {
  return window_test::OpenDrawingWindow("scene pass order test", {kSize, kSize});
}

MaterialPtr Flat(const std::string& name, Color color, bool transparent) {
  auto m = std::make_shared<Material>(name, "Unlit");
  m->color = color;
  m->transparent = transparent;
  return m;
}

void AddQuad(World& world, const MaterialPtr& material, Vec3 at) {
  GameObject& o = world.CreateObject(material->name);
  o.transform().SetPosition(at);
  o.AddComponent<MeshRenderer>(Primitives::Quad({0.8f, 0.8f}), std::vector{material});
}

// Draws the world once and reads the pixel at (x, y), rows from the top.
Color PixelAfterDraw(World& world, int x, int y) {
  return window_test::DrawOnce(world, kSize).At(x, y);
}

// The sky is drawn after the opaque scene with a program of its own; the see-through surfaces
// drawn next, with the program the last opaque one used, still show over it.
TEST(ScenePassOrder, SeeThroughSurfacesShowOverTheSkyDrawnAfterTheOpaqueScene) {
  auto window = OpenWindow();
  ASSERT_TRUE(window);
  World world;
  GameObject& eye = world.CreateObject("Camera");
  eye.transform().SetPosition({0, 0, -2});
  eye.AddComponent<Camera>().clearFlags = Camera::ClearFlags::Skybox;
  AddQuad(world, Flat("opaque", Color{0, 1, 0, 1}, false), {-0.5f, 0, 0});
  AddQuad(world, Flat("see-through", Color{1, 0, 0, 0.8f}, true), {0.5f, 0, 0});

  const Color left = PixelAfterDraw(world, kSize / 4, kSize / 2);
  const Color right = PixelAfterDraw(world, kSize * 3 / 4, kSize / 2);
  EXPECT_GT(left.g, 0.9f) << "the opaque quad";
  EXPECT_GT(right.r, 0.75f) << "the see-through quad over the sky";
  EXPECT_LT(right.g, 0.3f);
}

}  // namespace
}  // namespace engine
