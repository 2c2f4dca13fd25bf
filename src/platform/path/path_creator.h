#pragma once

#include <cstdint>
#include <optional>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/path/bezier_path.h"
#include "platform/path/vertex_path.h"

namespace engine {

// Holds a bezier path in the local space of its object and answers questions about it in world
// space, following the object's transform. The sampled paths are rebuilt on demand, when the
// bezier path, the spacing or (for the world path) the object's transform has changed.
class PathCreator : public Component {
 public:
  PathCreator() = default;
  explicit PathCreator(BezierPath path) : bezierPath_(std::move(path)) {}

  // Distance between the samples of the sampled paths.
  float vertexSpacing = 0.1f;

  const BezierPath& bezierPath() const { return bezierPath_; }
  // For editing in place; every edit is seen by the next query.
  BezierPath& bezierPath() { return bezierPath_; }
  void SetBezierPath(BezierPath path) { bezierPath_ = std::move(path); }

  // The path sampled in the object's local space (for meshes on the same object).
  const VertexPath& localPath() const;
  // The path sampled in world space; its up vector follows the object's up.
  const VertexPath& path() const;

  // Bezier point i (anchors at every third index) in world space; out-of-range indices read the
  // nearest end.
  Vec3 GetPoint(int index) const;
  int NumPoints() const { return bezierPath_.NumPoints(); }

  // World-space shortcuts for path().
  float length() const { return path().length(); }
  Vec3 GetPointAtDistance(float distance,
                          EndOfPathInstruction end = EndOfPathInstruction::Stop) const {
    return path().GetPointAtDistance(distance, end);
  }
  Vec3 GetDirectionAtDistance(float distance,
                              EndOfPathInstruction end = EndOfPathInstruction::Stop) const {
    return path().GetDirectionAtDistance(distance, end);
  }
  Quat GetRotationAtDistance(float distance,
                             EndOfPathInstruction end = EndOfPathInstruction::Stop) const {
    return path().GetRotationAtDistance(distance, end);
  }
  float GetClosestDistanceAlongPath(Vec3 worldPoint) const {
    return path().GetClosestDistanceAlongPath(worldPoint);
  }

 private:
  struct Cache {
    VertexPath path;
    std::uint64_t version = 0;
    float spacing = 0;
    Mat4 matrix;
  };

  BezierPath bezierPath_;
  mutable std::optional<Cache> local_;
  mutable std::optional<Cache> world_;
};

}  // namespace engine
