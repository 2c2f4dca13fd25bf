/*
 * Checks that a recorded play session, fed back as a script, gives the game the same input in the
 * same frames. Play runs a script in a headless world, with a recorder attached if asked, while
 * SeenInput notes what arrives. The round-trip test plays once with recording, plays the resulting
 * file and compares both notes. That comparison needs exact floats, so ExactNumber gets a test of
 * its own.
 */
#include "replay/session_recorder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/world.h"
#include "platform/headless/headless_backend.h"
#include "platform/input/input.h"
#include "platform/script/script.h"
#include "platform/script/script_player.h"

namespace deckrunner {
namespace {

namespace fs = std::filesystem;

// Every touch and key the game sees, frame by frame, to the last bit of its position.
class SeenInput : public engine::Component {
 public:
  explicit SeenInput(std::vector<std::string>& seen) : seen_(seen) {}
  void Update() override {
    engine::Input& input = world().Module<engine::Input>();
    // The frame number starts every note, so input that arrives one frame late counts as a
    // difference even if its values are equal.
    const std::string frame = std::to_string(world().time().frameCount);
    for (const engine::Touch& t : input.touches())
      seen_.push_back(frame + " " + std::to_string(t.fingerId) + " " +
                      std::to_string(static_cast<int>(t.phase)) + " " + ExactNumber(t.position.x) +
                      " " + ExactNumber(t.position.y) + " " + ExactNumber(t.deltaPosition.x));
    // Only these two keys are watched, and they are the ones the test script presses; another key
    // would go unnoticed. Both edges are noted, so a key held for longer also differs.
    for (engine::Key k : {engine::Key::A, engine::Key::Space})
      if (input.GetKeyDown(k) || input.GetKeyUp(k))
        seen_.push_back(frame + " key " + std::string(engine::KeyName(k)));
  }

 private:
  // Owned by the caller, and must outlive the world that holds this component.
  std::vector<std::string>& seen_;
};

struct Session {
  std::vector<std::string> seen;
  int code = 0;
};

// Runs the script to its end and returns what the game saw, with the exit code. A null recordTo
// plays without recording.
Session Play(const std::string& text, const fs::path* recordTo) {
  // Declared before the world, so it is destroyed after it: the component inside holds a reference
  // to its list.
  Session session;
  engine::World world;
  world.CreateObject("Seen").AddComponent<SeenInput>(session.seen);
  std::string error;
  auto script = engine::ParseScript(text, "s.script", error);
  EXPECT_TRUE(script) << error;
  engine::ScriptPlayer& player = world.Module<engine::ScriptPlayer>();
  player.Load(std::move(*script));
  std::unique_ptr<SessionRecorder> recorder;
  if (recordTo) {
    recorder = SessionRecorder::Open(*recordTo, RecordingStart{}, error);
    EXPECT_TRUE(recorder) << error;
    // Attached before the run, so that the first frames are recorded too. Finish comes after the
    // run because it needs the exit code and the world's final state.
    recorder->Attach(world);
  }
  session.code = engine::HeadlessBackend().Run(world, {});
  if (recorder) {
    // Finish returns a problem, so an empty result is the good one.
    EXPECT_FALSE(recorder->Finish(world, session.code));
  }
  // This is set on the class, not on this world, so it carries over to later plays; each one
  // leaves the device clock selected.
  engine::Clock::UseDevice();
  return session;
}

TEST(SessionRecorder, ARecordedSessionReplaysTheSameInputInTheSameFrames) {
  const fs::path file =
      fs::temp_directory_path() / ("dr-session-" + std::to_string(::getpid()) + ".script");
  // Drags over time land on fractions of pixels; two fingers, keys and a quit code.
  Session original = Play(
      "frames 3\ntouch 100.3 200.7\ndrag 733.1 250.9 0.21\nfinger 1 touch 5 5\nkey A\n"
      "finger 1 drag 1000 1900 0.05\nfinger 1 release\nrelease\nkey-down Space\nwait 0.1\n"
      "key-up Space\nframes 2\nquit 7\n",
      &file);
  EXPECT_EQ(original.code, 7);
  // Two empty lists would also be equal, so this makes sure there was real input to compare.
  ASSERT_GT(original.seen.size(), 20u);

  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("\nclock "), std::string::npos);
  // Frame 4: the three frames, then the touch; the point is the one that maps onto its pixel.
  EXPECT_NE(text.str().find("\nat 4 touch 100.3 200.69"), std::string::npos) << text.str();
  // The final state stands behind a comment sign, and the recording still has to parse as a script
  // below.
  EXPECT_NE(text.str().find("# final state: {\"frame\":"), std::string::npos);

  Session replay = Play(text.str(), nullptr);
  EXPECT_EQ(replay.code, 7);
  // Compares frames, fingers, phases and exact positions at once, since each note holds them all.
  EXPECT_EQ(replay.seen, original.seen);
  fs::remove(file);
}

TEST(SessionRecorder, NumbersAreWrittenSoTheScriptReadsBackTheSameFloat) {
  for (float v : {0.0f, 1.0f, 540.0f, 0.1f, 1079.99994f, 333.333344f, 1e-7f, 1919.5f}) {
    const std::string text = ExactNumber(v);
    double back = 0;
    // Parses as a double and narrows afterwards, so the text needs enough digits to survive both
    // steps. If nothing can be parsed, back stays 0 and every nonzero value fails.
    std::from_chars(text.data(), text.data() + text.size(), back);
    EXPECT_EQ(static_cast<float>(back), v) << text;
  }
  // An exact binary fraction is written with just its own digits and no padding.
  EXPECT_EQ(ExactNumber(545.625f), "545.625");
}

}  // namespace
}  // namespace deckrunner
