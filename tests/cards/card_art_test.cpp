/*
 * Checks the painted catalogue from the assets folder and the scene objects built from it. Small
 * helpers reduce textures to pixel counts, so the tests can tell whether a layer is visible,
 * whether two pictures match and whether stacked layers give the flat picture. The later tests
 * spawn models, fighters, boards and look variants in a World and step it to see triggers take
 * effect. The tests share one read-only catalogue, so a test that wants a changed material list
 * works on its own copy.
 */
#include <gtest/gtest.h>

#include <set>

#include "cards/art/card_face_art.h"
#include "cards/art/creature.h"
#include "cards/art/fighter_model.h"
#include "cards/card_content_loader.h"
#include "cards/looks/card_model_changer.h"
#include "cards/looks/card_models.h"
#include "cards/looks/card_slots.h"
#include "cards/rarity.h"
#include "platform/core/world.h"
#include "platform/render/animation.h"
#include "platform/render/animator.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"

namespace deckrunner {
namespace {

// The real catalogue with its art, painted once for this program.
const CardCatalogue& Painted() {
  // The static makes the load happen on the first call only. Because it lives until the program
  // ends, raw pointers and references taken from the catalogue stay valid in every test.
  static const CardCatalogueLoad load = LoadCardCatalogue(DR_ASSETS_DIR);
  if (!load) ADD_FAILURE() << load.error->Message();
  return *load.catalogue;
}

// Replacement cards are gathered as well as those in the type lists, so the checks on slots and
// portraits cover them too. The pointers are borrowed from the catalogue.
std::vector<const CardData*> AllCards() {
  std::vector<const CardData*> cards;
  for (const auto& list : Painted().androidCardsDataList)
    for (const auto& card : list.cardsData) cards.push_back(card.get());
  for (const auto& pair : Painted().noPokemonReplacement) cards.push_back(pair.replacement.get());
  return cards;
}

// Pixels are four bytes each with alpha last, so the walk starts at byte 3 and steps by 4. An
// alpha of 1 already counts as visible.
int VisiblePixels(const engine::Texture& t) {
  int count = 0;
  for (std::size_t i = 3; i < t.pixels.size(); i += 4) count += t.pixels[i] > 0 ? 1 : 0;
  return count;
}

// Stacks a level's front slots the way the renderer does, in slot order, each picture scaled to
// the face and multiplied by its material colour.
engine::Texture Stack(const MaterialList& materials) {
  engine::Texture face("stack", card_art::kFaceWidth, card_art::kFaceHeight,
                       engine::Color::Clear());
  Canvas canvas(face);
  // Slot 0 is left out because it is the back. Empty slots are skipped, which lets a test take a
  // layer away by setting it to null.
  for (std::size_t s = 1; s < materials.size(); ++s)
    if (materials[s] && materials[s]->mainTexture)
      canvas.Draw(*materials[s]->mainTexture, materials[s]->color);
  return face;
}

// Counts pixels where at least one channel differs by more than 3, which absorbs rounding: 100
// against 103 is equal, 100 against 104 is not. Texture b is read at a's offsets, so it must be at
// least as large as a.
int DifferentPixels(const engine::Texture& a, const engine::Texture& b) {
  int count = 0;
  for (std::size_t i = 0; i < a.pixels.size(); i += 4)
    for (int c = 0; c < 4; ++c)
      if (std::abs(a.pixels[i + static_cast<std::size_t>(c)] -
                   b.pixels[i + static_cast<std::size_t>(c)]) > 3) {
        ++count;
        // Leaves the channel loop, so a pixel counts once however many of its channels differ.
        break;
      }
  return count;
}

TEST(CardArt, EveryLevelHasItsSlotsBoardLockedLookAndFlatPicture) {
  const CardLookKit& kit = Painted().looks;
  std::set<const engine::Texture*> portraits;
  for (const CardData* card : AllCards())
    for (const CardLevelData& level : card->cardLevelData) {
      SCOPED_TRACE(level.characterName + " " + std::to_string(level.cardLevel));
      const MaterialList& m = level.levelMaterials;
      // A fatal check, since the fixed slot indices below would read past the end of a shorter
      // list.
      ASSERT_EQ(m.size(), static_cast<std::size_t>(card_slots::kLevelSlotCount));
      EXPECT_EQ(m[card_slots::kBack], kit.cardBackMaterial);  // one back for every card
      for (std::size_t s = 0; s < m.size(); ++s) {
        ASSERT_TRUE(m[s] && m[s]->mainTexture) << "slot " << s;
        EXPECT_GT(VisiblePixels(*m[s]->mainTexture), 0) << "slot " << s;
        EXPECT_TRUE(m[s]->HasProperty("_FadeAmount") && m[s]->HasProperty("_FadeBurnColor"))
            << "slot " << s;
        // Slots 0 and 1 are opaque; every layer above them must be transparent or it would hide
        // the ones below.
        EXPECT_EQ(m[s]->transparent, s >= 2) << "slot " << s;
      }
      for (int s : {card_slots::kBackground, card_slots::kSheen})
        EXPECT_TRUE(m[static_cast<std::size_t>(s)]->GetTexture("_OverlayTex") &&
                    m[static_cast<std::size_t>(s)]->HasProperty("_Glow"));
      const bool beast = level.characterName.find("Beast") != std::string::npos;
      // The portrait sits in slot 7 for common levels and for characters with Beast in their name,
      // and in slot 6 otherwise. The name check on the next line catches a layout that moves it.
      const std::size_t portraitSlot = level.rarity == RRarity::common || beast ? 7 : 6;
      EXPECT_EQ(m[portraitSlot]->name, "Portrait");
      portraits.insert(m[portraitSlot]->mainTexture.get());

      // The layers stack into the flat picture of the prize panels.
      ASSERT_TRUE(level.cardTexture);
      // The flat picture is made apart from the slots, so zero differing pixels, within the
      // tolerance of 3, keeps the two from drifting apart when a layer changes.
      EXPECT_EQ(DifferentPixels(Stack(m), *level.cardTexture), 0);

      ASSERT_EQ(level.lockedLevelMaterials.size(), m.size());
      EXPECT_NE(level.lockedLevelMaterials[portraitSlot]->color,
                engine::Color::White());            // a silhouette
      ASSERT_EQ(level.battleMaterials.size(), 5u);  // the board, then the power for colours 0 to 3
      for (const auto& b : level.battleMaterials) EXPECT_TRUE(b->mainTexture);
      EXPECT_TRUE(level.cardModel);
      EXPECT_TRUE(level.cardCharacter);
    }
  // The set holds texture addresses, so its size equals the total number of levels only if no two
  // levels share a portrait texture.
  EXPECT_EQ(portraits.size(), [] {
    std::size_t levels = 0;
    for (const CardData* card : AllCards()) levels += card->cardLevelData.size();
    return levels;
  }());
}

TEST(CardArt, EachFrontSlotChangesWhatIsSeen) {
  // A linear card at level 20; list 3 is the linear one, and its cards are long enough for this
  // index.
  const CardLevelData& level = Painted().androidCardsDataList[3].cardsData[0]->cardLevelData[20];
  const engine::Texture base = Stack(level.levelMaterials);
  for (std::size_t s = 1; s < level.levelMaterials.size(); ++s) {
    if (s == card_slots::kSheen) continue;  // the faint sheen shows through the renderer's shine
    MaterialList without = level.levelMaterials;
    without[s] = nullptr;
    // Removing one layer must alter more than 20 pixels. A layer that is empty or fully covered by
    // later ones would fail here.
    EXPECT_GT(DifferentPixels(Stack(without), base), 20) << "slot " << s;
  }
  // A gold colour frame in slot 3 recolours the border and nothing inside it.
  MaterialList gold = level.levelMaterials;
  gold[card_slots::kFrame] = Painted().cardMaterialDataPerLevel[20].colorFrames[1];
  const engine::Texture framed = Stack(gold);
  // A point two pixels from the edge lies on the border, while (64, 80) lies inside it. Strong red
  // and green with little blue is read as gold.
  const engine::Color border = framed.GetPixel(64, 2);
  EXPECT_GT(border.r, 0.8f);
  EXPECT_GT(border.g, 0.6f);
  EXPECT_LT(border.b, 0.4f);
  EXPECT_EQ(framed.GetPixel(64, 80), base.GetPixel(64, 80));
}

TEST(CardArt, PicturesFollowTheNamesAndNothingElse) {
  const RarityLook& look = Painted().style.rarities[2];
  auto draw = [&](const char* card, const char* character) {
    return card_art::Portrait(DescribeCreature(card, character, CardType::Beast, 2, 6, 2),
                              character, EnvironmentType::Sea, look);
  };
  // The same names must give byte-identical pictures, with no tolerance. Changing only the
  // character or only the card name must then alter more than 200 pixels, so both names feed the
  // drawing.
  EXPECT_EQ(draw("Tidefin", "Reef Otter")->pixels, draw("Tidefin", "Reef Otter")->pixels);
  EXPECT_GT(DifferentPixels(*draw("Tidefin", "Reef Otter"), *draw("Tidefin", "Wave Beast")), 200);
  EXPECT_GT(DifferentPixels(*draw("Tidefin", "Reef Otter"), *draw("Emberpaw", "Reef Otter")), 200);
}

TEST(CardArt, SharedPiecesAndSimplifiedLooksArePainted) {
  const CardCatalogue& c = Painted();
  const CardLookKit& kit = c.looks;
  ASSERT_EQ(kit.cardColorBackgrounds.size(), 3u);
  EXPECT_TRUE(kit.cardBackMaterial && kit.cardBackMaterial->mainTexture == kit.cardBackTexture);
  EXPECT_EQ(kit.cardMesh->submeshCount(), card_slots::kMeshSlotCount);
  EXPECT_TRUE(c.wholeCardColorMaterial->transparent && c.wholeCardColorMaterial->mainTexture);
  for (const auto& frames : c.cardMaterialDataPerLevel)
    for (const auto& frame : frames.colorFrames) EXPECT_TRUE(frame->mainTexture);
  for (const auto& list : c.androidCardsDataList) {
    EXPECT_TRUE(list.themeRewardPoster->mainTexture);
    for (const auto& card : list.cardsData) {
      ASSERT_EQ(card->cardInformation.cardPosterUnlocked.size(), 1u);
      ASSERT_EQ(card->cardInformation.cardPosterLocked.size(), 1u);
    }
  }
  ASSERT_EQ(kit.variants.size(), 3u);
  for (const auto& variant : kit.variants)
    for (auto rarity : RRarity::all) {
      const CardMaterialsContainer* set = variant.Find(rarity);
      // Fatal, because Find returns a pointer that is dereferenced right after.
      ASSERT_TRUE(set) << rarity;
      EXPECT_TRUE(set->background && set->frame && set->levelBackground && set->levelText &&
                  set->rarityText);
    }
  // The number materials are sized by the greatest cardPower of any card, replacements included,
  // and not by the count of levels. If the strongest level had power 12, each of the three lists
  // would need exactly 12 entries.
  int highest = 0;
  for (const CardData* card : AllCards())
    for (const auto& level : card->cardLevelData) highest = std::max(highest, level.cardPower);
  EXPECT_EQ(kit.specialMaterialsForLevelNumbersV3.size(), static_cast<std::size_t>(highest));
  EXPECT_EQ(kit.specialMaterialsForLevelNumbersV4.size(), static_cast<std::size_t>(highest));
  EXPECT_EQ(kit.levelMaterialsForBeastVariant1.size(), static_cast<std::size_t>(highest));
}

TEST(CardArt, TemplatesBuildTheCardModelAndTheFighter) {
  engine::World world;
  const CardLevelData& level = Painted().androidCardsDataList[2].cardsData[1]->cardLevelData[3];
  engine::GameObject& model = level.cardModel(world, nullptr);
  engine::MeshRenderer* renderer = card_models::RendererOf(model);
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->mesh, Painted().looks.cardMesh);
  EXPECT_EQ(renderer->materials, level.levelMaterials);
  engine::Animator* animator = card_models::AnimatorOf(model);
  ASSERT_NE(animator, nullptr);
  // The world advances once before the trigger is set and once after it, because the new state is
  // read only after a step has processed the trigger.
  world.Step(0.02f);
  animator->SetTrigger("cardUpgrade");
  world.Step(0.02f);
  EXPECT_EQ(animator->currentState(), "Upgrade");

  engine::GameObject& fighter = level.cardCharacter(world, nullptr);
  auto* parts = fighter.GetComponent<CardFighterParts>();
  ASSERT_NE(parts, nullptr);
  ASSERT_TRUE(parts->characterHolder && parts->mainCharacter);
  auto* clips = parts->characterHolder->GetComponent<engine::Animation>();
  ASSERT_NE(clips, nullptr);
  EXPECT_TRUE(clips->GetClip("Card Character Spawn") && clips->GetClip("Card Character Despawn"));
  auto* fight = parts->mainCharacter->GetComponent<engine::Animator>();
  ASSERT_NE(fight, nullptr);
  world.Step(0.02f);
  fight->SetTrigger("lost");
  world.Step(0.02f);
  EXPECT_EQ(fight->currentState(), "Lost");
  EXPECT_TRUE(parts->spawnParticles && parts->hitParticles && parts->loseParticles);
  // More than five renderers shows that the fighter is assembled from several meshes below
  // mainCharacter.
  EXPECT_GT(parts->mainCharacter->GetComponentsInChildren<engine::MeshRenderer>().size(), 5u);

  engine::GameObject& board =
      card_models::SpawnLevelBoard(world, nullptr, Painted().looks, level.battleMaterials);
  auto* boardRenderer = board.GetComponent<engine::MeshRenderer>();
  ASSERT_NE(boardRenderer, nullptr);
  // Five battle materials are supplied but the mesh has only two submeshes: one for the board and
  // one for whichever of the four power colours applies.
  EXPECT_EQ(boardRenderer->mesh->submeshCount(), 2);  // the board, then the power
}

TEST(CardArt, LookVariantModelsCoverEveryRarity) {
  engine::World world;
  CardModelChanger& changer = card_models::SpawnLookVariants(world, nullptr, Painted().looks);
  ASSERT_EQ(changer._variants.size(), 3u);
  for (const auto& variant : changer._variants)
    for (auto rarity : RRarity::all) {
      RCardModel* model = variant.Find(rarity);
      ASSERT_NE(model, nullptr) << variant.variantNumber << " " << rarity;
      EXPECT_TRUE(model->skinnedMeshRenderer);
      // Variant 2 has a banner from rarity index 3 and variant 3 from index 2; variant 1 has none.
      // At index 2, for example, only variant 3 carries one. The comparison below also fails when
      // a banner appears where it should not.
      const bool banner = (variant.variantNumber == 2 && RRarity::Index(rarity) >= 3) ||
                          (variant.variantNumber == 3 && RRarity::Index(rarity) >= 2);
      EXPECT_EQ(model->transform().Find("Banner") != nullptr, banner);
    }
  changer.ChangeModel("Epic", 3);
  EXPECT_EQ(changer.CurrentModel()->name, "Variant 3 Epic");
}

}  // namespace
}  // namespace deckrunner
