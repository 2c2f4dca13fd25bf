/*
 * Supplies the base that obstacle builders share: a root object with its damage component and
 * trigger, and a striped warning material whose texture is painted in code and cached.
 */
#include "runner/collectables/obstacle_parts.h"

#include <map>
#include <tuple>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "runner/collectables/obstacle_controller.h"
#include "runner/gates/model_kit.h"

namespace deckrunner::obstacle_parts {

engine::TexturePtr Stripes(engine::Color a, engine::Color b) {
  using Key = std::tuple<float, float, float, float, float, float>;
  // Lives until the program ends and is keyed by the red, green and blue of both colours in order,
  // so swapping the two paints another texture.
  static std::map<Key, engine::TexturePtr> painted;
  engine::TexturePtr& texture = painted[Key{a.r, a.g, a.b, b.r, b.g, b.b}];
  if (!texture) {
    constexpr int kSize = 32;
    texture = std::make_shared<engine::Texture>("Stripes", kSize, kSize, a);
    // Pixels whose x + y is 0 to 7 keep colour a, 8 to 15 take b, and so on. The pattern repeats
    // every 16 pixels, which divides 32, so the stripes join up when the texture is tiled.
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x)
        if (((x + y) / 8) % 2) texture->SetPixel(x, y, b);
  }
  return texture;
}

engine::MaterialPtr Hazard(const std::string& name) {
  auto material = model_kit::Lit(name, engine::Color::White());
  material->mainTexture =
      Stripes(engine::Color::FromRgb(0xffd21f), engine::Color::FromRgb(0x1c1c22));
  return material;
}

engine::GameObject& ObstacleRoot(engine::World& world, engine::Transform* parent,
                                 const std::string& name, const std::string& kind,
                                 engine::Vec3 centre, engine::Vec3 size) {
  engine::GameObject& root = world.CreateObject(name, parent);
  root.AddComponent<ObstacleController>().kind = kind;
  model_kit::Trigger(root, centre, size);
  return root;
}

}  // namespace deckrunner::obstacle_parts
