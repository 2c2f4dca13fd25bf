/*
 * Makes and keeps the pictures that card levels share. The constructor paints the layers of six
 * rarities and flattens some of them into bases; numbers and boards are painted on first request
 * and stored in maps under a pair of numbers. Entries are not removed, and a std::map does not
 * move them as it grows, so a returned reference stays good while the cache lives.
 */
#include "cards/art/art_cache.h"

#include "cards/art/card_face_art.h"

namespace deckrunner::card_art {
namespace {

using engine::Color;

// Board power colours for card colour 0 (plain), 1 (silver), 2 (gold) and 3 (diamond).
constexpr Color kBoardPowerColors[4] = {
    {1, 1, 1, 1}, {0.82f, 0.86f, 0.9f, 1}, {1, 0.82f, 0.25f, 1}, {0.6f, 0.95f, 1, 1}};

}  // namespace

ArtCache::ArtCache(const CardLookStyle& style) : rarities_(style.rarities) {
  for (int r = 0; r < 6; ++r) {
    const RarityLook& look = Look(r);
    backgrounds_.push_back(card_art::Background(look, r));
    frames_.push_back(card_art::Frame(look, r));
    badges_.push_back(card_art::LevelBadge(look));
    rarityLabels_.push_back(card_art::RarityLabel(r, look));
    foils_.push_back(card_art::Foil(r, look));
  }
  // The flattening below reads the sheen as well as the layers of the first loop, so both have to
  // be ready by then.
  sheen_ = card_art::Sheen();
  // Background, sheen, frame and, on Common cards, the badge.
  for (int r = 0; r < 6; ++r) {
    std::vector<engine::TexturePtr> layers = {Background(r), sheen_, Frame(r)};
    if (r == 0) layers.push_back(Badge(r));
    flatBases_.push_back(card_art::Flatten(layers, "Flat Base"));
  }
}

const engine::TexturePtr& ArtCache::Power(int power, int r) {
  auto key = std::make_pair(power, r);
  auto it = powers_.find(key);
  if (it != powers_.end()) return it->second;
  const RarityLook& look = Look(r);
  // Dark digits on a light disc with a rim in the frame colour.
  engine::TexturePtr t =
      card_art::PowerNumber(power, look.text, look.frame, r != 0, Lighter(look.accent, 0.6f));
  return powers_.emplace(key, std::move(t)).first->second;
}

const engine::TexturePtr& ArtCache::Board(int level, int r) {
  auto key = std::make_pair(level, r);
  auto it = boards_.find(key);
  if (it != boards_.end()) return it->second;
  return boards_.emplace(key, card_art::Board(level, Look(r))).first->second;
}

// The colour indexes a table of four without a check, so it has to be 0 to 3. Power 5 in gold has
// the key (5, 2).
const engine::TexturePtr& ArtCache::BoardPower(int power, int colour) {
  auto key = std::make_pair(power, colour);
  auto it = boardPowers_.find(key);
  if (it != boardPowers_.end()) return it->second;
  return boardPowers_.emplace(key, card_art::BoardPower(power, kBoardPowerColors[colour]))
      .first->second;
}

}  // namespace deckrunner::card_art
