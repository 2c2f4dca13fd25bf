#include "autoplay/autoplayer.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "autoplay/steering_policy.h"
#include "platform/core/world.h"
#include "platform/script/state_dump.h"

namespace deckrunner {
namespace {

// Where the finger goes down: low on the screen, below the upgrade panel and clear of the
// counters, where a thumb would start a run.
constexpr float kTouchX = 540;
constexpr float kTouchY = 1350;
// Reference-screen pixels of drag per unit of lateral error, and the largest step in a frame.
constexpr float kDragGain = 250;
constexpr float kMaxStep = 40;
// Seconds of drift the card still has at its present sideways speed.
constexpr float kDriftSeconds = 0.15f;
// A level that has not reached its end in this much game time is reported and given up.
constexpr double kLevelTimeLimit = 240;
constexpr const char* kRestartButton = "Main Canvas/Restart Button";

engine::ScriptCommand Command(engine::ScriptCommandKind kind) {
  engine::ScriptCommand c;
  c.kind = kind;
  return c;
}

engine::ScriptCommand OneFrame() {
  engine::ScriptCommand c = Command(engine::ScriptCommandKind::Frames);
  c.frames = 1;
  return c;
}

engine::ScriptCommand At(engine::ScriptCommandKind kind, float x, float y) {
  engine::ScriptCommand c = Command(kind);
  c.position = {x, y};
  return c;
}

nlohmann::json Part(const char* name) {
  auto part = engine::StateDump::Capture(name);
  return part && part->is_object() ? *part : nlohmann::json::object();
}

bool InRunnerScene(const engine::World& world) {
  const std::string& scene = world.activeSceneName();
  return scene == "Runner Scene" || scene == "Runner Scene Old Ui";
}

}  // namespace

Autoplayer::Autoplayer(int levels, std::ostream& out) : levels_(levels), out_(out) {}

std::vector<engine::ScriptCommand> Autoplayer::Next(const engine::World& world) {
  if (levelsPlayed_ >= levels_) {
    engine::ScriptCommand quit = Command(engine::ScriptCommandKind::Quit);
    quit.exitCode = 0;
    return {quit};
  }
  if (!InRunnerScene(world)) return {OneFrame()};
  nlohmann::json game = Part("game");
  nlohmann::json runner = Part("runner");
  double time = world.time().time;
  switch (phase_) {
    case Phase::WaitForRun:
      return WaitForRun(game, runner, time);
    case Phase::Steering:
      return Steer(game, runner, time);
    case Phase::LevelOver:
      return AfterLevel(world, game);
  }
  return {OneFrame()};
}

std::vector<engine::ScriptCommand> Autoplayer::WaitForRun(const nlohmann::json& game,
                                                          const nlohmann::json& runner,
                                                          double time) {
  bool idle = game.value("playingState", std::string()) == "Idle";
  bool courseReady = runner.contains("course") && !runner["course"].empty();
  if (!idle || !courseReady || runner.value("runStarted", true)) return {OneFrame()};
  // Give the scene a moment after the course appears, as a player would look before touching.
  if (++framesWaited_ < 10) return {OneFrame()};
  framesWaited_ = 0;
  phase_ = Phase::Steering;
  runStartTime_ = time;
  levelAtStart_ = game.value("levelNo", 0);
  fingerX_ = kTouchX;
  lastTime_ = time;
  lastLateral_ = runner.value("lateral", 0.0f);
  return {At(engine::ScriptCommandKind::Touch, kTouchX, kTouchY)};
}

std::vector<engine::ScriptCommand> Autoplayer::Steer(const nlohmann::json& game,
                                                     const nlohmann::json& runner, double time) {
  std::string state = game.value("playingState", std::string());
  bool timedOut = time - runStartTime_ > kLevelTimeLimit;
  if ((state != "Idle" && state != "Playing") || timedOut) {
    Report(game, runner, time);
    phase_ = Phase::LevelOver;
    return {Command(engine::ScriptCommandKind::Release)};
  }
  if (state == "Idle") return {OneFrame()};
  SteeringChoice choice = ChooseLateral(runner);
  float lateral = runner.value("lateral", 0.0f);
  // The card keeps drifting for a moment after a drag, so steer by where it is heading.
  double dt = time - lastTime_;
  float velocity = dt > 0 ? static_cast<float>((lateral - lastLateral_) / dt) : 0;
  lastTime_ = time;
  lastLateral_ = lateral;
  float heading = lateral + velocity * kDriftSeconds;
  // A drag pushes harder the longer the frame, so long frames get shorter drags.
  float frameScale = dt > 0 ? static_cast<float>(std::min(1.0, (1.0 / 60) / dt)) : 1;
  float step = std::clamp((choice.lateral - heading) * kDragGain * frameScale, -kMaxStep, kMaxStep);
  // Keep the finger on the screen: when it reaches an edge, lift it and put it down in the
  // middle again, as a thumb would.
  float next = fingerX_ + step;
  if (next < 60 || next > 1020) {
    fingerX_ = kTouchX;
    return {Command(engine::ScriptCommandKind::Release),
            At(engine::ScriptCommandKind::Touch, kTouchX, kTouchY)};
  }
  fingerX_ = next;
  return {At(engine::ScriptCommandKind::Drag, fingerX_, kTouchY)};
}

std::vector<engine::ScriptCommand> Autoplayer::AfterLevel(const engine::World& world,
                                                          const nlohmann::json& game) {
  std::string state = game.value("playingState", std::string());
  if (state == "Idle" && game.value("levelNo", 0) != levelAtStart_) {
    phase_ = Phase::WaitForRun;
    return {OneFrame()};
  }
  // Until the level can be completed from the end zone, the course is played again.
  if (state != "Idle" && levelsPlayed_ < levels_ && world.FindByPath(kRestartButton)) {
    phase_ = Phase::WaitForRun;
    engine::ScriptCommand tap = Command(engine::ScriptCommandKind::Tap);
    tap.text = kRestartButton;
    return {tap, OneFrame()};
  }
  return {OneFrame()};
}

void Autoplayer::Report(const nlohmann::json& game, const nlohmann::json& runner, double time) {
  ++levelsPlayed_;
  nlohmann::ordered_json line;
  line["level"] = levelAtStart_;
  line["seconds"] = std::round((time - runStartTime_) * 100) / 100;
  line["cardValue"] = runner.value("cardValue", 0.0);
  line["cardLevel"] = runner.value("cardLevel", 0);
  line["money"] = game.value("currency", 0.0);
  line["reachedEnd"] = game.value("playingState", std::string()) != "Playing";
  out_ << line.dump() << std::endl;
}

}  // namespace deckrunner
