#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/render/layer_flattener.h"
#include "platform/render/texture.h"

namespace engine {

// Surface look of a mesh slot: a colour, a main texture with offset and scale, and named
// parameters that the renderer honours ("_OverlayColor", "_Glow", "_FadeAmount", ...). The shader
// name picks how the renderer combines them ("Standard", "Unlit", "Card", "Road", ...).
class Material {
 public:
  Material() = default;
  explicit Material(std::string name, std::string shader = "Standard")
      : name(std::move(name)), shader(std::move(shader)) {}

  std::string name;
  std::string shader = "Standard";
  Color color = Color::White();
  TexturePtr mainTexture;
  Vec2 mainTextureOffset{0, 0};
  Vec2 mainTextureScale{1, 1};
  bool transparent = false;
  // Heading a run of layers: what draws the run as one picture while it can (copies share it).
  std::shared_ptr<const LayerFlattener> flattener;

  void SetFloat(const std::string& key, float v) { floats_[key] = v; }
  float GetFloat(const std::string& key, float fallback = 0) const {
    auto it = floats_.find(key);
    return it == floats_.end() ? fallback : it->second;
  }
  void SetColor(const std::string& key, Color c) { colors_[key] = c; }
  Color GetColor(const std::string& key, Color fallback = Color::Clear()) const {
    auto it = colors_.find(key);
    return it == colors_.end() ? fallback : it->second;
  }
  // "_MainTex" and "_BaseMap" (its name in newer shaders) are the main texture.
  void SetTexture(const std::string& key, TexturePtr t) {
    if (key == "_MainTex" || key == "_BaseMap")
      mainTexture = std::move(t);
    else
      textures_[key] = std::move(t);
  }
  TexturePtr GetTexture(const std::string& key) const {
    if (key == "_MainTex" || key == "_BaseMap") return mainTexture;
    auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second;
  }
  // Offset and scale of a named texture slot ("_OverlayTex"); "_MainTex" is the main texture's.
  void SetTextureOffset(const std::string& key, Vec2 offset) {
    if (key == "_MainTex")
      mainTextureOffset = offset;
    else
      textureTransforms_[key].offset = offset;
  }
  Vec2 GetTextureOffset(const std::string& key) const {
    if (key == "_MainTex") return mainTextureOffset;
    auto it = textureTransforms_.find(key);
    return it == textureTransforms_.end() ? Vec2{0, 0} : it->second.offset;
  }
  void SetTextureScale(const std::string& key, Vec2 scale) {
    if (key == "_MainTex")
      mainTextureScale = scale;
    else
      textureTransforms_[key].scale = scale;
  }
  Vec2 GetTextureScale(const std::string& key) const {
    if (key == "_MainTex") return mainTextureScale;
    auto it = textureTransforms_.find(key);
    return it == textureTransforms_.end() ? Vec2{1, 1} : it->second.scale;
  }
  bool HasProperty(const std::string& key) const {
    return floats_.count(key) || colors_.count(key) || textures_.count(key);
  }
  const std::map<std::string, float>& floats() const { return floats_; }
  const std::map<std::string, Color>& colors() const { return colors_; }
  const std::map<std::string, TexturePtr>& textures() const { return textures_; }

 private:
  std::map<std::string, float> floats_;
  std::map<std::string, Color> colors_;
  std::map<std::string, TexturePtr> textures_;
  struct TextureTransform {
    Vec2 offset{0, 0};
    Vec2 scale{1, 1};
  };
  std::map<std::string, TextureTransform> textureTransforms_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
