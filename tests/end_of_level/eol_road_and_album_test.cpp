/*
 * These tests drive the end of a level from three sides: the road of battle cards, the album page
 * with its card slots, and the choice of enemy and card placement. The fixture's SetUpLevel takes
 * a callback that edits the GameManager. A test then either calls a controller method directly or
 * advances the world with Step and Run, and reads the result back from scene objects, card data
 * and the playing state. Anything that plays out over time, such as a met road card or a kept
 * card, has to be run for a while before its result is checked.
 */
#include <gtest/gtest.h>

#include "cards/looks/card_models.h"
#include "end_of_level/eol_battle_card.h"
#include "eol_fixture.h"
#include "platform/physics/collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/text_mesh.h"

namespace deckrunner::testing {
namespace {

engine::Collider& CardTrigger(PlayerController& player) {
  return *player.cardTrigger->GetComponent<engine::Collider>();
}

TEST(BattleRoadSpeed, RisesWithTheRowsEntered) {
  // Each pair of entries is the first and last row count of one speed band, so a boundary shifted
  // by one fails here: 3 rows still give 2.5 while 4 give 3. The last band has no upper end, which
  // 40 stands for.
  const std::pair<int, float> table[] = {{1, 2.5f},  {3, 2.5f},  {4, 3},       {6, 3},
                                         {7, 3.25f}, {9, 3.25f}, {10, 3.375f}, {12, 3.375f},
                                         {13, 3.5f}, {15, 3.5f}, {16, 3.625f}, {40, 3.625f}};
  for (const auto& [rows, speed] : table) EXPECT_FLOAT_EQ(BattleRoadSpeed(rows), speed) << rows;
}

TEST_F(EolTest, NineStatsMakeSevenRowsAndTheDeckBeyondThem) {
  SetUpLevel({}, 60);
  // Whatever the setup collected is dropped, so the rows come only from the nine stats and the row
  // amount set here.
  eol().eolBattleCardsStats.clear();
  // Powers run from 1 to 9 in order, so a power read from a row tells which entry it came from.
  for (int i = 0; i < 9; ++i) eol().eolBattleCardsStats.push_back({0, 0, 0, i + 1});
  eol().eolBattleCardsRowAmount = 7;
  eol().SpawnBattleRows();
  ASSERT_EQ(eol().battleCardRows.size(), 7u);
  // Rows are overlapping windows of three neighbouring stats: row i holds entries i to i + 2, so
  // nine entries fill 9 - 2 = 7 rows. Row 0 holds powers 1, 2 and 3, and row 6 holds 7, 8 and 9.
  // Only row 6 is the final one.
  for (int i = 0; i < 7; ++i) {
    engine::GameObject& row = *eol().battleCardRows[static_cast<std::size_t>(i)];
    EXPECT_FLOAT_EQ(row.transform().localPosition().z, 7.5f * static_cast<float>(i));
    const auto& stats = row.GetComponent<EolBattleCardRow>()->eolBattleCardsStats;
    ASSERT_EQ(stats.size(), 3u);
    EXPECT_EQ(stats[0].cardPower, i + 1);
    EXPECT_EQ(stats[2].cardPower, i + 3);
    EXPECT_EQ(row.GetComponent<EolBattleCardRow>()->isFinalRow, i == 6);
  }
  // The road starts beyond the finish floor; the deck stands 10 beyond its last row.
  const float road = eol().eolBattleCardsHolder->transform().localPosition().z;
  EXPECT_GT(road, 0);
  // The last row stands at 7.5 * 6 = 45 from the start of the road, and 10 more gives the 55.
  EXPECT_EQ(eol().eolCardDeck->transform().localPosition(),
            (engine::Vec3{-0.57f, 1.75f, road + 55}));
}

// The battle road of the classic progression takes every level of every card of the runner's
// type, weakest first; the row's cards take their stats and stand in three lanes.
TEST_F(EolTest, TheBattleRoadLinesUpTheCardsOfTheRunnersType) {
  SetUpLevel([](GameManager& g) { g.eol_version = 2; }, 60);
  Step(2);
  // Two Basketball cards of four levels: eight entries, six rows.
  ASSERT_EQ(eol().eolBattleCardsStats.size(), 8u);
  // Neighbours may be equal, because different cards can share a power; only a drop breaks the
  // order.
  for (std::size_t i = 1; i < 8; ++i)
    EXPECT_LE(eol().eolBattleCardsStats[i - 1].cardPower, eol().eolBattleCardsStats[i].cardPower);
  ASSERT_EQ(eol().battleCardRows.size(), 6u);
  const auto& row = *eol().battleCardRows[0]->GetComponent<EolBattleCardRow>();
  std::vector<float> lanes;
  for (const auto& card : row.eolBattleCards) {
    lanes.push_back(card->transform().localPosition().x);
    EXPECT_FALSE(card->cardMaterials.empty());
  }
  // Which card stands in which lane is left open, so the positions are sorted before they are
  // compared.
  std::sort(lanes.begin(), lanes.end());
  EXPECT_EQ(lanes, (std::vector<float>{-0.75f, 0, 0.75f}));
}

TEST_F(EolTest, AnEqualRoadCardLosesToTheRunnerCard) {
  SetUpLevel([](GameManager& g) { g.eol_version = 2; }, 60);
  // The tie below is built on this power, so a change in the card data should stop the test here
  // and not in a later check.
  ASSERT_EQ(card().cardPower, 2);
  EolBattleCardRow& row = *eol().battleCardRows[0]->GetComponent<EolBattleCardRow>();
  EolBattleCard& roadCard = *row.eolBattleCards[0];
  roadCard.cardPower = 2;
  // Starting from 6 makes the next row cross a speed band: BattleRoadSpeed gives 3 for 6 rows and
  // 3.25 for 7.
  player().eolBattleRows = 6;
  // The trigger is called directly with the runner's card collider, so the meeting does not depend
  // on the runner reaching the row.
  roadCard.OnTriggerEnter(CardTrigger(player()));
  // The sixth row entered: the count is now 7.
  EXPECT_EQ(player().eolBattleRows, 7);
  EXPECT_FLOAT_EQ(player().speed, 3.25f);
  // The row count and speed change at once, but the outcome of the meeting is checked only after
  // it has had time to play.
  Run(1.5f);
  EXPECT_EQ(card().cardLevel, 1);
  EXPECT_TRUE(row.isMet);
  EXPECT_EQ(row.rowAnimation->playHistory().back(), "WinCardRow");
  EXPECT_EQ(game().playingState, PlayingState::Playing);
  // Another card of the same row is not met again.
  row.eolBattleCards[1]->OnTriggerEnter(CardTrigger(player()));
  EXPECT_EQ(player().eolBattleRows, 7);
}

TEST_F(EolTest, AStrongerRoadCardEndsTheRun) {
  SetUpLevel(
      [](GameManager& g) {
        g.eol_version = 2;
        g.levelNo = 3;
      },
      60);
  // The runner card is raised to level 1 first, so that losing has a level to take away: it goes
  // from 1 back to 0 below.
  card().UpgradeCardLevel();
  Run(1.5f);
  ASSERT_EQ(card().cardLevel, 1);
  EolBattleCardRow& row = *eol().battleCardRows[0]->GetComponent<EolBattleCardRow>();
  EolBattleCard& roadCard = *row.eolBattleCards[0];
  // The power has to be above the runner card's, since a tie counts as a win for the runner.
  roadCard.cardPower = 50;
  roadCard.OnTriggerEnter(CardTrigger(player()));
  Run(1.5f);
  EXPECT_EQ(card().cardLevel, 0);
  // A lost meeting moves the game on to the end of the level, where a won one leaves it in
  // Playing.
  EXPECT_EQ(game().playingState, PlayingState::Eol);
  EXPECT_TRUE(card().isEol);
  EXPECT_NEAR(roadCard.transform().localScale().x, 1.5f, 1e-4f);
  EXPECT_EQ(row.rowAnimation->playHistory().back(), "LoseCardRow");
  EXPECT_NEAR(eol().eolCardDeck->transform().localScale().x, 0.75f, 1e-4f);
}

// The whole evolution line: owned levels in their colours with their copy counts, the others
// locked and out of the placement tag.
TEST_F(EolTest, TheAlbumPageDrawsOwnedAndLockedLevels) {
  SetUpLevel({}, 60);
  CardVariables& r = record();
  // The three lists are indexed by level. Level 0 is owned with three copies, level 1 is locked,
  // and levels 2 and 3 are owned with one copy each.
  r.cardsUnlocked = {true, false, true, true};
  r.cardColor = {2, 0, 0, 0};
  r.cardAmount = {3, 0, 1, 1};
  // The page is drawn from the record when this is called, so the record must be filled in before
  // it.
  eol().SetCharacterCards();
  // The page has six slots whatever the card's number of levels; slots without a level are
  // switched off, not removed.
  ASSERT_EQ(eol().characterCards.size(), 6u);
  auto renderer = [&](int slot) {
    engine::GameObject& slotObject = *eol().characterCards[static_cast<std::size_t>(slot)];
    return card_models::RendererOf(slotObject.transform().Find("Slot Card")->gameObject());
  };
  engine::GameObject& owned = *eol().characterCards[0];
  EXPECT_EQ(owned.tag, "Card Placement");
  const auto& levels = card().cardData->cardLevelData;
  EXPECT_EQ(renderer(0)->materials[3]->name, levels[0].levelMaterials[3]->name);
  // The glow and the black overlay are set on the slot's own copy of the material. Writing them to
  // the catalogue's material would change it for every other user of that level.
  EXPECT_FLOAT_EQ(renderer(0)->materials[1]->GetFloat("_Glow"), 0.5f);
  EXPECT_EQ(renderer(0)->materials[1]->GetColor("_OverlayColor"), engine::Color::Black());
  // The catalogue's own material is left alone.
  EXPECT_FLOAT_EQ(levels[0].levelMaterials[1]->GetFloat("_Glow"), 0);
  engine::GameObject* copies = &owned.transform().Find("Copies")->gameObject();
  EXPECT_TRUE(copies->activeSelf());
  EXPECT_EQ(copies->GetComponent<engine::TextMesh>()->text, "x3");
  EXPECT_EQ(eol().characterCards[1]->tag, "Untagged");
  // A count is shown only for more than one copy: level 0 with three reads "x3", while level 2
  // with a single copy hides the label.
  EXPECT_FALSE(eol().characterCards[2]->transform().Find("Copies")->gameObject().activeSelf());
  // Four levels: the last two slots stay empty.
  EXPECT_FALSE(eol().characterCards[4]->activeSelf());
}

TEST_F(EolTest, AnUnknownRarityLeavesItsLabelAlone) {
  SetUpLevel({}, 60);
  auto& levels = card().cardData->cardLevelData;
  levels[1].rarity = "Mythic";
  auto label = [&](int i) {
    return eol()
        .collectionRarityText->transform()
        .children()[static_cast<std::size_t>(i)]
        ->GetComponent<engine::TextMesh>();
  };
  // The marker text shows whether the call wrote to this label, which comparing with an empty text
  // could not tell as clearly.
  label(1)->text = "as before";
  eol().SetLinearCard(0);
  // The known rarity beside it is still written with its colour, which proves the call did run.
  EXPECT_EQ(label(0)->text, levels[0].rarity);
  EXPECT_EQ(label(0)->color, eol().cardRarityTextColor[0]);
  EXPECT_EQ(label(1)->text, "as before");
}

}  // namespace
}  // namespace deckrunner::testing

namespace deckrunner::testing {
namespace {

// The level number is halved with the fraction dropped, then held to the last fighter's index.
// Level 9 gives 4 with six fighters, but 2 with three of them, and level 1 gives 0.
TEST_F(EolTest, TheEnemyLevelIsHalfTheLevelNumberWithinTheFighters) {
  SetUpLevel({}, 60);
  // Each level gets a cardCharacter that spawns a bare object, so the number of fighters equals
  // the number passed in.
  auto withFighters = [](int levels) {
    auto data = std::make_shared<CardData>();
    data->cardLevelData.resize(static_cast<std::size_t>(levels));
    for (auto& level : data->cardLevelData)
      level.cardCharacter = [](engine::World& world,
                               engine::Transform* parent) -> engine::GameObject& {
        return world.CreateObject("Fighter", parent);
      };
    return data;
  };
  game().levelNo = 9;
  game().gameCardData = withFighters(6);
  EXPECT_EQ(eol().EnemyLevel(), 4);
  game().gameCardData = withFighters(3);
  EXPECT_EQ(eol().EnemyLevel(), 2);
  game().levelNo = 1;
  EXPECT_EQ(eol().EnemyLevel(), 0);
}

TEST_F(EolTest, KeepingPutsTheCardIntoItsSlot) {
  SetUpLevel([](GameManager& g) { g.eol_3d_fight = false; }, 3);
  Run(3);
  ASSERT_EQ(game().playingState, PlayingState::Eol);
  engine::GameObject* slot = eol().currentCardPlacement.get();
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->name, "Slot 0");
  // KeepingCard is a routine that works over several frames, so it has to be started on the
  // controller and then run.
  eol().StartRoutine(eol().KeepingCard());
  Run(1);
  // The card object itself moves under the slot. The slot's own picture loses its materials, so
  // that the two are not drawn over each other.
  EXPECT_EQ(card().card->transform().parent(), &slot->transform());
  EXPECT_NEAR(card().card->transform().localPosition().z, 0, 1e-3f);
  EXPECT_FALSE(card().levelBoard->activeSelf());
  EXPECT_TRUE(card_models::RendererOf(slot->transform().Find("Slot Card")->gameObject())
                  ->materials.empty());
}

// With the album kept out of the level the deck shows only when the end of the level asks.
TEST_F(EolTest, TheDeckCanBeKeptOutOfTheLevel) {
  SetUpLevel(
      [](GameManager& g) {
        g.album_removed_from_level = true;
        g.levelNo = 6;
      },
      3);
  // The deck exists from the start and is merely inactive; triggering the fight is what brings it
  // up.
  EXPECT_FALSE(eol().eolCardDeck->activeSelf());
  Run(3);
  EXPECT_TRUE(eol().isFightTriggered);
  EXPECT_TRUE(eol().eolCardDeck->activeSelf());
}

}  // namespace
}  // namespace deckrunner::testing
