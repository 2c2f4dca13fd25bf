/*
 * Checks a curve stored as one flat point list, where the first anchor stands alone and each
 * segment adds two controls and an end anchor, so n segments take 3n + 1 points. Paths are built
 * from anchors, from raw points or one segment at a time, then read back as counts, points,
 * positions and derivatives. Other tests cover indices beyond either end, point lists of the wrong
 * length, and the version number that changes when a point is edited.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/path/bezier_path.h"

namespace {

using engine::BezierPath;
using engine::Vec3;

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(BezierPath, AnchorsSitAtEveryThirdIndexAndTheCurvePassesThroughThem) {
  const std::vector<Vec3> anchors = {{0, 0, 0}, {0, 0, 10}, {5, 0, 15}, {10, 0, 15}};
  BezierPath path = BezierPath::FromAnchors(anchors);
  // Four anchors make three segments: 3 * 3 + 1 = 10 points.
  EXPECT_EQ(path.NumPoints(), 10);
  EXPECT_EQ(path.NumSegments(), 3);
  EXPECT_EQ(path.NumAnchors(), 4);
  for (int i = 0; i < path.NumPoints(); ++i) EXPECT_EQ(BezierPath::IsAnchor(i), i % 3 == 0) << i;
  // -3 is also a multiple of three, so the remainder alone would accept it; negative indices have
  // to be refused separately.
  EXPECT_FALSE(BezierPath::IsAnchor(-3));
  for (int a = 0; a < 4; ++a) EXPECT_EQ(path.GetPoint(a * 3), anchors[a]);
  for (int s = 0; s < 3; ++s) {
    ExpectNear(path.Evaluate(s, 0.0f), anchors[s]);
    ExpectNear(path.Evaluate(s, 1.0f), anchors[s + 1]);
  }
}

TEST(BezierPath, AutomaticControlsKeepTheCurveSmoothThroughInnerAnchors) {
  BezierPath path = BezierPath::FromAnchors({{0, 0, 0}, {0, 0, 10}, {5, 0, 15}, {10, 0, 15}});
  for (int a = 1; a <= 2; ++a) {
    // Segments a - 1 and a meet at anchor a. Only directions are compared, since the two
    // derivatives may differ in length where anchors are unevenly spaced.
    Vec3 in = path.Derivative(a - 1, 1.0f).Normalized();
    Vec3 out = path.Derivative(a, 0.0f).Normalized();
    ExpectNear(in, out, 1e-4f);
  }
  // Evenly spaced anchors on a line give controls at the thirds: a straight, evenly paced line.
  BezierPath line = BezierPath::FromAnchors({{0, 0, 0}, {0, 0, 3}, {0, 0, 6}});
  for (int i = 0; i < line.NumPoints(); ++i) ExpectNear(line.GetPoint(i), Vec3{0, 0, float(i)});
}

TEST(BezierPath, AddSegmentContinuesSmoothly) {
  BezierPath path;
  EXPECT_EQ(path.NumPoints(), 0);
  EXPECT_EQ(path.NumSegments(), 0);
  path.AddSegment({0, 0, 0});
  EXPECT_EQ(path.NumPoints(), 1);
  EXPECT_EQ(path.NumSegments(), 0);
  path.AddSegment({0, 0, 9});
  EXPECT_EQ(path.NumPoints(), 4);
  // With no neighbouring segment to shape it, the first control lies a third of the way along: 9 /
  // 3 = 3.
  ExpectNear(path.GetPoint(1), {0, 0, 3});
  path.AddSegment({9, 0, 18});
  EXPECT_EQ(path.NumSegments(), 2);
  ExpectNear(path.Derivative(0, 1.0f).Normalized(), path.Derivative(1, 0.0f).Normalized());
  // This overload takes both controls and the end anchor as given. After seven points they land at
  // indices 7, 8 and 9, so index 8 is the second control.
  path.AddSegment({1, 1, 1}, {2, 2, 2}, {3, 3, 3});
  EXPECT_EQ(path.NumPoints(), 10);
  EXPECT_EQ(path.GetPoint(8), (Vec3{2, 2, 2}));
}

TEST(BezierPath, IndicesOutsideThePathAreSafe) {
  BezierPath empty;
  EXPECT_EQ(empty.GetPoint(3), (Vec3{}));
  empty.SetPoint(0, {1, 1, 1});
  EXPECT_EQ(empty.NumPoints(), 0);
  EXPECT_EQ(empty.Evaluate(2, 0.5f), (Vec3{}));

  BezierPath path = BezierPath::FromAnchors({{0, 0, 0}, {0, 0, 3}});
  // Reads outside the path clamp to the nearest end, while writes outside it are dropped and leave
  // the version unchanged.
  EXPECT_EQ(path.GetPoint(-1), path.GetPoint(0));
  EXPECT_EQ(path.GetPoint(99), (Vec3{0, 0, 3}));
  auto version = path.version();
  path.SetPoint(4, {7, 7, 7});
  EXPECT_EQ(path.version(), version);
  path.SetPoint(3, {0, 0, 4});
  EXPECT_NE(path.version(), version);
  EXPECT_EQ(path.GetPoint(3), (Vec3{0, 0, 4}));
  EXPECT_NE(BezierPath::FromAnchors({{0, 0, 0}, {0, 0, 3}}).version(), path.version());
}

TEST(BezierPath, PointListsThatAreNotWholeSegmentsAreCutBackWithAWarning) {
  std::vector<std::string> warnings;
  // The sink captures the local warnings vector by reference, so the previous sink has to be put
  // back before this test returns. The checks in between use EXPECT, which carries on after a
  // failure and still reaches that line.
  auto previous = engine::Log::SetSink([&](engine::LogLevel level, std::string_view message) {
    if (level == engine::LogLevel::Warning) warnings.emplace_back(message);
  });
  struct Case {
    int given;
    int kept;
  };
  // The count kept is the largest 3n + 1 that fits: 6 points give 4, and 3 give 1. An empty list
  // is already whole and causes no warning.
  for (Case c : {Case{0, 0}, Case{1, 1}, Case{3, 1}, Case{4, 4}, Case{6, 4}, Case{7, 7}}) {
    warnings.clear();
    std::vector<Vec3> points(static_cast<std::size_t>(c.given));
    for (int i = 0; i < c.given; ++i) points[i] = {0, 0, float(i)};
    BezierPath path = BezierPath::FromPoints(points);
    EXPECT_EQ(path.NumPoints(), c.kept) << c.given;
    EXPECT_EQ(warnings.size(), c.given == c.kept ? 0u : 1u) << c.given;
  }
  engine::Log::SetSink(previous);
}

TEST(BezierPath, TransformedMovesEveryPoint) {
  BezierPath path = BezierPath::FromAnchors({{0, 0, 0}, {0, 0, 3}, {3, 0, 6}});
  // Moving the points of a Bezier curve by an affine matrix moves the whole curve with them, so
  // comparing points is enough.
  engine::Mat4 m = engine::Mat4::TRS({1, 2, 3}, engine::Quat::Euler(0, 90, 0), {2, 2, 2});
  BezierPath moved = path.Transformed(m);
  ASSERT_EQ(moved.NumPoints(), path.NumPoints());
  for (int i = 0; i < path.NumPoints(); ++i)
    ExpectNear(moved.GetPoint(i), m.MultiplyPoint(path.GetPoint(i)));
}

}  // namespace
