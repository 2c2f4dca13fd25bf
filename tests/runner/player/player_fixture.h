#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "core/core_fixture.h"
#include "core/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "runner/card/card_controller.h"
#include "runner/player/input_manager.h"
#include "runner/player/player_controller.h"
#include "runner/player/runner_rig_template.h"

namespace deckrunner::testing {

// The course the runner is on: curved from course level 1 and level 4 when curved courses are on.
struct RunnerCourse {
  int courseLevel = 0;
  int levelNo = 1;
  bool curveCourses = false;
};

// A started game (save loaded, remote settings final), the input manager and the runner rig on
// a straight or curved course. The runner card is a stand-in that only carries the course level:
// an inactive CardController, so none of its routines run.
class PlayerTest : public CoreTest {
 protected:
  static constexpr float kFrame = 1.0f / 60;

  PlayerController& Build(RunnerCourse course = {},
                          const std::function<void(GameManager&)>& configure = {}) {
    game_ = &StartGame([&](GameManager& game) {
      game.levelNo = course.levelNo;
      game.curve_courses = course.curveCourses;
      if (configure) configure(game);
    });
    {
      engine::World::SpawnScope scope(world());
      auto& stand = world().CreateObject("Card Stand-in");
      stand.SetActive(false);
      auto& card = stand.AddComponent<CardController>();
      card.courseLevel = course.courseLevel;
      CardController::instance = card;
      world().CreateObject("Input Manager").AddComponent<InputManager>();
    }
    engine::GameObject& rig = SpawnRunnerRig(world(), nullptr);
    player_ = rig.GetComponent<PlayerController>();
    Step();
    return *player_;
  }

  GameManager& game() { return *game_; }
  PlayerController& player() { return *player_; }
  engine::Input& input() { return world().Module<engine::Input>(); }
  engine::Rigidbody& rb() { return *player_->Rb; }
  float X() const { return player_->LateralPosition(); }

  void Down(engine::Vec2 at, int finger = 0) {
    input().PointerDown(finger, at);
    Step();
  }
  void Move(engine::Vec2 at, int finger = 0) {
    input().PointerMove(finger, at);
    Step();
  }
  void Up(engine::Vec2 at, int finger = 0) {
    input().PointerUp(finger, at);
    Step();
  }
  // Moves finger 0 from `from` to `to` in even steps, one per frame.
  void Drag(engine::Vec2 from, engine::Vec2 to, int frames) {
    for (int i = 1; i <= frames; ++i) Move(from + (to - from) * (static_cast<float>(i) / frames));
  }
  // The first touch of the level, lifted again: the run is under way and nothing was steered.
  void StartRun() {
    Down({540, 900});
    Up({540, 900});
  }

 private:
  GameManager* game_ = nullptr;
  PlayerController* player_ = nullptr;
};

}  // namespace deckrunner::testing
