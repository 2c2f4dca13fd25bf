/*
 * Checks how the runner advances: along a path on a curved course, straight ahead on a straight
 * one, and not at all outside the run. To move on a curved course it needs settings that make the
 * course curved, a path from SetActivePath and a started run. The last test repeats one run at
 * several frame lengths and compares the gates passed and the final position.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/path/bezier_path.h"
#include "platform/path/vertex_path.h"
#include "platform/physics/collider.h"
#include "runner/player/player_fixture.h"

namespace deckrunner::testing {
namespace {

using engine::Vec3;

// The level and the switch are not enough for a curved course: with course level 0 the same
// settings give a straight one.
constexpr RunnerCourse kCurved{1, 4, true};

// Sets off along z, bends towards x and ends at (18, 0, 20), the point where the runner has to
// stop.
std::shared_ptr<const engine::VertexPath> Bend() {
  return std::make_shared<engine::VertexPath>(
      engine::BezierPath::FromAnchors({{0, 0, 0}, {0, 0, 10}, {8, 0, 18}, {18, 0, 20}}));
}

using PlayerCourse = PlayerTest;

TEST_F(PlayerCourse, OnACurvedCourseWithoutAPathTheRunnerStandsStill) {
  Build(kCurved);
  ASSERT_TRUE(player().IsCurved());
  StartRun();
  ASSERT_EQ(game().playingState, PlayingState::Playing);
  // The run has started, yet a second passes without movement: a missing path does not make the
  // runner fall back to running straight ahead.
  Step(60);
  EXPECT_EQ(player().transform().position(), Vec3::Zero());
  EXPECT_FLOAT_EQ(player().dstTravelled, 0);
}

TEST_F(PlayerCourse, OnACurvedCourseTheRunnerFollowsThePathToItsEnd) {
  Build(kCurved);
  auto path = Bend();
  player().SetActivePath(path);
  StartRun();
  // On a curved course the position comes from the path, so the body is kinematic and forces
  // cannot push it off.
  EXPECT_TRUE(rb().isKinematic);
  Step(60);
  const float travelled = player().dstTravelled;
  EXPECT_NEAR(travelled, 1.0f * player().speed * game().player_speed, 0.1f);
  const Vec3 at = path->GetPointAtDistance(travelled);
  EXPECT_NEAR(engine::Distance(player().transform().position(), at), 0, 1e-4f);
  const Vec3 facing = player().transform().forward();
  EXPECT_NEAR(engine::Dot(facing, path->GetDirectionAtDistance(travelled)), 1, 1e-3f);

  // Steering slides the hands across the road, not the runner off the path.
  Down({540, 300});
  for (int i = 1; i <= 10; ++i) Move({540.0f + 20 * i, 300});
  Step(10);
  // The steering offset is in the runner's own space, so x stays across the road even in the bend.
  // A z other than 0 would put the hands ahead of or behind the runner.
  EXPECT_GT(player().handsHolder->transform().localPosition().x, 0.1f);
  EXPECT_NEAR(player().handsHolder->transform().localPosition().z, 0, 1e-4f);
  EXPECT_NEAR(engine::Distance(player().transform().position(),
                               path->GetPointAtDistance(player().dstTravelled)),
              0, 1e-4f);
  Up({740, 300});

  // Twenty seconds are more than the path takes. The distance has to stop at its length instead of
  // growing on.
  Step(60 * 20);
  EXPECT_FLOAT_EQ(player().dstTravelled, path->length());
  EXPECT_NEAR(engine::Distance(player().transform().position(), Vec3(18, 0, 20)), 0, 1e-3f);
}

TEST_F(PlayerCourse, OnAStraightCourseThePathIsIgnored) {
  Build({0, 4, true});
  ASSERT_FALSE(player().IsCurved());
  player().SetActivePath(Bend());
  StartRun();
  Step(60);
  EXPECT_FALSE(rb().isKinematic);
  EXPECT_FLOAT_EQ(player().transform().position().x, 0);
  EXPECT_NEAR(player().transform().position().z, player().speed * game().player_speed, 0.1f);
}

TEST_F(PlayerCourse, OutsideTheRunTheRunnerStandsAndTheHandIsUpright) {
  Build();
  StartRun();
  Down({540, 300});
  for (int i = 1; i <= 6; ++i) Move({540.0f + 30 * i, 300});
  Step(4);
  // The hand has to be tilted by the drag first, or finding it upright later would show nothing.
  ASSERT_NE(player().hand->transform().localRotation(), engine::Quat::Identity());
  // The finger is still down when the run ends, so stopping and straightening must not wait for a
  // release.
  game().SetIsEol(true);
  Step(2);
  EXPECT_EQ(rb().velocity, Vec3::Zero());
  EXPECT_EQ(player().hand->transform().localRotation(), engine::Quat::Identity());
}

// Counts the card's entries into one thin gate.
class GateProbe : public engine::Component {
 public:
  // Shared by all gates of one run, so the names line up in the order of passing. The vector is
  // local to one pass of the loop, and the world must not step after it is gone.
  std::vector<std::string>* order = nullptr;
  int entries = 0;
  void OnTriggerEnter(engine::Collider& other) override {
    // Other colliders that enter the gate must not raise the count.
    if (!other.CompareTag("Card")) return;
    ++entries;
    order->push_back(name());
  }
};

TEST_F(PlayerCourse, EveryGateIsPassedExactlyOnceAtAnyFrameRate) {
  // Frames of a fast machine, of the usual 60 Hz, of --speed 20 and of --speed 1000 (capped at a
  // third of a second of game time).
  const std::vector<float> frames = {1.0f / 240, 1.0f / 60, 20.0f / 60, 1000.0f / 60};
  std::vector<std::string> firstOrder;
  float firstZ = 0;
  for (float frame : frames) {
    Fresh();
    Build();
    std::vector<std::string> order;
    std::vector<GateProbe*> gates;
    for (int i = 0; i < 20; ++i) {
      auto& gate = world().CreateObject("Gate " + std::to_string(i));
      // The gates stand from z 2 to z 24.8 and are 0.5 thick. Reaching the last within twelve
      // seconds takes about 2 units a second, so a frame of a third of a second covers more than a
      // gate's thickness. Moving once per frame could jump over a gate without entering it.
      gate.transform().SetPosition({0, 1, 2.0f + 1.2f * i});
      auto& volume = gate.AddComponent<engine::BoxCollider>();
      volume.isTrigger = true;
      volume.size = {2.4f, 2, 0.5f};
      auto& probe = gate.AddComponent<GateProbe>();
      probe.order = &order;
      gates.push_back(&probe);
    }
    StartRun();
    // The same game time at every frame rate: twelve seconds, well past the last gate.
    const int count = static_cast<int>(std::lround(12.0f / std::min(frame, 1.0f / 3)));
    // Steps the world directly because the frame length varies: 2880 frames at 1/240 of a second,
    // but 36 for the longest, which counts as a third of a second.
    for (int i = 0; i < count; ++i) world().Step(frame);
    for (const GateProbe* gate : gates)
      EXPECT_EQ(gate->entries, 1) << gate->name() << " frame " << frame;
    const float z = rb().transform().position().z;
    // The first frame length sets the reference for the others.
    if (firstOrder.empty()) {
      firstOrder = order;
      firstZ = z;
    } else {
      EXPECT_EQ(order, firstOrder) << "frame " << frame;
      EXPECT_NEAR(z, firstZ, 0.1f) << "frame " << frame;
    }
  }
}

}  // namespace
}  // namespace deckrunner::testing
