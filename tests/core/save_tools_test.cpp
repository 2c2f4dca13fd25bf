/*
 * Runs RunSaveTool with the words of a command line and checks its exit code, what it prints and
 * what it leaves on disk. A test usually writes a save first, with WriteSaveFile or as raw text,
 * passes the words through Run, then looks at out_ and err_ and, after a rewrite, at the file and
 * its backup. Exit code 0 stands for success, 1 for a file that cannot be used, 2 for a mistake in
 * the command line. Run empties both streams, so output has to be examined before the next call.
 */
#include "core/save_tools.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/save_file.h"
#include "core/save_xml.h"
#include "platform/storage/data_folder_lock.h"
#include "platform/storage/file_io.h"
#include "save_fixture.h"

namespace deckrunner {
namespace {

class SaveToolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device device;
    // Creating a folder that exists is no error, so two test processes with the same name would
    // share files unnoticed; the two random numbers keep them apart.
    folder_ = std::filesystem::temp_directory_path() /
              ("deckrunner-save-tools-" + std::to_string(device()) + std::to_string(device()));
    std::filesystem::create_directories(folder_);
    // This makes just the path. The file does not exist until a test writes it.
    file_ = (folder_ / "cardSave.save").string();
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  int Run(std::vector<std::string> words) {
    // The views point into `words`, a copy owned by this call, so they hold until RunSaveTool has
    // returned.
    std::vector<std::string_view> args(words.begin(), words.end());
    out_.str({});
    err_.str({});
    return RunSaveTool(args, out_, err_);
  }
  std::string Text(const std::string& path) { return engine::ReadFile(path).value_or("<none>"); }

  std::filesystem::path folder_;
  std::string file_;
  std::ostringstream out_, err_;
};

TEST_F(SaveToolsTest, CheckSummarisesAReadableFileAndExplainsAnUnreadableOne) {
  ASSERT_TRUE(WriteSaveFile(file_, testing::SampleSave(), nullptr));
  EXPECT_EQ(Run({"check", file_}), 0);
  EXPECT_EQ(out_.str(),
            file_ +
                ": readable save \"cardSave\": level 12, 15 runs, currency 1234.5, gems "
                "40, keys 2, 3 card records, 4 owned copies, 2 battles\n");

  // The temporary stream truncates the old save and closes at the end of the statement, so the
  // bytes are on disk before Run opens the file.
  std::ofstream(file_, std::ios::binary) << "<SaveData><levelNo>";
  EXPECT_EQ(Run({"check", file_}), 1);
  EXPECT_NE(err_.str().find("cannot be read: not XML"), std::string::npos) << err_.str();

  EXPECT_EQ(Run({"check", (folder_ / "absent.save").string()}), 1);
  EXPECT_NE(err_.str().find("no such save file"), std::string::npos);
}

TEST_F(SaveToolsTest, ShowPrintsTheRecordsAsJson) {
  ASSERT_TRUE(WriteSaveFile(file_, testing::SampleSave(), nullptr));
  EXPECT_EQ(Run({"show", file_}), 0);
  // ordered_json keeps the keys in the order they were printed, which lets begin() below find the
  // first one; the default json type would sort them.
  auto json = nlohmann::ordered_json::parse(out_.str());
  EXPECT_EQ(json, SaveToJson(testing::SampleSave()));
  EXPECT_EQ(json["playerSaveData"]["levelNo"], 12);
  EXPECT_EQ(json.begin().key(), "saveName");

  // A name saved by an editor in another encoding is shown, not a reason to stop.
  std::ofstream(file_, std::ios::binary)
      << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<SaveData><saveName>caf\xE9</saveName>"
         "</SaveData>";
  EXPECT_EQ(Run({"show", file_}), 0);
  json = nlohmann::ordered_json::parse(out_.str());
  // The byte E9 followed by "<" is not valid UTF-8. What is shown in its place is left open, so
  // the comparison stops after "caf".
  EXPECT_EQ(json["saveName"].get<std::string>().substr(0, 3), "caf");
}

TEST_F(SaveToolsTest, RewriteSetsOnlyWhatItIsGivenAndKeepsTheOldFileAsBackup) {
  ASSERT_TRUE(WriteSaveFile(file_, testing::SampleSave(), nullptr));
  const std::string before = Text(file_);
  EXPECT_EQ(Run({"rewrite", file_, "--level", "30", "--gems", "500"}), 0) << err_.str();
  EXPECT_NE(out_.str().find("set levelNo 30, gems 500"), std::string::npos) << out_.str();
  SaveFileRead read = ReadSaveFile(file_);
  ASSERT_EQ(read.status, SaveFileStatus::Loaded);
  // Starting from the sample and changing the same two fields makes the dumps differ if the
  // rewrite alters anything else.
  SaveData expected = testing::SampleSave();
  expected.playerSaveData.levelNo = 30;
  expected.playerSaveData.gems = 500;
  EXPECT_EQ(testing::Dump(read.data), testing::Dump(expected));
  EXPECT_EQ(Text(engine::BackupPath(file_)), before);

  // This rewrite works on the result of the first one, so level 30 must survive. 2.5e6 is exact as
  // a float, so plain equality will do.
  EXPECT_EQ(Run({"rewrite", file_, "--money", "2.5e6", "--keys", "9"}), 0) << err_.str();
  read = ReadSaveFile(file_);
  EXPECT_EQ(read.data.playerSaveData.currency, 2.5e6f);
  EXPECT_EQ(read.data.playerSaveData.keysOwned, 9);
  EXPECT_EQ(read.data.playerSaveData.levelNo, 30);
}

TEST_F(SaveToolsTest, RewriteTakesValuesAfterAnEqualsSignAndWritesMinusZeroAsZero) {
  ASSERT_TRUE(WriteSaveFile(file_, testing::SampleSave(), nullptr));
  EXPECT_EQ(Run({"rewrite", file_, "--level=5", "--money", "-0", "--gems=+7"}), 0) << err_.str();
  EXPECT_NE(out_.str().find("set levelNo 5, currency 0, gems 7"), std::string::npos) << out_.str();
  EXPECT_NE(Text(file_).find("<currency>0</currency>"), std::string::npos);
  const PlayerSaveData player = ReadSaveFile(file_).data.playerSaveData;
  EXPECT_EQ(player.levelNo, 5);
  // Minus zero equals zero in a comparison, so only the sign bit tells them apart.
  EXPECT_FALSE(std::signbit(player.currency));
  EXPECT_EQ(player.gems, 7);
}

TEST_F(SaveToolsTest, RewriteRefusesWhileAGameUsesTheFolderAndChecksStillRead) {
  ASSERT_TRUE(WriteSaveFile(file_, testing::SampleSave(), nullptr));
  const std::string before = Text(file_);
  {
    // The lock lives in this inner block. Its end releases the folder, and the same rewrite then
    // succeeds below.
    engine::DataFolderLock game(folder_, engine::DataFolderLock::Mode::Game);
    ASSERT_EQ(game.status(), engine::DataFolderLock::Status::Held);
    EXPECT_EQ(Run({"rewrite", file_, "--level", "30"}), 1);
    EXPECT_NE(err_.str().find(file_ + ": not rewritten: the data folder " + folder_.string() +
                              " is in use by another deckrunner"),
              std::string::npos)
        << err_.str();
    EXPECT_EQ(Text(file_), before);
    EXPECT_EQ(Run({"check", file_}), 0) << "reading needs no lock";
    EXPECT_EQ(Run({"show", file_}), 0);
  }
  EXPECT_EQ(Run({"rewrite", file_, "--level", "30"}), 0) << err_.str();
}

TEST_F(SaveToolsTest, CheckNamesDamagedFieldsAndRefusesSpecialFilesAtOnce) {
  std::string text = WriteSaveXml(testing::SampleSave());
  const std::string money = "<currency>1234.5</currency>";
  // If the sample's currency were no longer written as 1234.5, find would return npos and replace
  // would throw, so the two must change together.
  text.replace(text.find(money), money.size(), "<currency>NaN</currency>");
  std::ofstream(file_, std::ios::binary) << text;
  // One damaged number does not make the save unreadable: the exit code stays 0, the summary shows
  // the initial currency 0 and the field is named on err_.
  EXPECT_EQ(Run({"check", file_}), 0);
  EXPECT_NE(out_.str().find("currency 0,"), std::string::npos) << out_.str();
  EXPECT_NE(err_.str().find(file_ + ": damaged field, the game uses its initial value: "
                                    "playerSaveData/currency: \"NaN\" is not a finite number"),
            std::string::npos)
      << err_.str();

  const std::string fifo = (folder_ / "fifo.save").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  // Opening a FIFO to read can block until a writer comes, and /dev/zero has no end. The tool must
  // look at the file type before it reads, or this loop hangs.
  for (const std::string& special : {fifo, std::string("/dev/zero")}) {
    for (const char* action : {"check", "show"}) {
      EXPECT_EQ(Run({action, special}), 1) << special;
      EXPECT_NE(err_.str().find(special + " is a"), std::string::npos) << err_.str();
      EXPECT_NE(err_.str().find("not a regular file"), std::string::npos) << err_.str();
    }
    EXPECT_EQ(Run({"rewrite", special, "--level", "2"}), 1) << special;
  }
}

TEST_F(SaveToolsTest, RewriteLeavesMissingAndUnreadableFilesAlone) {
  const std::string absent = (folder_ / "absent.save").string();
  EXPECT_EQ(Run({"rewrite", absent, "--level", "3"}), 1);
  EXPECT_NE(err_.str().find("no such save file; nothing rewritten"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(absent));

  std::ofstream(file_, std::ios::binary) << "not a save";
  EXPECT_EQ(Run({"rewrite", file_, "--level", "3"}), 1);
  EXPECT_NE(err_.str().find("left as it is"), std::string::npos);
  EXPECT_EQ(Text(file_), "not a save");
  // A refused rewrite must not make a backup either, since that could replace an older good one.
  EXPECT_FALSE(std::filesystem::exists(engine::BackupPath(file_)));
}

TEST_F(SaveToolsTest, MessagesShowControlCharactersOfWhatTheyQuoteEscaped) {
  SaveData sample = testing::SampleSave();
  // A \x escape takes in every hex digit that follows, so the character after \x1b in these
  // strings must not be one; "[", "x" and "v" are fine.
  sample.saveName = "card\x1b[2JSave";
  const std::string odd = (folder_ / "odd\nname.save").string();
  ASSERT_TRUE(WriteSaveFile(odd, sample, nullptr));
  struct Case {
    std::vector<std::string> words;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {{"check", odd}, "odd\\nname.save: readable save \"card\\x1B[2JSave\""},
      {{"check", file_ + "\x1b"}, "cardSave.save\\x1B: no such save file"},
      {{"rewrite", file_ + "\x1b", "--level", "3"}, "cardSave.save\\x1B: no such save file"},
      {{"fi\x1bx", file_}, "unknown action \"fi\\x1Bx\""},
      {{"rewrite", odd, "--le\x1bvel", "3"}, "unknown option \"--le\\x1Bvel\""},
      {{"rewrite", odd, "--level", "3\x1b"}, "not \"3\\x1B\""},
      {{"rewrite", odd, "--money=\u200b1"}, "not \"\\u{200B}1\""},
  };
  for (const Case& c : cases) {
    Run(c.words);
    // The cases mix successes and refusals, so the exit code is ignored and both streams are
    // searched together.
    const std::string printed = out_.str() + err_.str();
    EXPECT_NE(printed.find(c.shown), std::string::npos) << printed;
    EXPECT_EQ(printed.find('\x1b'), std::string::npos) << printed;
  }
}

TEST_F(SaveToolsTest, CommandLineMistakesExitWithTwoAndTouchNothing) {
  ASSERT_TRUE(WriteSaveFile(file_, testing::SampleSave(), nullptr));
  const std::string before = Text(file_);
  // The list covers a missing or unknown action, a wrong number of files, missing, empty or
  // out-of-range values, unknown options and repeated ones. 99999999999 does not fit an int, and
  // --money=5 with --money 6 counts as a repeat although the two are spelled differently.
  const std::vector<std::vector<std::string>> mistakes = {
      {},
      {"fix", file_},
      {"check"},
      {"show", file_, file_},
      {"rewrite", file_},
      {"rewrite", file_, "--level"},
      {"rewrite", file_, "--level", "0"},
      {"rewrite", file_, "--level", "ten"},
      {"rewrite", file_, "--gems", "-5"},
      {"rewrite", file_, "--money", "INF"},
      {"rewrite", file_, "--money", "NaN"},
      {"rewrite", file_, "--money", "-1"},
      {"rewrite", file_, "--keys", "99999999999"},
      {"rewrite", file_, "--level", "3", "--colour", "red"},
      {"rewrite", file_, "--level", "3", "--level", "4"},
      {"rewrite", file_, "--money=5", "--money", "6"},
      {"rewrite", file_, "--level="},
      {"rewrite", file_, "--colour=red"},
  };
  for (const auto& words : mistakes) {
    EXPECT_EQ(Run(words), 2) << ::testing::PrintToString(words);
    EXPECT_NE(err_.str().find("usage: deckrunner save"), std::string::npos);
  }
  // One comparison after the loop covers all the cases, because a write by any of them would still
  // show here.
  EXPECT_EQ(Text(file_), before);
  // Help that was asked for is a success and goes to out_, while the usage text after a mistake
  // goes to err_.
  EXPECT_EQ(Run({"--help"}), 0);
  EXPECT_NE(out_.str().find("save rewrite FILE"), std::string::npos);
}

}  // namespace
}  // namespace deckrunner
