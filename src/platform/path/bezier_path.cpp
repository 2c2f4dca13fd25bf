#include "platform/path/bezier_path.h"

#include <algorithm>
#include <atomic>
#include <string>

#include "platform/core/log.h"

namespace engine {

namespace {
std::atomic<std::uint64_t> gVersions{0};
}  // namespace

void BezierPath::Touch() {
  version_ = ++gVersions;
}

BezierPath BezierPath::FromPoints(std::vector<Vec3> points) {
  BezierPath path;
  std::size_t whole =
      points.size() < 4 ? (points.empty() ? 0 : 1) : (points.size() - 1) / 3 * 3 + 1;
  if (whole != points.size()) {
    Log::Warning("bezier path: " + std::to_string(points.size()) +
                 " points are not whole segments (3n + 1); keeping the first " +
                 std::to_string(whole));
    points.resize(whole);
  }
  path.points_ = std::move(points);
  path.Touch();
  return path;
}

BezierPath BezierPath::FromAnchors(const std::vector<Vec3>& anchors) {
  BezierPath path;
  for (std::size_t i = 0; i < anchors.size(); ++i) {
    path.points_.push_back(anchors[i]);
    if (i + 1 < anchors.size()) {
      path.points_.push_back({});
      path.points_.push_back({});
    }
  }
  path.AutoSetControlPoints();
  return path;
}

void BezierPath::AddSegment(Vec3 anchor) {
  if (points_.empty()) {
    points_.push_back(anchor);
    Touch();
    return;
  }
  Vec3 last = points_.back();
  // Mirror the previous segment's last control through the end anchor, so the curve keeps its
  // direction there; the first segment heads straight for the new anchor.
  Vec3 control1 = points_.size() >= 4 ? last + (last - points_[points_.size() - 2])
                                      : last + (anchor - last) / 3.0f;
  Vec3 control2 = anchor + (control1 - anchor) * 0.5f;
  AddSegment(control1, control2, anchor);
}

void BezierPath::AddSegment(Vec3 control1, Vec3 control2, Vec3 anchor) {
  if (points_.empty()) {
    points_.push_back(anchor);
  } else {
    points_.push_back(control1);
    points_.push_back(control2);
    points_.push_back(anchor);
  }
  Touch();
}

void BezierPath::AutoSetControlPoints() {
  int anchors = NumAnchors();
  for (int a = 0; a < anchors; ++a) {
    Vec3 p = points_[a * 3];
    Vec3 prev = a > 0 ? points_[(a - 1) * 3] : p;
    Vec3 next = a + 1 < anchors ? points_[(a + 1) * 3] : p;
    // The curve passes an anchor heading from its previous anchor towards its next one; each
    // control sits a third of the way to the neighbouring anchor along that heading, which keeps
    // evenly spaced anchors on a straight line evenly paced.
    Vec3 heading = (next - prev).Normalized();
    if (a > 0) points_[a * 3 - 1] = p - heading * (Distance(p, prev) / 3.0f);
    if (a + 1 < anchors) points_[a * 3 + 1] = p + heading * (Distance(p, next) / 3.0f);
  }
  if (anchors >= 3) {
    // An end anchor has no heading of its own: mirror the segment's inner control across the
    // plane halfway between the segment's anchors, which follows a circle through three anchors
    // exactly and keeps straight lines straight.
    auto mirror = [this](int end, int inner, int control, int other) {
      Vec3 chord = (points_[other] - points_[end]).Normalized();
      Vec3 v = points_[inner] - points_[other];
      points_[control] = points_[end] + v - chord * (2.0f * Dot(v, chord));
    };
    int last = NumPoints() - 1;
    mirror(0, 2, 1, 3);
    mirror(last, last - 2, last - 1, last - 3);
  }
  Touch();
}

Vec3 BezierPath::GetPoint(int index) const {
  if (points_.empty()) return {};
  return points_[static_cast<std::size_t>(std::clamp(index, 0, NumPoints() - 1))];
}

void BezierPath::SetPoint(int index, Vec3 position) {
  if (index < 0 || index >= NumPoints()) return;
  points_[static_cast<std::size_t>(index)] = position;
  Touch();
}

std::array<Vec3, 4> BezierPath::GetPointsInSegment(int segment) const {
  if (NumSegments() == 0) {
    Vec3 p = GetPoint(0);
    return {p, p, p, p};
  }
  int s = std::clamp(segment, 0, NumSegments() - 1) * 3;
  return {points_[s], points_[s + 1], points_[s + 2], points_[s + 3]};
}

Vec3 BezierPath::Evaluate(int segment, float t) const {
  auto [p0, p1, p2, p3] = GetPointsInSegment(segment);
  float u = 1.0f - t;
  return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

Vec3 BezierPath::Derivative(int segment, float t) const {
  auto [p0, p1, p2, p3] = GetPointsInSegment(segment);
  float u = 1.0f - t;
  return (p1 - p0) * (3 * u * u) + (p2 - p1) * (6 * u * t) + (p3 - p2) * (3 * t * t);
}

BezierPath BezierPath::Transformed(const Mat4& matrix) const {
  BezierPath out;
  out.points_.reserve(points_.size());
  for (Vec3 p : points_) out.points_.push_back(matrix.MultiplyPoint(p));
  out.Touch();
  return out;
}

}  // namespace engine
