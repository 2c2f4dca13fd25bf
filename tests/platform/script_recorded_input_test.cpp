/*
 * Checks scripts that tie inputs to frames with the at prefix, from parsing to what the game sees.
 * RecordedRun parses a text, hands it to the world's ScriptPlayer and runs HeadlessBackend to the
 * end of the script, while a FrameLog component writes touches and key presses into the fixture's
 * log. Fault serves the checks made before a run. The last test stands apart and converts points
 * from screen to reference coordinates and back.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/headless/headless_backend.h"
#include "platform/input/input.h"
#include "platform/script/script.h"
#include "platform/script/script_player.h"

namespace engine {
namespace {

// The frame and phase of every touch the game sees, and the frames a key went down.
class FrameLog : public Component {
 public:
  // Keeps a reference rather than a copy, so the vector must exist as long as updates can run; the
  // test reads it afterwards.
  explicit FrameLog(std::vector<std::string>& log) : log_(log) {}
  // A touch line holds the frame, the finger, the phase as its enum's number, and the position
  // with the six decimals of to_string. The expected texts must follow this form exactly.
  void Update() override {
    Input& input = world().Module<Input>();
    for (const Touch& t : input.touches())
      log_.push_back(std::to_string(world().time().frameCount) + " finger " +
                     std::to_string(t.fingerId) + " phase " +
                     std::to_string(static_cast<int>(t.phase)) + " at " +
                     std::to_string(t.position.x) + "," + std::to_string(t.position.y));
    if (input.GetKeyDown(Key::A)) log_.push_back(std::to_string(world().time().frameCount) + " A");
  }

 private:
  std::vector<std::string>& log_;
};

// Gives the parser's message for a refused text and nullopt for an accepted one, so a test can ask
// for either outcome.
std::optional<std::string> Fault(std::string_view text) {
  std::string error;
  if (ParseScript(text, "r.script", error)) return std::nullopt;
  return error;
}

TEST(RecordedInput, AtPutsAnInputInItsFrameAndIsCheckedBeforeTheRun) {
  std::string error;
  auto script = ParseScript(
      "at 3 touch 10 20\nat 3 finger 2 touch 5 5\nat 3 release 30 40\nat 9 finger 2 cancel\n"
      "at 9 tap Canvas/Play Button\nat 10 key-down A\nat 10 clock 2026-01-01\nat 12 quit 4\n",
      "r.script", error);
  ASSERT_TRUE(script) << error;
  // Like finger, at adds no command of its own: eight lines give eight commands, each holding its
  // frame.
  ASSERT_EQ(script->commands.size(), 8u);
  EXPECT_EQ(script->commands[0].atFrame, 3);
  EXPECT_EQ(script->commands[1].finger, 2);
  // A release may name the point where the finger lifts; hasPosition tells that from a bare
  // release.
  EXPECT_TRUE(script->commands[2].hasPosition);
  EXPECT_EQ(script->commands[2].position, (Vec2{30, 40}));
  EXPECT_EQ(script->commands[3].kind, ScriptCommandKind::Cancel);
  EXPECT_EQ(script->commands[4].text, "Canvas/Play Button");
  EXPECT_EQ(script->commands[7].exitCode, 4);
  // A cancel needs no finger down: the system may cancel one that has just lifted.
  EXPECT_FALSE(Fault("cancel\nfinger 3 cancel\n"));

  // Frames may repeat but not go back, so 3 after 4 is refused. A lone number after release counts
  // as an X that lacks its Y, while a word counts as an extra argument.
  struct Case {
    const char* text;
    const char* fault;
  } cases[] = {
      {"at 0 touch 1 1\n", "r.script:1: at: FRAME must be between 1 and"},
      {"at x touch 1 1\n", "r.script:1: at: \"x\" is not a whole number"},
      {"at 4\n", "r.script:1: at: missing the command"},
      {"at 4 wait 1\n", "r.script:1: at: \"wait\" cannot be given a frame"},
      {"at 4 touch 1 1\nat 3 release\n", "r.script:2: at: frame 3 comes before frame 4"},
      {"at 4 touch 1 1\nat 4 drag 5 5 0.5\n", "r.script:2: drag: a drag in a given frame is one"},
      {"at 4 release 5 5\n", "r.script:1: release: finger 0 is not down"},
      {"touch 1 1\nrelease 5\n", "r.script:2: release: missing Y"},
      {"touch 1 1\nrelease now\n", "r.script:2: release: unexpected extra argument \"now\""},
      {"at 4 tuoch 1 1\n", "r.script:1: unknown command \"tuoch\" (did you mean \"touch\"?)"},
  };
  for (const Case& c : cases) {
    auto fault = Fault(c.text);
    ASSERT_TRUE(fault) << c.text;
    EXPECT_EQ(fault->rfind(c.fault, 0), 0u) << *fault;
  }
}

class RecordedRun : public ::testing::Test {
 protected:
  RecordedRun() {
    world.CreateObject("Log").AddComponent<FrameLog>(log);
    // Set before the run, because a script below holds two fingers down at once.
    world.Module<Input>().multiTouchEnabled = true;
  }
  int Run(std::string_view text) {
    std::string error;
    auto script = ParseScript(text, "r.script", error);
    EXPECT_TRUE(script) << error;
    ScriptPlayer& player = world.Module<ScriptPlayer>();
    player.Load(std::move(*script));
    player.SetOutput(out, err);
    // The result is the code given to quit, or 2 when the player stops the script at a fault.
    return HeadlessBackend().Run(world, {});
  }
  World world;
  std::vector<std::string> log;
  std::ostringstream out;
  std::ostringstream err;
};

TEST_F(RecordedRun, InputsOfOneFrameReachTheGameTogetherInTheirOrder) {
  // Down and up in frame 3 show as Began there and Ended in frame 4, as a quick real tap does;
  // the second finger comes down in the same frame 3.
  EXPECT_EQ(Run("at 3 touch 0 1920\nat 3 finger 1 touch 1080 0\nat 3 release 540 1920\n"
                "at 6 finger 1 release\nat 7 key-down A\nat 7 key-up A\nat 9 quit\n"),
            0)
      << err.str();
  // Script y counts downwards and the game's upwards: touch 0 1920 arrives at 0,0, and 1080 0 at
  // 1080,1920. Phase 1 marks the frame a finger comes down, 5 a frame in which it rests, 3 the
  // frame it lifts. The key pressed and let go in frame 7 must still be seen once.
  std::vector<std::string> expected = {
      "3 finger 0 phase 1 at 0.000000,0.000000",
      "3 finger 1 phase 1 at 1080.000000,1920.000000",
      "4 finger 0 phase 3 at 540.000000,0.000000",
      "4 finger 1 phase 5 at 1080.000000,1920.000000",
      "5 finger 1 phase 5 at 1080.000000,1920.000000",
      "6 finger 1 phase 3 at 1080.000000,1920.000000",
      "7 A",
  };
  EXPECT_EQ(log, expected);
  // The quit for frame 9 takes effect before that frame is counted, so 8 is the last.
  EXPECT_EQ(world.time().frameCount, 8);
}

TEST_F(RecordedRun, AFrameThatHasRunAlreadyStopsTheReplay) {
  // The parser accepts this text, as the two lines do not conflict by their form. After five
  // frames the next is 6, so the player finds frame 3 already past and ends with code 2.
  EXPECT_EQ(Run("frames 5\nat 3 touch 1 1\n"), 2);
  EXPECT_NE(err.str().find("r.script:2: at: frame 3 has already run (the next frame is 6)"),
            std::string::npos)
      << err.str();
}

TEST(RecordedInput, EveryScreenPixelHasAReferencePointThatComesBackExactly) {
  // A window reports whole pixels, or halves of them on a screen drawn at twice its size. In the
  // reference's proportions the point comes back exactly; at other sizes a float cannot always
  // land on the pixel, and it comes back within a thousandth of one.
  struct Size {
    int width, height;
    bool exact;
  } sizes[] = {{1080, 1920, true}, {540, 960, true},    {720, 1280, true},
               {1440, 2560, true}, {1179, 2556, false}, {333, 777, false}};
  for (const Size& s : sizes) {
    // i counts half pixels in steps of three, so the points lie 1.5 pixels apart and fall on whole
    // and half pixels in turn.
    for (int i = 0; i <= 2 * s.height; i += 3) {
      const float half = static_cast<float>(i) / 2.0f;
      // x takes the same value as y but stops at the right edge, keeping the point on the screen.
      // At 540x960, i = 1200 gives 600 and so the point 540,600.
      Vec2 screen{std::min(half, static_cast<float>(s.width)), half};
      Vec2 reference = ScreenToReference(screen, s.width, s.height);
      EXPECT_GE(reference.x, 0.0f);
      EXPECT_LE(reference.y, kScriptScreenHeight);
      Vec2 back = ReferenceToScreen(reference, s.width, s.height);
      if (s.exact)
        EXPECT_EQ(back, screen) << s.width << "x" << s.height << " at " << screen.x << ","
                                << screen.y;
      else
        EXPECT_LT((back - screen).Length(), 1e-3f) << s.width << "x" << s.height;
    }
  }
}

}  // namespace
}  // namespace engine
