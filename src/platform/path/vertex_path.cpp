/*
 * Samples a bezier path at roughly even steps of length and answers queries by index, by distance
 * or by nearest point. The constructor fills parallel arrays of points, distances, tangents and up
 * vectors, which the queries only read. A distance query first maps the distance into the path's
 * range, then finds the pair of samples around it and blends their values. An empty path falls
 * back to fixed defaults.
 */
#include "platform/path/vertex_path.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr float kDefaultSpacing = 0.1f;
constexpr float kMaxPoints = 1.0e6f;
// Steps per spacing when walking a curve to measure its length.
constexpr float kStepsPerSpacing = 10.0f;

// An estimate of a segment's length: between the chord and the control polygon.
float EstimateLength(const std::array<Vec3, 4>& p) {
  float net = Distance(p[0], p[1]) + Distance(p[1], p[2]) + Distance(p[2], p[3]);
  return (Distance(p[0], p[3]) + net) * 0.5f;
}

// When v runs nearly along Right the first cross product vanishes, so Forward takes its place.
Vec3 AnyPerpendicular(Vec3 v) {
  Vec3 c = Cross(v, Vec3::Right());
  if (c.SqrLength() < 1e-8f) c = Cross(v, Vec3::Forward());
  return c.Normalized();
}

}  // namespace

VertexPath::VertexPath(const BezierPath& bezier, float spacing, Vec3 up) {
  if (bezier.NumPoints() == 0) return;
  // Written as a negated comparison so that NaN is caught too.
  if (!(spacing > 0.0f) || !std::isfinite(spacing)) spacing = kDefaultSpacing;
  std::vector<float> segmentLengths;
  float estimate = 0;
  for (int s = 0; s < bezier.NumSegments(); ++s) {
    segmentLengths.push_back(EstimateLength(bezier.GetPointsInSegment(s)));
    estimate += segmentLengths.back();
  }
  // Leaves the path empty, since a step count derived from such a length could not be converted to
  // an int.
  if (!std::isfinite(estimate)) return;
  // Widens the spacing on huge paths to hold the count near a million samples: an estimate of
  // 200,000 units turns a spacing of 0.1 into 0.2.
  spacing = std::max(spacing, estimate / kMaxPoints);

  std::vector<Vec3> derivatives;
  auto emit = [&](Vec3 point, Vec3 derivative) {
    points_.push_back(point);
    derivatives.push_back(derivative);
  };
  emit(bezier.GetPoint(0), bezier.Derivative(0, 0.0f));
  // Carried over from one segment to the next, so the spacing runs on across anchors instead of
  // restarting there.
  float sinceLast = 0;
  for (int s = 0; s < bezier.NumSegments(); ++s) {
    // A segment 2 units long at spacing 0.1 takes about 200 steps; one shorter than the spacing
    // still gets 10.
    float steps = std::ceil(std::max(segmentLengths[s], spacing) / spacing * kStepsPerSpacing);
    int divisions = static_cast<int>(std::clamp(steps, 1.0f, kMaxPoints));
    Vec3 previous = bezier.Evaluate(s, 0.0f);
    float previousT = 0;
    for (int i = 1; i <= divisions; ++i) {
      float t = static_cast<float>(i) / static_cast<float>(divisions);
      Vec3 current = bezier.Evaluate(s, t);
      float step = Distance(previous, current);
      // Place a sample wherever a full spacing of length has been covered along this small step.
      while (step > 0 && sinceLast + step >= spacing) {
        // With spacing 0.1, 0.08 already covered and a step of 0.05, f is 0.02 / 0.05 = 0.4, and
        // 0.03 of the step is left for the next pass.
        float f = (spacing - sinceLast) / step;
        Vec3 at = Lerp(previous, current, f);
        float atT = Lerp(previousT, t, f);
        emit(at, bezier.Derivative(s, atT));
        step -= spacing - sinceLast;
        previous = at;
        previousT = atT;
        sinceLast = 0;
      }
      sinceLast += step;
      previous = current;
      previousT = t;
    }
  }
  // The end anchor closes the path, replacing a last sample that sits right on it.
  Vec3 end = bezier.GetPoint(bezier.NumPoints() - 1);
  Vec3 endDerivative = bezier.Derivative(bezier.NumSegments() - 1, 1.0f);
  // The size check protects the start sample from being replaced.
  if (points_.size() > 1 && Distance(points_.back(), end) < spacing * 1e-3f) {
    points_.back() = end;
    derivatives.back() = endDerivative;
  } else if (bezier.NumSegments() > 0) {
    emit(end, endDerivative);
  }

  std::size_t n = points_.size();
  distances_.resize(n);
  tangents_.resize(n);
  ups_.resize(n);
  // Distances add up the straight lines between samples, so they describe the sampled path and run
  // slightly short of the true curve.
  distances_[0] = 0;
  for (std::size_t i = 1; i < n; ++i)
    distances_[i] = distances_[i - 1] + Distance(points_[i - 1], points_[i]);

  Vec3 reference = up.Normalized();
  if (reference.SqrLength() == 0) reference = Vec3::Up();
  for (std::size_t i = 0; i < n; ++i) {
    // The curve's own direction, or the direction between neighbouring samples where a control
    // point sits on its anchor and the derivative vanishes.
    Vec3 tangent = derivatives[i].Normalized();
    if (tangent.SqrLength() == 0 && n > 1) {
      std::size_t a = i == 0 ? 0 : i - 1;
      std::size_t b = i + 1 < n ? i + 1 : i;
      tangent = (points_[b] - points_[a]).Normalized();
    }
    // If all samples coincide there is still no direction, so the previous tangent is reused, or
    // Forward at the start.
    if (tangent.SqrLength() == 0) tangent = i > 0 ? tangents_[i - 1] : Vec3::Forward();
    tangents_[i] = tangent;
    // Removes the part of the reference along the tangent, which leaves an up vector at right
    // angles to it. Nothing remains where the path runs parallel to the reference, so the last up
    // vector carries on.
    Vec3 u = (reference - tangent * Dot(reference, tangent)).Normalized();
    if (u.SqrLength() == 0) u = i > 0 ? ups_[i - 1] : AnyPerpendicular(tangent);
    ups_[i] = u;
  }
}

Vec3 VertexPath::GetPoint(int index) const {
  if (points_.empty()) return {};
  return points_[static_cast<std::size_t>(std::clamp(index, 0, NumPoints() - 1))];
}

Vec3 VertexPath::GetTangent(int index) const {
  if (tangents_.empty()) return Vec3::Forward();
  return tangents_[static_cast<std::size_t>(std::clamp(index, 0, NumPoints() - 1))];
}

Vec3 VertexPath::GetUp(int index) const {
  if (ups_.empty()) return Vec3::Up();
  return ups_[static_cast<std::size_t>(std::clamp(index, 0, NumPoints() - 1))];
}

Vec3 VertexPath::GetNormal(int index) const {
  return Cross(GetUp(index), GetTangent(index)).Normalized();
}

float VertexPath::GetDistance(int index) const {
  if (distances_.empty()) return 0;
  return distances_[static_cast<std::size_t>(std::clamp(index, 0, NumPoints() - 1))];
}

// Maps any distance into 0 to the path's length. Infinite values go to an end whatever the mode,
// because fmod would turn them into NaN.
float VertexPath::Resolve(float d, EndOfPathInstruction end) const {
  float total = length();
  if (total <= 0) return 0;
  if (std::isnan(d)) return 0;
  if (std::isinf(d)) return d > 0 ? total : 0;
  switch (end) {
    case EndOfPathInstruction::Stop:
      return std::clamp(d, 0.0f, total);
    case EndOfPathInstruction::Loop: {
      // On a path of length 10, 12 becomes 2 and -3 becomes 7. Exactly 10 wraps to 0, the start.
      float m = std::fmod(d, total);
      return m < 0 ? m + total : m;
    }
    case EndOfPathInstruction::Reverse: {
      // One period is there and back: on a path of length 10, 13 becomes 20 - 13 = 7, and -3
      // becomes 17 and then 3.
      float m = std::fmod(d, 2 * total);
      if (m < 0) m += 2 * total;
      return m > total ? 2 * total - m : m;
    }
  }
  return 0;
}

VertexPath::Sample VertexPath::Locate(float distance, EndOfPathInstruction end) const {
  if (points_.size() < 2) return {0, 0};
  float d = Resolve(distance, end);
  auto it = std::upper_bound(distances_.begin(), distances_.end(), d);
  // Steps back from the first sample beyond d. The upper limit keeps index + 1 valid: with
  // distances 0, 1, 2 and d = 2 the result is index 1 with t = 1.
  int i = std::clamp(static_cast<int>(it - distances_.begin()) - 1, 0, NumPoints() - 2);
  float span = distances_[i + 1] - distances_[i];
  float t = span > 0 ? std::clamp((d - distances_[i]) / span, 0.0f, 1.0f) : 0.0f;
  return {i, t};
}

Vec3 VertexPath::Blend(const std::vector<Vec3>& values, Sample s) const {
  if (values.empty()) return {};
  // At either end of the span the stored value is returned unchanged, free of rounding.
  if (values.size() == 1 || s.t == 0) return values[s.index];
  if (s.t == 1) return values[s.index + 1];
  return Lerp(values[s.index], values[s.index + 1], s.t);
}

Vec3 VertexPath::GetPointAtDistance(float distance, EndOfPathInstruction end) const {
  return Blend(points_, Locate(distance, end));
}

Vec3 VertexPath::GetDirectionAtDistance(float distance, EndOfPathInstruction end) const {
  if (tangents_.empty()) return Vec3::Forward();
  Sample s = Locate(distance, end);
  Vec3 d = Blend(tangents_, s).Normalized();
  // Opposite tangents can cancel out halfway, in which case the earlier sample's tangent is used.
  return d.SqrLength() > 0 ? d : tangents_[s.index];
}

Vec3 VertexPath::GetNormalAtDistance(float distance, EndOfPathInstruction end) const {
  return GetRotationAtDistance(distance, end) * Vec3::Right();
}

Quat VertexPath::GetRotationAtDistance(float distance, EndOfPathInstruction end) const {
  if (points_.empty()) return Quat::Identity();
  Sample s = Locate(distance, end);
  Vec3 forward = GetDirectionAtDistance(distance, end);
  Vec3 up = Blend(ups_, s);
  // Blended up vectors need not be at right angles to the blended direction, so the part along it
  // is removed again.
  up = (up - forward * Dot(up, forward)).Normalized();
  if (up.SqrLength() == 0) up = ups_[s.index];
  return Quat::LookRotation(forward, up);
}

// Projects the point onto each straight piece between samples and keeps the nearest, so the cost
// grows with the sample count. On a tie the earlier piece wins.
float VertexPath::GetClosestDistanceAlongPath(Vec3 point) const {
  if (points_.size() < 2) return 0;
  float best = std::numeric_limits<float>::infinity();
  float bestDistance = 0;
  for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
    Vec3 a = points_[i];
    Vec3 ab = points_[i + 1] - a;
    float len2 = ab.SqrLength();
    // The clamp keeps the projection within the piece; a piece of zero length uses its start.
    float t = len2 > 0 ? std::clamp(Dot(point - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    float gap = (a + ab * t - point).SqrLength();
    if (gap < best) {
      best = gap;
      bestDistance = distances_[i] + (distances_[i + 1] - distances_[i]) * t;
    }
  }
  return bestDistance;
}

}  // namespace engine
