/*
 * Checks how the lab's command line becomes options or a single problem text. One test reads a
 * full, correct line; the other feeds in one mistake at a time. ParseLabArguments reports through
 * the returned struct: problem is empty on success, and help is a separate flag.
 */
#include "replay/lab_options.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace deckrunner {
namespace {

// Takes a vector so that tests can pass a braced list. The views point at string literals, which
// outlive the call.
LabArguments Parse(std::vector<std::string_view> args) {
  return ParseLabArguments(args);
}

// Values may follow as the next argument or after an equals sign, and both forms are mixed here.
// Variants add up in the order given; the other options that take a value may appear once.
TEST(LabArguments, ReadsEveryOptionBothWaysAndRepeatsVariants) {
  LabArguments a =
      Parse({"--variant", "a.json", "--variant=dir/b.json", "--players", "3", "--levels=7", "--out",
             "lab", "--force", "--jobs", "2", "--seed", "40", "--speed", "5"});
  // Stops here on a problem, because the size of variants has to be right before its second entry
  // is read.
  ASSERT_FALSE(a.problem) << *a.problem;
  EXPECT_EQ(a.options.variants.size(), 2u);
  EXPECT_EQ(a.options.variants[1], "dir/b.json");
  EXPECT_EQ(a.options.players, 3);
  EXPECT_EQ(a.options.levels, 7);
  EXPECT_EQ(a.options.out, "lab");
  EXPECT_TRUE(a.options.force);
  EXPECT_EQ(a.options.jobs, 2);
  EXPECT_EQ(a.options.seed, 40u);
  EXPECT_EQ(a.options.speed, 5.0f);
  // Help works alone, without the variant and the output folder that a run needs.
  EXPECT_TRUE(Parse({"--help"}).help);
}

TEST(LabArguments, EveryMistakeIsOneLineNamingIt) {
  struct Case {
    // Apart from the cases about a missing variant or output folder, each line carries a valid one
    // of both, so that the mistake under test is the one reported.
    std::vector<std::string_view> args;
    // A part of the expected message. The player cases lie just outside the range from 1 to
    // 100000, at 0 and 100001. "-4" is taken as a bad value, while "--out" after "--levels" means
    // that the value is missing. "nan" is refused although float parsers commonly accept it, and
    // x/a.json and y/a.json clash because both shorten to "a".
    const char* problem;
  } cases[] = {
      {{"--variant", "a.json", "--out", "o", "--players", "0"}, "--players needs a whole number"},
      {{"--variant", "a.json", "--out", "o", "--players", "-4"}, "from 1 to 100000, got \"-4\""},
      {{"--variant", "a.json", "--out", "o", "--players", "100001"}, "got \"100001\""},
      {{"--variant", "a.json", "--out", "o", "--levels", "ten"}, "--levels needs a whole number"},
      {{"--variant", "a.json", "--out", "o", "--levels", "2.5"}, "got \"2.5\""},
      {{"--variant", "a.json", "--out", "o", "--levels", "99999999999999999999"}, "--levels"},
      {{"--variant", "a.json", "--out", "o", "--jobs", "0"}, "--jobs needs"},
      {{"--variant", "a.json", "--out", "o", "--speed", "0"}, "--speed needs a number"},
      {{"--variant", "a.json", "--out", "o", "--speed", "nan"}, "--speed needs a number"},
      {{"--variant", "a.json", "--out", "o", "--seed", "-1"}, "--seed needs a whole number"},
      {{"--variant", "a.json", "--out", "o", "--player", "3"},
       "unknown option \"--player\" (did you mean --players?)"},
      {{"--variant", "a.json", "--out", "o", "stray"}, "unexpected argument \"stray\""},
      {{"--variant", "a.json", "--out", "o", "--levels", "2", "--levels", "3"},
       "--levels is given more than once"},
      {{"--variant", "a.json", "--out", "o", "--force=yes"}, "--force takes no value"},
      {{"--variant", "a.json", "--out"}, "--out needs a value"},
      {{"--variant", "a.json", "--levels", "--out", "o"}, "--levels needs a value"},
      {{"--out", "o"}, "give at least one --variant"},
      {{"--variant", "a.json"}, "give the output folder"},
      {{"--variant", "x/a.json", "--variant", "y/a.json", "--out", "o"},
       "two variants are named \"a\""},
  };
  for (const Case& c : cases) {
    LabArguments a = Parse(c.args);
    // An assertion rather than an expectation: the lines below dereference the problem.
    ASSERT_TRUE(a.problem) << c.problem;
    EXPECT_NE(a.problem->find(c.problem), std::string::npos) << *a.problem;
    EXPECT_EQ(a.problem->find('\n'), std::string::npos) << *a.problem;
  }
}

}  // namespace
}  // namespace deckrunner
