#pragma once

#include <array>
#include <map>
#include <utility>
#include <vector>

#include "cards/card_catalogue.h"

namespace deckrunner::card_art {

// Every picture that more than one card level shares, made once: the rarity layers when the
// cache is made, the numbers and boards when a level first asks for them.
class ArtCache {
 public:
  explicit ArtCache(const CardLookStyle& style);

  const RarityLook& Look(int r) const { return rarities_[static_cast<std::size_t>(r)]; }
  const engine::TexturePtr& Background(int r) const { return At(backgrounds_, r); }
  const engine::TexturePtr& Frame(int r) const { return At(frames_, r); }
  const engine::TexturePtr& Badge(int r) const { return At(badges_, r); }
  const engine::TexturePtr& RarityLabel(int r) const { return At(rarityLabels_, r); }
  const engine::TexturePtr& Foil(int r) const { return At(foils_, r); }
  const engine::TexturePtr& Sheen() const { return sheen_; }
  // What the flat pictures of a rarity start from: the slots its levels share.
  const engine::TexturePtr& FlatBase(int r) const { return At(flatBases_, r); }

  // The power on the corner badge: plain for Common cards (which have a separate badge), on its
  // own badge in the rarity's colour otherwise.
  const engine::TexturePtr& Power(int power, int r);
  const engine::TexturePtr& Board(int level, int r);
  const engine::TexturePtr& BoardPower(int power, int colour);

 private:
  static const engine::TexturePtr& At(const std::vector<engine::TexturePtr>& list, int r) {
    return list[static_cast<std::size_t>(r)];
  }

  std::array<RarityLook, 6> rarities_;
  std::vector<engine::TexturePtr> backgrounds_, frames_, badges_, rarityLabels_, foils_, flatBases_;
  engine::TexturePtr sheen_;
  std::map<std::pair<int, int>, engine::TexturePtr> powers_, boards_, boardPowers_;
};

}  // namespace deckrunner::card_art
