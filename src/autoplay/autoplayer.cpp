#include "autoplay/autoplayer.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "autoplay/meta_answers.h"
#include "autoplay/screen_answers.h"
#include "autoplay/steering_policy.h"
#include "platform/core/world.h"
#include "platform/script/state_dump.h"

namespace deckrunner {
namespace {

// Where the finger goes down: low on the screen, below the upgrade panel and clear of the
// counters, where a thumb would start a run.
constexpr float kTouchX = 540;
constexpr float kTouchY = 1350;
// Where the fight is tapped: the middle of the screen, clear of the buttons.
constexpr float kStrikeY = 1000;
// Reference-screen pixels of drag per unit of lateral error, and the largest step in a frame.
constexpr float kDragGain = 250;
constexpr float kMaxStep = 40;
// Seconds of drift the card still has at its present sideways speed.
constexpr float kDriftSeconds = 0.15f;
// Game seconds a run, and the screens after it, may take before the level counts as stuck.
constexpr double kRunTimeLimit = 240;
constexpr double kAfterRunTimeLimit = 180;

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

engine::ScriptCommand Tap(const std::string& path) {
  engine::ScriptCommand c = Command(engine::ScriptCommandKind::Tap);
  c.text = path;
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

std::string State(const nlohmann::json& game) {
  return game.value("playingState", std::string());
}

double Rounded(double value) {
  return std::round(value * 100) / 100;
}

}  // namespace

Autoplayer::Autoplayer(int levels, std::ostream& out, std::ostream& errors)
    : levels_(levels), out_(out), errors_(errors) {}

std::vector<engine::ScriptCommand> Autoplayer::Next(const engine::World& world) {
  if (levelsPlayed_ >= levels_) {
    engine::ScriptCommand quit = Command(engine::ScriptCommandKind::Quit);
    quit.exitCode = 0;
    return {quit};
  }
  if (auto answer = ServiceScreenAnswer(world); !answer.empty()) return answer;
  if (world.activeSceneName() == "Battle Scene") return BattleAnswer(world);
  if (!InRunnerScene(world)) return {OneFrame()};
  nlohmann::json game = Part("game");
  nlohmann::json runner = Part("runner");
  double time = world.time().time;
  switch (phase_) {
    case Phase::WaitForRun:
      if (auto path = MetaScreenButton(world))
        return path->empty() ? std::vector<engine::ScriptCommand>{OneFrame()}
                             : std::vector<engine::ScriptCommand>{Tap(*path), OneFrame()};
      if (auto path = StartCardButton(world, startCardTaps_))
        return path->empty() ? std::vector<engine::ScriptCommand>{OneFrame()}
                             : std::vector<engine::ScriptCommand>{Tap(*path), OneFrame()};
      if (auto path = TournamentButton(world, tournamentTaps_))
        return path->empty() ? std::vector<engine::ScriptCommand>{OneFrame()}
                             : std::vector<engine::ScriptCommand>{Tap(*path), OneFrame()};
      if (auto path = GemSpendingButton(world, shoppingTaps_))
        return path->empty() ? std::vector<engine::ScriptCommand>{OneFrame()}
                             : std::vector<engine::ScriptCommand>{Tap(*path), OneFrame()};
      return WaitForRun(game, runner, time);
    case Phase::Steering:
      return Steer(game, runner, time);
    case Phase::AfterRun:
      return AfterRun(world, game, runner, time);
  }
  return {OneFrame()};
}

std::vector<engine::ScriptCommand> Autoplayer::WaitForRun(const nlohmann::json& game,
                                                          const nlohmann::json& runner,
                                                          double time) {
  bool courseReady = runner.contains("course") && !runner["course"].empty();
  if (State(game) != "Idle" || !courseReady || runner.value("runStarted", true))
    return {OneFrame()};
  // Give the scene a moment after the course appears, as a player would look before touching.
  if (++framesWaited_ < 10) return {OneFrame()};
  framesWaited_ = 0;
  shoppingTaps_ = 0;
  startCardTaps_ = 0;
  tournamentTaps_ = 0;
  phase_ = Phase::Steering;
  runStartTime_ = time;
  levelAtStart_ = game.value("levelNo", 0);
  fingerX_ = kTouchX;
  fingerDown_ = true;
  lastTime_ = time;
  lastLateral_ = runner.value("lateral", 0.0f);
  line_ = nlohmann::ordered_json::object();
  line_["level"] = levelAtStart_;
  return {At(engine::ScriptCommandKind::Touch, kTouchX, kTouchY)};
}

std::vector<engine::ScriptCommand> Autoplayer::Steer(const nlohmann::json& game,
                                                     const nlohmann::json& runner, double time) {
  std::string state = State(game);
  if (state != "Idle" && state != "Playing") {
    // The run is over: the card reached the end of the course.
    line_["seconds"] = Rounded(time - runStartTime_);
    line_["cardValue"] = runner.value("cardValue", 0.0);
    line_["cardLevel"] = runner.value("cardLevel", 0);
    phase_ = Phase::AfterRun;
    runEndTime_ = time;
    fingerDown_ = false;
    return {Command(engine::ScriptCommandKind::Release)};
  }
  if (time - runStartTime_ > kRunTimeLimit) return GiveUp("the run never reached its end", game);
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

std::vector<engine::ScriptCommand> Autoplayer::AfterRun(const engine::World& world,
                                                        const nlohmann::json& game,
                                                        const nlohmann::json& runner, double time) {
  if (fingerDown_) {
    fingerDown_ = false;
    return {Command(engine::ScriptCommandKind::Release)};
  }
  std::string state = State(game);
  int level = game.value("levelNo", 0);
  if (state == "Idle" && level != levelAtStart_ && runner.contains("course")) {
    Report(game, time);
    phase_ = Phase::WaitForRun;
    return {OneFrame()};
  }
  if (time - runEndTime_ > kAfterRunTimeLimit)
    return GiveUp("the screens after the run never led to the next level; on screen: " +
                      PanelsOnScreen(world),
                  game);

  nlohmann::json eol = Part("eol");
  if (eol.contains("fightResult") && eol["fightResult"].is_string())
    line_["fight"] = eol["fightResult"];
  if (state == "Fighting") {
    // A strike is a tap: the finger goes down in one frame and up in the next.
    fingerDown_ = true;
    return {At(engine::ScriptCommandKind::Touch, kTouchX, kStrikeY)};
  }
  // A card level not in the album yet is kept; the others are sold.
  const nlohmann::json& room = eol.contains("chestRoom") ? eol["chestRoom"] : nlohmann::json();
  const bool keysLeft = room.is_object() && room.value("keysOwned", 0) > 0;
  // A pack held for its swipe is opened with one, a finger drawn to the right.
  const nlohmann::json packs = Part("packs");
  if (packs.contains("pack") && packs["pack"].is_object() &&
      packs["pack"].value("waitingForSwipe", false))
    return {At(engine::ScriptCommandKind::Touch, 240, kStrikeY), OneFrame(),
            At(engine::ScriptCommandKind::Drag, 560, kStrikeY),  OneFrame(),
            At(engine::ScriptCommandKind::Drag, 880, kStrikeY),  OneFrame(),
            Command(engine::ScriptCommandKind::Release),         OneFrame()};
  if (auto path = NextButton(world, CardChoice::Keep, keysLeft)) {
    const std::string& p = *path;
    // The card's fate is the first answer; the pack's sell and keep buttons come later.
    if (!line_.contains("choice")) {
      if (p.find("Keep Button") != std::string::npos) line_["choice"] = "kept";
      if (p.find("Sell") != std::string::npos || p.find("No Thanks") != std::string::npos)
        line_["choice"] = "sold";
      if (p.find("Upgrade Button") != std::string::npos) line_["choice"] = "upgraded";
    }
    return {Tap(p), OneFrame()};
  }
  return {OneFrame()};
}

void Autoplayer::Report(const nlohmann::json& game, double time) {
  ++levelsPlayed_;
  if (!line_.contains("fight")) line_["fight"] = nullptr;
  if (!line_.contains("choice")) line_["choice"] = nullptr;
  line_["money"] = game.value("currency", 0.0);
  line_["gems"] = game.value("gems", 0);
  line_["levelAfter"] = game.value("levelNo", 0);
  // The rest is for the balance lab: the whole level's game time and the economy after it, from
  // the parts that hold them (0 while a part is missing).
  line_["playSeconds"] = Rounded(time - lastReportTime_);
  lastReportTime_ = time;
  line_["keys"] = game.value("keysOwned", 0);
  line_["packsOpened"] = game.value("packsOpened", 0);
  nlohmann::json progress = Part("progress");
  line_["cardsOwned"] = progress.value("cardsOwned", 0);
  nlohmann::json ads = Part("AdsManager");
  line_["interstitials"] = ads.value("interstitialsWatched", 0);
  line_["rewardedVideos"] = ads.value("rewardedVideosWatched", 0);
  nlohmann::json battle = Part("battle");
  line_["battlesWon"] = battle.value("battlesWon", 0);
  line_["battlesLost"] = battle.value("battlesLost", 0);
  out_ << line_.dump() << std::endl;
}

std::vector<engine::ScriptCommand> Autoplayer::GiveUp(const std::string& why,
                                                      const nlohmann::json& game) {
  errors_ << "autoplay: level " << levelAtStart_ << ": " << why << " (the game is " << State(game)
          << ")" << std::endl;
  engine::ScriptCommand quit = Command(engine::ScriptCommandKind::Quit);
  quit.exitCode = 1;
  return {quit};
}

}  // namespace deckrunner
