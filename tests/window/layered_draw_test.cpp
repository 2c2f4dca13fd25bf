/*
 * Compares two ways of drawing the same stack of layers: as submeshes of one quad, where the
 * see-through ones are merged into one call, and as separate quads drawn one by one. Both worlds
 * use the same materials, camera and target size, so a difference in the pixels read back comes
 * from the merging. The draw call counts prove that the two paths really differed, and the byte
 * comparison that they look alike.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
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

// A striped picture, so a layer's offset and scale show.
TexturePtr Stripes(Color a, Color b) {
  auto t = std::make_shared<Texture>("stripes", 8, 8, a);
  // Even columns 0, 2, 4 and 6 take colour b and the odd ones keep a, so a wrong horizontal scale
  // or offset shifts visible edges.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; x += 2) t->SetPixel(x, y, b);
  return t;
}

std::vector<MaterialPtr> Layers() {
  std::vector<MaterialPtr> layers;
  auto base = std::make_shared<Material>("base", "Card");
  base->mainTexture = Stripes(Color{0.2f, 0.3f, 0.8f, 1}, Color{0.9f, 0.9f, 0.2f, 1});
  layers.push_back(base);
  // Each layer has its own tint, alpha, scale (1, 2, 3) and offset (0, 0.1, 0.2), so mixing up the
  // order or the settings of two layers in the merged call changes the picture.
  const Color tints[] = {{1, 0.2f, 0.2f, 0.6f}, {0.2f, 1, 0.4f, 0.35f}, {1, 1, 1, 0.8f}};
  for (int i = 0; i < 3; ++i) {
    auto m = std::make_shared<Material>("layer " + std::to_string(i), "Card");
    m->transparent = true;
    m->color = tints[i];
    m->mainTexture = Stripes(Color{1, 1, 1, 0.5f}, Color{0.1f, 0.1f, 0.1f, 1});
    m->mainTextureScale = {1.0f + static_cast<float>(i), 1};
    m->mainTextureOffset = {0.1f * static_cast<float>(i), 0};
    m->SetFloat("_FadeAmount", -0.1f);
    layers.push_back(m);
  }
  return layers;
}

void AddCamera(World& world) {
  GameObject& o = world.CreateObject("Camera");
  o.transform().SetPosition({0, 0, -2});
  auto& camera = o.AddComponent<Camera>();
  camera.clearFlags = Camera::ClearFlags::SolidColor;
  camera.backgroundColor = {0.1f, 0.1f, 0.1f, 1};
}

// Draws the world once and reads the picture back.
std::vector<std::uint8_t> Draw(World& world, int& drawCalls) {
  window_test::Drawn drawn = window_test::DrawOnce(world, kSize);
  drawCalls = drawn.drawCalls;
  // The move is needed because pixels is a member of a local, which a return would otherwise copy.
  return std::move(drawn.pixels);
}

// The see-through layers of one surface drawn in one call look as they do drawn one by one.
TEST(LayeredDraw, LayersOfOneSurfaceInOneCallLookLikeLayersDrawnOneByOne) {
  auto window = window_test::OpenDrawingWindow("layered draw test", {kSize, kSize});
  ASSERT_TRUE(window);
  const std::vector<MaterialPtr> layers = Layers();

  // One world at a time: the layers as one surface, then as separate objects.
  int togetherCalls = 0;
  std::vector<std::uint8_t> one;
  {
    World together;
    AddCamera(together);
    auto mesh = Primitives::Quad({1.5f, 1.5f});
    mesh->submeshes.assign(layers.size(), mesh->submeshes[0]);
    // Submesh i is drawn with layers[i]; all four submeshes hold the same triangles, which is what
    // lets the see-through layers count as one surface.
    together.CreateObject("Card").AddComponent<MeshRenderer>(mesh, layers);
    one = Draw(together, togetherCalls);
  }
  int apartCalls = 0;
  std::vector<std::uint8_t> each;
  {
    World apart;
    AddCamera(apart);
    // The quads all sit at the same place, so distance cannot order them. Blending depends on
    // order, so the pictures match only if the see-through quads are drawn in the order they are
    // created here.
    for (const MaterialPtr& layer : layers)
      apart.CreateObject(layer->name)
          .AddComponent<MeshRenderer>(Primitives::Quad({1.5f, 1.5f}), std::vector{layer});
    each = Draw(apart, apartCalls);
  }

  EXPECT_EQ(togetherCalls, 2) << "the opaque base, then the three layers at once";
  EXPECT_EQ(apartCalls, 4);
  // Stops here on a mismatch, since the loop below indexes both pictures by the size of the first.
  ASSERT_EQ(one.size(), each.size());
  int largest = 0;
  for (std::size_t i = 0; i < one.size(); ++i)
    largest = std::max(largest, std::abs(static_cast<int>(one[i]) - static_cast<int>(each[i])));
  // One call rounds once where separate draws round after each layer.
  EXPECT_LE(largest, 3);
  // Offset of the centre pixel's red byte, at four bytes a pixel: (32 * 64 + 32) * 4 = 8320.
  const std::size_t centre = (static_cast<std::size_t>(kSize / 2) * kSize + kSize / 2) * 4;
  EXPECT_GT(one[centre] + one[centre + 1] + one[centre + 2], 60) << "the layers are drawn";
}

}  // namespace
}  // namespace engine
