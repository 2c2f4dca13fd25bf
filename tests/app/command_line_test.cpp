#include "command_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app.h"

namespace deckrunner {
namespace {

CommandLine Parse(std::vector<std::string_view> args) {
  return ParseCommandLine(args);
}

TEST(CommandLine, ReadsEveryOptionInBothSpellings) {
  CommandLine line =
      Parse({"--headless", "--script", "play.script", "--seed=42", "--data-dir", "/tmp/dr",
             "--remote-config=remote.json", "--speed", "2.5", "--frames", "120", "--dev"});
  ASSERT_FALSE(line.exitNow) << line.message;
  const AppOptions& o = line.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.script, std::filesystem::path("play.script"));
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.dataDir, std::filesystem::path("/tmp/dr"));
  EXPECT_EQ(o.remoteConfig, std::filesystem::path("remote.json"));
  EXPECT_FLOAT_EQ(o.speed, 2.5f);
  EXPECT_EQ(o.frames, 120);
  EXPECT_TRUE(o.developer);
  EXPECT_FALSE(o.screenshot);
}

TEST(CommandLine, NoArgumentsOpensTheWindowWithDefaults) {
  CommandLine line = Parse({});
  EXPECT_FALSE(line.exitNow);
  EXPECT_FALSE(line.options.headless);
  EXPECT_FALSE(line.options.seed);
  EXPECT_FLOAT_EQ(line.options.speed, 1.0f);
  EXPECT_EQ(Parse({"--screenshot", "shot.png", "--frames", "3"}).options.screenshot,
            std::filesystem::path("shot.png"));
}

TEST(CommandLine, HelpAndVersionEndWithCodeZero) {
  for (auto arg : {"--help", "-h"}) {
    CommandLine line = Parse({"--seed", "1", arg, "--bogus"});
    EXPECT_TRUE(line.exitNow);
    EXPECT_EQ(line.exitCode, 0);
    EXPECT_NE(line.message.find("usage: deckrunner"), std::string::npos);
    for (auto option :
         {"--headless", "--script FILE", "--seed N", "--data-dir DIR", "--remote-config FILE",
          "--speed X", "--frames N", "--screenshot FILE", "--dev", "--version", "check-script"})
      EXPECT_NE(line.message.find(option), std::string::npos) << option;
  }
  CommandLine version = Parse({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.message, "deckrunner " + std::string(kVersion) + "\n");
}

TEST(CommandLine, MistakesGiveOneLineAndCodeTwo) {
  struct Case {
    std::vector<std::string_view> args;
    const char* problem;
  };
  const Case cases[] = {
      {{"--speeed", "2"}, "unknown option --speeed (did you mean --speed?)"},
      {{"--colour"}, "unknown option --colour"},
      {{"plya"}, "unknown command \"plya\""},
      {{"--headless", "extra"}, "unexpected argument \"extra\""},
      {{"--script"}, "--script needs a value: --script FILE"},
      {{"--script", "--headless"}, "--script needs a value: --script FILE"},
      {{"--script="}, "--script needs a value, got an empty text"},
      {{"--seed", "-1"}, "--seed needs a whole number from 0 to 18446744073709551615, got \"-1\""},
      {{"--seed", "12x"}, "--seed needs a whole number"},
      {{"--seed", "99999999999999999999"}, "--seed needs a whole number"},
      {{"--speed", "0"}, "--speed needs a number above 0 and at most 1000, got \"0\""},
      {{"--speed", "-2"}, "--speed needs a number above 0"},
      {{"--speed", "inf"}, "--speed needs a number above 0"},
      {{"--speed", "fast"}, "--speed needs a number above 0"},
      {{"--frames", "0"}, "--frames needs a whole number of at least 1, got \"0\""},
      {{"--frames", "2.5"}, "--frames needs a whole number of at least 1"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--seed", "1", "--seed", "2"}, "--seed is given more than once"},
      {{"--headless", "--screenshot", "a.png"}, "--screenshot needs the window"},
  };
  for (const Case& c : cases) {
    CommandLine line = ParseCommandLine(c.args);
    EXPECT_TRUE(line.exitNow) << c.problem;
    EXPECT_EQ(line.exitCode, 2) << c.problem;
    std::string expectedStart = "deckrunner: " + std::string(c.problem);
    EXPECT_EQ(line.message.rfind(expectedStart, 0), 0u) << line.message;
    EXPECT_NE(line.message.find("\nsee deckrunner --help\n"), std::string::npos) << line.message;
    EXPECT_EQ(std::count(line.message.begin(), line.message.end(), '\n'), 2) << line.message;
  }
}

TEST(SubCommands, AreDispatchedBeforeTheOptions) {
  testing::internal::CaptureStderr();
  std::vector<std::string_view> args = {"check-script", "/nonexistent/a.script"};
  EXPECT_EQ(Main(args), 2);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("/nonexistent/a.script: cannot open"),
            std::string::npos);

  testing::internal::CaptureStdout();
  std::string good = std::string(DR_TESTS_DIR) + "/scenarios/wait_dump_quit.script";
  args = {"check-script", good};
  EXPECT_EQ(Main(args), 0);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("commands, ok"), std::string::npos);
}

}  // namespace
}  // namespace deckrunner
