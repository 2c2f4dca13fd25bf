#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/path/bezier_path.h"

namespace engine {

// What a distance beyond either end of a path means.
enum class EndOfPathInstruction {
  Stop,     // hold at the end that was passed
  Loop,     // start over from the beginning
  Reverse,  // come back along the path, to and fro
};

// A bezier path sampled into points spaced evenly along its length, for fast queries by distance
// travelled. Each point has a direction along the path, an up vector kept as close as possible to
// a reference up (so a flat road never rolls), and a sideways normal pointing to the right when
// facing along the path. Between points, queries interpolate.
class VertexPath {
 public:
  // An empty path: length 0, every query answers the origin.
  VertexPath() = default;
  // Samples every `spacing` units along the curve (both ends are samples; the last gap may be
  // shorter). A spacing that is not positive uses 0.1; one too fine for the path's length is
  // coarsened so the path stays under a million points.
  explicit VertexPath(const BezierPath& bezier, float spacing = 0.1f, Vec3 up = Vec3::Up());

  float length() const { return distances_.empty() ? 0.0f : distances_.back(); }
  int NumPoints() const { return static_cast<int>(points_.size()); }
  // Per sample; indices outside the path read the nearest end.
  Vec3 GetPoint(int index) const;
  Vec3 GetTangent(int index) const;
  Vec3 GetUp(int index) const;
  Vec3 GetNormal(int index) const;
  // Distance along the path at sample i.
  float GetDistance(int index) const;

  Vec3 GetPointAtDistance(float distance,
                          EndOfPathInstruction end = EndOfPathInstruction::Stop) const;
  // Unit direction of travel (the path's own direction, also while coming back with Reverse).
  Vec3 GetDirectionAtDistance(float distance,
                              EndOfPathInstruction end = EndOfPathInstruction::Stop) const;
  // Unit sideways direction, to the right of the direction of travel.
  Vec3 GetNormalAtDistance(float distance,
                           EndOfPathInstruction end = EndOfPathInstruction::Stop) const;
  // Faces along the path (forward = direction) with the path's up vector.
  Quat GetRotationAtDistance(float distance,
                             EndOfPathInstruction end = EndOfPathInstruction::Stop) const;
  // Distance along the path of the path's nearest point to `point`.
  float GetClosestDistanceAlongPath(Vec3 point) const;

 private:
  struct Sample {
    int index;  // the point at or before the distance
    float t;    // fraction of the way to the next point
  };
  float Resolve(float distance, EndOfPathInstruction end) const;
  Sample Locate(float distance, EndOfPathInstruction end) const;
  Vec3 Blend(const std::vector<Vec3>& values, Sample s) const;

  std::vector<Vec3> points_;
  std::vector<Vec3> tangents_;
  std::vector<Vec3> ups_;
  std::vector<float> distances_;
};

}  // namespace engine
