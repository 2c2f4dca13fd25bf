/*
 * Checks the bare shape geometry, with no world or colliders: contacts between two shapes, rays
 * against one shape, closest points of segments, and bounds. Contacts and rays are run from
 * tables, and one loop per table compares the results within kTol. Contact normals point the way
 * the first shape has to move to leave the second, so swapping the shapes turns the sign.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/physics/shapes.h"

namespace {

using engine::Collide;
using engine::Quat;
using engine::RaycastShape;
using engine::Shape;
using engine::Vec3;

constexpr float kTol = 1e-3f;

void ExpectNear(Vec3 actual, Vec3 expected, float tol = kTol) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.z, expected.z, tol);
}

Shape UnitBox(Vec3 center, Quat rotation = {}) {
  // The vector holds half sizes: the box is 1 wide and its faces are 0.5 from the centre.
  return Shape::Box(center, rotation, {0.5f, 0.5f, 0.5f});
}

// One row of the contact table; normal and depth are not looked at when touching is false.
struct ContactCase {
  std::string name;
  Shape first;
  Shape second;
  bool touching;
  Vec3 normal;  // pushes first out of second
  float depth;
};

TEST(PhysicsShapes, ContactsBetweenEveryPairOfKinds) {
  const float r2 = std::sqrt(2.0f);
  const Quat yaw45 = Quat::Euler(0, 45, 0);
  // At the box corner the sphere's centre is 0.3 past it on each axis, so sqrt(0.27) = 0.52 away:
  // radius 0.6 touches by 0.08, radius 0.5 does not. A centre inside the box leaves through the
  // nearest face: 0.2 up to the top plus the radius 0.25 makes 0.45. The capsule through the box
  // works the same way, 0.4 + 0.2. A box turned by 45 degrees reaches sqrt(2) / 2 = 0.71 along x,
  // hence a depth of 0.26 at 0.95.
  std::vector<ContactCase> cases = {
      {"spheres overlapping",
       Shape::Sphere({0, 0, 0}, 1),
       Shape::Sphere({1.5f, 0, 0}, 1),
       true,
       {-1, 0, 0},
       0.5f},
      {"spheres apart", Shape::Sphere({0, 0, 0}, 1), Shape::Sphere({2.5f, 0, 0}, 1), false, {}, 0},
      {"sphere on box face",
       Shape::Sphere({0, 0.9f, 0}, 0.5f),
       UnitBox({0, 0, 0}),
       true,
       {0, 1, 0},
       0.1f},
      {"sphere at box corner", Shape::Sphere({0.8f, 0.8f, 0.8f}, 0.6f), UnitBox({0, 0, 0}), true,
       Vec3{1, 1, 1}.Normalized(), 0.6f - std::sqrt(3 * 0.09f)},
      {"sphere just past box corner",
       Shape::Sphere({0.8f, 0.8f, 0.8f}, 0.5f),
       UnitBox({0, 0, 0}),
       false,
       {},
       0},
      {"sphere centre inside box",
       Shape::Sphere({0, 0.3f, 0}, 0.25f),
       UnitBox({0, 0, 0}),
       true,
       {0, 1, 0},
       0.45f},
      {"box on sphere (order swapped)",
       UnitBox({0, 0, 0}),
       Shape::Sphere({0, 0.9f, 0}, 0.5f),
       true,
       {0, -1, 0},
       0.1f},
      {"sphere against rotated box face", Shape::Sphere({0.6f, 0, 0.6f}, 0.5f),
       UnitBox({0, 0, 0}, yaw45), true, Vec3{1, 0, 1}.Normalized(), 0.5f - (0.6f * r2 - 0.5f)},
      {"axis-aligned boxes", UnitBox({0, 0.8f, 0}), UnitBox({0, 0, 0}), true, {0, 1, 0}, 0.2f},
      {"rotated box overlapping",
       UnitBox({0, 0, 0}),
       UnitBox({0.95f, 0, 0}, yaw45),
       true,
       {-1, 0, 0},
       0.5f + r2 / 2 - 0.95f},
      // Their world boxes overlap, the boxes themselves do not.
      {"rotated box beside a corner",
       UnitBox({0, 0, 0}),
       UnitBox({1.1f, 0, 1.1f}, yaw45),
       false,
       {},
       0},
      {"capsule lying on box",
       Shape::Capsule({-1, 0.9f, 0}, {1, 0.9f, 0}, 0.5f),
       Shape::Box({0, 0, 0}, {}, {3, 0.5f, 3}),
       true,
       {0, 1, 0},
       0.1f},
      {"capsule end poking into box side",
       Shape::Capsule({0.7f, 0, 0}, {3, 0, 0}, 0.3f),
       UnitBox({0, 0, 0}),
       true,
       {1, 0, 0},
       0.1f},
      {"capsule passing through box",
       Shape::Capsule({-3, 0.1f, 0}, {3, 0.1f, 0}, 0.2f),
       UnitBox({0, 0, 0}),
       true,
       {0, 1, 0},
       0.6f},
      {"crossing capsules",
       Shape::Capsule({-1, 0.5f, 0}, {1, 0.5f, 0}, 0.3f),
       Shape::Capsule({0, 0, -1}, {0, 0, 1}, 0.3f),
       true,
       {0, 1, 0},
       0.1f},
      {"parallel capsules apart",
       Shape::Capsule({-1, 1, 0}, {1, 1, 0}, 0.3f),
       Shape::Capsule({-1, 0, 0}, {1, 0, 0}, 0.3f),
       false,
       {},
       0},
      {"capsule and sphere",
       Shape::Capsule({0, -1, 0}, {0, 1, 0}, 0.5f),
       Shape::Sphere({0.8f, 0.5f, 0}, 0.5f),
       true,
       {-1, 0, 0},
       0.2f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto contact = Collide(c.first, c.second);
    ASSERT_EQ(contact.has_value(), c.touching);
    if (!contact) continue;
    ExpectNear(contact->normal, c.normal);
    EXPECT_NEAR(contact->depth, c.depth, kTol);
    // The contact point lies on or inside both shapes.
    EXPECT_LE((c.first.ClosestPoint(contact->point) - contact->point).Length(), c.depth + kTol);
    // The slack of one depth accepts a point on either surface or anywhere between them.
    EXPECT_LE((c.second.ClosestPoint(contact->point) - contact->point).Length(), c.depth + kTol);
  }
}

TEST(PhysicsShapes, MarginReportsNearbyShapesWithTheirGap) {
  // The sphere's lowest point is at 0.505, a gap of 0.005 above the box: within the margin of
  // 0.01, and reported as a negative depth. At 1.02 the gap is 0.02 and there is no contact.
  auto contact = Collide(Shape::Sphere({0, 1.005f, 0}, 0.5f), UnitBox({0, 0, 0}), 0.01f);
  ASSERT_TRUE(contact);
  EXPECT_NEAR(contact->depth, -0.005f, 1e-4f);
  EXPECT_FALSE(Collide(Shape::Sphere({0, 1.02f, 0}, 0.5f), UnitBox({0, 0, 0}), 0.01f));
}

TEST(PhysicsShapes, BoxRestingOnWideGroundTouchesUnderItsOwnCentre) {
  // The crate's bottom is at 0.49, sunk 0.01 into the ground's top at 0.5. It stands well away
  // from the ground's centre, so a point taken from the larger box would fail the checks on x and
  // z.
  Shape crate = UnitBox({4, 0.99f, -3});
  Shape ground = Shape::Box({0, 0, 0}, {}, {20, 0.5f, 20});
  // The point must stay under the crate whichever box is given first.
  for (bool swapped : {false, true}) {
    auto contact = swapped ? Collide(ground, crate) : Collide(crate, ground);
    ASSERT_TRUE(contact);
    EXPECT_NEAR(contact->point.x, 4, kTol);
    EXPECT_NEAR(contact->point.z, -3, kTol);
    EXPECT_NEAR(contact->point.y, 0.5f, 0.02f);
  }
}

TEST(PhysicsShapes, ClosestPointsOnSegments) {
  Vec3 p, q;
  engine::ClosestPointsOnSegments({-1, 0, 0}, {1, 0, 0}, {0.5f, 1, -1}, {0.5f, 1, 1}, p, q);
  ExpectNear(p, {0.5f, 0, 0});
  ExpectNear(q, {0.5f, 1, 0});
  // Parallel and overlapping: any pair at the right distance will do.
  engine::ClosestPointsOnSegments({0, 0, 0}, {2, 0, 0}, {1, 1, 0}, {3, 1, 0}, p, q);
  EXPECT_NEAR((p - q).Length(), 1, kTol);
  // Degenerate segments are points.
  engine::ClosestPointsOnSegments({0, 0, 0}, {0, 0, 0}, {2, 0, 0}, {2, 0, 0}, p, q);
  // With no length there is no direction to project on; dividing zero by the squared length would
  // give NaN, which fails these checks.
  ExpectNear(p, {0, 0, 0});
  ExpectNear(q, {2, 0, 0});
}

struct RayCase {
  std::string name;
  Shape shape;
  Vec3 origin;
  Vec3 direction;
  float maxDistance;
  bool hits;
  float distance;
  Vec3 normal;
};

TEST(PhysicsShapes, RaysAgainstEachKind) {
  const float inf = std::numeric_limits<float>::infinity();
  Shape box = Shape::Box({0, 0, 10}, {}, {1, 1, 1});
  Shape turned = Shape::Box({0, 0, 10}, Quat::Euler(0, 45, 0), {1, 1, 1});
  Shape sphere = Shape::Sphere({0, 0, 5}, 1);
  Shape capsule = Shape::Capsule({0, -1, 5}, {0, 1, 5}, 0.5f);
  // The turned box's centre is 5 * sqrt(2) = 7.07 away and its face 1 nearer. The ray 0.6 off the
  // sphere's centre meets it sqrt(1 - 0.36) = 0.8 before the middle, at 4.2. At y 1.2 the ray is
  // 0.2 above the capsule's upper end point and meets the round end sqrt(0.25 - 0.04) = 0.46
  // before z 5. The capsule's top is at 1 + 0.5, so the ray at 1.6 misses. Rays that start inside
  // the box or the sphere report no hit.
  std::vector<RayCase> cases = {
      {"box face", box, {0, 0, 0}, {0, 0, 1}, inf, true, 9, {0, 0, -1}},
      {"box from above", box, {0.5f, 5, 10}, {0, -1, 0}, inf, true, 4, {0, 1, 0}},
      {"box beyond max distance", box, {0, 0, 0}, {0, 0, 1}, 8.9f, false, 0, {}},
      {"box missed", box, {1.5f, 0, 0}, {0, 0, 1}, inf, false, 0, {}},
      {"box behind the ray", box, {0, 0, 20}, {0, 0, 1}, inf, false, 0, {}},
      {"box from inside", box, {0, 0, 10}, {0, 0, 1}, inf, false, 0, {}},
      {"turned box face",
       turned,
       {-5, 0, 10 - 5},
       Vec3{1, 0, 1}.Normalized(),
       inf,
       true,
       5 * std::sqrt(2.0f) - 1,
       Vec3{-1, 0, -1}.Normalized()},
      {"sphere", sphere, {0, 0, 0}, {0, 0, 1}, inf, true, 4, {0, 0, -1}},
      {"sphere grazed off centre",
       sphere,
       {0.6f, 0, 0},
       {0, 0, 1},
       inf,
       true,
       5 - 0.8f,
       Vec3{0.6f, 0, -0.8f}},
      {"sphere from inside", sphere, {0, 0, 5}, {1, 0, 0}, inf, false, 0, {}},
      {"capsule side", capsule, {0, 0, 0}, {0, 0, 1}, inf, true, 4.5f, {0, 0, -1}},
      {"capsule rounded end",
       capsule,
       {0, 1.2f, 0},
       {0, 0, 1},
       inf,
       true,
       5 - std::sqrt(0.25f - 0.04f),
       Vec3{0, 0.2f, -std::sqrt(0.25f - 0.04f)} / 0.5f},
      {"capsule along its axis", capsule, {0, 10, 5}, {0, -1, 0}, inf, true, 8.5f, {0, 1, 0}},
      {"capsule missed", capsule, {0, 1.6f, 0}, {0, 0, 1}, inf, false, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto hit = RaycastShape(c.shape, c.origin, c.direction, c.maxDistance);
    ASSERT_EQ(hit.has_value(), c.hits);
    if (!hit) continue;
    EXPECT_NEAR(hit->distance, c.distance, kTol);
    ExpectNear(hit->normal, c.normal);
  }
}

TEST(PhysicsShapes, BoundsCoverRotatedBoxesAndCapsules) {
  auto b = Shape::Box({0, 0, 0}, Quat::Euler(0, 45, 0), {1, 1, 1}).bounds();
  ExpectNear(b.max, {std::sqrt(2.0f), 1, std::sqrt(2.0f)});
  auto c = Shape::Capsule({0, -1, 0}, {0, 1, 0}, 0.5f).bounds();
  // The radius is added beyond the end points too: 1 + 0.5 in y.
  ExpectNear(c.min, {-0.5f, -1.5f, -0.5f});
  ExpectNear(c.max, {0.5f, 1.5f, 0.5f});
}

}  // namespace
