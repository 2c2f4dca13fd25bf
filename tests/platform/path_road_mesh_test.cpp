/*
 * Checks how a sampled path becomes a road mesh with eight vertices per sample and three
 * submeshes, and how a component keeps that mesh up to date. The RoadMesh tests call the builder
 * function directly and look at sizes, bounds, normals and winding. The RoadMeshCreator tests run
 * the component in a world, with the path on the same object or on another, and compare mesh
 * pointers to tell a rebuild from a mesh that was kept.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/world.h"
#include "platform/path/path_creator.h"
#include "platform/path/road_mesh.h"
#include "platform/path/road_mesh_creator.h"
#include "platform/render/mesh_renderer.h"

namespace {

using engine::BezierPath;
using engine::Mesh;
using engine::Vec3;
using engine::VertexPath;

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Every triangle faces the way its first vertex's normal points.
void ExpectWindingMatchesNormals(const Mesh& mesh) {
  for (const auto& submesh : mesh.submeshes) {
    // The loop below reads indices in threes, so a partial triangle has to stop it here. A failed
    // ASSERT leaves only this helper, not the test that called it.
    ASSERT_EQ(submesh.size() % 3, 0u);
    for (std::size_t i = 0; i < submesh.size(); i += 3) {
      Vec3 a = mesh.vertices[submesh[i]];
      Vec3 b = mesh.vertices[submesh[i + 1]];
      Vec3 c = mesh.vertices[submesh[i + 2]];
      // The cross product of two edges gives the side the triangle faces. Its dot product with the
      // normals at all three corners must be above zero, so a triangle without area fails too.
      Vec3 face = engine::Cross(b - a, c - a);
      for (int k = 0; k < 3; ++k)
        EXPECT_GT(engine::Dot(face, mesh.normals[submesh[i + k]]), 0.0f) << "triangle " << i;
    }
  }
}

TEST(RoadMesh, StraightRoadHasTheWidthThicknessAndFacesAsked) {
  // Ten units at a spacing of 1 give 10 gaps and 11 samples, and 11 * 8 = 88 vertices.
  VertexPath path(BezierPath::FromAnchors({{0, 0, 0}, {0, 0, 10}}), 1.0f);
  ASSERT_EQ(path.NumPoints(), 11);
  engine::MeshPtr mesh = engine::BuildRoadMesh(path, 4.0f, 0.5f, 0.25f);
  ASSERT_EQ(mesh->vertices.size(), 88u);
  EXPECT_EQ(mesh->normals.size(), 88u);
  EXPECT_EQ(mesh->uv.size(), 88u);
  ASSERT_EQ(mesh->submeshCount(), 3);
  // Each gap is one quad on the surface and one on the underside, at two triangles or 6 indices
  // each. The two sides together need 12.
  EXPECT_EQ(mesh->submeshes[engine::kRoadSurfaceSubmesh].size(), 10u * 6);
  EXPECT_EQ(mesh->submeshes[engine::kRoadUndersideSubmesh].size(), 10u * 6);
  EXPECT_EQ(mesh->submeshes[engine::kRoadSidesSubmesh].size(), 10u * 12);
  auto [lo, hi] = mesh->Bounds();
  // Half the width of 4 lies on either side of the path. The thickness of 0.5 goes downwards, so
  // the top stays at the height of the path.
  ExpectNear(lo, {-2, -0.5f, 0});
  ExpectNear(hi, {2, 0, 10});
  for (std::uint32_t i : mesh->submeshes[engine::kRoadSurfaceSubmesh]) {
    ExpectNear(mesh->normals[i], {0, 1, 0});
    EXPECT_NEAR(mesh->vertices[i].y, 0.0f, 1e-5f);
  }
  for (std::uint32_t i : mesh->submeshes[engine::kRoadUndersideSubmesh])
    ExpectNear(mesh->normals[i], {0, -1, 0});
  // Across the road at one sample: the two top corners are a road width apart; v tiles by length.
  ExpectNear(mesh->vertices[5 * 8 + 1] - mesh->vertices[5 * 8 + 0], {4, 0, 0});
  // Sample 5 lies 5 units along, so v is 5 * 0.25 = 1.25; u reaches 1 at the right edge.
  EXPECT_NEAR(mesh->uv[5 * 8].y, 5.0f * 0.25f, 1e-4f);
  EXPECT_EQ(mesh->uv[5 * 8 + 1].x, 1.0f);
  ExpectWindingMatchesNormals(*mesh);
}

TEST(RoadMesh, CurvedRoadKeepsItsWidthAndFacesUp) {
  VertexPath path(BezierPath::FromAnchors({{0, 0, 0}, {0, 0, 10}, {10, 0, 20}}), 0.5f);
  engine::MeshPtr mesh = engine::BuildRoadMesh(path, 1.5f, 0.2f, 1.0f);
  EXPECT_EQ(mesh->vertices.size(), static_cast<std::size_t>(path.NumPoints()) * 8);
  for (int i = 0; i < path.NumPoints(); ++i) {
    Vec3 left = mesh->vertices[i * 8];
    Vec3 right = mesh->vertices[i * 8 + 1];
    EXPECT_NEAR(engine::Distance(left, right), 1.5f, 1e-4f);
    // The path runs midway between the top corners, and the line across is square to the tangent,
    // so a bend neither shifts nor skews the road.
    ExpectNear((left + right) * 0.5f, path.GetPoint(i));
    EXPECT_NEAR(engine::Dot(right - left, path.GetTangent(i)), 0.0f, 1e-4f);
  }
  ExpectWindingMatchesNormals(*mesh);
}

TEST(RoadMesh, TooShortAPathGivesNoTriangles) {
  // A default path has no samples. The three submeshes must still exist, so indexing them by the
  // submesh constants stays valid.
  engine::MeshPtr mesh = engine::BuildRoadMesh(VertexPath{}, 1.0f, 0.1f, 1.0f);
  EXPECT_EQ(mesh->submeshCount(), 3);
  EXPECT_TRUE(mesh->vertices.empty());
  for (const auto& s : mesh->submeshes) EXPECT_TRUE(s.empty());
}

TEST(RoadMeshCreator, BuildsOnTheFirstFrameAndRebuildsWhenThePathOrWidthChanges) {
  engine::World world;
  engine::GameObject& road = world.CreateObject("Road");
  auto& creator =
      road.AddComponent<engine::PathCreator>(BezierPath::FromAnchors({{0, 0, 0}, {0, 0, 10}}));
  creator.vertexSpacing = 1.0f;
  auto& builder = road.AddComponent<engine::RoadMeshCreator>();
  builder.roadWidth = 2.0f;
  world.Step(0.02f);
  // The test adds no MeshRenderer of its own, so one must have come with the components above.
  auto* renderer = road.GetComponent<engine::MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  ASSERT_NE(renderer->mesh, nullptr);
  EXPECT_EQ(renderer->mesh, builder.mesh());
  EXPECT_EQ(renderer->mesh->vertices.size(), 88u);

  // Kept to compare pointers: an unchanged road must reuse this very mesh, not an equal copy.
  engine::MeshPtr first = renderer->mesh;
  world.Step(0.02f);
  EXPECT_EQ(renderer->mesh, first);  // nothing changed, nothing rebuilt

  creator.bezierPath().AddSegment({0, 0, 20});
  world.Step(0.02f);
  EXPECT_NE(renderer->mesh, first);
  // The path is now 20 long, which gives 21 samples of 8 vertices.
  EXPECT_EQ(renderer->mesh->vertices.size(), 21u * 8);

  // Only the width changes here, so the rebuild cannot depend on the path's edits alone.
  builder.roadWidth = 3.0f;
  world.Step(0.02f);
  EXPECT_NEAR(renderer->mesh->vertices[1].x - renderer->mesh->vertices[0].x, 3.0f, 1e-4f);
}

TEST(RoadMeshCreator, FollowsAPathOnAnotherObjectInItsOwnSpace) {
  engine::World world;
  engine::GameObject& course = world.CreateObject("Course");
  course.transform().SetPosition({0, 0, 5});
  auto& creator =
      course.AddComponent<engine::PathCreator>(BezierPath::FromAnchors({{0, 0, 0}, {0, 0, 10}}));
  engine::GameObject& road = world.CreateObject("Road");
  road.transform().SetPosition({0, 1, 0});
  auto& builder = road.AddComponent<engine::RoadMeshCreator>();
  // The path sits on another object, so the builder is given an explicit reference to it.
  builder.pathCreator = engine::Ref<engine::PathCreator>(creator);
  // Builds at once, without a world step. The mesh is in the road's own space: z runs from 5 to 5
  // + 10 = 15, and the top is at 0 - 1 = -1.
  builder.TriggerUpdate();
  ASSERT_NE(builder.mesh(), nullptr);
  auto [lo, hi] = builder.mesh()->Bounds();
  EXPECT_NEAR(lo.z, 5.0f, 1e-4f);   // the path starts 5 ahead of the road object
  EXPECT_NEAR(hi.y, -1.0f, 1e-4f);  // and 1 below it
  EXPECT_NEAR(hi.z, 15.0f, 1e-4f);

  engine::MeshPtr built = builder.mesh();
  // With its path gone the builder must keep the old mesh, both when the world steps and when an
  // update is asked for directly.
  world.Destroy(course);
  world.Step(0.02f);
  world.Step(0.02f);
  EXPECT_EQ(builder.mesh(), built);  // no path left to follow: the last road stays
  builder.TriggerUpdate();
  EXPECT_EQ(builder.mesh(), built);
}

}  // namespace
