/*
 * Checks the path from one line of autoplay output to the lab's tables: RowFromAutoplayLine turns
 * JSON into a LabRow, LabCsvLine writes it as a row, and WriteLabSummary groups rows by variant
 * and level into quartiles. Quantile, the arithmetic beneath such quartiles, is tested by itself
 * with small lists. The helpers split CSV text again so that values can be compared by column.
 */
#include "replay/lab_table.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "replay/quantiles.h"

namespace deckrunner {
namespace {

// A newline at the end of the text adds no empty last line, so the size is the number of rows
// written.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Splits at every comma and knows nothing of quotes, so it suits only lines whose values contain
// no comma. An empty field at the very end would be lost.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
  return fields;
}

TEST(LabTable, AnAutoplayLineBecomesARowOfEveryColumn) {
  const std::string line =
      R"({"level":4,"seconds":21.5,"cardValue":310.5,"cardLevel":3,"fight":"won",)"
      R"("choice":"sold","money":1250.25,"gems":6,"levelAfter":5,"playSeconds":33.25,"keys":2,)"
      R"("packsOpened":1,"cardsOwned":3,"interstitials":2,"rewardedVideos":1,"battlesWon":0,)"
      R"("battlesLost":0})";
  // The variant and the player are not in the JSON; the caller supplies them. The seconds column
  // takes playSeconds, 33.25, in preference to seconds, 21.5, and levelAfter has no column.
  auto row = RowFromAutoplayLine(line, "fast gates", 7);
  ASSERT_TRUE(row);
  EXPECT_EQ(LabCsvHeader(),
            "variant,player,level,seconds,cardValue,cardLevel,choice,fight,money,gems,keys,"
            "packsOpened,cardsOwned,interstitials,rewardedVideos,battlesWon,battlesLost");
  EXPECT_EQ(LabCsvLine(*row), "fast gates,7,4,33.25,310.5,3,sold,won,1250.25,6,2,1,3,2,1,0,0");
  EXPECT_EQ(Fields(LabCsvLine(*row)).size(), Fields(LabCsvHeader()).size());

  // A line without the lab's fields (an older program) counts the run's seconds and zeros.
  auto old = RowFromAutoplayLine(R"({"level":1,"seconds":9,"fight":null,"choice":"kept"})", "a", 1);
  // Here seconds is the only time given, so 9 lands in the column. The null fight becomes an empty
  // field, which keeps the later columns in place.
  ASSERT_TRUE(old);
  EXPECT_EQ(LabCsvLine(*old), "a,1,1,9,0,0,kept,,0,0,0,0,0,0,0,0,0");
  // A variant name with a comma or a quote stays one field.
  old->variant = "say \"hi\", twice";
  // The whole name is quoted and each inner quote doubled. Those 19 characters plus ",1" make the
  // 21 compared here.
  EXPECT_EQ(LabCsvLine(*old).substr(0, 21), "\"say \"\"hi\"\", twice\",1");

  // Output may mix level lines with other text. Anything that is not a level object, including
  // broken JSON and JSON of another shape, gives no row instead of an error.
  for (const char* notALevel : {"", "autoplay: level 3: stuck", "{\"frame\":3}", "[1,2]", "{"})
    EXPECT_FALSE(RowFromAutoplayLine(notALevel, "a", 1)) << notALevel;
}

// The rank is q x (n - 1) in the sorted values, and a fraction blends the two neighbours. For {4,
// 3, 2, 1} at 0.25 the rank is 0.75, which lies between 1 and 2 and gives 1.75. Input may be
// unsorted, and an empty list gives 0.
TEST(LabTable, QuantilesInterpolateBetweenRanks) {
  struct Case {
    std::vector<double> values;
    double q;
    double expected;
  } cases[] = {
      {{}, 0.5, 0},
      {{7}, 0.25, 7},
      {{1, 2, 3, 4}, 0.5, 2.5},
      {{4, 3, 2, 1}, 0.25, 1.75},
      {{1, 2, 3, 4}, 0.75, 3.25},
      {{10, 0, 5}, 0.5, 5},
      {{1, 2, 3, 4, 5}, 0.25, 2},
      {{1, 2}, 1.0, 2},
      {{1, 2}, 0.0, 1},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(Quantile(c.values, c.q), c.expected);
}

LabRow Row(const std::string& variant, int player, int level, double seconds, double money,
           const std::string& choice) {
  LabRow r;
  r.variant = variant;
  r.player = player;
  r.level = level;
  r.seconds = seconds;
  r.money = money;
  r.choice = choice;
  // Tied to the level so that a summary column for cards has a known value: each quartile at level
  // 2 is 2.
  r.cardLevel = level;
  return r;
}

TEST(LabTable, SummaryGivesQuartilesPerVariantAndLevelAndTheMinutesPlayedSoFar) {
  // Four players of "a" at level 1 (money 100, 200, 300, 400), three of them at level 2; one
  // player of "b". Variants come in the order given, not by name.
  std::vector<LabRow> rows = {
      Row("a", 1, 1, 60, 100, "sold"),  Row("a", 2, 1, 120, 200, "kept"),
      Row("a", 3, 1, 180, 300, "sold"), Row("a", 4, 1, 240, 400, "kept"),
      Row("a", 1, 2, 60, 1000, "sold"), Row("a", 2, 2, 60, 2000, "sold"),
      Row("a", 3, 2, 60, 3000, "kept"), Row("b", 1, 1, 30, 50, "kept"),
  };
  std::ostringstream out;
  WriteLabSummary(out, rows, {"b", "a"});
  std::vector<std::string> lines = Lines(out.str());
  // The header, one line for "b" and two for "a". The asserted size also guards the indexing
  // below.
  ASSERT_EQ(lines.size(), 4u);
  std::vector<std::string> header = Fields(lines[0]);
  // Looks values up by header name, so the checks survive a change in column order. An unknown
  // name returns a text that says which column is missing.
  auto column = [&](const std::string& line, const std::string& name) {
    for (std::size_t i = 0; i < header.size(); ++i)
      if (header[i] == name) return Fields(line)[i];
    return std::string("missing ") + name;
  };
  EXPECT_EQ(column(lines[1], "variant"), "b");
  EXPECT_EQ(column(lines[2], "variant"), "a");
  EXPECT_EQ(column(lines[2], "level"), "1");
  EXPECT_EQ(column(lines[2], "players"), "4");
  // Two of the four players at this level sold: 2 / 4.
  EXPECT_EQ(column(lines[2], "soldShare"), "0.5");
  // Rank 0.25 x 3 = 0.75 lies between 100 and 200, giving 175; the third quartile has rank 2.25
  // and gives 325.
  EXPECT_EQ(column(lines[2], "money_q1"), "175");
  EXPECT_EQ(column(lines[2], "money_median"), "250");
  EXPECT_EQ(column(lines[2], "money_q3"), "325");
  EXPECT_EQ(column(lines[3], "level"), "2");
  // Player 4 has no row for level 2 and so is left out of this line, including its minutes.
  EXPECT_EQ(column(lines[3], "players"), "3");
  EXPECT_EQ(column(lines[3], "money_median"), "2000");
  // Minutes by the end of level 2: 1 + 1, 2 + 1, 3 + 1.
  EXPECT_EQ(column(lines[3], "minutesPlayed_q1"), "2.5");
  EXPECT_EQ(column(lines[3], "minutesPlayed_median"), "3");
  EXPECT_EQ(column(lines[3], "cardLevel_q3"), "2");
  for (const std::string& line : lines) EXPECT_EQ(Fields(line).size(), header.size()) << line;
}

}  // namespace
}  // namespace deckrunner
