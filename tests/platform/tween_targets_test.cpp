/*
 * Runs tweens on a transform, a material and plain variables, then checks the values they leave
 * behind. The fixture owns a world and one object's transform; a test starts its tweens, and
 * nothing moves until the world is stepped, so the number of steps times the frame time decides
 * how far each tween has come. Vector results are compared exactly where a tween writes its end
 * value and with a tolerance where parents or rotations bring in rounding. The later tests hold
 * shakes and punches to their limits and check that they finish exactly where they began.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/render/material.h"
#include "platform/tween/tweening.h"

namespace {

using engine::Color;
using engine::Ease;
using engine::Material;
using engine::Quat;
using engine::RotateMode;
using engine::Transform;
using engine::Tween;
using engine::Vec2;
using engine::Vec3;
using engine::World;

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class TweenTargets : public ::testing::Test {
 protected:
  // A quarter of a second has an exact binary form, so four default steps add up to exactly one
  // second and durations such as 0.5 and 0.75 end right on a frame.
  void Steps(int n, float dt = 0.25f) {
    for (int i = 0; i < n; ++i) world.Step(dt);
  }

  // Must stay declared before t, whose initializer creates an object in this world.
  World world;
  Transform& t = world.CreateObject("T").transform();
};

TEST_F(TweenTargets, PerAxisMovesRunTogetherAndWorldMovesFollowTheParent) {
  // The three tweens share a target but have different lengths: y ends after two frames, z after
  // three and x after four. An ended axis has to hold its value while the others still run.
  engine::DOLocalMoveX(t, 2.0f, 1.0f);
  engine::DOLocalMoveY(t, 3.0f, 0.5f);
  engine::DOLocalMoveZ(t, -1.0f, 0.75f);
  Steps(4);
  EXPECT_EQ(t.localPosition(), (Vec3{2, 3, -1}));

  Transform& child = world.CreateObject("Child", &t).transform();
  // The end is a world position. With the parent at (2, 3, -1), reaching world (10, 0, 0) leaves
  // the child at local (8, -3, 1).
  engine::DOMove(child, Vec3{10, 0, 0}, 0.5f);
  Steps(2);
  ExpectNear(child.position(), Vec3{10, 0, 0});
  ExpectNear(child.localPosition(), Vec3{8, -3, 1});
  engine::DOMoveY(child, 1.0f, 0.5f);
  Steps(2);
  ExpectNear(child.position(), Vec3{10, 1, 0});
}

TEST_F(TweenTargets, RotationsTakeTheShortWayUnlessAskedToTurnBeyond360) {
  // From 350 to 10 degrees the short way is 20 degrees forward through 0, so a linear tween stands
  // at 0 halfway. The long way back would pass 180 there.
  t.SetLocalEulerAngles({0, 350, 0});
  engine::DOLocalRotate(t, Vec3{0, 10, 0}, 1.0f).SetEase(Ease::Linear);
  Steps(2);
  EXPECT_NEAR(engine::Angle(t.localRotation(), Quat::Euler(0, 0, 0)), 0.0f, 1e-3f);  // via 0
  Steps(2);
  EXPECT_NEAR(engine::Angle(t.localRotation(), Quat::Euler(0, 10, 0)), 0.0f, 1e-3f);

  t.SetLocalRotation(Quat{});
  // A turn of 360 degrees ends in the orientation it started from, so the short way would be no
  // motion at all. Standing at 180 degrees halfway shows that the whole turn is made.
  engine::DOLocalRotate(t, Vec3{0, 360, 0}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  Steps(2);
  EXPECT_NEAR(engine::Angle(t.localRotation(), Quat::Euler(0, 180, 0)), 0.0f, 1e-2f);
  Steps(2);
  EXPECT_NEAR(engine::Angle(t.localRotation(), Quat{}), 0.0f, 1e-2f);
}

TEST_F(TweenTargets, QuaternionRotationsOvershootWithBackEases) {
  Quat end = Quat::Euler(0, 90, 0);
  engine::DORotateQuaternion(t, end, 1.0f).SetEase(Ease::OutBack);
  // The overshoot lies between the start and the end of the tween, so the largest angle is
  // collected frame by frame; the final rotation alone would not show it.
  float largest = 0;
  for (int i = 0; i < 20; ++i) {
    world.Step(0.05f);
    largest = std::max(largest, t.eulerAngles().y);
  }
  EXPECT_GT(largest, 90.5f);  // swung past the end on the way
  EXPECT_NEAR(engine::Angle(t.rotation(), end), 0.0f, 1e-3f);
}

TEST_F(TweenTargets, ScaleByVectorOrUniformly) {
  // A single number sets all three axes, while the call below gives each axis its own end.
  engine::DOScale(t, 0.0f, 0.5f);
  Steps(2);
  EXPECT_EQ(t.localScale(), (Vec3{0, 0, 0}));
  engine::DOScale(t, Vec3{1, 2, 3}, 0.5f);
  Steps(2);
  EXPECT_EQ(t.localScale(), (Vec3{1, 2, 3}));
}

TEST_F(TweenTargets, MaterialColoursAndParameters) {
  auto m = std::make_shared<Material>("Card");
  m->color = Color{0.2f, 0.4f, 0.6f, 1.0f};
  // Linear from alpha 1 to 0 in half a second, so one quarter-second frame leaves 0.5.
  engine::DOFade(m, 0.0f, 0.5f).SetEase(Ease::Linear);
  Steps(1);
  EXPECT_FLOAT_EQ(m->color.a, 0.5f);
  EXPECT_FLOAT_EQ(m->color.r, 0.2f);  // fading leaves the colour itself alone
  Steps(1);
  EXPECT_EQ(m->color, (Color{0.2f, 0.4f, 0.6f, 0.0f}));

  // Three tweens run on one material at the same time, each on a different property, and must not
  // replace one another.
  engine::DOColor(m, Color{1, 1, 1, 1}, 0.5f);
  engine::DOColor(m, Color{0, 0, 0, 1}, "_OverlayColor", 0.5f);
  engine::DOFloat(m, 1.0f, "_FadeAmount", 0.5f);
  // The tweens were started with the shared pointer, but the lookup goes by the material's raw
  // address.
  EXPECT_TRUE(engine::Tweens::IsTweening(m.get()));
  Steps(2);
  EXPECT_EQ(m->color, Color::White());
  EXPECT_EQ(m->GetColor("_OverlayColor"), Color::Black());
  EXPECT_EQ(m->GetFloat("_FadeAmount"), 1.0f);
}

TEST_F(TweenTargets, GenericValuesAndVirtualTweens) {
  float alpha = 1.0f;
  Vec2 anchored{0, 0};
  Color tint = Color::White();
  // The lambdas hold references to locals of this test, so those locals have to outlive the
  // tweens. The tweens with setters last 0.5 seconds and are over after the first two steps.
  engine::DOTo([&] { return alpha; }, [&](float v) { alpha = v; }, 0.25f, 0.5f);
  engine::DOTo([&] { return anchored; }, [&](Vec2 v) { anchored = v; }, Vec2{100, -50}, 0.5f);
  engine::DOTo([&] { return tint; }, [&](Color c) { tint = c; }, Color{1, 0, 0, 0.5f}, 0.5f);
  std::vector<float> seen;
  // Two frames give two values: 15 at the halfway point and 20 at the end. The start value 10 is
  // not reported.
  engine::DOVirtual::Float(10.0f, 20.0f, 0.5f, [&](float v) {
    seen.push_back(v);
  }).SetEase(Ease::Linear);
  Color image{0.1f, 0.2f, 0.3f, 1.0f};
  float group = 1.0f;
  // With a colour getter only the alpha is faded and r, g and b stay; with a float getter the
  // number itself is the alpha.
  engine::DOFade([&] { return image; }, [&](Color c) { image = c; }, 0.0f, 0.5f);
  engine::DOFade([&] { return group; }, [&](float a) { group = a; }, 0.5f, 0.5f);
  int calls = 0;
  // Due on the third quarter-second frame: after two frames calls is still 0, after three it is 1,
  // and two further frames show that it does not repeat.
  Tween call = engine::DOVirtual::DelayedCall(0.75f, [&] { ++calls; });
  call.OnComplete([&] { EXPECT_EQ(calls, 1); });  // the call runs before the completion action
  Steps(2);
  EXPECT_EQ(alpha, 0.25f);
  EXPECT_EQ(anchored, (Vec2{100, -50}));
  EXPECT_EQ(tint, (Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(seen, (std::vector<float>{15.0f, 20.0f}));
  EXPECT_EQ(image, (Color{0.1f, 0.2f, 0.3f, 0.0f}));
  EXPECT_EQ(group, 0.5f);
  EXPECT_EQ(calls, 0);
  Steps(1);
  EXPECT_EQ(calls, 1);
  Steps(2);
  EXPECT_EQ(calls, 1);
}

TEST_F(TweenTargets, ShakesStayWithinStrengthAndEndOnTheStart) {
  struct Case {
    const char* name;
    Vec3 strength;  // per axis
  };
  // The second case has no strength on y and z, so any motion there beyond the tolerance fails.
  const Case cases[] = {{"uniform", {0.3f, 0.3f, 0.3f}}, {"sideways only", {0.5f, 0.0f, 0.0f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vec3 origin{1, 2, 3};
    t.SetLocalPosition(origin);
    Tween shake = engine::DOShakePosition(t, 1.0f, c.strength, 10, 90.0f);
    bool moved = false;
    // The loop stops when the shake ends and allows at most 60 frames for its one second, so a
    // shake that runs late is caught by the IsActive check below.
    for (int i = 0; i < 60 && shake.IsActive(); ++i) {
      world.Step(1.0f / 60.0f);
      Vec3 d = t.localPosition() - origin;
      EXPECT_LE(std::abs(d.x), c.strength.x + 1e-5f);
      EXPECT_LE(std::abs(d.y), c.strength.y + 1e-5f);
      EXPECT_LE(std::abs(d.z), c.strength.z + 1e-5f);
      // Without this, a shake that never moved the object would pass the limit checks.
      moved = moved || d.Length() > 0.01f;
    }
    EXPECT_TRUE(moved);
    EXPECT_FALSE(shake.IsActive());
    EXPECT_EQ(t.localPosition(), origin);
  }

  t.SetLocalScale({1, 1, 1});
  t.SetLocalRotation(Quat::Euler(0, 30, 0));
  Quat turned = t.localRotation();
  Tween spin = engine::DOShakeRotation(t, 0.5f, 20.0f);
  Tween grow = engine::DOShakeScale(t, 0.5f, 0.2f);
  for (int i = 0; i < 30; ++i) {
    world.Step(1.0f / 60.0f);
    // Up to 20 degrees on each of three axes can combine into a larger turn, so the limit is 20
    // times the square root of 3, about 34.6 degrees. The scale offset below is held to 0.2 as the
    // length of the whole vector.
    EXPECT_LE(engine::Angle(t.localRotation(), turned), 20.0f * std::sqrt(3.0f) + 1e-3f);
    EXPECT_LE((t.localScale() - Vec3{1, 1, 1}).Length(), 0.2f + 1e-5f);
  }
  EXPECT_FALSE(spin.IsActive());
  EXPECT_EQ(t.localRotation(), turned);
  EXPECT_EQ(t.localScale(), (Vec3{1, 1, 1}));
}

TEST_F(TweenTargets, ShakesRepeatUnderTheSameSeed) {
  auto record = [&] {
    // Seeding and resetting the position come before the shake starts, so both recordings begin
    // from the same state whichever call is evaluated first.
    engine::Random::Seed(42);
    t.SetLocalPosition({});
    engine::DOShakePosition(t, 0.5f, 1.0f);
    std::vector<Vec3> path;
    for (int i = 0; i < 10; ++i) {
      world.Step(0.05f);
      path.push_back(t.localPosition());
    }
    return path;
  };
  EXPECT_EQ(record(), record());
}

TEST_F(TweenTargets, PunchSwingsOutByThePunchAndSettlesOnTheStart) {
  t.SetLocalScale({1, 1, 1});
  Tween punch = engine::DOPunchScale(t, Vec3{0.5f, 0.5f, 0.5f}, 1.0f, 4, 0.0f);
  // Four swings a second: the first peak (the full punch) is a quarter of a second in.
  world.Step(0.25f);
  ExpectNear(t.localScale(), Vec3{1.5f, 1.5f, 1.5f});
  // Starts above any scale expected here, so the first sample replaces it.
  float smallest = 10;
  // Fifteen frames of 0.05 seconds are 0.75, which with the first quarter second fills the punch's
  // one second.
  for (int i = 0; i < 15; ++i) {
    world.Step(0.05f);
    smallest = std::min(smallest, t.localScale().x);
  }
  EXPECT_GE(smallest, 1.0f - 1e-5f);  // no elasticity: it never swings back past the start
  EXPECT_FALSE(punch.IsActive());
  EXPECT_EQ(t.localScale(), (Vec3{1, 1, 1}));
}

}  // namespace
