#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace engine {

// A chain of cubic bezier segments through indexed points: anchor, control, control, anchor,
// control, control, anchor... so every third index (0, 3, 6, ...) is an anchor the path passes
// through, and the two points after an anchor pull the curve towards the next one.
class BezierPath {
 public:
  // No points until segments are added.
  BezierPath() = default;
  // Every point in order; a count that is not a whole number of segments (3n + 1) is cut back to
  // the last whole segment, with a warning.
  static BezierPath FromPoints(std::vector<Vec3> points);
  // Passes through the anchors with controls placed for a smooth curve.
  static BezierPath FromAnchors(const std::vector<Vec3>& anchors);

  // Continues the path to a new anchor. Without controls they are placed so that the path stays
  // smooth through the previous end anchor. The first call on an empty path sets the start anchor.
  void AddSegment(Vec3 anchor);
  void AddSegment(Vec3 control1, Vec3 control2, Vec3 anchor);
  // Re-places every control point for a smooth curve through the current anchors.
  void AutoSetControlPoints();

  int NumPoints() const { return static_cast<int>(points_.size()); }
  int NumSegments() const { return points_.size() < 4 ? 0 : (NumPoints() - 1) / 3; }
  int NumAnchors() const { return points_.empty() ? 0 : NumSegments() + 1; }
  static bool IsAnchor(int index) { return index >= 0 && index % 3 == 0; }
  // Point i; an index outside the path reads the nearest end (the origin on an empty path).
  Vec3 GetPoint(int index) const;
  // Moves point i; indices outside the path are ignored.
  void SetPoint(int index, Vec3 position);
  const std::vector<Vec3>& points() const { return points_; }

  // The four points of a segment, and the curve's position and derivative within it (t in [0, 1]).
  std::array<Vec3, 4> GetPointsInSegment(int segment) const;
  Vec3 Evaluate(int segment, float t) const;
  Vec3 Derivative(int segment, float t) const;

  // The same path with every point moved by a matrix (a bezier curve follows its points under
  // any affine map).
  BezierPath Transformed(const Mat4& matrix) const;

  // Different after every change, and unique among all paths, so that whoever built something from
  // this path can tell that it must rebuild.
  std::uint64_t version() const { return version_; }

 private:
  void Touch();

  std::vector<Vec3> points_;
  std::uint64_t version_ = 0;
};

}  // namespace engine
