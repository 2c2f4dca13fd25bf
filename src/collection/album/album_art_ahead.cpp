#include "collection/album/album_art_ahead.h"

namespace deckrunner {

template <class Visit>
void AlbumArtAhead::ForEachTexture(const CardLevelData& level, Visit visit) {
  for (const engine::MaterialPtr& material : level.levelMaterials) {
    if (!material) continue;
    if (material->mainTexture) visit(material->mainTexture);
    for (const auto& [key, texture] : material->textures())
      if (texture) visit(texture);
  }
}

void AlbumArtAhead::Queue(const CardLevelData& level) {
  ForEachTexture(level, [this](const engine::TexturePtr& texture) {
    if (!texture->pixels.painted() && !seen_.contains(texture.get())) queue_.push_back(texture);
  });
}

void AlbumArtAhead::Shown(const CardLevelData& level) {
  ForEachTexture(level, [this](const engine::TexturePtr& texture) { seen_.insert(texture.get()); });
}

void AlbumArtAhead::Paint(Clock::duration budget) {
  const Clock::time_point start = Clock::now();
  while (!queue_.empty() && Clock::now() - start < budget) {
    engine::TexturePtr texture = queue_.front().lock();
    queue_.pop_front();
    if (!texture || !seen_.insert(texture.get()).second) continue;
    // Reading the pixels paints them.
    if (!texture->pixels.painted()) static_cast<void>(texture->pixels.size());
  }
}

}  // namespace deckrunner
