/*
 * Feeds LocalRemoteVariables from a JSON object or a file and checks what the typed getters return
 * before and after the values arrive. Lookups before initialisation give the caller's default;
 * Tick, InitializeNow or a marker from an earlier session ends that phase. Tests of wrong types
 * and unusable files check two things together: the caller gets its default, and the log names the
 * key or file at fault.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/world.h"
#include "platform/services/local_remote_variables.h"
#include "platform/services/services.h"
#include "storage_test_support.h"

namespace {

using engine::LocalRemoteVariables;
using json = nlohmann::json;
using storage_test::LogCapture;
using storage_test::TempFolder;

// One entry for each way a stored type can meet a getter, with numbers on both sides of the int
// and float limits. Keys start with the letter of the getter they are meant for.
json Values() {
  return json::parse(R"({
    "B_BOOL": true, "B_TEXT": "true", "B_ONE": 1,
    "I_INT": 7, "I_WHOLE_FLOAT": 7.0, "I_FRACTION": 7.5, "I_TOO_BIG": 3000000000,
    "I_NEGATIVE": -12, "I_TEXT": "7",
    "F_FLOAT": 2.5, "F_INT": 3, "F_TEXT": "2.5", "F_BOOL": false, "F_HUGE": 1e308,
    "F_FLOAT_MAX": 3.4028234e38, "F_BEYOND_FLOAT": -3.5e38,
    "S_TEXT": "menu,gameplay", "S_NUMBER": 5, "S_NULL": null
  })");
}

TEST(RemoteVariables, TypedLookupsFallBackToTheDefaultOnAWrongType) {
  LocalRemoteVariables remote(Values(), 0);
  remote.InitializeNow();
  struct Case {
    const char* key;
    char type;  // b, i, f, s
    json fallback;
    json expected;
    bool warns;
  };
  // Conversion is allowed only where nothing is lost: 7.0 reads as the int 7, while 7.5 and
  // 3000000000, above the int maximum of 2147483647, give the fallback 4. A missing key falls back
  // silently, but a null counts as a wrong type and warns.
  const Case cases[] = {
      {"B_BOOL", 'b', false, true, false},
      {"B_TEXT", 'b', false, false, true},
      {"B_ONE", 'b', false, false, true},
      {"B_MISSING", 'b', true, true, false},
      {"I_INT", 'i', 0, 7, false},
      {"I_WHOLE_FLOAT", 'i', 0, 7, false},
      {"I_FRACTION", 'i', 4, 4, true},
      {"I_TOO_BIG", 'i', 4, 4, true},
      {"I_NEGATIVE", 'i', 0, -12, false},
      {"I_TEXT", 'i', 4, 4, true},
      {"F_FLOAT", 'f', 0.0, 2.5, false},
      {"F_INT", 'f', 0.0, 3.0, false},
      {"F_TEXT", 'f', 1.5, 1.5, true},
      {"F_BOOL", 'f', 1.5, 1.5, true},
      {"F_HUGE", 'f', 1.5, 1.5, true},
      {"F_FLOAT_MAX", 'f', 1.5, 3.4028234e38, false},
      {"F_BEYOND_FLOAT", 'f', 1.5, 1.5, true},
      {"S_TEXT", 's', "x", "menu,gameplay", false},
      {"S_NUMBER", 's', "x", "x", true},
      {"S_NULL", 's', "x", "x", true},
      {"S_MISSING", 's', "x", "x", false},
  };
  for (const Case& c : cases) {
    // A fresh capture for each row keeps the count to this lookup. Warnings come once per key, so
    // a key listed twice in the table would stay silent the second time.
    LogCapture log;
    json got;
    switch (c.type) {
      case 'b':
        got = remote.GetBool(c.key, c.fallback.get<bool>());
        break;
      case 'i':
        got = remote.GetInt(c.key, c.fallback.get<int>());
        break;
      case 'f':
        got = remote.GetFloat(c.key, c.fallback.get<double>());
        break;
      default:
        got = remote.GetString(c.key, c.fallback.get<std::string>());
        break;
    }
    // The comparison is exact, so GetFloat has to return the stored double. Rounded to float and
    // back, 3.4028234e38 would become about 3.40282347e38 and fail.
    EXPECT_EQ(got, c.expected) << c.key;
    EXPECT_EQ(log.entries().size(), c.warns ? 1u : 0u) << c.key << ": " << log.All();
    if (c.warns) {
      EXPECT_NE(log.All().find(c.key), std::string::npos) << log.All();
    }
  }
}

TEST(RemoteVariables, AWrongTypeIsLoggedOncePerKey) {
  LocalRemoteVariables remote(Values(), 0);
  remote.InitializeNow();
  LogCapture log;
  for (int i = 0; i < 3; ++i) remote.GetBool("B_TEXT", false);
  // Asking for the same key as another type adds no second entry: four lookups of B_TEXT log once
  // and I_TEXT logs once, which makes two.
  remote.GetInt("B_TEXT", 0);
  remote.GetInt("I_TEXT", 0);
  EXPECT_EQ(log.entries().size(), 2u) << log.All();
}

TEST(RemoteVariables, ValuesArriveAfterTheDelayWithOneNotification) {
  LocalRemoteVariables remote(Values(), 0.5);
  int raised = 0;
  remote.initialized.Add([&] {
    ++raised;
    // Checked inside the listener, because the values must be in place before the notification
    // goes out.
    EXPECT_EQ(remote.GetInt("I_INT", 0), 7) << "values are there when the listeners run";
  });
  EXPECT_FALSE(remote.IsInitialized());
  EXPECT_EQ(remote.GetInt("I_INT", 1), 1) << "defaults until initialised";
  remote.Tick(0.3);
  EXPECT_FALSE(remote.IsInitialized());
  remote.Tick(0.2);
  EXPECT_TRUE(remote.IsInitialized());
  // Neither more time nor an explicit call may announce the values again, so the listener's count
  // stays at 1.
  remote.Tick(1.0);
  remote.InitializeNow();
  EXPECT_EQ(raised, 1);

  LocalRemoteVariables immediate(json::object(), 0);
  immediate.Tick(0);
  EXPECT_TRUE(immediate.IsInitialized()) << "a zero delay initialises on the first tick";
}

TEST(RemoteVariables, TheClockRunsOnRealTimeWhileTheGameIsPaused) {
  engine::Services::Reset();
  auto& remote = engine::Services::InstallRemoteVariables(
      std::make_unique<LocalRemoteVariables>(Values(), 0.5));
  engine::World world;
  // This module passes the frame time on to the installed services, so the test never calls Tick
  // itself.
  world.Module<engine::ServicesClock>();
  world.time().timeScale = 0;
  // Twenty frames of 0.02 s make 0.4 s, short of the 0.5 s delay, and six more make 0.52 s. With a
  // time scale of 0, a clock on game time would stand still and never get there.
  for (int frame = 0; frame < 20; ++frame) world.Step(0.02f);
  EXPECT_FALSE(remote.IsInitialized());
  for (int frame = 0; frame < 6; ++frame) world.Step(0.02f);
  EXPECT_TRUE(engine::Services::RemoteVariables().IsInitialized());
  EXPECT_EQ(engine::Services::RemoteVariables().GetString("S_TEXT", ""), "menu,gameplay");
  engine::Services::Reset();
}

TEST(RemoteVariables, ValuesFetchedInAnEarlierSessionAreAtHandAtOnce) {
  TempFolder temp;
  const auto marker = temp.path() / LocalRemoteVariables::kFetchMarkerName;
  {
    // The first session leaves the marker once its delay has passed. The later object has the same
    // delay but gets no Tick, so the marker alone makes it ready.
    LocalRemoteVariables first(Values(), 0.5);
    first.UseFetchMarker(marker);
    EXPECT_FALSE(first.IsInitialized()) << "the first session waits for its fetch";
    first.Tick(0.5);
    ASSERT_TRUE(first.IsInitialized());
  }
  LocalRemoteVariables later(Values(), 0.5);
  later.UseFetchMarker(marker);
  EXPECT_TRUE(later.IsInitialized());
  EXPECT_EQ(later.GetInt("I_INT", 0), 7);
}

TEST(RemoteVariables, AFileThatIsNotAJsonObjectIsReportedAndIgnored) {
  TempFolder temp;
  struct Case {
    const char* text;
    const char* reason;
  };
  // The third text is valid JSON but not an object, so it has its own message. In the last, 1e400
  // does not fit a double, and the parser's overflow text must reach the log.
  const Case cases[] = {
      {"{\"I_INT_LEVEL_START\": 2,", "not valid JSON"},
      {"{'I_INT_LEVEL_START': 2}", "not valid JSON"},
      {"[{\"I_INT_LEVEL_START\": 2}]", "not array"},
      {"", "not valid JSON"},
      {"{\"F_PLAYER_SPEED\": 1e400}", "number overflow parsing '1e400'"},
  };
  for (const Case& c : cases) {
    const auto file = temp / "remote_config.json";
    std::ofstream(file) << c.text;
    // The object starts with 9 for this key, yet the lookup below gives the caller's 4: a failed
    // load also discards the values held before.
    LocalRemoteVariables remote(json{{"I_INT_LEVEL_START", 9}}, 0);
    LogCapture log;
    EXPECT_FALSE(remote.LoadFile(file, true));
    remote.InitializeNow();
    EXPECT_EQ(remote.GetInt("I_INT_LEVEL_START", 4), 4) << "every key takes its default";
    EXPECT_NE(log.All().find(file.string()), std::string::npos) << log.All();
    EXPECT_NE(log.All().find(c.reason), std::string::npos) << log.All();
  }
}

TEST(RemoteVariables, AFileThatIsNotARegularFileIsReportedAtOnce) {
  TempFolder temp;
  const auto fifo = temp / "remote_config.json";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  // A plain open of a FIFO for reading waits for a writer, and /dev/zero has no end. The file type
  // has to be checked before reading, or this test would hang.
  for (const std::filesystem::path& file : {fifo, std::filesystem::path("/dev/zero")}) {
    LocalRemoteVariables remote;
    LogCapture log;
    EXPECT_FALSE(remote.LoadFile(file, true));
    EXPECT_NE(log.All().find(file.string() + " is a"), std::string::npos) << log.All();
    EXPECT_NE(log.All().find("not a regular file"), std::string::npos) << log.All();
  }
}

TEST(RemoteVariables, AMissingFileMattersOnlyWhenItWasAskedFor) {
  TempFolder temp;
  LocalRemoteVariables remote;
  {
    LogCapture log;
    // The flag says whether the user named the file. Without it a missing file is normal and is
    // not logged, though the result is still false.
    EXPECT_FALSE(remote.LoadFile(temp / "remote_config.json", false));
    EXPECT_TRUE(log.entries().empty());
  }
  LogCapture log;
  EXPECT_FALSE(remote.LoadFile(temp / "mine.json", true));
  EXPECT_NE(log.All().find("mine.json does not exist"), std::string::npos) << log.All();

  // The same object is used again, so an earlier failed load must not block a later good one.
  std::ofstream(temp / "mine.json") << R"({"B_HVA_ADS": true})";
  EXPECT_TRUE(remote.LoadFile(temp / "mine.json", true));
  remote.InitializeNow();
  EXPECT_TRUE(remote.GetBool("B_HVA_ADS", false));
}

}  // namespace
