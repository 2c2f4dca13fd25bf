/*
 * Merges a run of card layers into a single picture and remembers it. Flatten describes the run by
 * texture, version and colour, hands back an earlier picture with the same description, or sets up
 * a new one to be painted later. An empty result means the layers cannot be merged. RestingFaceOf
 * puts the same question to the first slot whose flattener has an answer, treating every material
 * as unanimated.
 */
#include "cards/looks/flat_face.h"

#include <algorithm>
#include <memory>

#include "cards/art/layer_composite.h"

namespace deckrunner {
namespace {

// Whether the renderer would draw this layer as its picture times its colour, as the one picture
// can show it: nothing animated, the whole picture stretched over the face.
bool Flattenable(const engine::Material& m, const engine::Material& head,
                 engine::LayerFlattener::PlainTest plain) {
  return m.mainTexture && m.shader == head.shader && plain(m) &&
         m.mainTextureOffset == engine::Vec2{0, 0} && m.mainTextureScale == engine::Vec2{1, 1};
}

bool AtRest(const engine::Material&) {
  return true;
}

}  // namespace

RestingFace RestingFaceOf(const std::vector<engine::MaterialPtr>& slots) {
  for (std::size_t s = 0; s < slots.size(); ++s) {
    const engine::Material* head = slots[s].get();
    if (!head || !head->flattener) continue;
    const engine::LayerFlattener::Flat flat =
        head->flattener->Flatten(slots, s, slots.size(), &AtRest);
    if (flat.material) return {flat.material->mainTexture, s, flat.covered};
  }
  return {};
}

engine::LayerFlattener::Flat FlatFace::Flatten(const std::vector<engine::MaterialPtr>& slots,
                                               std::size_t first, std::size_t count,
                                               PlainTest plain) const {
  // The run stops at the nearest of three limits, and a single layer is not worth merging. With
  // endSlot_ 8 and nine slots, a run from slot 1 covers seven layers, while one from slot 7 gives
  // nothing.
  const std::size_t end = std::min({count, endSlot_, slots.size()});
  if (first + 1 >= end || !slots[first]) return {};
  const engine::Material& head = *slots[first];
  asked_.clear();
  for (std::size_t s = first; s < end; ++s) {
    const engine::Material* m = slots[s].get();
    if (!m) {
      // An empty slot keeps its place in the description, so it still counts as covered.
      asked_.push_back({});
      continue;
    }
    // An opaque layer above the first would hide what is below it: such a stack is not a face.
    if (!Flattenable(*m, head, plain) || (s > first && !m->transparent)) return {};
    asked_.push_back({m->mainTexture, m->mainTexture->version, m->color});
  }
  const std::size_t covered = end - first;
  for (const Picture& p : pictures_)
    if (p.first == first && p.layers == asked_) return {p.material.get(), covered};
  // Nothing is evicted, so material pointers handed out earlier stay valid as long as this object
  // lives.
  if (pictures_.size() >= kMaxPictures) return {};

  std::vector<card_art::CompositeLayer> layers;
  int width = 0, height = 0;
  for (const Layer& layer : asked_) {
    if (!layer.texture) continue;
    layers.push_back({layer.texture, layer.color, layers.empty() && !head.transparent});
    width = std::max(width, layer.texture->width);
    height = std::max(height, layer.texture->height);
  }
  auto material = std::make_shared<engine::Material>("Flat " + head.name, head.shader);
  material->transparent = head.transparent;
  // The layer list is captured by value because painting happens after this call has returned.
  material->mainTexture =
      engine::Texture::Deferred(material->name, width, height,
                                [layers](engine::Texture& t) { card_art::Composite(t, layers); });
  pictures_.push_back({first, asked_, material});
  return {material.get(), covered};
}

}  // namespace deckrunner
