/*
 * Builds the "Card" materials that show the painted layers: Layer makes one with its fade
 * settings, AddOverlay adds an overlay texture with blend and glow at zero, and Tinted derives a
 * recoloured one.
 */
#include "cards/art/card_layers.h"

#include <memory>
#include <utility>

namespace deckrunner::card_art {
namespace {

constexpr engine::Color kBurnGreen{0, 1, 0, 1};

}  // namespace

engine::MaterialPtr Layer(const std::string& name, engine::TexturePtr texture, bool transparent) {
  auto m = std::make_shared<engine::Material>(name, "Card");
  m->mainTexture = std::move(texture);
  m->transparent = transparent;
  m->SetFloat("_FadeAmount", -0.1f);
  m->SetColor("_FadeBurnColor", kBurnGreen);
  return m;
}

void AddOverlay(engine::Material& m, const engine::TexturePtr& overlay) {
  m.SetTexture("_OverlayTex", overlay);
  m.SetColor("_OverlayColor", engine::Color::White());
  m.SetFloat("_OverlayBlend", 0);
  m.SetFloat("_Glow", 0);
}

// Copies the material first, so the tint does not reach others using the source.
engine::MaterialPtr Tinted(const engine::MaterialPtr& source, engine::Color tint) {
  auto m = std::make_shared<engine::Material>(*source);
  m->color = tint;
  return m;
}

}  // namespace deckrunner::card_art
