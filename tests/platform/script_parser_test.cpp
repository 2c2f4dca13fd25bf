/*
 * Checks how ParseScript turns a script's text into a list of commands and how it words its
 * faults. Texts that must succeed mostly go through Parse; those that must fail call ParseScript
 * directly, because they need the error string. A good script gives commands that carry their
 * kind, line and arguments, a bad one gives no value and a message that starts with the file name
 * and line. LoadScriptFile adds the faults of reading from disk.
 */
#include <gtest/gtest.h>

#include "platform/script/script.h"

namespace engine {
namespace {

// On a fault the test is marked as failed with the parser's message, and value_or hands back an
// empty Script so that an empty optional is never read.
Script Parse(std::string_view text) {
  std::string error;
  auto script = ParseScript(text, "play.script", error);
  EXPECT_TRUE(script.has_value()) << error;
  return script.value_or(Script{});
}

TEST(ScriptParser, ReadsEveryCommandWithCommentsQuotesAndWindowsLineEnds) {
  Script s = Parse(
      "# warm up\r\n"
      "\r\n"
      "wait 1.5   # game seconds\r\n"
      "wait-real 0.25\n"
      "frames 3\n"
      "wait-scene \"Runner Scene\" 12\n"
      "touch 540 960\n"
      "drag 100 200 0.5\n"
      "finger 1 touch 10 20\n"
      "finger 1 release\n"
      "release\n"
      "tap Canvas/Main Menu/Play Button\n"
      "key space\n"
      "key-down F1\n"
      "key-up F1\n"
      "dump\n"
      "dump game\n"
      "expect-scene Runner Scene Old Ui\n"
      "screenshot out/shot.png\n"
      "quit 3\n");
  // Twenty lines give 18 commands, since the comment line and the blank line yield none. The
  // indexes below rely on this count, hence the assertion.
  ASSERT_EQ(s.commands.size(), 18u);
  using K = ScriptCommandKind;
  const auto& c = s.commands;
  EXPECT_EQ(c[0].kind, K::Wait);
  EXPECT_DOUBLE_EQ(c[0].seconds, 1.5);
  EXPECT_EQ(c[0].line, 3);
  EXPECT_EQ(c[1].kind, K::WaitReal);
  EXPECT_EQ(c[2].frames, 3);
  EXPECT_EQ(c[3].text, "Runner Scene");
  EXPECT_DOUBLE_EQ(c[3].seconds, 12);
  EXPECT_EQ(c[4].position, (Vec2{540, 960}));
  // A command without the finger prefix applies to finger 0.
  EXPECT_EQ(c[4].finger, 0);
  EXPECT_EQ(c[5].kind, K::Drag);
  EXPECT_DOUBLE_EQ(c[5].seconds, 0.5);
  EXPECT_EQ(c[6].finger, 1);
  EXPECT_EQ(c[7].kind, K::Release);
  // The prefix makes no command of its own; it sets the number on the command behind it. The plain
  // release after it is back to finger 0.
  EXPECT_EQ(c[7].finger, 1);
  EXPECT_EQ(c[8].finger, 0);
  // A path runs to the end of the line, so its spaces need no quotes. The scene name of wait-scene
  // is quoted above because a number follows it.
  EXPECT_EQ(c[9].text, "Canvas/Main Menu/Play Button");
  EXPECT_EQ(c[10].kind, K::Key);
  EXPECT_EQ(c[10].text, "space");
  // A dump without a name is valid and leaves the text empty.
  EXPECT_EQ(c[13].text, "");
  EXPECT_EQ(c[14].text, "game");
  EXPECT_EQ(c[15].text, "Runner Scene Old Ui");
  EXPECT_EQ(c[16].text, "out/shot.png");
  EXPECT_EQ(c[17].exitCode, 3);
  EXPECT_EQ(c[17].line, 20);
}

TEST(ScriptParser, DefaultsForOptionalArguments) {
  Script s = Parse("wait-scene Battle\ntouch 0 1920\ndrag 1080 0\nrelease\nquit\n");
  // Without a number, wait-scene gets a default above zero, whereas drag falls back to 0 seconds
  // and quit to code 0.
  EXPECT_GT(s.commands[0].seconds, 0);
  EXPECT_DOUBLE_EQ(s.commands[2].seconds, 0);
  EXPECT_EQ(s.commands[4].exitCode, 0);
}

TEST(ScriptParser, SkipsALeadingByteOrderMarkOnly) {
  // These three bytes are the UTF-8 byte-order mark. At the very start they are dropped without
  // shifting the line count, and a script of nothing else is empty.
  Script s = Parse("\xEF\xBB\xBFwait 1\r\nquit\r\n");
  ASSERT_EQ(s.commands.size(), 2u);
  EXPECT_EQ(s.commands[0].kind, ScriptCommandKind::Wait);
  EXPECT_EQ(s.commands[0].line, 1);
  EXPECT_TRUE(Parse("\xEF\xBB\xBF").commands.empty());
  std::string error;
  EXPECT_FALSE(ParseScript("wait 1\n\xEF\xBB\xBFquit", "play.script", error));
  EXPECT_EQ(error, "play.script:2: unknown command \"\\u{FEFF}quit\" (did you mean \"quit\"?)");
}

TEST(ScriptParser, EmptyOrCommentOnlyScriptHasNoCommands) {
  EXPECT_TRUE(Parse("").commands.empty());
  // The last line has no newline at its end and is read like the others.
  EXPECT_TRUE(Parse("# nothing\n   \n\t# still nothing").commands.empty());
}

TEST(ScriptParser, FaultsNameFileLineAndReason) {
  struct Case {
    // The message is the beginning of the expected error, so an entry may stop before the usage
    // text or an upper limit.
    const char* text;
    const char* message;
  };
  // The parser follows which fingers are down from line to line, so a second touch, or a drag or
  // release without a touch, is a fault before anything runs.
  const Case cases[] = {
      {"wiat 1", "play.script:1: unknown command \"wiat\" (did you mean \"wait\"?)"},
      {"# c\n\nwait 1\nrelaese",
       "play.script:4: unknown command \"relaese\" (did you mean \"release\"?)"},
      {"zzzzzzzzzzzz", "play.script:1: unknown command \"zzzzzzzzzzzz\""},
      {"wait abc", "play.script:1: wait: \"abc\" is not a number (usage: wait SECONDS)"},
      {"wait nan", "play.script:1: wait: \"nan\" is not a number"},
      {"wait 1s", "play.script:1: wait: \"1s\" is not a number"},
      {"wait -1", "play.script:1: wait: SECONDS must be between 0 and"},
      {"wait", "play.script:1: wait: missing SECONDS (usage: wait SECONDS)"},
      {"wait 1 2", "play.script:1: wait: unexpected extra argument \"2\""},
      {"frames 1.5", "play.script:1: frames: \"1.5\" is not a whole number"},
      {"touch 100", "play.script:1: touch: missing Y (usage: touch X Y)"},
      {"touch 1081 5", "play.script:1: touch: X must be between 0 and 1080, not 1081"},
      {"touch 5 -1", "play.script:1: touch: Y must be between 0 and 1920"},
      {"touch 1 1\ntouch 2 2", "play.script:2: touch: finger 0 is already down"},
      {"drag 1 1", "play.script:1: drag: finger 0 is not down (touch first)"},
      {"touch 1 1\nrelease\nrelease", "play.script:3: release: finger 0 is not down"},
      {"touch 1 1\nrelease now", "play.script:2: release: unexpected extra argument \"now\""},
      {"finger 1 tap A", "play.script:1: finger: \"tap\" does not take a finger"},
      {"finger 12 touch 1 1", "play.script:1: finger: N must be between 0 and 9"},
      {"finger 1", "play.script:1: finger: missing the command"},
      {"tap", "play.script:1: tap: missing PATH"},
      {"key Spce", "play.script:1: key: unknown key \"Spce\" (did you mean \"Space\"?)"},
      {"key-down", "play.script:1: key-down: missing NAME"},
      {"quit 256", "play.script:1: quit: CODE must be between 0 and 255, not 256"},
      {"quit 0 0", "play.script:1: quit: unexpected extra argument \"0\""},
      {"dump \"Canvas", "play.script:1: a quoted text has no closing quote"},
      {"wait-scene \"Runner Scene\" soon", "play.script:1: wait-scene: \"soon\" is not a number"},
      // What cannot be seen is shown escaped.
      {"wait\u200B 1", "play.script:1: unknown command \"wait\\u{200B}\" (did you mean \"wait\"?)"},
      {"wait\u00A01", "play.script:1: unknown command \"wait\\u{A0}1\""},
      {"wait 1\x1B", "play.script:1: wait: \"1\\x1B\" is not a number"},
      {"tap A\nwait\t\x01", "play.script:2: wait: \"\\x01\" is not a number"},
      {"\xFF\xFEw", "play.script:1: the script is UTF-16 text; save it as UTF-8"},
  };
  for (const Case& c : cases) {
    std::string error;
    auto script = ParseScript(c.text, "play.script", error);
    EXPECT_FALSE(script.has_value()) << c.text;
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << "script: " << c.text << "\nmessage: " << error;
  }
}

TEST(ScriptParser, MissingFileAndFolderAreReported) {
  std::string error;
  EXPECT_FALSE(LoadScriptFile("/nonexistent/play.script", error));
  // The end of this message is the system's own text for a missing file, so the comparison depends
  // on a platform that words it this way.
  EXPECT_EQ(error,
            "the script cannot be read: cannot open /nonexistent/play.script: No such file or "
            "directory");
  // An existing folder must be told apart from a file that cannot be opened.
  EXPECT_FALSE(LoadScriptFile(DR_TESTS_DIR, error));
  EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
}

TEST(ScriptParser, AFileNameIsShownEscapedInEveryMessage) {
  std::string error;
  // The newline in the name must appear as a backslash and an n, which keeps the message on one
  // line. The same holds below for a name that cannot be opened.
  EXPECT_FALSE(ParseScript("wiat 1", "odd\nname.script", error));
  EXPECT_EQ(error.rfind("odd\\nname.script:1: unknown command", 0), 0u) << error;
  EXPECT_FALSE(LoadScriptFile("/nonexistent/odd\x1Bname.script", error));
  EXPECT_NE(error.find("/nonexistent/odd\\x1Bname.script"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
