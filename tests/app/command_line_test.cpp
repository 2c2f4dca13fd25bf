/*
 * Tests how command line arguments become options, a message to print or an exit code, and how
 * sub-commands are run. The option tests call the parser directly and look at its result, where
 * exitNow tells whether the program should stop. The sub-command tests go through Main and capture
 * its output streams. Help and version end with code 0, and mistakes end with code 2.
 */
#include "command_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app.h"

namespace deckrunner {
namespace {

// Lets a test pass a braced list. The views do not own their text, so a string that is not a
// literal must be kept alive by the caller during the call.
CommandLine Parse(std::vector<std::string_view> args) {
  return ParseCommandLine(args);
}

TEST(CommandLine, ReadsEveryOptionInBothSpellings) {
  // Mixes "--name value" with "--name=value", and includes two flags that take no value.
  CommandLine line =
      Parse({"--headless", "--script", "play.script", "--seed=42", "--data-dir", "/tmp/dr",
             "--remote-config=remote.json", "--speed", "2.5", "--frames", "120", "--dev"});
  // Stops the test here on a refusal and prints the parser's own message, since the options below
  // would mean nothing.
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

// Repeats are kept, not merged: "eol_version" appears twice, 2 before 1. An empty value is allowed
// as long as the equals sign is there.
TEST(CommandLine, GameSettingsMayBeGivenMoreThanOnceAndKeepTheirOrder) {
  CommandLine line = Parse({"--game-setting", "eol_version=2",
                            "--game-setting=battle_frequency=", "--game-setting", "eol_version=1"});
  ASSERT_FALSE(line.exitNow) << line.message;
  using Setting = std::pair<std::string, std::string>;
  EXPECT_EQ(
      line.options.gameSettings,
      (std::vector<Setting>{{"eol_version", "2"}, {"battle_frequency", ""}, {"eol_version", "1"}}));
}

TEST(CommandLine, NoArgumentsOpensTheWindowWithDefaults) {
  CommandLine line = Parse({});
  EXPECT_FALSE(line.exitNow);
  EXPECT_FALSE(line.options.headless);
  EXPECT_FALSE(line.options.seed);
  EXPECT_FLOAT_EQ(line.options.speed, 1.0f);
  // Accepted here because the window is open; the same option together with --headless is a
  // mistake, as the table of mistakes shows.
  EXPECT_EQ(Parse({"--screenshot", "shot.png", "--frames", "3"}).options.screenshot,
            std::filesystem::path("shot.png"));
}

TEST(CommandLine, HelpAndVersionEndWithCodeZero) {
  for (auto arg : {"--help", "-h"}) {
    // Help wins over its surroundings: a valid option before it does not delay it, and the unknown
    // one after it is not reported.
    CommandLine line = Parse({"--seed", "1", arg, "--bogus"});
    EXPECT_TRUE(line.exitNow);
    EXPECT_EQ(line.exitCode, 0);
    EXPECT_NE(line.message.find("usage: deckrunner"), std::string::npos);
    // An option missing from the usage text fails here under its own name, so extend this list
    // when an option is added.
    for (auto option :
         {"--headless", "--script FILE", "--seed N", "--data-dir DIR", "--remote-config FILE",
          "--speed X", "--frames N", "--screenshot FILE", "--dev", "--version", "check-script"})
      EXPECT_NE(line.message.find(option), std::string::npos) << option;
  }
  CommandLine version = Parse({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.message, "deckrunner " + std::string(kVersion) + "\n");
}

// Each mistake is reported as one line naming the problem and a second line pointing to the help.
TEST(CommandLine, MistakesGiveOneLineAndCodeTwo) {
  struct Case {
    std::vector<std::string_view> args;
    // Only the beginning of the report after "deckrunner: ", so a row may leave out the tail, such
    // as the part that quotes the argument.
    const char* problem;
  };
  // The rows sit on the edges of the rules. An option name after --script is not taken as its
  // value. The seed 99999999999999999999 is above the 64-bit maximum and must be refused, not
  // wrapped. As a float, 1e-300 becomes 0 and 1e-40 is below the normal range, while 0.0009 and
  // 1000.001 lie just outside the speed limits.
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
      {{"--speed", "0"}, "--speed needs a number from 0.001 to 1000, got \"0\""},
      {{"--speed", "-2"}, "--speed needs a number from 0.001 to 1000"},
      {{"--speed", "inf"}, "--speed needs a number from 0.001 to 1000"},
      {{"--speed", "fast"}, "--speed needs a number from 0.001 to 1000"},
      // Numbers above 0 that the game's float clocks would take as 0 or as nearly nothing.
      {{"--speed", "1e-300"}, "--speed needs a number from 0.001 to 1000, got \"1e-300\""},
      {{"--speed", "1e-40"}, "--speed needs a number from 0.001 to 1000"},
      {{"--speed", "0.0009"}, "--speed needs a number from 0.001 to 1000"},
      {{"--speed", "1000.001"}, "--speed needs a number from 0.001 to 1000"},
      // Arguments are quoted with what cannot be seen escaped, and a huge one is cut.
      {{"pl\x1Bya"}, "unknown command \"pl\\x1Bya\""},
      {{"--spe\u200Bed"}, "unknown option --spe\\u{200B}ed"},
      {{"--seed", "1\n2"},
       "--seed needs a whole number from 0 to 18446744073709551615, got \"1\\n2\""},
      {{"--headless", "a\r\nb"}, "unexpected argument \"a\\r\\nb\""},
      {{"--frames", "0"}, "--frames needs a whole number of at least 1, got \"0\""},
      {{"--frames", "2.5"}, "--frames needs a whole number of at least 1"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--seed", "1", "--seed", "2"}, "--seed is given more than once"},
      {{"--headless", "--screenshot", "a.png"}, "--screenshot needs the window"},
      {{"--game-setting", "eol_version"}, "--game-setting needs NAME=VALUE"},
      {{"--game-setting", "=2"}, "--game-setting needs NAME=VALUE"},
  };
  for (const Case& c : cases) {
    CommandLine line = ParseCommandLine(c.args);
    EXPECT_TRUE(line.exitNow) << c.problem;
    EXPECT_EQ(line.exitCode, 2) << c.problem;
    std::string expectedStart = "deckrunner: " + std::string(c.problem);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test that does not scan the whole message.
    EXPECT_EQ(line.message.rfind(expectedStart, 0), 0u) << line.message;
    EXPECT_NE(line.message.find("\nsee deckrunner --help\n"), std::string::npos) << line.message;
    // Exactly two line breaks, one per line of the report. A raw break from an argument such as
    // "1\n2" would make a third, so this also checks the escaping.
    EXPECT_EQ(std::count(line.message.begin(), line.message.end(), '\n'), 2) << line.message;
  }
}

// Both ends of the range belong to it, and exponent notation is read as well: 1e2 is 100.
TEST(CommandLine, SpeedLimitsAreTaken) {
  for (auto [text, speed] : {std::pair{"0.001", 0.001f}, {"1000", 1000.0f}, {"1e2", 100.0f}}) {
    CommandLine line = Parse({"--speed", text});
    ASSERT_FALSE(line.exitNow) << line.message;
    EXPECT_FLOAT_EQ(line.options.speed, speed);
  }
}

TEST(CommandLine, AHugeArgumentGivesAShortMessage) {
  // 10 shifted left by 20 bits is 10 * 1048576 = 10485760 characters, the size the shortened
  // message must state.
  const std::string huge(10 << 20, 'q');
  CommandLine line = Parse({huge});
  EXPECT_EQ(line.exitCode, 2);
  EXPECT_LT(line.message.size(), 400u);
  EXPECT_NE(line.message.find("...\" (10485760 bytes)"), std::string::npos) << line.message;
}

// The first argument picks the sub-command, and the rest is handed to it. A script that cannot be
// opened gives code 2 on the error stream; a good one gives code 0 and a summary on the standard
// output.
TEST(SubCommands, AreDispatchedBeforeTheOptions) {
  testing::internal::CaptureStderr();
  std::vector<std::string_view> args = {"check-script", "/nonexistent/a.script"};
  EXPECT_EQ(Main(args), 2);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot open /nonexistent/a.script"),
            std::string::npos);

  testing::internal::CaptureStdout();
  // Needs a variable of its own, because the argument list only points into the text and is used
  // by Main afterwards.
  std::string good = std::string(DR_TESTS_DIR) + "/scenarios/wait_dump_quit.script";
  args = {"check-script", good};
  EXPECT_EQ(Main(args), 0);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("commands, ok"), std::string::npos);
}

TEST(CheckScript, HelpPrintsItsUsageAndAnOptionIsAMistake) {
  // Help is tried alone and after a file name; in both cases the usage is printed and the code is
  // 0.
  for (std::vector<std::string_view> args :
       {std::vector<std::string_view>{"check-script", "--help"},
        {"check-script", "a.script", "-h"}}) {
    // Started anew for each round, because fetching the captured text below ends the capture.
    testing::internal::CaptureStdout();
    EXPECT_EQ(Main(args), 0);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.rfind("usage: deckrunner check-script FILE...\n", 0), 0u) << out;
  }
  testing::internal::CaptureStderr();
  std::vector<std::string_view> args = {"check-script", "--strict", "a.script"};
  EXPECT_EQ(Main(args), 2);
  // Compares the whole text, so the unknown option must be the only thing reported, with nothing
  // about the file named after it.
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "deckrunner: check-script: unknown option \"--strict\"\n"
            "see deckrunner check-script --help\n");
}

}  // namespace
}  // namespace deckrunner
