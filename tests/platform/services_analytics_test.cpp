/*
 * Drives LocalAnalytics through its calls and checks the two places an event ends up: the list in
 * memory and the log file, one JSON object per line. Lines reads the file back through the JSON
 * library, so the tests judge what another reader would see. Further tests hold ToJsonLine to the
 * library's own output, check that runs share a file under different sessions, follow the link to
 * a game info provider in both orders of destruction, and make the log impossible to open.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "platform/services/local_analytics.h"
#include "storage_test_support.h"

namespace {

using engine::FeatureUsage;
using engine::LocalAnalytics;
using json = nlohmann::json;
using storage_test::LogCapture;
using storage_test::TempFolder;

// Parsing runs with exceptions off, so a malformed line becomes a discarded value that fails the
// object check but is still pushed. Line count and indexes therefore keep matching the events. A
// file that cannot be opened gives an empty vector, which the callers' size assertion catches.
std::vector<json> Lines(const std::filesystem::path& file) {
  std::vector<json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    json parsed = json::parse(line, nullptr, false);
    EXPECT_TRUE(parsed.is_object()) << "not a JSON object: " << line;
    lines.push_back(parsed);
  }
  return lines;
}

TEST(Analytics, EveryEventIsOneJsonLineWithItsFields) {
  TempFolder temp;
  const auto file = temp / LocalAnalytics::kFileName;
  LocalAnalytics analytics(file);
  analytics.DesignEvent("GameLaunched", 0.0f);
  analytics.DesignEvent("Session:3:Played", 0.1f);
  analytics.DesignEvent("AppOpenAd:Closed");
  analytics.AttributionEvent("Retention_D1");
  analytics.LevelStarted(7);
  analytics.LevelCompleted(7);
  analytics.RewardedAdSuggested("Multiplier Button");
  analytics.ReportFeature("afk-interstitial", FeatureUsage::SuggestedOn);
  // A raw line break in this name would split the event in two and make the count 10 instead of 9.
  // The byte 0xff cannot occur in UTF-8, so it has to be replaced before the line can parse.
  analytics.DesignEvent("odd \"name\"\nwith \xff bytes", 1.0f);

  const std::vector<json> lines = Lines(file);
  ASSERT_EQ(lines.size(), 9u);
  struct Expected {
    const char* kind;
    const char* name;
    json value;  // null: no value
  };
  const Expected expected[] = {
      {"design", "GameLaunched", 0.0},
      {"design", "Session:3:Played", 0.1},
      {"design", "AppOpenAd:Closed", nullptr},
      {"attribution", "Retention_D1", nullptr},
      {"levelStarted", "Level", 7},
      {"levelCompleted", "Level", 7},
      {"rewardedAdSuggested", "Multiplier Button", nullptr},
      {"feature", "afk-interstitial", nullptr},
      {"design", nullptr, 1.0},
  };
  const std::regex isoUtc(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const json& line = lines[i];
    EXPECT_TRUE(std::regex_match(line.value("time", ""), isoUtc)) << line;
    EXPECT_EQ(line.value("session", ""), analytics.session());
    EXPECT_EQ(line.value("kind", ""), expected[i].kind);
    // The last row has no expected name because its broken byte does not come back as it was sent.
    // That line still has to parse and carry the value 1.0.
    if (expected[i].name) {
      EXPECT_EQ(line.value("name", ""), expected[i].name);
    }
    // Presence is checked apart from the value: GameLaunched was sent with 0.0 and must have the
    // key, while AppOpenAd:Closed was sent without a value and must not.
    EXPECT_EQ(line.contains("value"), !expected[i].value.is_null()) << line;
    if (!expected[i].value.is_null()) {
      EXPECT_EQ(line["value"], expected[i].value) << line;
    }
  }
  EXPECT_EQ(lines[7].value("detail", ""), "suggestedOn");
  EXPECT_EQ(analytics.events().size(), 9u);
  // Widened to double, 0.1f is about 0.1000000015 and differs from 0.1. The exact comparison
  // passes only if the event keeps the short decimal the caller wrote.
  EXPECT_EQ(analytics.events()[1].value, 0.1);
}

// The log's lines are written by hand to spare the frame a JSON document per event; each must be
// exactly what the JSON library writes for the same event, whatever the text or the number.
TEST(Analytics, ALineIsWhatTheJsonLibraryWritesForTheEvent) {
  const double inf = std::numeric_limits<double>::infinity();
  // The text contains a zero byte, so the case below passes the array size minus its terminator; a
  // string built from the bare pointer would end at that zero.
  static constexpr char kControls[] = "controls \n\r\b\f\x01\x1f\x7f and \0 nul";
  struct Case {
    std::string name;
    std::optional<double> value;
    std::string detail;
    std::optional<int> level;
  } cases[] = {
      {"Plain", std::nullopt, "", std::nullopt},
      {"Gate:Passed", 5.0, "", 12},
      {"Fraction", 0.1, "enabled", -3},
      {"Tiny", 1e-7, "", std::nullopt},
      {"Huge", -2.5e21, "", 0},
      {"Not a number", std::nan(""), "", std::nullopt},
      {"Endless", -inf, "", std::nullopt},
      {"Quote \" and \\ backslash", 1234567.125, "tab\there", std::nullopt},
      {std::string(kControls, sizeof kControls - 1), std::nullopt, "", std::nullopt},
      {"caf\xc3\xa9 and a broken \xff byte", 2.0, "", std::nullopt},
  };
  for (const Case& c : cases) {
    engine::AnalyticsEvent event{
        "2026-01-02T03:04:05.678Z", "design", c.name, c.value, c.detail, c.level};
    // This JSON type sorts its keys, so the order written here does not matter. The line has to
    // run detail, kind, level, name, session, time, value, leaving out those that are unset.
    json expected = {{"time", event.time},
                     {"session", "00ff00ff00ff00ff"},
                     {"kind", event.kind},
                     {"name", event.name}};
    // NaN and infinity count as set values, so the key is present, and the library dumps such
    // numbers as null.
    if (event.value) expected["value"] = *event.value;
    if (!event.detail.empty()) expected["detail"] = event.detail;
    if (event.level) expected["level"] = *event.level;
    // An indent of -1 keeps the dump on one line, and the replace handler turns a broken byte into
    // U+FFFD where the default handler would throw.
    EXPECT_EQ(LocalAnalytics::ToJsonLine(event, "00ff00ff00ff00ff"),
              expected.dump(-1, ' ', false, json::error_handler_t::replace))
        << c.name;
  }
}

TEST(Analytics, ALaterRunAppendsUnderANewSession) {
  TempFolder temp;
  const auto file = temp / LocalAnalytics::kFileName;
  std::string first;
  {
    // The block destroys the first object before the second opens the same file, as two runs
    // would. Finding two lines afterwards proves that opening appends instead of truncating.
    LocalAnalytics analytics(file);
    analytics.DesignEvent("Session:1:Started", 0.0f);
    first = analytics.session();
  }
  LocalAnalytics analytics(file);
  analytics.DesignEvent("Session:2:Started", 0.0f);
  const std::vector<json> lines = Lines(file);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["session"], first);
  EXPECT_EQ(lines[1]["session"], analytics.session());
  EXPECT_NE(first, analytics.session());
}

// Setting the field announces nothing, so a test that changes the level must also invoke
// currentLevelChanged.
class Level : public engine::GameInfoProvider {
 public:
  int CurrentLevel() const override { return level; }
  int level = 4;
};

TEST(Analytics, EventsCarryTheGamesCurrentLevelWhileItsProviderLives) {
  auto provider = std::make_shared<Level>();
  {
    LocalAnalytics analytics;
    analytics.SetGameInfoProvider(provider);
    analytics.DesignEvent("CardSelected:Rookie_Common", 4.0f);
    provider->level = 5;
    // The analytics answers this signal with an event of its own, hence two events after one
    // DesignEvent. The first keeps level 4, the level when it was recorded, although the provider
    // now says 5.
    provider->currentLevelChanged.Invoke(5);
    ASSERT_EQ(analytics.events().size(), 2u);
    EXPECT_EQ(analytics.events()[0].level, 4);
    EXPECT_EQ(analytics.events()[1].kind, "levelChanged");
    EXPECT_EQ(analytics.events()[1].value, 5.0);
  }
  // The provider outlives the analytics here. A listener left behind would be called on a
  // destroyed object at the next level change.
  EXPECT_EQ(provider->currentLevelChanged.Count(), 0u) << "the analytics stopped listening";

  LocalAnalytics analytics;
  analytics.SetGameInfoProvider(provider);
  // This drops the test's only pointer. If the analytics shared ownership, the provider would live
  // on and the event would carry level 5.
  provider.reset();
  analytics.DesignEvent("GameLaunched", 0.0f);
  EXPECT_FALSE(analytics.events()[0].level.has_value());
}

TEST(Analytics, ALogThatCannotBeWrittenIsReportedOnceAndEventsStayInMemory) {
  TempFolder temp;
  LocalAnalytics analytics(temp / "missing/analytics.jsonl");
  // Capture begins after construction, so the single entry has to come from recording the events,
  // and the two failures together may add no more than that one.
  LogCapture log;
  analytics.DesignEvent("a");
  analytics.DesignEvent("b");
  EXPECT_EQ(log.entries().size(), 1u) << log.All();
  EXPECT_NE(log.All().find("analytics.jsonl"), std::string::npos);
  EXPECT_EQ(analytics.events().size(), 2u);
}

}  // namespace
