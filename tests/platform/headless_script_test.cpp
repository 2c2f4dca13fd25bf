/*
 * Runs short scripts through the headless backend and checks the frames they take, the input the
 * game sees, the dumps they print and the codes they return. A script is parsed, loaded into the
 * world's ScriptPlayer and then driven by HeadlessBackend::Run, which steps the world until the
 * script, a quit, a signal or the frame limit ends it. Small components placed in the world record
 * input or act at a chosen frame. Output goes to string streams, which have to be set before the
 * run. In these tests code 0 is a normal end, 1 a failed expectation or timeout, and 2 a script
 * that cannot be carried out.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/headless/headless_backend.h"
#include "platform/input/input.h"
#include "platform/input/screen.h"
#include "platform/script/script_player.h"
#include "platform/script/state_dump.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace engine {
namespace {

// The defaulted comparison is exact on the floats, which is why the recorder rounds positions
// before storing them.
struct TouchRecord {
  long frame;
  TouchPhase phase;
  Vec2 position;
  bool operator==(const TouchRecord&) const = default;
};

// GoogleTest uses this to print records when two lists differ; without it they would show as raw
// bytes.
std::ostream& operator<<(std::ostream& out, const TouchRecord& r) {
  return out << "{frame " << r.frame << ", phase " << static_cast<int>(r.phase) << ", "
             << r.position.x << "," << r.position.y << "}";
}

// Writes down what the game sees of the fingers and keys every frame.
class InputRecorder : public Component {
 public:
  // Only a reference is kept, so the vector must outlive every frame in which the recorder
  // updates.
  explicit InputRecorder(std::vector<TouchRecord>& touches) : touches_(touches) {}
  void Update() override {
    Input& input = world().Module<Input>();
    // Rounded to hundredths of a pixel: a drag's steps are fractions of its distance.
    auto round = [](float v) { return std::round(v * 100.0f) / 100.0f; };
    for (const Touch& t : input.touches())
      touches_.push_back(
          {world().time().frameCount, t.phase, {round(t.position.x), round(t.position.y)}});
    if (input.GetKeyDown(Key::Space)) spaceDown = world().time().frameCount;
    if (input.GetKeyUp(Key::Space)) spaceUp = world().time().frameCount;
  }
  void OnApplicationQuit() override { quitNotified = true; }
  // Frame of the last press seen, with -1 for none; the frame count never gives that value.
  long spaceDown = -1;
  long spaceUp = -1;
  bool quitNotified = false;

 private:
  std::vector<TouchRecord>& touches_;
};

// Does one thing at a chosen frame: quit the world or load a scene.
class FrameAction : public Component {
 public:
  FrameAction(long frame, std::function<void(World&)> action)
      : frame_(frame), action_(std::move(action)) {}
  void Update() override {
    // The test is for equality, so the action runs once, and not at all if the component first
    // updates after that frame.
    if (world().time().frameCount == frame_) action_(world());
  }

 private:
  long frame_;
  std::function<void(World&)> action_;
};

// Loads the scene "Next" once five seconds of game time have passed, as a loading screen might.
class LoadAfterFiveSeconds : public Component {
 public:
  void Update() override {
    // The condition stays true from then on, so an object kept across scenes would ask for the
    // load again in each frame.
    if (world().time().time >= 5.0) world().LoadScene("Next");
  }
};

Script ParseOrFail(std::string_view text) {
  std::string error;
  auto script = ParseScript(text, "test.script", error);
  // A fatal ASSERT cannot be used in a function that returns a value, so a parse error is noted
  // and an empty script stands in.
  EXPECT_TRUE(script) << error;
  return script.value_or(Script{});
}

class HeadlessScript : public ::testing::Test {
 protected:
  HeadlessScript() {
    world.RegisterScene("Tiny", [](World&) {});
    world.RegisterScene("Next", [](World&) {});
    GameObject& keeper = world.CreateObject("Recorder");
    // The recorder has to survive the scene loads that some tests make, or the pointer kept below
    // would dangle.
    world.DontDestroyOnLoad(keeper);
    recorder = &keeper.AddComponent<InputRecorder>(touches);
  }

  int Run(std::string_view text, RunOptions options = {}) {
    ScriptPlayer& player = world.Module<ScriptPlayer>();
    // The script is loaded directly and the options carry no path, so the backend runs what the
    // player already holds.
    player.Load(ParseOrFail(text));
    player.SetOutput(out, err);
    HeadlessBackend backend;
    return backend.Run(world, options);
  }

  // The last dump the script printed.
  nlohmann::json LastDump() const {
    std::istringstream lines(out.str());
    std::string line, last;
    // Each dump is one line of JSON, so the last line that is not empty is the last dump. With no
    // dump at all, parse throws.
    while (std::getline(lines, line))
      if (!line.empty()) last = line;
    return nlohmann::json::parse(last);
  }

  World world;
  std::vector<TouchRecord> touches;
  InputRecorder* recorder = nullptr;
  std::ostringstream out;
  std::ostringstream err;
};

TEST_F(HeadlessScript, TouchDragReleaseGiveBeganMovedEnded) {
  // Script positions are from the top left; the game's touches from the bottom left.
  EXPECT_EQ(Run("touch 100 200\ndrag 400 200 0.05\nrelease\n"), 0);
  // 0.05 seconds are three frames at 60 per second, so the 300 pixels are covered in steps of 100.
  // The height turns over as 1920 - 200 = 1720.
  std::vector<TouchRecord> expected = {
      {1, TouchPhase::Began, {100, 1720}}, {2, TouchPhase::Moved, {200, 1720}},
      {3, TouchPhase::Moved, {300, 1720}}, {4, TouchPhase::Moved, {400, 1720}},
      {5, TouchPhase::Ended, {400, 1720}},
  };
  EXPECT_EQ(touches, expected);
}

TEST_F(HeadlessScript, DragWithoutDurationMovesInOneFrameAndFingersAreSeparate) {
  EXPECT_EQ(Run("touch 0 0\nfinger 1 touch 1080 1920\ndrag 540 960\nfinger 1 release\nrelease\n"),
            0);
  // Each touch, drag or release takes one frame, and a finger it does not name stays Stationary.
  // Commands without a finger prefix mean finger 0, so five commands give five frames.
  std::vector<TouchRecord> expected = {
      {1, TouchPhase::Began, {0, 1920}},      {2, TouchPhase::Stationary, {0, 1920}},
      {2, TouchPhase::Began, {1080, 0}},      {3, TouchPhase::Moved, {540, 960}},
      {3, TouchPhase::Stationary, {1080, 0}}, {4, TouchPhase::Stationary, {540, 960}},
      {4, TouchPhase::Ended, {1080, 0}},      {5, TouchPhase::Ended, {540, 960}},
  };
  EXPECT_EQ(touches, expected);
}

TEST_F(HeadlessScript, KeyIsDownOneFrameAndUpTheNext) {
  EXPECT_EQ(Run("key space\n"), 0);
  EXPECT_EQ(recorder->spaceDown, 1);
  EXPECT_EQ(recorder->spaceUp, 2);
}

TEST(HeadlessScriptWaits, WaitsCountTheirOwnClock) {
  struct Case {
    const char* script;
    float speed;
    float timeScale;
    long frame;
  };
  // A frame covers speed / 60 seconds of real time, at most 1/3, and timeScale then turns that
  // into game time. At speed 50 the 0.83 seconds are cut to 1/3, and at half scale 1/6 is left, so
  // "wait 10" needs 60 frames. "wait-real" ignores the scale, and "frames" ignores both settings.
  const Case cases[] = {
      {"wait 1\ndump\n", 1, 1, 60},
      {"wait 1\ndump\n", 2, 1, 30},
      {"wait 1\ndump\n", 1, 0.5f, 120},
      {"wait-real 1\ndump\n", 1, 0.5f, 60},
      {"wait-real 0.5\ndump\n", 1, 1, 30},
      {"frames 7\ndump\n", 3, 1, 7},
      {"wait 0\ndump\n", 1, 1, 0},
      // No frame covers more than a third of a second, on either clock.
      {"wait 10\ndump\n", 1000, 1, 30},
      {"wait-real 10\ndump\n", 50, 1, 30},
      {"wait 10\ndump\n", 50, 0.5f, 60},
      {"wait 1\ndump\n", 0.5f, 1, 120},
  };
  for (const Case& c : cases) {
    World world;
    world.time().timeScale = c.timeScale;
    std::ostringstream dumps, errors;
    ScriptPlayer& player = world.Module<ScriptPlayer>();
    player.Load(ParseOrFail(c.script));
    player.SetOutput(dumps, errors);
    RunOptions options;
    options.speed = c.speed;
    EXPECT_EQ(HeadlessBackend().Run(world, options), 0);
    auto dump = nlohmann::json::parse(dumps.str());
    EXPECT_EQ(dump["frame"], c.frame) << c.script << " at speed " << c.speed;
    // The dumped real time follows the run's speed too, so the two clocks differ by the time scale
    // alone.
    EXPECT_NEAR(dump["time"].get<double>(), dump["realTime"].get<double>() * c.timeScale, 1e-3)
        << c.script << " at speed " << c.speed;
  }
}

TEST(HeadlessScriptWaits, WaitSceneSeesALoadThatTakesGameTimeAtAnySpeed) {
  // Without the limit on a frame's length, speed 1000 would cover over 16 seconds in the first
  // frame, past the 10 second timeout before the load had a chance. With steps of 1/3 second the
  // load comes after about 15 frames.
  for (float speed : {1.0f, 50.0f, 1000.0f}) {
    World world;
    world.RegisterScene("Next", [](World&) {});
    world.CreateObject("Loader").AddComponent<LoadAfterFiveSeconds>();
    std::ostringstream dumps, errors;
    ScriptPlayer& player = world.Module<ScriptPlayer>();
    player.Load(ParseOrFail("wait-scene Next 10\n"));
    player.SetOutput(dumps, errors);
    RunOptions options;
    options.speed = speed;
    EXPECT_EQ(HeadlessBackend().Run(world, options), 0)
        << "speed " << speed << ": " << errors.str();
  }
}

TEST_F(HeadlessScript, DumpShowsFrameClockSceneAndObjectTree) {
  world.LoadScene("Tiny");
  GameObject& canvas = world.CreateObject("Canvas");
  GameObject& button = world.CreateObject("Play Button", &canvas.transform());
  button.transform().SetLocalPosition({1, 2, 3});
  button.SetActive(false);
  world.DontDestroyOnLoad(canvas);
  // The seed belongs to the process-wide generator, and the dump reports it.
  Random::Seed(77);
  EXPECT_EQ(Run("frames 2\ndump\n"), 0);
  auto dump = LastDump();
  EXPECT_EQ(dump["frame"], 2);
  EXPECT_NEAR(dump["time"].get<double>(), 2.0 / 60, 1e-6);
  EXPECT_EQ(dump["scene"], "Tiny");
  EXPECT_EQ(dump["seed"], 77);
  const auto& roots = dump["objects"];
  // The roots are the fixture's Recorder, created first, and then Canvas, hence index 1 below.
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_EQ(roots[1]["name"], "Canvas");
  const auto& child = roots[1]["children"][0];
  EXPECT_EQ(child["path"], "Canvas/Play Button");
  EXPECT_EQ(child["active"], false);
  EXPECT_EQ(child["position"], nlohmann::json::array({1.0, 2.0, 3.0}));
}

TEST_F(HeadlessScript, DumpOfARegisteredPartOrOneObject) {
  StateDump::Register("game", [] { return nlohmann::json{{"money", 12.5}, {"level", 3}}; });
  world.CreateObject("Canvas");
  EXPECT_EQ(Run("dump game\ndump Canvas\ndump\n"), 0);
  // Registered parts are shared by the process, so this one is removed or it would turn up in the
  // dumps of later tests.
  StateDump::Unregister("game");
  std::istringstream lines(out.str());
  std::string line;
  std::vector<nlohmann::json> dumps;
  while (std::getline(lines, line)) dumps.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(dumps.size(), 3u);
  // A named part is dumped alone and an object goes under "object", while a bare dump holds the
  // registered parts and the whole tree.
  EXPECT_EQ(dumps[0]["game"]["level"], 3);
  EXPECT_FALSE(dumps[0].contains("objects"));
  EXPECT_EQ(dumps[1]["object"]["name"], "Canvas");
  EXPECT_EQ(dumps[2]["game"]["money"], 12.5);
  EXPECT_TRUE(dumps[2].contains("objects"));
}

TEST_F(HeadlessScript, DumpOfNothingKnownStopsWithChoices) {
  world.CreateObject("Canvas");
  EXPECT_EQ(Run("frames 1\ndump Canvsa\nframes 100\n"), 2);
  // The count stays at 1 because the failed command ends the script before "frames 100".
  EXPECT_EQ(world.time().frameCount, 1);
  EXPECT_NE(
      err.str().find("test.script:2: dump: nothing to dump under \"Canvsa\"; try \"objects\""),
      std::string::npos)
      << err.str();
  EXPECT_NE(err.str().find("\"Canvas\""), std::string::npos) << err.str();
}

TEST_F(HeadlessScript, TapOnAnUnknownPathStopsWithNearestPaths) {
  GameObject& canvas = world.CreateObject("Canvas");
  world.CreateObject("PlayButton", &canvas.transform());
  world.CreateObject("ShopButton", &canvas.transform());
  EXPECT_EQ(Run("frames 1\ntap Canvas/PlayButon\n"), 2);
  // The suggestions come nearest first: PlayButton is one letter away, ShopButton several, and the
  // parent comes last.
  EXPECT_EQ(err.str(),
            "test.script:2: tap: there is no object at \"Canvas/PlayButon\"; nearest: "
            "Canvas/PlayButton, Canvas/ShopButton, Canvas\n");
  // The player keeps the same message without the line end that was printed.
  EXPECT_EQ(world.FindModule<ScriptPlayer>()->error(), err.str().substr(0, err.str().size() - 1));
}

// A canvas with one button at "Canvas/Play".
Button& AddPlayButton(World& world) {
  GameObject& root = world.CreateObject("Canvas");
  root.AddComponent<Canvas>();
  GameObject& play = world.CreateObject("Play", &root.transform());
  play.AddComponent<RectTransform>();
  play.AddComponent<Image>();
  return play.AddComponent<Button>();
}

TEST_F(HeadlessScript, TapClicksTheButtonInTheFrameItRuns) {
  Button& button = AddPlayButton(world);
  long clickedBefore = -1;
  // The handler runs before the frame is counted: frameCount is still 2, and adding one gives the
  // frame the tap belongs to.
  button.onClick.Add([&] { clickedBefore = world.time().frameCount + 1; });
  EXPECT_EQ(Run("frames 2\ntap Canvas/Play\n"), 0) << err.str();
  EXPECT_EQ(clickedBefore, 3);
  EXPECT_EQ(world.time().frameCount, 3);
}

TEST(HeadlessScriptTap, RefusesAButtonThatCannotBeTapped) {
  struct Case {
    std::function<void(Button&)> prepare;
    const char* message;
  };
  // In the last case the button itself stays on and only its parent is off, so the message has to
  // name Canvas as the cause.
  const Case cases[] = {
      {[](Button& b) { b.interactable = false; },
       "tap.script:2: tap: Canvas/Play is not interactable"},
      {[](Button& b) { b.gameObject().SetActive(false); },
       "tap.script:2: tap: Canvas/Play is inactive"},
      {[](Button& b) { b.transform().parent()->gameObject().SetActive(false); },
       "tap.script:2: tap: Canvas/Play is inactive (Canvas is off)"},
  };
  for (const Case& c : cases) {
    World world;
    Button& button = AddPlayButton(world);
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });
    c.prepare(button);
    std::string error;
    auto script = ParseScript("frames 1\ntap Canvas/Play\nframes 5\n", "tap.script", error);
    ASSERT_TRUE(script) << error;
    std::ostringstream out, errors;
    ScriptPlayer& player = world.Module<ScriptPlayer>();
    player.Load(std::move(*script));
    player.SetOutput(out, errors);
    EXPECT_EQ(HeadlessBackend().Run(world, {}), 2);
    EXPECT_EQ(errors.str(), std::string(c.message) + "\n");
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(world.time().frameCount, 1);
  }
}

TEST_F(HeadlessScript, QuitEndsWithItsCodeAndTheGameHearsOfIt) {
  EXPECT_EQ(Run("frames 2\nquit 3\nframes 50\n"), 3);
  // Quitting takes no frame of its own, and the 50 frames after it are dropped.
  EXPECT_EQ(world.time().frameCount, 2);
  EXPECT_TRUE(recorder->quitNotified);
}

TEST_F(HeadlessScript, RunEndsWhenTheScriptRunsOutWithCodeZero) {
  EXPECT_EQ(Run("frames 4\n"), 0);
  EXPECT_EQ(world.time().frameCount, 4);
  EXPECT_TRUE(recorder->quitNotified);
}

TEST_F(HeadlessScript, FrameLimitEndsTheRun) {
  RunOptions limited;
  limited.maxFrames = 5;
  // The wait alone would take 6000 frames. Being cut off by the limit still counts as a normal
  // end.
  EXPECT_EQ(Run("wait 100\n", limited), 0);
  EXPECT_EQ(world.time().frameCount, 5);
  EXPECT_TRUE(recorder->quitNotified);
}

TEST(HeadlessBackendQuit, TheWorldsOwnQuitEndsTheRunWithItsCode) {
  World world;
  world.CreateObject("Quitter").AddComponent<FrameAction>(3, [](World& w) { w.Quit(4); });
  EXPECT_EQ(HeadlessBackend().Run(world, {}), 4);
  // The quit is asked for inside frame 3; that frame is finished and no other follows.
  EXPECT_EQ(world.time().frameCount, 3);
}

TEST(HeadlessBackendQuit, InterruptAndTerminateQuitAfterTheFrameWithTheQuitNotification) {
  for (int signal : {SIGTERM, SIGINT}) {
    World world;
    std::vector<TouchRecord> touches;
    InputRecorder& recorder = world.CreateObject("Recorder").AddComponent<InputRecorder>(touches);
    // raise runs the handler before it returns, so the signal lands in the middle of frame 3. The
    // default action would end the whole test program, so the backend's handler has to be in place
    // by then.
    world.CreateObject("Sender").AddComponent<FrameAction>(3, [signal](World&) { raise(signal); });
    struct sigaction before {};
    // With a null new action, sigaction only reads the present handler.
    sigaction(signal, nullptr, &before);
    // The code follows the shell's custom of 128 plus the signal number, for example 128 + 15 =
    // 143 for SIGTERM.
    EXPECT_EQ(HeadlessBackend().Run(world, {}), 128 + signal);
    EXPECT_EQ(world.time().frameCount, 3);
    EXPECT_TRUE(recorder.quitNotified);
    // The handler the program had before the run is back.
    struct sigaction after {};
    sigaction(signal, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
  }
}

TEST_F(HeadlessScript, WaitSceneWaitsForTheLoad) {
  world.LoadScene("Tiny");
  GameObject& loader = world.CreateObject("Loader");
  loader.AddComponent<FrameAction>(10, [](World& w) { w.LoadScene("Next"); });
  world.DontDestroyOnLoad(loader);
  // The load in frame 10 falls well inside the one second, or 60 frames, allowed. The expectation
  // and the dump take no frame, so the dump still reads 10.
  EXPECT_EQ(Run("frames 1\nexpect-scene Tiny\nwait-scene Next 1\nexpect-scene Next\ndump\n"), 0);
  EXPECT_EQ(LastDump()["frame"], 10);
}

TEST_F(HeadlessScript, WaitSceneTimesOutWithCodeOne) {
  world.LoadScene("Tiny");
  EXPECT_EQ(Run("wait-scene Next 0.5\n"), 1);
  // Half a second at 60 frames per second.
  EXPECT_EQ(world.time().frameCount, 30);
  EXPECT_NE(err.str().find("test.script:1: wait-scene: the scene is still \"Tiny\""),
            std::string::npos)
      << err.str();
}

TEST_F(HeadlessScript, ExpectSceneMismatchFails) {
  // The scene name runs to the end of the line, spaces included. With no scene loaded the active
  // name is empty.
  EXPECT_EQ(Run("frames 1\nexpect-scene Battle Scene\n"), 1);
  EXPECT_NE(
      err.str().find("test.script:2: expect-scene: the active scene is \"\", not \"Battle Scene\""),
      std::string::npos)
      << err.str();
}

TEST_F(HeadlessScript, ScreenshotIsSkippedWithAWarningHeadless) {
  std::vector<std::string> warnings;
  auto previous = Log::SetSink([&](LogLevel level, std::string_view m) {
    if (level == LogLevel::Warning) warnings.emplace_back(m);
  });
  int code = Run("screenshot shot.png\nframes 1\n");
  // The sink is shared by the process and the lambda refers to a local vector, so the old sink
  // goes back before any ASSERT can leave the function.
  Log::SetSink(previous);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(world.time().frameCount, 1);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("test.script:1: screenshot skipped"), std::string::npos);
}

TEST(HeadlessBackendScreen, ReportsTheReferenceSizeToTheGame) {
  World world;
  RunOptions options;
  options.maxFrames = 1;
  EXPECT_EQ(HeadlessBackend().Run(world, options), 0);
  EXPECT_EQ(world.Module<Screen>().width(), 1080);
  EXPECT_EQ(world.Module<Screen>().height(), 1920);
}

TEST(HeadlessBackendScreen, TakesTheResolutionTheGameAsksForAndScalesScriptPositions) {
  World world;
  std::vector<TouchRecord> touches;
  world.CreateObject("Recorder").AddComponent<InputRecorder>(touches);
  world.CreateObject("Settings").AddComponent<FrameAction>(1, [](World& w) {
    w.Module<Screen>().SetResolution(540, 960);
  });
  ScriptPlayer& player = world.Module<ScriptPlayer>();
  // The first frame lets the game ask for its new size, so the touch is placed on the smaller
  // screen.
  player.Load(ParseOrFail("frames 1\ntouch 1080 0\nrelease\n"));
  EXPECT_EQ(HeadlessBackend().Run(world, {}), 0);
  EXPECT_EQ(world.Module<Screen>().width(), 540);
  EXPECT_EQ(world.Module<Screen>().height(), 960);
  ASSERT_FALSE(touches.empty());
  // Script positions stay in 1080 by 1920 units: x becomes 1080 * 540 / 1080 = 540, and the top
  // edge, y 0, becomes 960 counted from the bottom.
  EXPECT_EQ(touches[0].position, (Vec2{540, 960}));
}

TEST(HeadlessBackendScript, AnUnreadableScriptFileGivesCodeTwo) {
  World world;
  RunOptions options;
  options.script = "/nonexistent/run.script";
  // No output stream is set here, so the message goes to stderr and is caught there.
  testing::internal::CaptureStderr();
  EXPECT_EQ(HeadlessBackend().Run(world, options), 2);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot open /nonexistent/run.script"),
            std::string::npos);
  EXPECT_EQ(world.time().frameCount, 0);
}

}  // namespace
}  // namespace engine
