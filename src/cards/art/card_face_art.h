#pragma once

#include <functional>
#include <string>

#include "cards/art/creature.h"
#include "cards/card_catalogue.h"

namespace deckrunner {

// The pictures a card face is layered from. Every layer covers the whole face (transparent where
// it shows nothing), so the layers can be stacked in any slot order and still line up. Layers
// with fine detail are painted at full size; number and badge layers at half size. Each picture
// is painted the first time its pixels are read (when a card is first drawn), not when it is
// made: a catalogue of any size costs little until its cards are shown.
namespace card_art {

constexpr int kFaceWidth = 128;
constexpr int kFaceHeight = 176;
constexpr int kHalfWidth = kFaceWidth / 2;
constexpr int kHalfHeight = kFaceHeight / 2;

// A fully transparent picture.
engine::TexturePtr Blank(const std::string& name, int w, int h);

// Face background of a rarity: gradient, pattern, the name strip and the art window.
engine::TexturePtr Background(const RarityLook& look, int rarityIndex);
// The border ring of a rarity; higher rarities carry corner gems.
engine::TexturePtr Frame(const RarityLook& look, int rarityIndex);
// A coloured border ring (silver, gold, diamond) with its set's pattern.
engine::TexturePtr ColorFrame(engine::Color color, const std::string& pattern);
// The round badge in the top-left corner that the power stands on.
engine::TexturePtr LevelBadge(const RarityLook& look);
// The power in the corner badge; with `ownBadge` the number brings its own disc (`badge`) with
// a rim (`outline`).
engine::TexturePtr PowerNumber(int power, engine::Color fill, engine::Color outline, bool ownBadge,
                               engine::Color badge);
// The rarity's name on the bottom plate, with one pip per rarity step.
engine::TexturePtr RarityLabel(int rarityIndex, const RarityLook& look);
// The character in its scenery inside the art window, with its name on the name strip.
engine::TexturePtr Portrait(const CreatureLook& creature, const std::string& characterName,
                            EnvironmentType environment, const RarityLook& look);
// Sparkles for the foil layer of higher rarities.
engine::TexturePtr Foil(int rarityIndex, const RarityLook& look);
// A faint sheen over the whole face; the renderer adds the moving shine band on top.
engine::TexturePtr Sheen();
// The rainbow pattern the overlay parameters slide across the face.
engine::TexturePtr OverlayPattern();
// The glow of a card colour (silver, gold, diamond).
engine::TexturePtr Glow(engine::Color color);
// The default card back.
engine::TexturePtr Back(const CardLookStyle& style);
// Level board: the board with "LV n", and the power number for one card colour.
engine::TexturePtr Board(int level, const RarityLook& look);
engine::TexturePtr BoardPower(int power, engine::Color color);
// Posters of the rewards deck: the type's theme poster and a character's poster.
engine::TexturePtr ThemePoster(const std::string& title, engine::Color color);
// The poster reads the portrait (named `portraitName`) only when it is painted.
engine::TexturePtr CharacterPoster(const std::string& portraitName,
                                   std::function<engine::TexturePtr()> portrait,
                                   engine::Color color);
// A banner strip for the simplified looks, showing its rarity.
engine::TexturePtr Banner(const RarityLook& look);
// Layers the given textures (any of them may be half size) into one flat face picture.
engine::TexturePtr Flatten(const std::vector<engine::TexturePtr>& layers, const std::string& name);
// Layers the given textures over what `into` shows already.
void DrawLayers(engine::Texture& into, const std::vector<engine::TexturePtr>& layers);

}  // namespace card_art
}  // namespace deckrunner
