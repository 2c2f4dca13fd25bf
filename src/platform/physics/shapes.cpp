/*
 * Finds contacts and ray hits for oriented boxes and capsules in world space. Collide and
 * RaycastShape look at the kinds of the shapes and hand over to one routine per pairing, turning
 * the result round when the box comes first. A sphere arrives as a capsule whose segment has no
 * length, so the routines guard their divisions by the segment's length. Box work goes through the
 * box's own frame, which relies on its axes being unit length and square to each other. Nothing is
 * kept between calls.
 */
#include "platform/physics/shapes.h"

#include <array>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// A length tolerance; it is squared where it is compared with squared lengths.
constexpr float kEpsilon = 1e-6f;

// The axes are orthonormal, so three dot products undo the rotation without a matrix inverse.
Vec3 ToLocal(const Shape& box, Vec3 p) {
  Vec3 d = p - box.center;
  return {Dot(d, box.axes[0]), Dot(d, box.axes[1]), Dot(d, box.axes[2])};
}

Vec3 ToWorld(const Shape& box, Vec3 local) {
  return box.center + box.axes[0] * local.x + box.axes[1] * local.y + box.axes[2] * local.z;
}

// Projects p on the line and clamps to the ends. A segment without length returns a, which is how
// spheres avoid a division by zero.
Vec3 ClosestOnSegment(Vec3 a, Vec3 b, Vec3 p) {
  Vec3 ab = b - a;
  float len2 = ab.SqrLength();
  if (len2 < kEpsilon * kEpsilon) return a;
  return a + ab * Clamp01(Dot(p - a, ab) / len2);
}

// Signed distance from p to the box: negative inside, the depth below the nearest face.
float SignedDistanceToBox(const Shape& box, Vec3 p) {
  Vec3 l = ToLocal(box, p);
  Vec3 q{std::abs(l.x) - box.halfExtents.x, std::abs(l.y) - box.halfExtents.y,
         std::abs(l.z) - box.halfExtents.z};
  Vec3 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f), std::max(q.z, 0.0f)};
  // One of the two terms is zero. With half extents of 1, p at local (3, 0, 0) gives q = (2, -1,
  // -1) and a distance of 2 + 0; the centre gives q = (-1, -1, -1) and 0 - 1 = -1.
  return outside.Length() + std::min(std::max({q.x, q.y, q.z}), 0.0f);
}

// Point of the segment deepest in (or nearest to) the box. The signed distance to a convex shape is
// convex along a line, so a golden-section search finds its minimum.
Vec3 SegmentPointNearestBox(const Shape& box, Vec3 a, Vec3 b) {
  if ((b - a).SqrLength() < kEpsilon * kEpsilon) return a;
  auto at = [&](float t) { return a + (b - a) * t; };
  auto f = [&](float t) { return SignedDistanceToBox(box, at(t)); };
  // With this ratio one inner sample of each interval is also an inner sample of the next, so a
  // step costs a single new evaluation. 32 steps shrink the interval to about 2e-7 of the segment.
  constexpr float kRatio = 0.6180339887f;
  float lo = 0, hi = 1;
  float x1 = hi - kRatio * (hi - lo), x2 = lo + kRatio * (hi - lo);
  float f1 = f(x1), f2 = f(x2);
  for (int i = 0; i < 32; ++i) {
    // The minimum lies in [lo, x2] here, and the old x1 falls where the new x2 belongs. The other
    // branch mirrors this.
    if (f1 <= f2) {
      hi = x2;
      x2 = x1;
      f2 = f1;
      x1 = hi - kRatio * (hi - lo);
      f1 = f(x1);
    } else {
      lo = x1;
      x1 = x2;
      f1 = f2;
      x2 = lo + kRatio * (hi - lo);
      f2 = f(x2);
    }
  }
  float best = (lo + hi) * 0.5f;
  float fBest = f(best);
  // The search closes in on an end without sampling it, so both ends are tried. An end must win by
  // more than kEpsilon, or rounding would make the contact jump to it on a segment parallel to a
  // face.
  for (float t : {0.0f, 1.0f}) {
    float ft = f(t);
    if (ft < fBest - kEpsilon) {
      best = t;
      fBest = ft;
    }
  }
  return at(best);
}

Contact Flip(Contact c) {
  c.normal = -c.normal;
  return c;
}

std::optional<Contact> CapsuleCapsule(const Shape& first, const Shape& second, float margin) {
  Vec3 p, q;
  ClosestPointsOnSegments(first.a, first.b, second.a, second.b, p, q);
  Vec3 diff = p - q;
  float dist = diff.Length();
  float depth = first.radius + second.radius - dist;
  // With a margin of 0.1 a gap of 0.05 is still reported, as depth -0.05. With no margin, shapes
  // that just touch give nothing.
  if (depth <= -margin) return std::nullopt;
  Vec3 n;
  if (dist > kEpsilon) {
    n = diff / dist;
  } else {
    // The cores touch: separate along the line between their middles, or across both segments.
    n = ((first.a + first.b) * 0.5f - (second.a + second.b) * 0.5f).Normalized();
    // A squared length under 0.5 means the previous choice gave no unit direction. This covers
    // cores that cross at their middles; Up covers what is left, such as two spheres with the same
    // centre.
    if (n.SqrLength() < 0.5f) n = Cross(first.b - first.a, second.b - second.a).Normalized();
    if (n.SqrLength() < 0.5f) n = Vec3::Up();
  }
  // The contact point is halfway between the two surfaces, whether they overlap or leave a gap.
  Vec3 onSecond = q + n * second.radius;
  Vec3 onFirst = p - n * first.radius;
  return Contact{(onSecond + onFirst) * 0.5f, n, depth};
}

// Half the length of the box's shadow on the axis, which must be a unit vector. Half extents of 1
// seen along the diagonal between two box axes give 0.707 + 0.707 = 1.414.
float RadiusAlong(const Shape& box, Vec3 axis) {
  return std::abs(Dot(box.axes[0], axis)) * box.halfExtents.x +
         std::abs(Dot(box.axes[1], axis)) * box.halfExtents.y +
         std::abs(Dot(box.axes[2], axis)) * box.halfExtents.z;
}

// Edge and cross axes win only when clearly shallower, so that resting faces keep a face normal.
float Biased(float overlap, bool cross) {
  // Against a face overlap of 1, an edge overlap of 0.95 counts as 1.00001 and loses, while 0.94
  // counts as about 0.989 and wins. The biased value serves for comparing; the contact keeps the
  // real overlap.
  return cross ? overlap / 0.95f + 1e-5f : overlap;
}

// The normal points out of the box towards the capsule. A core outside the box is handled as a
// sphere at its nearest point; a core that reaches inside has no such direction and needs the axis
// search.
std::optional<Contact> CapsuleBox(const Shape& capsule, const Shape& box, float margin) {
  Vec3 p = SegmentPointNearestBox(box, capsule.a, capsule.b);
  Vec3 l = ToLocal(box, p);
  const Vec3& h = box.halfExtents;
  // Being over kEpsilon outside also keeps the division by dist below away from zero.
  if (SignedDistanceToBox(box, p) > kEpsilon) {
    Vec3 closest = ToWorld(
        box, {std::clamp(l.x, -h.x, h.x), std::clamp(l.y, -h.y, h.y), std::clamp(l.z, -h.z, h.z)});
    Vec3 diff = p - closest;
    float dist = diff.Length();
    float depth = capsule.radius - dist;
    if (depth <= -margin) return std::nullopt;
    return Contact{closest, diff / dist, depth};
  }
  // The core reaches into the box: the shortest way out over the box's axes and the axes across
  // the segment and the box.
  float best = std::numeric_limits<float>::infinity();
  float bestBiased = best;
  Vec3 bestNormal = box.axes[1];
  auto test = [&](Vec3 axis, bool cross) {
    float len = axis.Length();
    // The cross product vanishes when the segment is parallel to the box axis or has no length, so
    // a sphere is tested on the box axes alone.
    if (len < 1e-4f) return;
    axis = axis / len;
    float a = Dot(capsule.a, axis), b = Dot(capsule.b, axis);
    float lo = std::min(a, b) - capsule.radius, hi = std::max(a, b) + capsule.radius;
    float c = Dot(box.center, axis), r = RadiusAlong(box, axis);
    // How far the capsule must move along +axis or -axis to clear the box. For a box spanning -1
    // to 1 and a sphere of radius 0.5 at 0.9, up is 1 - 0.4 = 0.6 and down is 1.4 + 1 = 2.4, so it
    // leaves along +axis with depth 0.6.
    float up = c + r - lo, down = hi - (c - r);
    float overlap = std::min(up, down);
    if (Biased(overlap, cross) < bestBiased) {
      best = overlap;
      bestBiased = Biased(overlap, cross);
      bestNormal = up <= down ? axis : -axis;
    }
  };
  for (const Vec3& axis : box.axes) test(axis, false);
  for (const Vec3& axis : box.axes) test(Cross(capsule.b - capsule.a, axis), true);
  // Starts from the capsule's surface on the side facing the box and clamps that point into the
  // box.
  return Contact{box.ClosestPoint(p - bestNormal * capsule.radius), bestNormal, best};
}

std::array<Vec3, 8> Corners(const Shape& box) {
  std::array<Vec3, 8> out;
  for (int i = 0; i < 8; ++i) {
    // Each bit of i picks the side on one axis: i = 5 is +x, -y, +z.
    Vec3 l{(i & 1) ? box.halfExtents.x : -box.halfExtents.x,
           (i & 2) ? box.halfExtents.y : -box.halfExtents.y,
           (i & 4) ? box.halfExtents.z : -box.halfExtents.z};
    out[static_cast<std::size_t>(i)] = ToWorld(box, l);
  }
  return out;
}

struct Feature {
  Vec3 centroid;
  int corners = 0;
};

// The corners of the box furthest along dir (a corner, an edge or a face) and their middle.
Feature SupportFeature(const Shape& box, Vec3 dir) {
  auto corners = Corners(box);
  float best = -std::numeric_limits<float>::infinity();
  for (const Vec3& c : corners) best = std::max(best, Dot(c, dir));
  // The tolerance grows with the box, so a face that is very slightly tilted still counts as four
  // corners and the contact stays at its middle. The furthest corner passes its own test, so the
  // count divided by below is at least 1.
  float tolerance = 1e-3f * (box.halfExtents.x + box.halfExtents.y + box.halfExtents.z) + 1e-5f;
  Feature f;
  for (const Vec3& c : corners)
    if (Dot(c, dir) >= best - tolerance) {
      f.centroid += c;
      ++f.corners;
    }
  f.centroid = f.centroid / static_cast<float>(f.corners);
  return f;
}

// An eighth of the true volume, which is enough for comparing two boxes.
float Volume(const Shape& box) {
  return box.halfExtents.x * box.halfExtents.y * box.halfExtents.z;
}

// Separating-axis test over the three face axes of each box and the nine cross products of their
// edges. One axis with a gap of at least the margin proves the boxes apart and ends the search;
// otherwise the axis with the least biased overlap becomes the normal.
std::optional<Contact> BoxBox(const Shape& first, const Shape& second, float margin) {
  Vec3 t = first.center - second.center;
  float bestOverlap = std::numeric_limits<float>::infinity();
  float bestBiased = bestOverlap;
  Vec3 bestAxis;
  auto test = [&](Vec3 axis, bool edge) {
    float len = axis.Length();
    if (len < 1e-4f) return true;  // parallel edges: the face axes cover this direction
    axis = axis / len;
    float dist = Dot(t, axis);
    float overlap = RadiusAlong(first, axis) + RadiusAlong(second, axis) - std::abs(dist);
    if (overlap <= -margin) return false;
    if (Biased(overlap, edge) < bestBiased) {
      bestBiased = Biased(overlap, edge);
      bestOverlap = overlap;
      // dist is measured from second to first, so flipping on a negative value makes the normal
      // point towards first.
      bestAxis = dist < 0 ? -axis : axis;
    }
    return true;
  };
  for (const Vec3& axis : first.axes)
    if (!test(axis, false)) return std::nullopt;
  for (const Vec3& axis : second.axes)
    if (!test(axis, false)) return std::nullopt;
  for (const Vec3& ea : first.axes)
    for (const Vec3& eb : second.axes)
      if (!test(Cross(ea, eb), true)) return std::nullopt;

  // The touching part: the smaller feature of the two (a corner or edge against a face), or the
  // smaller box's face when two faces meet; kept within the other box.
  Feature onFirst = SupportFeature(first, -bestAxis);
  // Each box is asked for its side facing the other: first lies up the normal, so its facing side
  // is down it.
  Feature onSecond = SupportFeature(second, bestAxis);
  // A cube standing on an edge (2 corners) over a flat face (4 corners) takes the edge's middle as
  // the contact point.
  bool useFirst = onFirst.corners != onSecond.corners ? onFirst.corners < onSecond.corners
                                                      : Volume(first) <= Volume(second);
  Vec3 point =
      useFirst ? second.ClosestPoint(onFirst.centroid) : first.ClosestPoint(onSecond.centroid);
  return Contact{point, bestAxis, bestOverlap};
}

// Solves t * t + 2 * b * t + c = 0, which holds for a unit dir. The smaller root is the entry;
// when it is negative the ray starts inside or beyond the sphere and there is no hit.
std::optional<float> RaySphere(Vec3 center, float radius, Vec3 origin, Vec3 dir) {
  Vec3 oc = origin - center;
  float b = Dot(oc, dir);
  float c = oc.SqrLength() - radius * radius;
  float h = b * b - c;
  if (h < 0) return std::nullopt;
  float t = -b - std::sqrt(h);
  if (t < 0) return std::nullopt;
  return t;
}

// Clips the ray against the three pairs of faces: it is inside the box from the latest entry to
// the earliest exit.
std::optional<RayShapeHit> RayBox(const Shape& box, Vec3 origin, Vec3 dir, float maxDistance) {
  Vec3 lo = ToLocal(box, origin);
  Vec3 ld{Dot(dir, box.axes[0]), Dot(dir, box.axes[1]), Dot(dir, box.axes[2])};
  const Vec3& h = box.halfExtents;
  if (std::abs(lo.x) < h.x && std::abs(lo.y) < h.y && std::abs(lo.z) < h.z) return std::nullopt;
  float enter = -std::numeric_limits<float>::infinity();
  float exit = std::numeric_limits<float>::infinity();
  int enterAxis = -1;
  float enterSign = 0;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to these faces misses if it runs outside them; otherwise they put no limit on
    // it. Skipping them also avoids dividing by zero.
    if (std::abs(ld[i]) < 1e-9f) {
      if (std::abs(lo[i]) > h[i]) return std::nullopt;
      continue;
    }
    float t1 = (-h[i] - lo[i]) / ld[i];
    float t2 = (h[i] - lo[i]) / ld[i];
    if (t1 > t2) std::swap(t1, t2);
    // The last face plane entered is the one hit, and its normal faces the ray. From -3 along +x
    // at a half extent of 1, t1 = 2 and t2 = 4, so the ray enters at 2 through the -x face.
    if (t1 > enter) {
      enter = t1;
      enterAxis = i;
      enterSign = ld[i] > 0 ? -1.0f : 1.0f;
    }
    exit = std::min(exit, t2);
  }
  if (enterAxis < 0 || enter > exit || enter < 0 || enter > maxDistance) return std::nullopt;
  return RayShapeHit{enter, box.axes[enterAxis] * enterSign};
}

std::optional<RayShapeHit> RayCapsule(const Shape& cap, Vec3 origin, Vec3 dir, float maxDistance) {
  if ((origin - ClosestOnSegment(cap.a, cap.b, origin)).SqrLength() <= cap.radius * cap.radius)
    return std::nullopt;
  std::optional<float> best;
  Vec3 ba = cap.b - cap.a;
  float baba = ba.SqrLength();
  if (baba > kEpsilon * kEpsilon) {
    // Side of the cylinder around the segment.
    Vec3 oa = origin - cap.a;
    float bard = Dot(ba, dir), baoa = Dot(ba, oa);
    // The quadratic for an endless cylinder, multiplied through by baba so that the axis need not
    // be normalized.
    float qa = baba - bard * bard;
    float qb = baba * Dot(dir, oa) - baoa * bard;
    float qc = baba * oa.SqrLength() - baoa * baoa - cap.radius * cap.radius * baba;
    float disc = qb * qb - qa * qc;
    // A ray nearly parallel to the axis makes qa almost zero; such a ray is left to the end
    // spheres.
    if (qa > 1e-9f * baba && disc >= 0) {
      float t = (-qb - std::sqrt(disc)) / qa;
      // Position along the axis scaled by baba, so 0 to baba spans the segment. A hit beyond it is
      // not on the side of the capsule.
      float y = baoa + t * bard;
      if (t >= 0 && y > 0 && y < baba) best = t;
    }
  }
  // The nearest crossing wins, because the half of an end sphere that lies within the cylinder is
  // reached after the ray has entered the capsule.
  for (Vec3 end : {cap.a, cap.b})
    if (auto t = RaySphere(end, cap.radius, origin, dir); t && (!best || *t < *best)) best = t;
  if (!best || *best > maxDistance) return std::nullopt;
  Vec3 p = origin + dir * *best;
  Vec3 n = (p - ClosestOnSegment(cap.a, cap.b, p)).Normalized();
  return RayShapeHit{*best, n};
}

}  // namespace

// The rotation must be a unit quaternion, or the axes lose their unit length. A quarter turn about
// z (z = w = 0.7071) gives axes[0] = (0, 1, 0).
Shape Shape::Box(Vec3 center, Quat rotation, Vec3 halfExtents) {
  Shape s;
  s.kind = Kind::Box;
  s.center = center;
  // Columns of the rotation matrix.
  const float x = rotation.x, y = rotation.y, z = rotation.z, w = rotation.w;
  s.axes[0] = {1 - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y)};
  s.axes[1] = {2 * (x * y - w * z), 1 - 2 * (x * x + z * z), 2 * (y * z + w * x)};
  s.axes[2] = {2 * (x * z + w * y), 2 * (y * z - w * x), 1 - 2 * (x * x + y * y)};
  s.halfExtents = halfExtents;
  return s;
}

Shape Shape::Sphere(Vec3 center, float radius) {
  return Capsule(center, center, radius);
}

Shape Shape::Capsule(Vec3 a, Vec3 b, float radius) {
  Shape s;
  s.kind = Kind::Capsule;
  s.center = (a + b) * 0.5f;
  s.a = a;
  s.b = b;
  s.radius = radius;
  return s;
}

Bounds Shape::bounds() const {
  if (kind == Kind::Box) {
    Vec3 e;
    // Sums how far each box axis reaches along world axis k. A cube with half extents of 1 turned
    // 45 degrees about y reaches 1.414 along x and z.
    for (int k = 0; k < 3; ++k)
      e[k] = std::abs(axes[0][k]) * halfExtents.x + std::abs(axes[1][k]) * halfExtents.y +
             std::abs(axes[2][k]) * halfExtents.z;
    return {center - e, center + e};
  }
  Vec3 r{radius, radius, radius};
  Vec3 lo{std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
  Vec3 hi{std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
  return {lo - r, hi + r};
}

Vec3 Shape::ClosestPoint(Vec3 p) const {
  if (kind == Kind::Box) {
    Vec3 l = ToLocal(*this, p);
    return ToWorld(*this, {std::clamp(l.x, -halfExtents.x, halfExtents.x),
                           std::clamp(l.y, -halfExtents.y, halfExtents.y),
                           std::clamp(l.z, -halfExtents.z, halfExtents.z)});
  }
  Vec3 q = ClosestOnSegment(a, b, p);
  Vec3 d = p - q;
  float len = d.Length();
  return len <= radius ? p : q + d * (radius / len);
}

// Solves for the closest points of the endless lines, then clamps s and t to the segments. When t
// is clamped, s is worked out again for that end of Q. For P from (0, 0, 0) to (2, 0, 0) and Q
// from (1, 1, 0) to (1, 3, 0), s = 0.5 and t = -0.5; t becomes 0 and s stays 0.5, giving (1, 0, 0)
// and (1, 1, 0).
void ClosestPointsOnSegments(Vec3 p0, Vec3 p1, Vec3 q0, Vec3 q1, Vec3& onP, Vec3& onQ) {
  Vec3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
  float a = d1.SqrLength(), e = d2.SqrLength(), f = Dot(d2, r);
  float s = 0, t = 0;
  constexpr float kTiny = 1e-12f;
  if (a <= kTiny && e <= kTiny) {
    s = t = 0;
  } else if (a <= kTiny) {
    t = Clamp01(f / e);
  } else {
    float c = Dot(d1, r);
    if (e <= kTiny) {
      s = Clamp01(-c / a);
    } else {
      float b = Dot(d1, d2);
      float denom = a * e - b * b;
      // Parallel segments have no single answer and denom near zero, so s starts at 0 and t
      // follows from it.
      s = denom > 1e-9f * a * e ? Clamp01((b * f - c * e) / denom) : 0.0f;
      t = (b * s + f) / e;
      if (t < 0) {
        t = 0;
        s = Clamp01(-c / a);
      } else if (t > 1) {
        t = 1;
        s = Clamp01((b - c) / a);
      }
    }
  }
  onP = p0 + d1 * s;
  onQ = q0 + d2 * t;
}

std::optional<Contact> Collide(const Shape& first, const Shape& second, float margin) {
  using Kind = Shape::Kind;
  if (first.kind == Kind::Capsule && second.kind == Kind::Capsule)
    return CapsuleCapsule(first, second, margin);
  if (first.kind == Kind::Capsule) return CapsuleBox(first, second, margin);
  if (second.kind == Kind::Capsule) {
    // CapsuleBox gives the way to move the capsule; here the box is first, so the normal must be
    // reversed.
    auto c = CapsuleBox(second, first, margin);
    if (c) return Flip(*c);
    return std::nullopt;
  }
  return BoxBox(first, second, margin);
}

std::optional<RayShapeHit> RaycastShape(const Shape& shape, Vec3 origin, Vec3 direction,
                                        float maxDistance) {
  if (shape.kind == Shape::Kind::Box) return RayBox(shape, origin, direction, maxDistance);
  return RayCapsule(shape, origin, direction, maxDistance);
}

}  // namespace engine
