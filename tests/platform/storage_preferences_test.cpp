/*
 * Exercises the preferences in two layers. PreferencesStore holds typed values in memory, loads
 * its file when constructed and writes it on Save or SaveChanges, and PlayerPrefs puts one shared
 * store behind static calls. Most store tests save with one store and read back with a second on
 * the same path, so they see what really reached the disk. Others plant a damaged file first and
 * check that its content is kept while the store starts from the backup or empty.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <string>

#include "platform/core/world.h"
#include "platform/storage/file_io.h"
#include "platform/storage/player_prefs.h"
#include "platform/storage/preferences_store.h"
#include "storage_test_support.h"

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;
using engine::PreferencesStore;
using storage_test::LogCapture;
using storage_test::TempFolder;

// The stream is a temporary, so the file is flushed and closed when the statement ends, before a
// store opens it.
void Put(const fs::path& path, const std::string& text) {
  std::ofstream(path) << text;
}

TEST(Preferences, EachKeyKeepsItsType) {
  PreferencesStore store;
  store.SetInt("CurrentLevel", 5);
  store.SetFloat("Volume", 0.5f);
  store.SetString("LastDateTime", "638000000000000000");

  EXPECT_EQ(store.GetInt("CurrentLevel"), 5);
  EXPECT_EQ(store.GetFloat("CurrentLevel", 1.5f), 1.5f) << "an int is not read as a float";
  EXPECT_EQ(store.GetString("CurrentLevel", "none"), "none");
  EXPECT_EQ(store.GetInt("Volume", 7), 7);
  EXPECT_EQ(store.GetFloat("Volume"), 0.5f);
  EXPECT_EQ(store.GetInt("LastDateTime", -1), -1) << "a text of digits is not an int";
  EXPECT_EQ(store.GetInt("Missing"), 0);
  EXPECT_EQ(store.GetString("Missing"), "");

  store.SetString("CurrentLevel", "six");  // setting another type replaces the value
  EXPECT_EQ(store.GetInt("CurrentLevel", -1), -1);
  EXPECT_EQ(store.GetString("CurrentLevel"), "six");

  EXPECT_TRUE(store.HasKey("Volume"));
  store.DeleteKey("Volume");
  EXPECT_FALSE(store.HasKey("Volume"));
  store.DeleteAll();
  EXPECT_TRUE(store.values().empty());
}

TEST(Preferences, RoundTripThroughTheFile) {
  TempFolder temp;
  const fs::path file = temp / "prefs.json";
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  {
    PreferencesStore store(file);
    store.SetInt("min", std::numeric_limits<int>::min());
    store.SetInt("max", std::numeric_limits<int>::max());
    store.SetFloat("tenth", 0.1f);
    // Smaller than the smallest normal float (about 1.2e-38), so it survives only if the text form
    // keeps subnormal values.
    store.SetFloat("tiny", 1e-40f);
    // JSON numbers cannot express NaN or infinity, so these three need another form in the file
    // and must still come back as floats.
    store.SetFloat("nan", nan);
    store.SetFloat("inf", inf);
    store.SetFloat("-inf", -inf);
    store.SetString("empty", "");
    store.SetString("text", "line \"one\"\nline two \xc3\xa9\xe2\x82\xac");
    store.SetString("Infinity", "a text, not a float");
    store.SetInt("AttributionEvent_Level_achieved_10", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(store.unsaved());
  }
  PreferencesStore again(file);
  EXPECT_EQ(again.GetInt("min"), std::numeric_limits<int>::min());
  EXPECT_EQ(again.GetInt("max"), std::numeric_limits<int>::max());
  EXPECT_EQ(again.GetFloat("tenth"), 0.1f);
  EXPECT_EQ(again.GetFloat("tiny"), 1e-40f);
  // NaN is unequal even to itself, so EXPECT_EQ could not check it.
  EXPECT_TRUE(std::isnan(again.GetFloat("nan")));
  EXPECT_EQ(again.GetFloat("inf"), inf);
  EXPECT_EQ(again.GetFloat("-inf"), -inf);
  // GetString gives "" for a missing key too, so only HasKey shows that the empty text was stored.
  EXPECT_TRUE(again.HasKey("empty"));
  EXPECT_EQ(again.GetString("text"), "line \"one\"\nline two \xc3\xa9\xe2\x82\xac");
  EXPECT_EQ(again.GetString("Infinity"), "a text, not a float");
  EXPECT_EQ(again.GetInt("AttributionEvent_Level_achieved_10"), 1);
  // One for each key set above, so nothing was lost and nothing extra was added by the loading.
  EXPECT_EQ(again.values().size(), 11u);
}

TEST(Preferences, WritesOnlyWhenSomethingChanged) {
  TempFolder temp;
  PreferencesStore store(temp / "prefs.json");
  // Saving an unchanged store succeeds without creating a file.
  EXPECT_TRUE(store.Save());
  EXPECT_FALSE(fs::exists(temp / "prefs.json")) << "nothing to write yet";
  store.SetInt("playerRound", 2);
  ASSERT_TRUE(store.Save());
  // Writing the value already held, or deleting an absent key, does not count as a change, so the
  // store stays saved.
  store.SetInt("playerRound", 2);
  store.DeleteKey("not there");
  EXPECT_FALSE(store.unsaved());
}

TEST(Preferences, AnUnreadableFileIsKeptAsideAndAFreshStoreStarts) {
  // One bad entry condemns the whole file. For instance 3000000000 is above the largest int,
  // 2147483647, and is refused rather than clipped or wrapped.
  const std::string broken[] = {
      "{\"ints\": {\"playerRound\": 3",                // cut short
      "[1, 2, 3]",                                     // not an object
      R"({"ints": {"playerRound": "3"}})",             // wrong type
      R"({"ints": {"playerRound": 2.5}})",             // not whole
      R"({"ints": {"playerRound": 3000000000}})",      // too large
      R"({"floats": {"Volume": true}})",               // not a number
      R"({"colours": {}})",                            // unknown section
      R"({"ints": {"a": 1}, "strings": {"a": "x"}})",  // one key, two types
      R"({"floats": {"Volume": 1e400}})",              // beyond a double
      R"({"ints": {"playerRound": -1e400}})",          // beyond a double
  };
  for (const std::string& text : broken) {
    // A new folder for each text, so that Names() below lists only what this case left behind.
    TempFolder temp;
    const fs::path file = temp / "prefs.json";
    Put(file, text);
    // Must come before the store, whose constructor reads the file and logs the fault.
    LogCapture log;
    PreferencesStore store(file);
    EXPECT_TRUE(store.values().empty()) << text;
    EXPECT_NE(log.All().find("prefs.json"), std::string::npos) << log.All();
    EXPECT_NE(log.All().find("fresh preferences"), std::string::npos) << log.All();

    std::vector<std::string> names = temp.Names();
    // A single name means the file was renamed, not copied, and that no fresh prefs.json is
    // written before the first save.
    ASSERT_EQ(names.size(), 1u) << text;
    EXPECT_EQ(names[0].rfind("prefs.json.unreadable-", 0), 0u) << names[0];
    EXPECT_EQ(engine::ReadFile(temp / names[0]), text) << "kept exactly as it was";

    store.SetInt("playerRound", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PreferencesStore(file).GetInt("playerRound"), 1);
    // The later save writes a new prefs.json and leaves the kept file untouched.
    EXPECT_EQ(engine::ReadFile(temp / names[0]), text);
  }
}

TEST(Preferences, AnUnreadableFileFallsBackToItsBackup) {
  TempFolder temp;
  const fs::path file = temp / "prefs.json";
  {
    PreferencesStore store(file);
    store.SetInt("RetentionDay", 4);
    ASSERT_TRUE(store.Save());
    store.SetInt("RetentionDay", 5);
    ASSERT_TRUE(store.Save());  // the backup now holds 4
  }
  // Spoils only the main file. The backup written by the second save still holds 4, so the newer 5
  // is lost but not everything.
  Put(file, "{ garbage");
  LogCapture log;
  PreferencesStore store(file);
  EXPECT_EQ(store.GetInt("RetentionDay"), 4);
  EXPECT_NE(log.All().find("restored the preferences from prefs.json.bak"), std::string::npos)
      << log.All();
  EXPECT_TRUE(store.unsaved()) << "so that the file exists again after the next save";
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(PreferencesStore(file).GetInt("RetentionDay"), 4);
}

TEST(Preferences, AFifoInPlaceOfTheFileIsMovedAsideWithoutWaitingForAWriter) {
  TempFolder temp;
  const fs::path file = temp / "prefs.json";
  // Opening a FIFO for reading normally blocks until someone opens it for writing, so a store that
  // simply opened the path would hang here.
  ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
  LogCapture log;
  PreferencesStore store(file);
  EXPECT_TRUE(store.values().empty());
  EXPECT_NE(log.All().find("is a FIFO, not a regular file"), std::string::npos) << log.All();
  store.SetInt("playerRound", 1);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(PreferencesStore(file).GetInt("playerRound"), 1);
}

TEST(Preferences, AFailedAutomaticSaveWaitsForTheNextChange) {
  TempFolder temp;
  LogCapture log;
  // The folder does not exist, so each attempt to write fails. Constructing the store logs
  // nothing, which the counts below rely on.
  PreferencesStore store(temp / "missing-folder/prefs.json");
  store.SetInt("a", 1);
  store.SaveChanges();
  store.SaveChanges();
  // The first SaveChanges failed and logged once. The second made no attempt, although the change
  // is still unsaved.
  EXPECT_EQ(log.entries().size(), 1u) << "no retry every frame: " << log.All();
  EXPECT_NE(log.All().find("cannot save the preferences"), std::string::npos);
  EXPECT_TRUE(store.unsaved());
  // A new change allows one more automatic attempt, which brings the log to two entries. The
  // explicit Save below adds the third.
  store.SetInt("a", 2);
  store.SaveChanges();
  EXPECT_EQ(log.entries().size(), 2u);
  EXPECT_FALSE(store.Save()) << "an explicit save always tries";
  EXPECT_EQ(log.entries().size(), 3u);
}

// PlayerPrefs is static state shared by the whole test program, so it is closed on both sides of
// each test to keep values from leaking into the next. TearDown runs before the members are
// destroyed, so the temporary folder still exists while the store closes.
class PlayerPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override { PlayerPrefs::Close(); }
  void TearDown() override { PlayerPrefs::Close(); }
  TempFolder temp;
};

TEST_F(PlayerPrefsTest, LiveInMemoryUntilOpened) {
  PlayerPrefs::SetInt("Use_GDPR", 1);
  // With no folder opened there is no file to write, yet the call is allowed and the value stays
  // readable.
  PlayerPrefs::Save();
  EXPECT_EQ(PlayerPrefs::GetInt("Use_GDPR"), 1);
  EXPECT_TRUE(PlayerPrefs::Store().file().empty());
  PlayerPrefs::Open(temp.path());
  EXPECT_FALSE(PlayerPrefs::HasKey("Use_GDPR")) << "the folder's preferences replace them";
  EXPECT_EQ(PlayerPrefs::Store().file(), temp / "prefs.json");
}

TEST_F(PlayerPrefsTest, ChangesReachTheFileAtTheEndOfTheFrameAndWhenTheWorldEnds) {
  PlayerPrefs::Open(temp.path());
  const fs::path file = temp / PlayerPrefs::kFileName;
  {
    // The world lives in this inner block so that its end can be observed as well as its frames.
    engine::World world;
    world.Module<engine::PreferencesAutoSave>();
    PlayerPrefs::SetInt("ForceInternet_TryAgainCount", 3);
    PlayerPrefs::SetFloat("Volume", 0.25f);
    PlayerPrefs::SetString("LastDateTime", "638400000000000000");
    world.Step(0.016f);
    // A separate store reads the file itself, so these checks cannot be met by the values
    // PlayerPrefs holds in memory.
    PreferencesStore onDisk(file);
    EXPECT_EQ(onDisk.GetInt("ForceInternet_TryAgainCount"), 3);
    EXPECT_EQ(onDisk.GetFloat("Volume"), 0.25f);
    EXPECT_EQ(onDisk.GetString("LastDateTime"), "638400000000000000");

    // No step follows these two changes, so only the end of the world can bring them to the file.
    PlayerPrefs::DeleteKey("Volume");
    PlayerPrefs::SetInt("ForceInternet_TryAgainCount", 4);
  }
  PreferencesStore onDisk(file);
  EXPECT_EQ(onDisk.GetInt("ForceInternet_TryAgainCount"), 4);
  EXPECT_FALSE(onDisk.HasKey("Volume"));
}

}  // namespace
