#pragma once

#include <memory>

#include "core/core_fixture.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "runner/camera/camera_holder.h"
#include "runner/camera/camera_rig_content.h"
#include "runner/camera/camera_rig_template.h"

namespace deckrunner::testing {

// A game state and a camera rig spawned from a small hand-made rig whose framings are easy to
// tell apart: playing angles at heights 1 and 2, the further-away ones at 5 and 6, the end of the
// level at x = 3 and the fight's steps at x = 10 + step.
class CameraRigTest : public CoreTest {
 protected:
  static CameraHolder::CameraTransformStates State(const char* name, float x, int steps,
                                                   float smoothTime) {
    CameraHolder::CameraTransformStates s;
    s.cameraState = name;
    for (int i = 0; i < steps; ++i) {
      const float k = static_cast<float>(i);
      s.positionSteps.push_back({x + k, 1 + k, -2 - k});
      s.rotationSteps.push_back({10 + 10 * k, 0, 0});
      s.fieldOfViewSteps.push_back(40 + 5 * k);
      s.smoothTimes.push_back(smoothTime);
    }
    return s;
  }

  // A smooth time of 50 makes every physics step of 0.02 s a jump to the target.
  static std::shared_ptr<CameraRigContent> SmallRig(float smoothTime = 50) {
    auto rig = std::make_shared<CameraRigContent>();
    rig->camera.position = {0, 9, -9};
    rig->camera.rotation = {5, 0, 0};
    rig->camera.fieldOfView = 70;
    rig->playing = State("playing", 0, 2, smoothTime);
    rig->playingFurtherAway = State("playingFurtherAway", 0, 2, smoothTime);
    for (auto& p : rig->playingFurtherAway.positionSteps) p.y += 4;
    rig->isEolAvailable = rig->isWinningAvailable = rig->isLosingAvailable = true;
    rig->isFightingAvailable = true;
    rig->eol = State("eol", 3, 1, smoothTime);
    rig->winning = State("winning", 4, 1, smoothTime);
    rig->losing = State("losing", 5, 1, smoothTime);
    rig->fighting = State("fighting", 10, kFightingSteps, smoothTime);
    rig->wind.startLifetime = 0.3f;
    rig->wind.startSize = 0.05f;
    return rig;
  }

  CameraHolder& SpawnRig(std::shared_ptr<const CameraRigContent> content) {
    engine::GameObject& rig = CameraRigTemplate(std::move(content))(world(), nullptr);
    return *rig.GetComponent<CameraHolder>();
  }

  // Game state, rig and one frame so that every Start has run.
  CameraHolder& Ready(std::shared_ptr<const CameraRigContent> content = SmallRig(),
                      const std::function<void(GameManager&)>& configure = {}) {
    game_ = &StartGame(configure);
    CameraHolder& holder = SpawnRig(std::move(content));
    Step();
    return holder;
  }

  // Physics steps of 0.02 s, one per frame.
  void PhysicsSteps(int count = 1) {
    for (int i = 0; i < count; ++i) world().Step(0.02f);
  }
  void Seconds(float seconds) {
    for (float t = 0; t < seconds; t += 0.02f) world().Step(0.02f);
  }

  GameManager& game() { return *game_; }
  static engine::Camera& View(CameraHolder& holder) { return *holder.mainCamera; }

 private:
  GameManager* game_ = nullptr;
};

inline ::testing::AssertionResult Near(engine::Vec3 a, engine::Vec3 b, float tolerance = 1e-4f) {
  if (engine::Distance(a, b) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not ("
                                       << b.x << ", " << b.y << ", " << b.z << ")";
}

// Angle in degrees between the rotations of two Euler triples (to within float noise of 0.05).
inline float TurnBetween(engine::Vec3 a, engine::Vec3 b) {
  return engine::Angle(engine::Quat::Euler(a), engine::Quat::Euler(b));
}

}  // namespace deckrunner::testing
