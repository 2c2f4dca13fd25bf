/*
 * Collects the textures a card level is drawn with and either queues them for painting or marks
 * them as dealt with. Queue adds weak references at the back of a list, and Paint takes them from
 * the front until its time is spent. Both go by seen_, which Shown fills too: a texture noted
 * there is neither queued nor painted ahead.
 */
#include "collection/album/album_art_ahead.h"

#include "cards/looks/flat_face.h"

namespace deckrunner {

template <class Visit>
void AlbumArtAhead::ForEachTexture(const CardLevelData& level, Visit visit) {
  const MaterialList& slots = level.levelMaterials;
  // A face drawn as one picture needs only that picture (painting it paints its layers in
  // passing, and drops them again).
  const RestingFace face = RestingFaceOf(slots);
  if (face.picture) visit(face.picture);
  for (std::size_t s = 0; s < slots.size(); ++s) {
    const engine::MaterialPtr& material = slots[s];
    if (!material) continue;
    if (material->mainTexture && !face.Covers(s)) visit(material->mainTexture);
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
    // An expired reference is dropped, and the insert fails for a picture queued twice or shown
    // since.
    if (!texture || !seen_.insert(texture.get()).second) continue;
    // Reading the pixels paints them.
    if (!texture->pixels.painted()) static_cast<void>(texture->pixels.size());
  }
}

}  // namespace deckrunner
