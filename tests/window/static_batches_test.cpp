#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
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
// Frames enough for still meshes to have joined their batches.
constexpr int kSettle = 12;

using window_test::Drawn;

Drawn DrawWith(FrameRenderer& renderer, World& world) {
  return window_test::DrawOnce(renderer, world, kSize);
}

// The largest difference of one colour channel between two pictures of the same size.
int LargestDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  EXPECT_EQ(a.size(), b.size());
  int largest = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
    largest = std::max(largest, std::abs(int{a[i]} - int{b[i]}));
  return largest;
}

// A lit scene of boxes sharing a material before the camera, with a big sphere (cut along the
// ground's patches) behind them and a box of its own material.
struct Scene {
  World world;
  std::shared_ptr<Material> paint = std::make_shared<Material>("paint", "Standard");
  std::vector<GameObject*> boxes;

  explicit Scene(Vec3 eye, Vec3 boxScale) {
    GameObject& camera = world.CreateObject("Camera");
    camera.transform().SetPosition(eye);
    camera.AddComponent<Camera>().clearFlags = Camera::ClearFlags::SolidColor;
    paint->color = {0.2f, 0.8f, 0.3f, 1};
    for (int i = 0; i < 6; ++i) {
      GameObject& box = world.CreateObject("Box");
      box.transform().SetPosition({static_cast<float>(i % 3) - 1, i < 3 ? 0.6f : -0.6f, 2});
      box.transform().SetLocalScale(boxScale);
      box.transform().SetLocalEulerAngles({10.0f * static_cast<float>(i), 25, 0});
      box.AddComponent<MeshRenderer>(Primitives::Box({0.7f, 0.7f, 0.7f}), std::vector{paint});
      boxes.push_back(&box);
    }
    auto stone = std::make_shared<Material>("stone", "Standard");
    stone->color = {0.6f, 0.5f, 0.4f, 1};
    GameObject& ball = world.CreateObject("Ball");
    ball.transform().SetPosition({0, 0, 30});
    ball.transform().SetLocalScale({40, 40, 2});
    ball.AddComponent<MeshRenderer>(Primitives::Sphere(0.5f, 48, 32), std::vector{stone, stone});
    auto own = std::make_shared<Material>("own", "Standard");
    own->color = {0.9f, 0.2f, 0.2f, 1};
    GameObject& lone = world.CreateObject("Lone");
    lone.transform().SetPosition({0, 0, 3});
    lone.AddComponent<MeshRenderer>(Primitives::Box({0.4f, 0.4f, 0.4f}), std::vector{own});
  }
};

// Still meshes are merged into fewer draws, and the picture stays the one drawn before they
// were: through mirroring transforms and with the camera inside one of them.
TEST(StaticBatches, StillMeshesTakeFewerDrawsWithTheSamePicture) {
  auto window = window_test::OpenDrawingWindow("static batches test", {kSize, kSize});
  ASSERT_TRUE(window);
  struct Case {
    const char* what;
    Vec3 eye;
    Vec3 boxScale;
    // Seen from inside, most boxes are out of view: a batch of them may be drawn where they were
    // left out one by one.
    bool fewerDraws;
  };
  const Case cases[] = {
      {"seen from outside", {0, 0, -3}, {1, 1, 1}, true},
      {"mirrored boxes", {0, 0, -3}, {-1, 1, 1}, true},
      {"camera inside a box", {-1, 0.6f, 2}, {1, 1, 1}, false},
  };
  for (const Case& c : cases) {
    Scene scene(c.eye, c.boxScale);
    FrameRenderer renderer;
    ASSERT_EQ(renderer.error(), "");
    const Drawn first = DrawWith(renderer, scene.world);
    Drawn settled;
    for (int i = 0; i < kSettle; ++i) settled = DrawWith(renderer, scene.world);
    if (c.fewerDraws) {
      EXPECT_LT(settled.drawCalls, first.drawCalls) << c.what;
    }
    EXPECT_GT(renderer.stats().batches, 0) << c.what;
    EXPECT_LE(LargestDifference(first.pixels, settled.pixels), 3) << c.what;
  }
}

// A batch follows its meshes: one that moves, goes or changes material is drawn as it now is,
// and a change of the shared material's colour shows at once.
TEST(StaticBatches, ChangesShowInTheNextFrame) {
  auto window = window_test::OpenDrawingWindow("static batches test", {kSize, kSize});
  ASSERT_TRUE(window);
  struct Case {
    const char* what;
    std::function<void(Scene&)> change;
  };
  const Case cases[] = {
      {"a box moves",
       [](Scene& s) {
         s.boxes[1]->transform().SetPosition({0.2f, 0.1f, 1.5f});
       }},
      {"a box is switched off", [](Scene& s) { s.boxes[4]->SetActive(false); }},
      {"a box is destroyed", [](Scene& s) { s.world.Destroy(*s.boxes[0]); }},
      {"the shared colour changes",
       [](Scene& s) {
         s.paint->color = {0.9f, 0.9f, 0.1f, 1};
       }},
      {"a box gets another material",
       [](Scene& s) {
         auto blue = std::make_shared<Material>("blue", "Standard");
         blue->color = {0.1f, 0.2f, 0.9f, 1};
         s.boxes[2]->GetComponent<MeshRenderer>()->SetMaterial(0, blue);
       }},
      {"the shared material turns see-through",
       [](Scene& s) {
         s.paint->transparent = true;
         s.paint->color.a = 0.5f;
       }},
  };
  for (const Case& c : cases) {
    Scene scene({0, 0, -3}, {1, 1, 1});
    FrameRenderer renderer;
    ASSERT_EQ(renderer.error(), "");
    for (int i = 0; i < kSettle; ++i) DrawWith(renderer, scene.world);
    c.change(scene);
    scene.world.Step(1.0f / 60);
    const Drawn after = DrawWith(renderer, scene.world);
    FrameRenderer fresh;
    const Drawn expected = DrawWith(fresh, scene.world);
    EXPECT_LE(LargestDifference(after.pixels, expected.pixels), 3) << c.what;
  }
}

}  // namespace
}  // namespace engine
