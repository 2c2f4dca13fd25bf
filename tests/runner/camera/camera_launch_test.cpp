/*
 * Drives a CameraHolder through the launch calls and reads back the rig's position, the view's
 * zoom and clip distance, and the fog. Launching puts each launch test in the same state; the test
 * then calls the holder directly and advances the world in 0.02 s steps for whatever the holder
 * finishes later. Several tests check both right after a call and some time later, because part of
 * the work is delayed. The last test covers shaking and needs only a plain rig.
 */
#include <gtest/gtest.h>

#include "camera_rig_fixture.h"
#include "core/game_manager.h"
#include "platform/core/world.h"
#include "platform/render/render_settings.h"

namespace deckrunner::testing {
namespace {

using engine::Vec3;

// The launch onto the multiplier platforms, with the clearer tiers on: the rig stands at (0, 0, 5)
// and the fight is at its launch step.
class CameraLaunchTest : public CameraRigTest {
 protected:
  // Ready runs the first frame, so the position, state and step are set after every Start and are
  // not overwritten by it. The closing physics step lets the follow reach its target, since a
  // smooth time of 50 over 0.02 s covers the whole way (50 * 0.02 = 1).
  CameraHolder& Launching(bool clearerTiers = true) {
    CameraHolder& holder = Ready(SmallRig(), [clearerTiers](GameManager& g) {
      g.eol_final_jump_clearer_tiers_enabled = clearerTiers;
    });
    holder.transform().SetLocalPosition({0, 0, 5});
    game().playingState = PlayingState::Fighting;
    holder.fightingTransformState.stepCount = 3;
    PhysicsSteps();
    return holder;
  }

  engine::Transform& Chest(Vec3 at) {
    engine::Transform& chest = world().CreateObject("Look At Point").transform();
    chest.SetPosition(at);
    return chest;
  }

  // Each comparison adds 0 or 1. Only root objects are looked at, so a marker placed under a
  // parent would not be counted.
  int Markers() {
    int count = 0;
    for (engine::GameObject* o : world().RootObjects()) count += o->name == "cameraHelpObj";
    return count;
  }
};

TEST_F(CameraLaunchTest, FlyingFramingMovesTheRigAsideAndShortensTheView) {
  CameraHolder& holder = Launching();
  holder.SetupCameraOnStartFlying();
  EXPECT_EQ(holder.transform().localPosition(), (Vec3{2, 0, 5}));
  EXPECT_EQ(View(holder).farClipPlane, 100);
  EXPECT_EQ(world().Module<engine::RenderSettings>().fogEndDistance, 120);

  Fresh();
  CameraHolder& plain = Launching(false);
  // Read before the call, so the check below compares with this rig's own clip distance and needs
  // no fixed number.
  const float far = View(plain).farClipPlane;
  plain.SetupCameraOnStartFlying();
  EXPECT_EQ(plain.transform().localPosition(), (Vec3{0, 0, 5}));
  EXPECT_EQ(View(plain).farClipPlane, far);
}

TEST_F(CameraLaunchTest, ChestTurnsTheCameraToItOnceAndTheFramingHolds) {
  CameraHolder& holder = Launching();
  const Vec3 first{0, 0, 40};
  holder.CameraOnEnemyReachesChestEolEnd(Chest(first));
  Seconds(1);
  engine::Transform& view = View(holder).transform();
  // Measured from where the camera ended up, so the check holds whatever path it took. A dot
  // product of 0.9999 allows an error of about 0.8 degrees.
  const Vec3 towardsChest = (first - view.position()).Normalized();
  EXPECT_GT(engine::Dot(view.forward(), towardsChest), 0.9999f);
  EXPECT_NEAR(View(holder).fieldOfView, 35, 1e-3f);
  EXPECT_EQ(Markers(), 1);

  // A second chest on the same launch leaves the camera where the first put it.
  const Vec3 position = view.position();
  const engine::Quat rotation = view.rotation();
  // This chest lies well to the side of the first, so any turn towards it would show in the
  // rotation.
  holder.CameraOnEnemyReachesChestEolEnd(Chest({20, 5, 10}));
  Seconds(1);
  EXPECT_TRUE(Near(view.position(), position));
  EXPECT_LT(engine::Angle(view.rotation(), rotation), 0.01f);
  EXPECT_EQ(Markers(), 1);
}

TEST_F(CameraLaunchTest, FinishWithoutChestRestoresTheRigAndZoomsInOnce) {
  CameraHolder& holder = Launching();
  holder.SetupCameraOnStartFlying();
  game().playingState = PlayingState::Fighting;
  // Going from step 3 to step 4 gives the follow a new framing to move to. Without it, a still
  // camera could just mean that it had already arrived.
  holder.fightingTransformState.stepCount = 4;
  holder.CameraNewEolFinishBehaviour();
  // The fight follow has stopped: the camera no longer moves to the landing framing.
  const Vec3 before = View(holder).transform().localPosition();
  PhysicsSteps();
  EXPECT_EQ(View(holder).transform().localPosition(), before);
  // The restore is delayed: after one step of 0.02 s the rig is still aside, and about 0.12 s
  // later it is back.
  EXPECT_EQ(holder.transform().localPosition(), (Vec3{2, 0, 5}));
  Seconds(0.12f);
  EXPECT_EQ(holder.transform().localPosition(), (Vec3{0, 0, 5}));
  Seconds(2.1f);
  EXPECT_NEAR(View(holder).fieldOfView, 30, 1e-3f);

  // Only once per scene: a second finish after the rig moved again does not restore it.
  holder.transform().SetLocalPosition({7, 0, 0});
  holder.CameraNewEolFinishBehaviour();
  // Longer than the 0.12 s that was enough for the first restore.
  Seconds(0.2f);
  EXPECT_EQ(holder.transform().localPosition(), (Vec3{7, 0, 0}));
}

TEST_F(CameraLaunchTest, FinishAfterAChestKeepsTheChestFraming) {
  CameraHolder& holder = Launching();
  holder.SetupCameraOnStartFlying();
  holder.CameraNewEolFinishBehaviour();
  // No step runs between the finish and the chest, so the delayed restore is still pending here.
  // The rig staying at x = 2 shows that the chest calls it off, and the view ends at 35 instead of
  // the finish's 30.
  holder.CameraOnEnemyReachesChestEolEnd(Chest({0, 0, 40}));
  Seconds(1);
  EXPECT_EQ(holder.transform().localPosition(), (Vec3{2, 0, 5}));
  EXPECT_NEAR(View(holder).fieldOfView, 35, 1e-3f);
}

TEST_F(CameraLaunchTest, RestorePutsTheRigBackAndStraightensItShortlyAfter) {
  CameraHolder& holder = Launching();
  holder.SaveTransformMatrixBeforeEnemyKilledAndFlying();
  holder.transform().SetLocalPosition({4, 1, 9});
  holder.transform().SetLocalEulerAngles({0, 30, 0});
  holder.RestoreTransformMatrixBeforeEnemyKilledAndFlying(true);
  EXPECT_EQ(holder.transform().localPosition(), (Vec3{0, 0, 5}));
  // The position returns within the call, but the turn of 30 degrees is still there until some
  // time has passed.
  EXPECT_GT(engine::Angle(holder.transform().localRotation(), engine::Quat::Identity()), 29.0f);
  Seconds(0.25f);
  EXPECT_LT(engine::Angle(holder.transform().localRotation(), engine::Quat::Identity()), 0.01f);
}

TEST_F(CameraLaunchTest, RestoreWithNothingSavedOrWithoutClearerTiersLeavesTheRig) {
  CameraHolder& unsaved = Launching();
  unsaved.RestoreTransformMatrixBeforeEnemyKilledAndFlying(false);
  EXPECT_EQ(unsaved.transform().localPosition(), (Vec3{0, 0, 5}));

  Fresh();
  CameraHolder& plain = Launching(false);
  plain.SaveTransformMatrixBeforeEnemyKilledAndFlying();
  plain.transform().SetLocalPosition({4, 1, 9});
  plain.RestoreTransformMatrixBeforeEnemyKilledAndFlying(false);
  EXPECT_EQ(plain.transform().localPosition(), (Vec3{4, 1, 9}));
}

TEST_F(CameraRigTest, ShakesWobbleTheCameraAndLeaveItWhereItWas) {
  CameraHolder& holder = Ready();
  engine::Transform& view = View(holder).transform();
  const Vec3 rest = view.localPosition();
  holder.CameraShake(0.5f, 0.25f);
  float furthest = 0;
  for (int i = 0; i < 10; ++i) {
    Step();
    furthest = std::max(furthest, engine::Distance(view.localPosition(), rest));
  }
  // The lower bound proves that the camera moved at all. The upper one holds the swing to the 0.25
  // passed as second argument, with a little room for float error.
  EXPECT_GT(furthest, 0.01f);
  EXPECT_LE(furthest, 0.25f + 1e-4f);
  // A second shake while the first still runs starts from the resting place, not from wherever
  // the first had swung the camera.
  holder.CameraShake(0.5f, 0.25f);
  Seconds(1);
  EXPECT_TRUE(Near(view.localPosition(), rest));
}

}  // namespace
}  // namespace deckrunner::testing
