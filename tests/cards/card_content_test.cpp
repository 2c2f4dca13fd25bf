/*
 * Checks the authored card files as the reader returns them, and checks that the reader refuses
 * damaged ones. The first tests read the real content once and test rules that tie cards together:
 * matching shapes, rising prices, pacing against course values and shared frames. The
 * BrokenContent tests work on a scratch copy, so the real files are never written. Each broken
 * case makes one change, reads the folder again and compares the reported file, entry and problem.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <set>

#include "cards/card_content_loader.h"
#include "cards/rarity.h"

namespace deckrunner {
namespace {

using nlohmann::json;

const std::filesystem::path kCards = std::filesystem::path(DR_ASSETS_DIR) / "cards";

// Read on first use and kept until the program ends, so the references that TypeList and the tests
// hold stay valid.
const CardCatalogue& Content() {
  static const CardCatalogueLoad load = ReadCardCatalogue(kCards);
  if (!load) ADD_FAILURE() << load.error->Message();
  return *load.catalogue;
}

const std::vector<CardDataPtr>& TypeList(CardType type) {
  // The type's number is its index in the catalogue, and at() throws for a number beyond the list
  // instead of reading outside it.
  return Content().androidCardsDataList.at(static_cast<std::size_t>(type)).cardsData;
}

// The course value of a course level under linear progression: 25, then 20 % more per level up to
// level 6, 15 % up to 17, 10 % up to 36, 5 % beyond.
float CourseValue(int courseLevel) {
  // CourseValue(0) is 25 with no steps taken, and CourseValue(2) is 25 * 1.2 * 1.2 = 36. Step i
  // leads from level i to i + 1, so the step from 6 to 7 is the first at 15 %.
  float value = 25;
  for (int i = 0; i < courseLevel; ++i)
    value *= i < 6 ? 1.2f : i < 17 ? 1.15f : i <= 36 ? 1.1f : 1.05f;
  return value;
}

TEST(CardContent, TheTypeListsHaveTheShapeTheGameExpects) {
  ASSERT_EQ(Content().androidCardsDataList.size(), 4u);
  const auto& basketball = TypeList(CardType::Basketball);
  EXPECT_GE(basketball.size(), 6u);
  // Beast and Monster must match Basketball card by card in their number of levels. The fatal size
  // check comes first because basketball[c] is indexed with the other list's position.
  for (CardType type : {CardType::Beast, CardType::Monster}) {
    const auto& list = TypeList(type);
    ASSERT_EQ(list.size(), basketball.size());
    for (std::size_t c = 0; c < list.size(); ++c)
      EXPECT_EQ(list[c]->cardLevelData.size(), basketball[c]->cardLevelData.size());
  }
  for (const auto& card : basketball) EXPECT_GE(card->cardLevelData.size(), 6u);
  EXPECT_GE(TypeList(CardType::Linear).size(), 3u);
  for (int t = 0; t < kCardTypeCount; ++t) {
    const auto& list = TypeList(static_cast<CardType>(t));
    for (std::size_t c = 0; c < list.size(); ++c) {
      const CardData& card = *list[c];
      SCOPED_TRACE(card.cardInformation.cardName);
      EXPECT_EQ(static_cast<int>(card.cardInformation.cardType), t);
      // A card's ID is its position in its own list, so IDs repeat between types and a card is
      // identified by type and ID together.
      EXPECT_EQ(card.cardInformation.ID, static_cast<int>(c));
      EXPECT_EQ(card.cardLevelData.front().cardPrice, 0);
      for (std::size_t l = 0; l < card.cardLevelData.size(); ++l) {
        EXPECT_EQ(card.cardLevelData[l].cardLevel, static_cast<int>(l));
        EXPECT_GE(RRarity::Index(card.cardLevelData[l].rarity), 0);
        // Level 0 has no level before it to compare with; its price of 0 is checked above.
        if (l == 0) continue;
        // Prices must rise strictly, while power may stay the same from one level to the next.
        EXPECT_GT(card.cardLevelData[l].cardPrice, card.cardLevelData[l - 1].cardPrice);
        EXPECT_GE(card.cardLevelData[l].cardPower, card.cardLevelData[l - 1].cardPower);
      }
    }
  }
}

TEST(CardContent, LinearCharactersRiseThroughEveryRarityAtAPaceOfAboutALevelPerRun) {
  for (const auto& card : TypeList(CardType::Linear)) {
    const auto& levels = card->cardLevelData;
    SCOPED_TRACE(card->cardInformation.cardName);
    ASSERT_GE(levels.size(), 30u);
    std::vector<int> order;
    for (const auto& level : levels) order.push_back(RRarity::Index(level.rarity));
    // Sorted order together with six distinct values means that each rarity fills one unbroken
    // stretch of levels and none is left out.
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), 6u);
    // A full run from the starting value of 10 reaches the next level, and never skips far ahead.
    int previous = 0;
    // Stops one short of the last level, which has no next level to reach. On course 0 the value
    // is 10 + 25 = 35, so level 1 must cost at most 35 and level 3 more than 35. On course 1 it is
    // 10 + 30 = 40, which must reach level 2.
    for (int course = 0; course + 1 < static_cast<int>(levels.size()); ++course) {
      const float value = 10 + CourseValue(course);
      int reached = 0;
      // Finds the highest affordable level by stopping at the first price above the value. This
      // relies on prices rising with the level.
      while (reached + 1 < static_cast<int>(levels.size()) &&
             levels[static_cast<std::size_t>(reached + 1)].cardPrice <= value)
        ++reached;
      EXPECT_GE(reached, course + 1) << "course level " << course;
      EXPECT_LE(reached - previous, 2) << "course level " << course;
      previous = reached;
    }
  }
}

TEST(CardContent, OneCursedGoatOpensABlockOfSixLinearLevels) {
  int found = 0;
  for (int t = 0; t < kCardTypeCount; ++t)
    for (const auto& card : TypeList(static_cast<CardType>(t)))
      for (const auto& level : card->cardLevelData)
        if (level.characterName == "Cursed Goat") {
          ++found;
          EXPECT_EQ(t, static_cast<int>(CardType::Linear));
          // Blocks are six levels long and start at 0, 6, 12 and so on, so a remainder of 0 marks
          // an opening level.
          EXPECT_EQ(level.cardLevel % 6, 0);
        }
  EXPECT_EQ(found, 1);
}

TEST(CardContent, SubstitutionsFramesTintsAndStarterFlagsAreAuthored) {
  const CardCatalogue& content = Content();
  ASSERT_FALSE(content.noPokemonReplacement.empty());
  for (const auto& pair : content.noPokemonReplacement) {
    const auto& info = pair.original->cardInformation;
    // The original must be the very object stored in the type list, not an equal copy, and the
    // replacement keeps its ID so that it can stand in the same place.
    EXPECT_EQ(TypeList(info.cardType)[static_cast<std::size_t>(info.ID)], pair.original);
    EXPECT_EQ(pair.replacement->cardInformation.ID, info.ID);
    EXPECT_NE(pair.replacement->cardInformation.cardName, info.cardName);
  }
  std::size_t longest = 0;
  bool preUnlocked = false, beast = false;
  for (const auto& list : content.androidCardsDataList)
    for (const auto& card : list.cardsData) {
      longest = std::max(longest, card->cardLevelData.size());
      preUnlocked = preUnlocked || card->cardInformation.isCardPreUnlocked;
      // Cards that are neither unlocked from the start nor linear need a stream price above 0.
      if (!card->cardInformation.isCardPreUnlocked &&
          card->cardInformation.cardType != CardType::Linear) {
        EXPECT_GT(card->cardInformation.streamPrice, 0) << card->cardInformation.cardName;
      }
      for (const auto& level : card->cardLevelData)
        beast = beast || level.characterName.find("Beast") != std::string::npos;
    }
  EXPECT_TRUE(preUnlocked);
  EXPECT_TRUE(beast);
  // Frames for every level, the same set every sixth level; three frames each.
  ASSERT_EQ(content.cardMaterialDataPerLevel.size(), longest);
  // Compares the frame itself with the one at the level's remainder by 6: level 13 must share its
  // first frame with level 1. For levels 0 to 5 the comparison is with itself.
  for (std::size_t l = 0; l < longest; ++l) {
    ASSERT_EQ(content.cardMaterialDataPerLevel[l].colorFrames.size(), 3u);
    EXPECT_EQ(content.cardMaterialDataPerLevel[l].colorFrames[0],
              content.cardMaterialDataPerLevel[l % 6].colorFrames[0]);
  }
  EXPECT_EQ(content.wholeCardColors.size(), 3u);
}

// A copy of the card content in a scratch folder, changed by one edit.
class BrokenContent : public ::testing::Test {
 protected:
  void SetUp() override {
    // A random number in the folder name keeps test programs that run at the same time out of each
    // other's copies.
    std::random_device device;
    dir_ =
        std::filesystem::temp_directory_path() / ("deckrunner-content-" + std::to_string(device()));
    std::filesystem::create_directories(dir_);
    // Copies the folder's direct entries only, and copy_file needs regular files, so the content
    // folder has to stay flat.
    for (const auto& entry : std::filesystem::directory_iterator(kCards))
      std::filesystem::copy_file(entry.path(), dir_ / entry.path().filename());
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

 public:
  // Public, like dir(), because the case functions reach the fixture through a plain BrokenContent
  // reference, where protected members of the base are out of reach.
  void Edit(const std::string& file, const std::function<void(json&)>& edit) {
    // The input stream is a temporary that closes at the end of this statement, before the same
    // file is opened again for writing.
    json doc = json::parse(std::ifstream(dir_ / file));
    edit(doc);
    std::ofstream(dir_ / file) << doc.dump(2);
  }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

TEST_F(BrokenContent, AProblemNamesTheFileTheEntryAndWhatIsWrong) {
  // The entry is compared as a prefix and the problem as a substring, so a case lists only the
  // part of each text that matters.
  struct Case {
    const char* name;
    std::function<void(BrokenContent&)> breakIt;
    const char* file;
    const char* entry;
    const char* problem;
  };
  // Turns a change to one JSON document into a case function. The file name and the change are
  // captured by value, so they outlive this call.
  auto edit = [](const char* file, std::function<void(json&)> f) {
    return [file, f](BrokenContent& t) { t.Edit(file, f); };
  };
  // The reported file is the one where the mismatch shows, not always the one edited: swapping
  // types 1 and 2 puts monster.json where Beast is expected, so monster.json is named. Columns
  // count from 1. The cut-off beast.json has 12 characters on its second line, so the error is at
  // column 13, just past the end.
  const Case cases[] = {
      {"missing file", [](BrokenContent& t) { std::filesystem::remove(t.dir() / "monster.json"); },
       "monster.json", "(file)", "No such file or directory"},
      {"not JSON",
       [](BrokenContent& t) { std::ofstream(t.dir() / "beast.json") << "{\n \"cards\": [ "; },
       "beast.json", "line 2, column 13", "is not valid JSON"},
      {"number beyond a double",
       [](BrokenContent& t) {
         // 1e400 is well formed JSON but exceeds the largest double, about 1.8e308. Column 33 is
         // the last digit of the number.
         std::ofstream(t.dir() / "linear.json") << R"({"cardType": "Linear", "x": 1e400})";
       },
       "linear.json", "line 1, column 33", "number overflow parsing '1e400'"},
      {"a folder",
       [](BrokenContent& t) {
         // The copied file has to go first, because a folder cannot be created under a name that a
         // file already holds.
         std::filesystem::remove(t.dir() / "beast.json");
         std::filesystem::create_directory(t.dir() / "beast.json");
       },
       "beast.json", "(file)", "is a folder, not a regular file"},
      {"a huge file",
       [](BrokenContent& t) { std::filesystem::resize_file(t.dir() / "monster.json", 1ull << 30); },
       "monster.json", "(file)", "larger than the limit of 16 MiB"},
      {"three types", edit("catalogue.json", [](json& d) { d["types"].erase(3); }),
       "catalogue.json", "types", "exactly 4 entries"},
      {"types out of order",
       edit("catalogue.json", [](json& d) { std::swap(d["types"][1], d["types"][2]); }),
       "monster.json", "cardType", "must be Beast"},
      {"file outside the folder",
       edit("catalogue.json", [](json& d) { d["types"][0] = "../basketball.json"; }),
       "catalogue.json", "types[0]", "must be a file name"},
      {"id not its position", edit("monster.json", [](json& d) { d["cards"][2]["id"] = 5; }),
       "monster.json", "cards[2].id", "must equal the card's position 2"},
      {"level 0 not free",
       edit("beast.json", [](json& d) { d["cards"][1]["levels"][0]["cardPrice"] = 5; }),
       "beast.json", "cards[1].levels[0].cardPrice", "must be 0 on level 0"},
      {"falling price",
       edit("linear.json", [](json& d) { d["cards"][0]["levels"][3]["cardPrice"] = 1; }),
       "linear.json", "cards[0].levels[3].cardPrice", "above the previous level's price"},
      {"unknown rarity",
       edit("basketball.json", [](json& d) { d["cards"][0]["levels"][2]["rarity"] = "Mythic"; }),
       "basketball.json", "cards[0].levels[2].rarity", "must be Common, Uncommon"},
      {"unknown scenery",
       edit("basketball.json",
            [](json& d) { d["cards"][0]["levels"][1]["cardEnvironmentType"] = "Moon"; }),
       "basketball.json", "cards[0].levels[1].cardEnvironmentType", "must be Buildings"},
      {"power 0", edit("beast.json", [](json& d) { d["cards"][0]["levels"][0]["cardPower"] = 0; }),
       "beast.json", "cards[0].levels[0].cardPower", "must be from 1 to 999"},
      {"misspelt field",
       edit("beast.json", [](json& d) { d["cards"][0]["levels"][0]["cardPrize"] = 5; }),
       "beast.json", "cards[0].levels[0].cardPrize", "is not a known field"},
      {"missing field",
       edit("monster.json", [](json& d) { d["cards"][3]["levels"][4].erase("characterName"); }),
       "monster.json", "cards[3].levels[4].characterName", "is missing"},
      {"text not a number",
       edit("monster.json", [](json& d) { d["cards"][0]["streamPrice"] = "lots"; }), "monster.json",
       "cards[0].streamPrice", "must be a number"},
      {"too few levels",
       edit("linear.json",
            [](json& d) { d["cards"][1]["levels"] = json::array({d["cards"][1]["levels"][0]}); }),
       "linear.json", "cards[1].levels", "at least 3 levels"},
      {"shapes differ", edit("monster.json", [](json& d) { d["cards"][0]["levels"].erase(5); }),
       "monster.json", "cards[0].levels", "must hold 6 levels"},
      {"falling rarity",
       edit("linear.json", [](json& d) { d["cards"][2]["levels"][20]["rarity"] = "Common"; }),
       "linear.json", "cards[2].levels[20].rarity",
       "must not be below the previous level's rarity"},
      {"bad colour", edit("catalogue.json", [](json& d) { d["wholeCardColors"][1] = "#12"; }),
       "catalogue.json", "wholeCardColors[1]", "must be a colour"},
      {"unknown frame pattern",
       edit("catalogue.json", [](json& d) { d["colorFrameSets"][4]["pattern"] = "waves"; }),
       "catalogue.json", "colorFrameSets[4].pattern", "must be plain, studs"},
      {"replacement of another shape",
       edit("substitutions.json",
            [](json& d) { d["substitutions"][0]["replacement"]["levels"].erase(5); }),
       "substitutions.json", "substitutions[0].replacement.levels",
       "as many levels as the card it replaces"},
      {"replacement of no card",
       edit("substitutions.json", [](json& d) { d["substitutions"][1]["id"] = 40; }),
       "substitutions.json", "substitutions[1].id", "must name a card of the Beast list"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Gives each case a fresh copy, so that damage from earlier cases cannot cause the error.
    // TearDown must come before SetUp, which overwrites dir_ and would leave the old folder
    // behind. The framework's own calls make the first copy and remove the last.
    TearDown();
    SetUp();
    c.breakIt(*this);
    CardCatalogueLoad load = ReadCardCatalogue(dir());
    ASSERT_FALSE(load);
    ASSERT_TRUE(load.error);
    // Only the last path component is compared, so the reader may report the file with its folder.
    EXPECT_EQ(std::filesystem::path(load.error->file).filename(), c.file);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(load.error->entry.rfind(c.entry, 0), 0u) << load.error->entry;
    EXPECT_NE(load.error->problem.find(c.problem), std::string::npos) << load.error->problem;
    EXPECT_EQ(load.error->Message(),
              load.error->file + ": " + load.error->entry + ": " + load.error->problem);
  }
}

// The control for the cases above: a plain copy must load, so their failures come from the edits
// and not from the copying. The message is built only when the check fails, which is when there is
// an error to read.
TEST_F(BrokenContent, AnUntouchedCopyLoads) {
  CardCatalogueLoad load = ReadCardCatalogue(dir());
  EXPECT_TRUE(load) << load.error->Message();
}

}  // namespace
}  // namespace deckrunner
