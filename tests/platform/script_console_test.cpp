/*
 * Checks that a script's console line reaches a registered action and that a failed one ends the
 * run. The fixture registers an action that records its argument. Run parses a text, loads it into
 * the world's ScriptPlayer and drives the world with HeadlessBackend; the tests then read the exit
 * code, the heard arguments and the error stream.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/core/world.h"
#include "platform/headless/headless_backend.h"
#include "platform/script/console_commands.h"
#include "platform/script/script.h"
#include "platform/script/script_player.h"

namespace engine {
namespace {

class ScriptConsole : public ::testing::Test {
 protected:
  void SetUp() override {
    // The action answers with a text: an empty one means success, any other is the refusal that
    // the player reports.
    ConsoleCommands::Register("network", "network on|off",
                              [this](World&, const std::vector<std::string>& arguments) {
                                if (arguments.size() != 1) return std::string("one argument");
                                heard.push_back(arguments[0]);
                                return std::string();
                              });
  }
  // The registered function captures this fixture, so it must be gone before the fixture is
  // destroyed.
  void TearDown() override { ConsoleCommands::Unregister("network"); }

  int Run(const std::string& text) {
    std::string error;
    auto script = ParseScript(text, "console.script", error);
    EXPECT_TRUE(script) << error;
    ScriptPlayer& player = world.Module<ScriptPlayer>();
    player.Load(std::move(*script));
    player.SetOutput(out, errors);
    return HeadlessBackend().Run(world, {});
  }

  World world;
  std::ostringstream out, errors;
  std::vector<std::string> heard;
};

TEST_F(ScriptConsole, RunsTheNamedActionWithItsArgumentsInTurn) {
  // The extra spaces in the third line must not reach the action, and quit without a code gives 0.
  EXPECT_EQ(Run("console network off\nframes 1\nconsole   network   on\nquit\n"), 0);
  EXPECT_EQ(heard, (std::vector<std::string>{"off", "on"}));
}

TEST_F(ScriptConsole, AnUnknownActionOrABadArgumentStopsTheScriptWithCodeTwo) {
  EXPECT_EQ(Run("console netwrk off\nquit\n"), 2);
  EXPECT_NE(errors.str().find("unknown action \"netwrk\" (did you mean \"network\"?)"),
            std::string::npos)
      << errors.str();
  EXPECT_TRUE(heard.empty());
}

TEST_F(ScriptConsole, AnActionThatRefusesItsArgumentsStopsTheScriptWithItsUsage) {
  EXPECT_EQ(Run("console network\nquit\n"), 2);
  EXPECT_NE(errors.str().find("console: one argument (usage: network on|off)"), std::string::npos)
      << errors.str();
  EXPECT_TRUE(heard.empty());
  std::string error;
  // A missing action name is a parse fault, while the unknown one above passes the parser and
  // fails when its line runs.
  EXPECT_FALSE(ParseScript("console\n", "bare.script", error));
  EXPECT_NE(error.find("missing ACTION"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
