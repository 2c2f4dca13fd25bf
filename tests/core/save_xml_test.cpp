/*
 * Checks the XML form of a save in both directions: WriteSaveXml against a stored file, byte for
 * byte, and ReadSaveXml against stored files and short texts built in place. Whole saves are
 * compared through testing::Dump, so a difference in one record shows up as text. The reading
 * tests separate three outcomes: an absent element leaves the value the record already had, a
 * number that is not finite is reported as damage while the rest is read, and any other unreadable
 * text refuses the whole save.
 */
#include "core/save_xml.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "save_fixture.h"

namespace deckrunner {
namespace {

// Binary mode keeps line endings as stored, which the byte comparison needs. The check is not
// fatal: a missing file is reported by name and the test goes on with an empty string.
std::string Golden(const std::string& name) {
  std::ifstream in(std::string(DR_TESTS_DIR) + "/core/golden/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Reading starts from a new SaveData, so whatever the text leaves out shows its initial value.
// After a failed read the caller gets those initial records along with the reported failure.
SaveData Read(const std::string& text) {
  SaveData save;
  SaveReadResult result = ReadSaveXml(text, save);
  EXPECT_TRUE(result.ok) << result.error;
  return save;
}

TEST(SaveXml, WritesTheSerializerFormByteForByte) {
  EXPECT_EQ(WriteSaveXml(testing::SampleSave()), Golden("written_by_game.save"));
}

TEST(SaveXml, ReadsBackWhatItWrites) {
  const SaveData sample = testing::SampleSave();
  // Reading the stored file, not fresh output, keeps a matching mistake in writer and reader from
  // cancelling out.
  EXPECT_EQ(testing::Dump(Read(Golden("written_by_game.save"))), testing::Dump(sample));
  // Lists keep order and length; empty ones read back empty.
  const SaveData empty;
  const std::string text = WriteSaveXml(empty);
  // An empty list is written as one short tag with a space before the slash, indented two spaces
  // per level.
  EXPECT_NE(text.find("  <savedCards>\n    <savedBasketballCards />\n"), std::string::npos);
  EXPECT_NE(text.find("    <handSkinLocks />\n"), std::string::npos);
  EXPECT_EQ(testing::Dump(Read(text)), testing::Dump(empty));
}

TEST(SaveXml, MissingRecordsKeepTheirInitialValues) {
  SaveData save = Read(Golden("serializer_missing_records.save"));
  EXPECT_EQ(save.startingCardTypeNo, 1);
  EXPECT_EQ(save.startingCardTypeID, 4);
  // This has to be fatal, as the next line indexes the list.
  ASSERT_EQ(save.savedCards.savedPokemonCards.size(), 1u);
  const CardVariables& card = save.savedCards.savedPokemonCards[0];
  EXPECT_EQ(card.cardName, "thornback");
  // The outer parentheses stop the macro from taking the comma inside the braces as a separator
  // between its arguments.
  EXPECT_EQ(card.cardsUnlocked, (std::vector<bool>{true, false}));
  EXPECT_TRUE(card.cardColor.empty());
  // No playerSaveData, analyticsSaveData or savedMissions element: every value is initial.
  EXPECT_EQ(SaveToJson(save)["playerSaveData"], SaveToJson(SaveData{})["playerSaveData"]);
  EXPECT_EQ(save.playerSaveData.linear_version, 3);
  EXPECT_EQ(save.playerSaveData.levelNo, 1);
  EXPECT_EQ(save.playerSaveData.bestEolScore, -1);
  EXPECT_EQ(save.analyticsSaveData.rating_first_level, 6);
  EXPECT_EQ(save.savedMissions.day, 0);
}

TEST(SaveXml, MissingFieldsKeepTheirInitialValues) {
  SaveData save = Read(Golden("serializer_missing_fields.save"));
  EXPECT_EQ(save.saveName, "cardSave");
  EXPECT_EQ(save.startingCardTypeNo, 3);
  EXPECT_EQ(save.savedMissions.dailyMissionsId, (std::vector<int>{1, 5, 8}));
  EXPECT_EQ(save.savedMissions.day, 200);
  const PlayerSaveData& p = save.playerSaveData;
  EXPECT_EQ(p.levelNo, 8);
  // 1e12 has no exact float; the nearest one is 999999995904, and the reader must arrive at the
  // same value as the literal.
  EXPECT_EQ(p.currency, 1e12f);
  EXPECT_TRUE(p.isHapticOn);
  EXPECT_EQ(p.tournament_fail_round, "semi-final");
  EXPECT_EQ(p.linear_version, 3);
  EXPECT_EQ(p.handSkinToSpawn, 1);
  EXPECT_EQ(p.touch_sensitivity, 100);
  // An empty element is an empty string, not a missing one.
  EXPECT_EQ(p.card_outcome_type, "");
  EXPECT_EQ(save.analyticsSaveData.savedSessionNo, 3);
  EXPECT_EQ(save.analyticsSaveData.rating_first_level, 6);
}

TEST(SaveXml, ReadsByNameInAnyOrderAndIgnoresUnknownElements) {
  SaveData save = Read(Golden("serializer_extra_reordered.save"));
  EXPECT_EQ(save.battleCount, 5);
  // The first of two copies of an element counts.
  EXPECT_EQ(save.startingCardTypeNo, 3);
  EXPECT_EQ(save.analyticsSaveData.savedSessionNo, 42);
  EXPECT_EQ(save.analyticsSaveData.rating_first_level, 11);
  EXPECT_TRUE(save.analyticsSaveData.hasRated);
  EXPECT_EQ(save.analyticsSaveData.savedOfflineSessionTime, 0.5f);
  const PlayerSaveData& p = save.playerSaveData;
  EXPECT_EQ(p.gems, 250);
  EXPECT_EQ(p.levelNo, 31);
  EXPECT_EQ(p.currency, 98765.43f);
  EXPECT_EQ(p.cardBackSkinLocks, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(p.tournament_fail_round, "quarter-final");
  ASSERT_EQ(save.savedCards.savedLinearCards.size(), 2u);
  const CardVariables& zelk = save.savedCards.savedLinearCards[0];
  EXPECT_EQ(zelk.cardName, "zelk");
  EXPECT_TRUE(zelk.isFirstCard);
  EXPECT_EQ(zelk.cardAmount, (std::vector<int>{1, 2}));
  EXPECT_EQ(zelk.cardColor, (std::vector<int>{1, 3}));
  EXPECT_EQ(save.savedCards.savedLinearCards[1].cardName, "mira");
  EXPECT_EQ(save.savedCards.savedLinearCards[1].cardId, 1);
}

TEST(SaveXml, RejectsTextItCannotRead) {
  struct Case {
    const char* what;
    std::string text;
    const char* reason;
  };
  const std::string head = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<SaveData>\n";
  const Case cases[] = {
      {"empty file", "", "not XML"},
      {"not XML at all", "levelNo=12\ncurrency=5\n", "not XML"},
      {"cut off half way", head + "  <playerSaveData>\n    <levelNo>3</lev", "not XML"},
      {"another root", "<PlayerSaveData><levelNo>3</levelNo></PlayerSaveData>", "<PlayerSaveData>"},
      {"word for a number",
       head + "<playerSaveData><levelNo>twelve</levelNo></playerSaveData></SaveData>",
       "playerSaveData/levelNo: \"twelve\" is not a whole number (line 3)"},
      {"number too large", head + "<battleCount>2147483648</battleCount></SaveData>",
       "battleCount"},
      {"control characters in the value",
       head + "<playerSaveData><gems>\x1b[31m\n7</gems></playerSaveData></SaveData>",
       "playerSaveData/gems: \"\\x1B[31m\\n7\" is not a whole number (line 3)"},
      {"bad boolean",
       head + "<playerSaveData><isSoundOn>yes</isSoundOn></playerSaveData></SaveData>",
       "playerSaveData/isSoundOn: \"yes\" is not true or false"},
      {"bad list item",
       head + "<savedCards><savedLinearCards><CardVariables><cardColor><int>1</int><int>x</int>"
              "</cardColor></CardVariables></savedLinearCards></savedCards></SaveData>",
       "savedCards/savedLinearCards/CardVariables[0]/cardColor/int[1]"},
      {"float with a comma",
       head + "<playerSaveData><currency>12,5</currency></playerSaveData></SaveData>",
       "playerSaveData/currency"},
      {"a second root", head + "<battleCount>2</battleCount></SaveData>\n<SaveData />",
       "not XML: a second root element <SaveData> at line 4"},
      {"text after the root", head + "<battleCount>2</battleCount></SaveData>\ngarbage",
       "not XML: text outside the root element at line 4"},
      {"text before the root", "garbage" + head + "</SaveData>", "not XML"},
  };
  for (const Case& c : cases) {
    // The target holds the sample, not initial values, so records that were reset would be noticed
    // as well as records half filled. In the bad list item, for instance, a valid 1 comes before
    // the x and must not get through.
    SaveData save = testing::SampleSave();
    SaveReadResult result = ReadSaveXml(c.text, save);
    EXPECT_FALSE(result.ok) << c.what;
    EXPECT_NE(result.error.find(c.reason), std::string::npos) << c.what << ": " << result.error;
    // A failed read leaves the records untouched.
    EXPECT_EQ(testing::Dump(save), testing::Dump(testing::SampleSave())) << c.what;
  }
}

TEST(SaveXml, ANumberThatIsNotFiniteIsADamagedFieldThatKeepsItsValue) {
  const std::string text =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<SaveData>\n<battleCount>5</battleCount>\n"
      "<playerSaveData><currency>NaN</currency>\n<player_speed>INF</player_speed>"
      "<packPercentage>0.5</packPercentage><hand_max_speed>-Infinity</hand_max_speed>"
      "</playerSaveData>\n<analyticsSaveData><savedOfflineSessionTime>NaN"
      "</savedOfflineSessionTime></analyticsSaveData></SaveData>";
  // With the sample as target, a damaged field keeps 1234.5 and not the initial 0: the value kept
  // is the one the caller passed in.
  SaveData save = testing::SampleSave();
  SaveReadResult result = ReadSaveXml(text, save);
  // Damage does not fail the read, so callers that care have to look at result.damaged as well as
  // result.ok.
  ASSERT_TRUE(result.ok) << result.error;
  const SaveData sample = testing::SampleSave();
  EXPECT_EQ(save.battleCount, 5);
  // This field stands between two damaged ones and is still read.
  EXPECT_EQ(save.playerSaveData.packPercentage, 0.5f);
  EXPECT_EQ(save.playerSaveData.currency, sample.playerSaveData.currency);
  EXPECT_EQ(save.playerSaveData.player_speed, sample.playerSaveData.player_speed);
  EXPECT_EQ(save.playerSaveData.hand_max_speed, sample.playerSaveData.hand_max_speed);
  EXPECT_EQ(save.analyticsSaveData.savedOfflineSessionTime,
            sample.analyticsSaveData.savedOfflineSessionTime);
  // The whole list is compared, so count and order matter too. The order is not that of the text:
  // currency comes first there but third here.
  EXPECT_EQ(result.damaged,
            (std::vector<std::string>{
                "playerSaveData/player_speed: \"INF\" is not a finite number (line 5); kept 1",
                "playerSaveData/hand_max_speed: \"-Infinity\" is not a finite number (line 5); "
                "kept 1.3",
                "playerSaveData/currency: \"NaN\" is not a finite number (line 4); kept 1234.5",
                "analyticsSaveData/savedOfflineSessionTime: \"NaN\" is not a finite number "
                "(line 6); kept 12.5"}));
}

}  // namespace
}  // namespace deckrunner
