/*
 * Checks how cards change their look: which material ends up in which slot of a level, which
 * rarity model is shown, and which slots a card renderer hands to its banner. Materials are built
 * from names that tell their source, so the tests compare lists of names instead of pictures. The
 * container tests put a GameManager with the variant number and a CardDataContainer into the
 * world, pass a CardData in and read the result from cardDataWithNewMaterials. The model changer
 * and the two replacers are driven directly on hand-made objects. None of the tests calls the
 * fixture's Launch; each makes just the objects it needs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards/looks/card_data_container.h"
#include "cards/looks/card_model_changer.h"
#include "cards/looks/material_replacers.h"
#include "cards_fixture.h"
#include "platform/render/mesh_renderer.h"

namespace deckrunner {
namespace {

using testing::CardsTest;

engine::MaterialPtr Named(const std::string& name) {
  return std::make_shared<engine::Material>(name);
}

// An empty slot becomes "-", so an expected list can tell a slot that was cleared from one that
// was removed and shortened the list.
std::vector<std::string> Names(const MaterialList& list) {
  std::vector<std::string> names;
  for (const auto& m : list) names.push_back(m ? m->name : "-");
  return names;
}

// Material sets whose names say where they come from: "<variant><rarity initial>.<field>".
CardMaterialsVariant Variant(int number) {
  CardMaterialsVariant v;
  v.variantNumber = number;
  // The pointers must stay in the same order as the rarity names below, because one index picks
  // both the container to fill and its name.
  CardMaterialsContainer* slots[] = {&v.common, &v.unCommon,  &v.rare,
                                     &v.epic,   &v.legendary, &v.heirloom};
  const char* rarities[] = {"Common", "Uncommon", "Rare", "Epic", "Legendary", "Heirloom"};
  for (int r = 0; r < 6; ++r) {
    // Legendary gets "Lg" instead of a single initial, so variant 2 yields "2Lg.bg" where Common
    // yields "2C.bg".
    const std::string p = std::to_string(number) + rarities[r][0] + (r == 4 ? "g" : "") + ".";
    *slots[r] = {rarities[r],        Named(p + "bg"),      Named(p + "frame"),
                 Named(p + "lvlbg"), Named(p + "lvltext"), Named(p + "rarity")};
  }
  return v;
}

// Index p - 1 holds number p, so a level of power 3 is expected to show "beast-3", "v3-3" or
// "v4-3", the third entry. Nine entries make 9 the highest power with a material.
MaterialList Numbers(const std::string& prefix) {
  MaterialList list;
  for (int p = 1; p <= 9; ++p) list.push_back(Named(prefix + std::to_string(p)));
  return list;
}

// Each slot is named after its starting position. An expected "old7" in slot 5 therefore means
// that the material was moved there from slot 7, not that a new one was put in.
CardLevelData Level(const std::string& name, const std::string& rarity, int power) {
  CardLevelData level;
  level.characterName = name;
  level.rarity = rarity;
  level.cardPower = power;
  for (int s = 0; s < 8; ++s) level.levelMaterials.push_back(Named("old" + std::to_string(s)));
  return level;
}

class CardLooksTest : public CardsTest {
 protected:
  // The spawn scope stays open until the function returns, so the variant number and the material
  // lists are in place before it closes. Variants 1 to 3 get material sets; a test that asks for
  // another number finds none.
  CardDataContainer& Container(int variant) {
    engine::World::SpawnScope scope(world());
    auto& game = world().CreateObject("Game Manager").AddComponent<GameManager>();
    game.card_background_simple_variant = variant;
    auto& c = world().CreateObject("Card").AddComponent<CardDataContainer>();
    c._variants = {Variant(1), Variant(2), Variant(3)};
    c._specialMaterialsForLevelNumbersV3 = Numbers("v3-");
    c._specialMaterialsForLevelNumbersV4 = Numbers("v4-");
    c._levelMaterialsForBeastVariant1 = Numbers("beast-");
    return c;
  }
};

// The number material is the one that depends on the most inputs. With variant 1 a Common Beast
// shows "beast-3" in slot 5, while a Common card of another name keeps "old5" there; variants 2
// and 3 use their own list whatever the name. From Rare upwards the number mostly sits elsewhere,
// for example in slot 4 for a variant 2 Legendary, and slot 6 is emptied there only for the Beast.
// The last two rows show that the name match minds upper and lower case: "Beastly Sprout" counts,
// "Little beast" does not.
TEST_F(CardLooksTest, SimplifiedLooksRearrangeEachLevelsSlots) {
  struct Case {
    int variant;
    const char* character;
    const char* rarity;
    std::vector<std::string> slots;
  };
  const Case cases[] = {
      // Variant 1.
      {1,
       "Moss Beast",
       "Common",
       {"old0", "1C.bg", "-", "1C.frame", "1C.lvlbg", "beast-3", "1C.rarity", "old7"}},
      {1,
       "Moss Beast",
       "Uncommon",
       {"old0", "1U.bg", "-", "1U.frame", "1U.lvlbg", "beast-3", "1U.rarity", "old7"}},
      {1,
       "Thunder Beast",
       "Epic",
       {"old0", "1E.bg", "-", "1E.frame", "-", "beast-3", "1E.rarity", "old7"}},
      {1,
       "Kid Goat",
       "Common",
       {"old0", "1C.bg", "-", "1C.frame", "1C.lvlbg", "old5", "1C.rarity", "old7"}},
      {1,
       "Kid Goat",
       "Uncommon",
       {"old0", "1U.bg", "-", "1U.frame", "1U.lvlbg", "old4", "1U.rarity", "old6"}},
      {1,
       "Kid Goat",
       "Rare",
       {"old0", "1R.bg", "-", "1R.frame", "old4", "1R.rarity", "old6", "old7"}},
      // Variant 2: the numbers of its own list.
      {2,
       "Kid Goat",
       "Common",
       {"old0", "2C.bg", "-", "2C.frame", "2C.lvlbg", "v3-3", "2C.rarity", "old7"}},
      {2,
       "Moss Beast",
       "Common",
       {"old0", "2C.bg", "-", "2C.frame", "2C.lvlbg", "v3-3", "2C.rarity", "old7"}},
      {2,
       "Moss Beast",
       "Legendary",
       {"old0", "2Lg.bg", "-", "2Lg.frame", "v3-3", "2Lg.rarity", "-", "old7"}},
      {2,
       "Kid Goat",
       "Heirloom",
       {"old0", "2H.bg", "-", "2H.frame", "v3-3", "2H.rarity", "old6", "old7"}},
      // Variant 3: variant 2's arrangement with two slots swapped.
      {3,
       "Kid Goat",
       "Common",
       {"old0", "3C.bg", "-", "3C.frame", "3C.lvlbg", "old7", "3C.rarity", "v4-3"}},
      {3,
       "Moss Beast",
       "Rare",
       {"old0", "3R.bg", "-", "3R.frame", "old7", "3R.rarity", "-", "v4-3"}},
      {3,
       "Kid Goat",
       "Epic",
       {"old0", "3E.bg", "-", "3E.frame", "old6", "3E.rarity", "v4-3", "old7"}},
      // "Beast" anywhere in the name counts.
      {1,
       "Beastly Sprout",
       "Common",
       {"old0", "1C.bg", "-", "1C.frame", "1C.lvlbg", "beast-3", "1C.rarity", "old7"}},
      {1,
       "Little beast",
       "Common",
       {"old0", "1C.bg", "-", "1C.frame", "1C.lvlbg", "old5", "1C.rarity", "old7"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.variant) + " " + c.character + " " + c.rarity);
    // Each case needs a world of its own, since Container adds another Game Manager and the
    // variant number is read from that object.
    Relaunch();
    CardDataContainer& container = Container(c.variant);
    CardData card;
    card.cardLevelData = {Level(c.character, c.rarity, 3)};
    container.ReassingAppropriateMaterials(card);
    // Stops the test before the next line would dereference an empty copy.
    ASSERT_TRUE(container.cardDataWithNewMaterials);
    EXPECT_EQ(Names(container.cardDataWithNewMaterials->cardLevelData[0].levelMaterials), c.slots);
    EXPECT_EQ(Names(card.cardLevelData[0].levelMaterials)[1], "old1");  // the original is untouched
  }
}

TEST_F(CardLooksTest, TheCopyIsMadeOnceAndAPowerBeyondTheListLeavesTheSlotEmpty) {
  CardDataContainer& container = Container(2);
  CardData first;
  first.cardInformation.cardName = "First";
  // Power 40 lies far beyond the nine numbers of the variant's list, and slot 4 is where a Rare
  // card of this variant carries its number.
  first.cardLevelData = {Level("Kid Goat", "Rare", 40)};
  container.ReassingAppropriateMaterials(first);
  CardData second;
  second.cardInformation.cardName = "Second";
  // The second card has no levels at all. Had it replaced the copy, the name would change and the
  // level access below would be out of range.
  container.ReassingAppropriateMaterials(second);
  EXPECT_EQ(container.cardDataWithNewMaterials->cardInformation.cardName, "First");
  EXPECT_EQ(container.cardDataWithNewMaterials->cardLevelData[0].levelMaterials[4], nullptr);
}

// The copy is still made for an unknown variant, so readers of cardDataWithNewMaterials need no
// special case; its slots simply stay "old0" to "old7".
TEST_F(CardLooksTest, AnUnsupportedVariantKeepsTheCardAsItIs) {
  CardDataContainer& container = Container(4);
  CardData card;
  card.cardLevelData = {Level("Kid Goat", "Rare", 2)};
  container.ReassingAppropriateMaterials(card);
  EXPECT_EQ(Names(container.cardDataWithNewMaterials->cardLevelData[0].levelMaterials),
            Names(card.cardLevelData[0].levelMaterials));
}

TEST_F(CardLooksTest, ModelChangerShowsTheModelOfTheRarity) {
  auto& root = world().CreateObject("Card");
  auto& changer = root.AddComponent<CardModelChanger>();
  CardModelChanger::TestingVariant variant;
  variant.variantNumber = 2;
  // Models start inactive, so an active one later on can only have been switched on by
  // ChangeModel. Each is a child of the changer's object and carries its rarity in the marker.
  auto add = [&](const char* rarity) {
    auto& model = world().CreateObject(std::string("Model ") + rarity, &root.transform());
    auto& marker = model.AddComponent<RCardModel>();
    marker.rarity = rarity;
    model.SetActive(false);
    return engine::Ref<RCardModel>(marker);
  };
  variant.common = add("Common");
  variant.epic = add("Epic");
  changer._variants = {variant};
  changer.ChangeModel("Epic", 2);
  engine::GameObject* epic = changer.CurrentModel();
  ASSERT_NE(epic, nullptr);
  EXPECT_EQ(epic->name, "Model Epic");
  EXPECT_TRUE(epic->activeSelf());
  changer.ChangeModel("Epic", 2);  // already current: nothing changes
  EXPECT_EQ(changer.CurrentModel(), epic);
  changer.ChangeModel("Common", 2);
  // Switching hides the previous model as well as showing the new one, so two models are not
  // visible together.
  EXPECT_FALSE(epic->activeSelf());
  EXPECT_EQ(changer.CurrentModel()->name, "Model Common");
  changer.ChangeModel("Rare", 2);  // no such model, and no such variant: the current one stays
  changer.ChangeModel("Common", 3);
  EXPECT_EQ(changer.CurrentModel()->name, "Model Common");
}

class ReplacerTest : public CardsTest {
 protected:
  engine::MeshRenderer& Renderer(const char* name, std::vector<std::string> slots) {
    MaterialList materials;
    for (const auto& s : slots) materials.push_back(Named(s));
    return world().CreateObject(name).AddComponent<engine::MeshRenderer>(nullptr, materials);
  }
};

// The two materials are appended after the banner's own one, and their old places are emptied
// rather than erased. That keeps "s6" and "s7" at positions 6 and 7 of the card.
TEST_F(ReplacerTest, SecondLookMovesPowerAndRarityOntoTheBanner) {
  auto& card = Renderer("card", {"s0", "s1", "s2", "s3", "s4", "s5", "s6", "s7"});
  auto& banner = Renderer("banner", {"base"});
  auto& replacer = world().CreateObject("r").AddComponent<MaterialReplacerForV3>();
  replacer._cardRend = card;
  replacer._bannerRend = banner;
  replacer.MoveMaterials();
  EXPECT_EQ(Names(banner.materials), (std::vector<std::string>{"base", "s4", "s5"}));
  EXPECT_EQ(Names(card.materials),
            (std::vector<std::string>{"s0", "s1", "s2", "s3", "-", "-", "s6", "s7"}));
}

TEST_F(ReplacerTest, ThirdLookKeepsFewerSlots) {
  auto& card = Renderer("card", {"s0", "s1", "s2", "s3", "s4", "s5", "s6", "s7"});
  auto& banner = Renderer("banner", {"base"});
  auto& replacer = world().CreateObject("r").AddComponent<MaterialReplacerForV4>();
  replacer._cardRend = card;
  replacer._bannerRend = banner;
  // The offset is set before the move to show what the move does with it: x stays at 0.25 while y
  // goes from 0.1 to 0.435.
  card.materials[5]->mainTextureOffset = {0.25f, 0.1f};
  replacer.MoveMaterialsRareAndAbove();
  // Here the list really shrinks from eight to five: "s5" goes to the banner, and "s2" and "s7"
  // are dropped.
  EXPECT_EQ(Names(card.materials), (std::vector<std::string>{"s0", "s1", "s3", "s4", "s6"}));
  ASSERT_EQ(banner.materials.size(), 2u);
  EXPECT_EQ(banner.materials[1]->name, "s5");
  EXPECT_EQ(banner.materials[1]->mainTextureOffset, (engine::Vec2{0.25f, 0.435f}));

  struct Case {
    const char* rarity;
    std::vector<std::string> slots;
  };
  // Common drops "s2" and "s4", Uncommon drops "s2" and "s7", and both reorder what is left. Rare
  // passes through unchanged, as this method leaves that rarity alone.
  for (const Case& c : {Case{"Common", {"s0", "s1", "s3", "s6", "s5", "s7"}},
                        Case{"Uncommon", {"s0", "s1", "s3", "s5", "s4", "s6"}},
                        Case{"Rare", {"s0", "s1", "s2", "s3", "s4", "s5", "s6", "s7"}}}) {
    SCOPED_TRACE(c.rarity);
    // The list is rebuilt for each case because the moves rewrite it in place; the call above has
    // already cut it to five entries.
    card.materials.clear();
    for (int s = 0; s < 8; ++s) card.materials.push_back(Named("s" + std::to_string(s)));
    replacer.MoveMaterialsCommonUncommon(c.rarity);
    EXPECT_EQ(Names(card.materials), c.slots);
  }
}

// The card has nothing at positions 3, 4, 5 and 6, which the move reads. The result still has its
// five slots, with empty ones for the missing materials, and the banner still grows by one empty
// entry.
TEST_F(ReplacerTest, MovesOnShortMaterialListsLeaveEmptySlots) {
  auto& card = Renderer("card", {"s0", "s1", "s2"});
  auto& banner = Renderer("banner", {"base"});
  auto& replacer = world().CreateObject("r").AddComponent<MaterialReplacerForV4>();
  replacer._cardRend = card;
  replacer._bannerRend = banner;
  replacer.MoveMaterialsRareAndAbove();
  EXPECT_EQ(Names(card.materials), (std::vector<std::string>{"s0", "s1", "-", "-", "-"}));
  EXPECT_EQ(banner.materials.at(1), nullptr);
}

}  // namespace
}  // namespace deckrunner
