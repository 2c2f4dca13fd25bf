/*
 * Checks a path sampled into points that answers by distance travelled, and a component that gives
 * the same answers in world space. Straight paths supply exact numbers, and a quarter circle
 * supplies a known length, direction and outer side. Slopes test the up vector, while empty,
 * single-point and pinched paths test the edge cases. The last test moves the object and edits its
 * curve between queries, so no answer may be left over from before.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/world.h"
#include "platform/path/path_creator.h"
#include "platform/path/vertex_path.h"

namespace {

using engine::BezierPath;
using engine::EndOfPathInstruction;
using engine::Quat;
using engine::Vec3;
using engine::VertexPath;

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// A quarter circle of radius r in the ground plane, from (r, 0, 0) turning left to (0, 0, r).
BezierPath QuarterCircle(float r) {
  std::vector<Vec3> anchors;
  for (int i = 0; i <= 8; ++i) {
    // Nine anchors run from 0 to 90 degrees in eight equal steps; i = 4 gives 45 degrees, where x
    // and z are equal.
    float a = engine::kPi * 0.5f * static_cast<float>(i) / 8.0f;
    anchors.push_back({r * std::cos(a), 0, r * std::sin(a)});
  }
  return BezierPath::FromAnchors(anchors);
}

TEST(VertexPath, StraightPathAnswersByDistance) {
  VertexPath path(BezierPath::FromAnchors({{0, 0, 0}, {0, 0, 10}}), 0.5f);
  EXPECT_NEAR(path.length(), 10.0f, 1e-4f);
  // 10 / 0.5 = 20 gaps, so 21 points with both ends included.
  EXPECT_EQ(path.NumPoints(), 21);
  for (int i = 1; i < path.NumPoints(); ++i)
    EXPECT_NEAR(path.GetDistance(i) - path.GetDistance(i - 1), 0.5f, 1e-3f);
  ExpectNear(path.GetPointAtDistance(2.5f), {0, 0, 2.5f});
  ExpectNear(path.GetDirectionAtDistance(2.5f), {0, 0, 1});
  // The normal is the right-hand side of travel: heading along +z with y up, that is +x.
  ExpectNear(path.GetNormalAtDistance(2.5f), {1, 0, 0});
  EXPECT_NEAR(engine::Angle(path.GetRotationAtDistance(7.0f), Quat::Identity()), 0.0f, 1e-2f);

  struct Case {
    float distance;
    EndOfPathInstruction end;
    float z;
  };
  // Stop clamps to the ends. Loop wraps by the length of 10, so 12 becomes 2 and -3 becomes 7.
  // Reverse runs back and then forward again: 12 becomes 20 - 12 = 8, and 23 becomes 23 - 20 = 3.
  // NaN has to give the start rather than spread into the result.
  const Case cases[] = {
      {12.0f, EndOfPathInstruction::Stop, 10.0f},   {-3.0f, EndOfPathInstruction::Stop, 0.0f},
      {1e9f, EndOfPathInstruction::Stop, 10.0f},    {12.0f, EndOfPathInstruction::Loop, 2.0f},
      {-3.0f, EndOfPathInstruction::Loop, 7.0f},    {12.0f, EndOfPathInstruction::Reverse, 8.0f},
      {23.0f, EndOfPathInstruction::Reverse, 3.0f}, {NAN, EndOfPathInstruction::Stop, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    ExpectNear(path.GetPointAtDistance(c.distance, c.end), {0, 0, c.z});
  }
  EXPECT_EQ(path.GetPointAtDistance(10.0f), (Vec3{0, 0, 10}));  // the end anchor exactly
}

TEST(VertexPath, CurvedPathFollowsTheCurveAndKeepsItsUpVector) {
  const float r = 20.0f;
  VertexPath path(QuarterCircle(r), 0.1f);
  // A quarter of the circumference is about 31.4. The curve only approximates a circle, hence the
  // tolerance of one percent of the radius.
  EXPECT_NEAR(path.length(), engine::kPi * r * 0.5f, 0.01f * r);
  for (float d = 0; d <= path.length(); d += 1.7f) {
    SCOPED_TRACE(d);
    Vec3 p = path.GetPointAtDistance(d);
    EXPECT_NEAR(Vec3(p.x, 0, p.z).Length(), r, 0.01f * r);
    EXPECT_NEAR(p.y, 0.0f, 1e-4f);
    Vec3 dir = path.GetDirectionAtDistance(d);
    EXPECT_NEAR(dir.Length(), 1.0f, 1e-4f);
    EXPECT_NEAR(engine::Dot(dir, p.Normalized()), 0.0f, 0.02f);  // along the circle
    // At angle a the heading is (-sin a, 0, cos a), so z falls to 0 at the end of the arc; the
    // small negative bound leaves room for rounding there.
    EXPECT_GT(dir.z, -1e-3f);                                    // heading round, not back
    Quat q = path.GetRotationAtDistance(d);
    ExpectNear(q * Vec3::Forward(), dir);
    ExpectNear(q * Vec3::Up(), {0, 1, 0});  // a flat road never rolls
    // Turning left, the right-hand side points away from the centre.
    ExpectNear(path.GetNormalAtDistance(d), p.Normalized(), 0.02f);
  }
}

TEST(VertexPath, UpStaysNearTheReferenceOnSlopes) {
  VertexPath path(BezierPath::FromAnchors({{0, 0, 0}, {0, 3, 10}, {5, 3, 20}}), 0.2f);
  for (int i = 0; i < path.NumPoints(); i += 7) {
    Vec3 up = path.GetUp(i);
    EXPECT_NEAR(engine::Dot(up, path.GetTangent(i)), 0.0f, 1e-4f);
    // Up stays square to the tangent, so it must lean on a slope. A y above 0.9 allows a lean of
    // about 25 degrees.
    EXPECT_GT(up.y, 0.9f);
    EXPECT_NEAR(engine::Dot(path.GetNormal(i), Vec3::Up()), 0.0f, 1e-3f);  // no roll
  }
}

TEST(VertexPath, ClosestDistanceAlongThePath) {
  VertexPath straight(BezierPath::FromAnchors({{0, 0, 0}, {0, 0, 10}}), 0.5f);
  // Only the part along the path counts, here z = 4.2. That lies between the samples at 4.0 and
  // 4.5, so snapping to the nearest sample would fail.
  EXPECT_NEAR(straight.GetClosestDistanceAlongPath({3, 1, 4.2f}), 4.2f, 1e-3f);
  EXPECT_NEAR(straight.GetClosestDistanceAlongPath({0, 0, -5}), 0.0f, 1e-5f);
  EXPECT_NEAR(straight.GetClosestDistanceAlongPath({0, 0, 50}), 10.0f, 1e-3f);

  VertexPath curve(QuarterCircle(20.0f), 0.1f);
  for (float d : {0.5f, 9.0f, 21.0f, 30.0f}) {
    // Stepping sideways along the normal leaves the closest point where it was, so the original
    // distance d must come back.
    Vec3 beside = curve.GetPointAtDistance(d) + curve.GetNormalAtDistance(d) * 0.4f;
    EXPECT_NEAR(curve.GetClosestDistanceAlongPath(beside), d, 0.05f) << d;
  }
}

TEST(VertexPath, DegeneratePathsAnswerSafely) {
  VertexPath empty;
  EXPECT_EQ(empty.length(), 0.0f);
  EXPECT_EQ(empty.GetPointAtDistance(5.0f), (Vec3{}));
  EXPECT_EQ(empty.GetClosestDistanceAlongPath({1, 2, 3}), 0.0f);
  EXPECT_EQ(empty.GetRotationAtDistance(1.0f), Quat::Identity());

  BezierPath single;
  single.AddSegment({1, 2, 3});
  VertexPath point(single);
  EXPECT_EQ(point.NumPoints(), 1);
  // The length is zero here, and wrapping a distance by zero has no valid result, so the lone
  // point itself is the answer.
  EXPECT_EQ(point.GetPointAtDistance(4.0f, EndOfPathInstruction::Loop), (Vec3{1, 2, 3}));

  // Controls sitting on their anchors: the curve's derivative vanishes at the ends.
  BezierPath pinched = BezierPath::FromPoints({{0, 0, 0}, {0, 0, 0}, {0, 0, 5}, {0, 0, 5}});
  VertexPath p(pinched, -1.0f);  // a spacing that is not positive falls back to the default
  // The derivative at each end is three times the gap between anchor and control, which is zero,
  // so normalising it gives no direction. The answer must still follow the line.
  ExpectNear(p.GetDirectionAtDistance(0.0f), {0, 0, 1});
  ExpectNear(p.GetDirectionAtDistance(5.0f), {0, 0, 1});
  // More than 40 points over a length of 5 means an average spacing of 0.125 or less.
  EXPECT_GT(p.NumPoints(), 40);
}

TEST(PathCreator, AnswersInWorldSpaceAndFollowsItsObjectAndEdits) {
  engine::World world;
  engine::GameObject& object = world.CreateObject("Course");
  object.transform().SetPosition({5, 0, 0});
  object.transform().SetEulerAngles({0, 90, 0});  // local forward becomes world +x
  auto& creator =
      object.AddComponent<engine::PathCreator>(BezierPath::FromAnchors({{0, 0, 0}, {0, 0, 10}}));
  // Point 3 is the end anchor. The turn takes local (0, 0, 10) to (10, 0, 0), and the object's
  // position adds 5.
  ExpectNear(creator.GetPoint(3), {15, 0, 0});
  ExpectNear(creator.GetPointAtDistance(4.0f), {9, 0, 0});
  ExpectNear(creator.GetDirectionAtDistance(4.0f), {1, 0, 0});
  ExpectNear(creator.GetRotationAtDistance(4.0f) * Vec3::Forward(), {1, 0, 0});
  // Back along the path this is 12 - 5 = 7; the height of 3 above it does not count.
  EXPECT_NEAR(creator.GetClosestDistanceAlongPath({12, 3, 0}), 7.0f, 1e-3f);
  ExpectNear(creator.localPath().GetPointAtDistance(4.0f), {0, 0, 4});

  object.transform().SetPosition({0, 0, 0});
  ExpectNear(creator.GetPointAtDistance(4.0f), {4, 0, 0});

  creator.bezierPath().SetPoint(3, {0, 0, 20});
  // Sets the controls anew for the moved end anchor. Both edits go through the reference to the
  // creator's own curve, and the next query has to notice them unprompted.
  creator.bezierPath().AutoSetControlPoints();
  EXPECT_NEAR(creator.length(), 20.0f, 1e-3f);
  EXPECT_NEAR(creator.localPath().length(), 20.0f, 1e-3f);
  // By default a distance past the end stops there, so 100 gives the end at 20.
  ExpectNear(creator.GetPointAtDistance(100.0f), {20, 0, 0});
}

}  // namespace
