#include "platform/render/layer_flattener.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "drawing_window.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/sdl/frame_renderer.h"
#include "platform/sdl/render_target.h"

namespace engine {
namespace {

constexpr int kSize = 32;

// Stands for every slot from the one that asks, while `accept` says so.
class SolidFlattener final : public LayerFlattener {
 public:
  explicit SolidFlattener(Color color) : material_(std::make_shared<Material>("flat", "Card")) {
    material_->mainTexture = std::make_shared<Texture>("flat", 4, 4, color);
  }
  Flat Flatten(const std::vector<MaterialPtr>& slots, std::size_t first, std::size_t count,
               PlainTest plain) const override {
    ++asked;
    for (std::size_t s = first; s < count; ++s)
      if (slots[s] && !plain(*slots[s])) return {};
    return accept ? Flat{material_.get(), count - first} : Flat{};
  }
  bool accept = true;
  mutable int asked = 0;

 private:
  MaterialPtr material_;
};

MaterialPtr Layer(Color color, bool transparent) {
  auto m = std::make_shared<Material>("layer", "Card");
  m->mainTexture = std::make_shared<Texture>("layer", 4, 4, color);
  m->transparent = transparent;
  return m;
}

struct Drawn {
  Color centre;
  int drawCalls = 0;
};

// One quad whose `surfaces` submeshes are the same geometry (or, with `apart`, the later ones
// moved aside), drawn with an opaque red base and a see-through blue layer over it.
Drawn DrawQuad(const std::shared_ptr<SolidFlattener>& flattener, bool apart = false) {
  World world;
  GameObject& eye = world.CreateObject("Camera");
  eye.transform().SetPosition({0, 0, -2});
  auto& camera = eye.AddComponent<Camera>();
  camera.clearFlags = Camera::ClearFlags::SolidColor;
  camera.backgroundColor = Color::Black();
  auto mesh = Primitives::Quad({1.5f, 1.5f});
  mesh->submeshes.assign(2, mesh->submeshes[0]);
  if (apart) {
    const auto first = static_cast<std::uint32_t>(mesh->vertices.size());
    for (std::uint32_t i = 0; i < first; ++i) {
      mesh->vertices.push_back(mesh->vertices[i] + Vec3{0.01f, 0, 0});
      mesh->normals.push_back(mesh->normals[i]);
      mesh->uv.push_back(mesh->uv[i]);
    }
    for (std::uint32_t& index : mesh->submeshes[1]) index += first;
  }
  std::vector<MaterialPtr> slots = {Layer(Color{1, 0, 0, 1}, false),
                                    Layer(Color{0, 0, 1, 0.5f}, true)};
  slots[0]->flattener = flattener;
  world.CreateObject("Card").AddComponent<MeshRenderer>(mesh, slots);
  const window_test::Drawn drawn = window_test::DrawOnce(world, kSize);
  return {drawn.Centre(), drawn.drawCalls};
}

// A run of layers that a flattener stands for is drawn as its one picture, in one call; when it
// declines, or the run's surfaces are not one, the layers are drawn as they are.
TEST(LayerFlattener, TheOnePictureIsDrawnInPlaceOfTheLayersItStandsFor) {
  auto window = window_test::OpenDrawingWindow("layer flattener test", {kSize, kSize});
  ASSERT_TRUE(window);
  auto flattener = std::make_shared<SolidFlattener>(Color{0, 1, 0, 1});
  const Drawn flat = DrawQuad(flattener);
  EXPECT_GT(flattener->asked, 0);
  EXPECT_EQ(flat.drawCalls, 1);
  EXPECT_GT(flat.centre.g, 0.5f);
  EXPECT_LT(flat.centre.r + flat.centre.b, 0.2f);

  flattener->accept = false;
  const Drawn layered = DrawQuad(flattener);
  EXPECT_EQ(layered.drawCalls, 2);
  EXPECT_GT(layered.centre.r, 0.2f) << "the red base under the blue layer";
  EXPECT_GT(layered.centre.b, 0.2f);
  EXPECT_LT(layered.centre.g, 0.1f);

  flattener->accept = true;
  const Drawn apart = DrawQuad(flattener, true);
  EXPECT_LT(apart.centre.g, 0.1f) << "surfaces apart are never one picture";
}

}  // namespace
}  // namespace engine
