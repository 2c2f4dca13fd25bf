#include "cards/looks/flat_face.h"

#include <gtest/gtest.h>

#include <cmath>

#include "cards/art/layer_composite.h"
#include "cards/card_content_loader.h"
#include "cards/looks/card_slots.h"

namespace deckrunner {
namespace {

using engine::Color;
using engine::Material;
using engine::MaterialPtr;
using engine::Texture;
using engine::TexturePtr;

// What the renderer animates shows through the overlay blend in these tests.
bool Plain(const Material& m) {
  return m.GetFloat("_OverlayBlend", 0) <= 0;
}

TexturePtr Filled(int w, int h, Color c) {
  return std::make_shared<Texture>("fill", w, h, c);
}

// One pixel of the result, as the blending of see-through draws would put `layers` one after the
// other over an opaque `backdrop`.
Color DrawnOver(Color backdrop, const std::vector<Color>& layers) {
  Color out = backdrop;
  for (const Color& c : layers)
    out = {c.r * c.a + out.r * (1 - c.a), c.g * c.a + out.g * (1 - c.a),
           c.b * c.a + out.b * (1 - c.a), 1};
  return out;
}

void ExpectNear(Color a, Color b, float tolerance = 2.5f / 255) {
  EXPECT_NEAR(a.r, b.r, tolerance);
  EXPECT_NEAR(a.g, b.g, tolerance);
  EXPECT_NEAR(a.b, b.b, tolerance);
  EXPECT_NEAR(a.a, b.a, tolerance);
}

// A stack of see-through layers made into one picture shows, drawn over anything, what the
// layers drawn one by one show; an opaque first layer covers whatever its alpha.
TEST(LayerComposite, OnePictureDrawsWhatTheLayersDraw) {
  const Color red{1, 0, 0, 0.6f}, green{0, 1, 0, 0.5f}, tint{1, 1, 0.5f, 0.8f};
  const Color blue{0, 0, 1, 0.4f};
  Texture flat("flat", 2, 2, Color::Clear());
  card_art::Composite(flat,
                      {{Filled(2, 2, red)}, {Filled(2, 2, green)}, {Filled(2, 2, blue), tint}});
  const Color seen = flat.GetPixel(1, 1);
  const Color tinted{0, 0, 0.5f, 0.32f};
  for (Color backdrop : {Color::White(), Color{0.2f, 0.4f, 0.1f, 1}}) {
    SCOPED_TRACE(backdrop.g);
    ExpectNear(DrawnOver(backdrop, {seen}), DrawnOver(backdrop, {red, green, tinted}));
  }

  Texture opaque("opaque", 2, 2, Color::Clear());
  card_art::Composite(opaque, {{Filled(2, 2, red), Color::White(), true}, {Filled(2, 2, green)}});
  ExpectNear(opaque.GetPixel(0, 0), DrawnOver(Color{1, 0, 0, 1}, {green}));
}

// A smaller layer is stretched over the picture and sampled between its texels as the GPU does,
// wrapping round at the edges; pictures painted only for this are dropped again.
TEST(LayerComposite, SmallerLayersAreFilteredAndTheirPixelsDropped) {
  auto half = Texture::Deferred("half", 2, 1, [](Texture& t) {
    t.SetPixel(0, 0, Color::Black());
    t.SetPixel(1, 0, Color::White());
  });
  Texture flat("flat", 4, 1, Color::Clear());
  card_art::Composite(flat, {{half, Color::White(), true}});
  // Pixel centres fall at texel positions -0.25, 0.25, 0.75 and 1.25.
  const float expected[4] = {0.25f, 0.25f, 0.75f, 0.75f};
  for (int x = 0; x < 4; ++x) EXPECT_NEAR(flat.GetPixel(x, 0).r, expected[x], 1.0f / 255) << x;
  EXPECT_FALSE(half->pixels.painted());

  auto kept = Filled(2, 1, Color::White());
  card_art::Composite(flat, {{kept}});
  EXPECT_TRUE(kept->pixels.painted());
}

std::shared_ptr<CardCatalogue> Catalogue() {
  static const CardCatalogueLoad load = LoadCardCatalogue(DR_ASSETS_DIR);
  if (!load) ADD_FAILURE() << load.error->Message();
  return load.catalogue;
}

std::vector<MaterialPtr> Copies(const MaterialList& list) {
  std::vector<MaterialPtr> out;
  for (const MaterialPtr& m : list) out.push_back(m ? std::make_shared<Material>(*m) : nullptr);
  return out;
}

// A level's face is one picture from the background up to its last layer, the same one for every
// copy of its materials, and close to the flat picture of the prize panels.
TEST(FlatFace, TheLevelsFaceIsOnePicture) {
  const CardLevelData& level = Catalogue()->androidCardsDataList[1].cardsData[2]->cardLevelData[4];
  std::vector<MaterialPtr> slots = Copies(level.levelMaterials);
  // The whole-card tint after the level's layers stays a layer of its own.
  slots.push_back(std::make_shared<Material>("Tint", "Card"));
  slots.back()->mainTexture = Filled(4, 4, Color::White());
  slots.back()->transparent = true;
  ASSERT_TRUE(slots[card_slots::kBackground]->flattener);
  const auto& flattener = *slots[card_slots::kBackground]->flattener;
  const auto flat = flattener.Flatten(slots, card_slots::kBackground, slots.size(), &Plain);
  ASSERT_TRUE(flat.material);
  EXPECT_EQ(flat.covered, static_cast<std::size_t>(card_slots::kLevelSlotCount - 1));
  EXPECT_FALSE(flat.material->transparent);
  EXPECT_EQ(
      flattener.Flatten(Copies(level.levelMaterials), card_slots::kBackground, 9, &Plain).material,
      flat.material);

  const Texture& picture = *flat.material->mainTexture;
  const Texture& prize = *level.cardTexture;
  ASSERT_EQ(picture.pixels.size(), prize.pixels.size());
  int different = 0;
  for (std::size_t i = 0; i < picture.pixels.size(); i += 4)
    for (std::size_t c = 0; c < 4; ++c)
      if (std::abs(picture.pixels[i + c] - prize.pixels[i + c]) > 3) {
        ++different;
        break;
      }
  // The prize picture stretches the half-size layers without filtering; only their edges differ
  // (a missing layer would change a fifth of the face or more).
  EXPECT_LT(different, picture.width * picture.height / 20);
}

// The face is flattened only where the renderer would draw the layers as plain pictures: an
// animated layer is drawn as it is and the plain ones above it from the next slot that heads
// them; each other look of the level (colour frame, locked) gets a picture of its own, up to a
// limit after which the layers are drawn one by one.
TEST(FlatFace, OnlyPlainLayersAreFlattenedAndEachLookHasItsPicture) {
  const CardLevelData& level = Catalogue()->androidCardsDataList[0].cardsData[1]->cardLevelData[2];
  const std::size_t end = card_slots::kLevelSlotCount;
  std::vector<MaterialPtr> slots = Copies(level.levelMaterials);
  const auto* flatFace =
      dynamic_cast<const FlatFace*>(slots[card_slots::kBackground]->flattener.get());
  ASSERT_TRUE(flatFace);
  const FlatFace& flattener = *flatFace;
  auto from = [&](std::size_t first) { return flattener.Flatten(slots, first, end, &Plain); };
  const Material* face = from(card_slots::kBackground).material;
  ASSERT_TRUE(face);

  slots[card_slots::kSheen]->SetFloat("_OverlayBlend", 0.4f);
  EXPECT_FALSE(from(card_slots::kBackground).material);
  const auto upper = from(card_slots::kFrame);
  ASSERT_TRUE(upper.material);
  EXPECT_EQ(upper.covered, end - card_slots::kFrame);
  EXPECT_TRUE(upper.material->transparent);
  slots[card_slots::kSheen]->SetFloat("_OverlayBlend", 0);
  EXPECT_EQ(from(card_slots::kBackground).material, face);

  // Layers the one picture cannot show: a moved texture, an opaque layer over the others.
  slots[5]->mainTextureOffset = {0, 0.4f};
  EXPECT_FALSE(from(card_slots::kBackground).material);
  slots[5]->mainTextureOffset = {0, 0};
  slots[5]->transparent = false;
  EXPECT_FALSE(from(card_slots::kBackground).material);
  slots[5]->transparent = true;

  std::vector<MaterialPtr> gold = Copies(level.levelMaterials);
  gold[card_slots::kFrame] = Catalogue()->cardMaterialDataPerLevel[2].colorFrames[1];
  const Material* golden = flattener.Flatten(gold, card_slots::kBackground, end, &Plain).material;
  ASSERT_TRUE(golden);
  EXPECT_NE(golden, face);
  std::vector<MaterialPtr> locked = Copies(level.lockedLevelMaterials);
  const auto lockedFlat = flattener.Flatten(locked, card_slots::kBackground, end, &Plain);
  ASSERT_TRUE(lockedFlat.material);
  EXPECT_NE(lockedFlat.material, face);
  EXPECT_NE(lockedFlat.material, golden);

  // Slots left empty are not drawn and need not be in the picture.
  std::vector<MaterialPtr> gaps = Copies(level.levelMaterials);
  gaps[card_slots::kSheen] = nullptr;
  EXPECT_EQ(flattener.Flatten(gaps, card_slots::kBackground, end, &Plain).covered,
            end - card_slots::kBackground);

  for (int tint = 0; flattener.pictures() < FlatFace::kMaxPictures; ++tint) {
    std::vector<MaterialPtr> tinted = Copies(level.levelMaterials);
    tinted[card_slots::kBackground]->color = {1, 1, 1.0f - static_cast<float>(tint) / 64, 1};
    ASSERT_TRUE(flattener.Flatten(tinted, card_slots::kBackground, end, &Plain).material);
  }
  std::vector<MaterialPtr> another = Copies(level.levelMaterials);
  another[card_slots::kBackground]->color = {0.5f, 0.5f, 0.5f, 1};
  EXPECT_FALSE(flattener.Flatten(another, card_slots::kBackground, end, &Plain).material);
  EXPECT_EQ(from(card_slots::kBackground).material, face);
}

}  // namespace
}  // namespace deckrunner
