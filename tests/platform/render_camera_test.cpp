/*
 * Checks that the camera's conversions between world and screen agree with each other and with its
 * matrices, and how Camera::main chooses. The fixture sets a known screen size and a moved, turned
 * camera; the tests then project points and compare the results with the inverse call, a ray or a
 * matrix product. A screen point carries its depth along the view direction in z, which the way
 * back needs.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/world.h"
#include "platform/input/screen.h"
#include "platform/render/camera.h"

namespace engine {
namespace {

void ExpectNear(Vec3 a, Vec3 b, float tol, const char* what) {
  EXPECT_NEAR(a.x, b.x, tol) << what;
  EXPECT_NEAR(a.y, b.y, tol) << what;
  EXPECT_NEAR(a.z, b.z, tol) << what;
}

// The world is declared before the reference because the constructor creates the camera inside it.
struct CameraWorld {
  World world;
  Camera& camera;
  CameraWorld() : camera(world.CreateObject("Main Camera").AddComponent<Camera>()) {
    // This size puts the screen centre at (270, 480), the numbers expected below.
    world.Module<Screen>().SetSize(540, 960);
    camera.gameObject().tag = "MainCamera";
    camera.transform().SetPosition({1, 3, -6});
    camera.transform().SetEulerAngles({20, 15, 0});
  }
};

TEST(RenderCamera, ScreenPointsRoundTrip) {
  for (bool ortho : {false, true}) {
    CameraWorld w;
    w.camera.orthographic = ortho;
    w.camera.fieldOfView = 65;
    const std::vector<Vec3> points = {{0, 0, 0}, {2, 1, 4}, {-3, 0.5f, 10}, {1, 3, 20}};
    for (Vec3 p : points) {
      Vec3 s = w.camera.WorldToScreenPoint(p);
      ExpectNear(w.camera.ScreenToWorldPoint(s), p, 1e-3f, ortho ? "ortho" : "perspective");
      // The ray through that screen point passes through the world point.
      Ray ray = w.camera.ScreenPointToRay({s.x, s.y});
      EXPECT_NEAR(ray.direction.Length(), 1, 1e-5f);
      // The dot product is the distance along the ray only because the direction has length 1, as
      // just checked.
      float along = Dot(p - ray.origin, ray.direction);
      ExpectNear(ray.GetPoint(along), p, 2e-3f, "ray");
    }
  }
}

TEST(RenderCamera, CentreAndDepthAndMatricesAgree) {
  CameraWorld w;
  Vec3 ahead = w.camera.transform().position() + w.camera.transform().forward() * 7;
  ExpectNear(w.camera.WorldToScreenPoint(ahead), {270, 480, 7}, 1e-3f, "centre");
  Vec3 behind = w.camera.transform().position() - w.camera.transform().forward() * 2;
  EXPECT_LT(w.camera.WorldToScreenPoint(behind).z, 0);
  // The renderer's matrices put a point where WorldToScreenPoint says.
  Vec3 p{2, 1, 4};
  Mat4 pv = w.camera.ProjectionMatrix(w.camera.aspect()) * w.camera.ViewMatrix();
  Vec3 ndc = pv.MultiplyPoint(p);
  Vec3 s = w.camera.WorldToScreenPoint(p);
  // Normalised coordinates run from -1 to 1, so an x of 0 becomes (0 + 1) * 0.5 * 540 = 270
  // pixels.
  EXPECT_NEAR((ndc.x + 1) * 0.5f * 540, s.x, 1e-2f);
  EXPECT_NEAR((ndc.y + 1) * 0.5f * 960, s.y, 1e-2f);
  EXPECT_GT(ndc.z, -1);
  EXPECT_LT(ndc.z, 1);
  // Above the camera's view direction is up on the screen.
  EXPECT_GT(w.camera.WorldToScreenPoint(ahead + w.camera.transform().up()).y, 480);
  EXPECT_GT(w.camera.WorldToScreenPoint(ahead + w.camera.transform().right()).x, 270);
}

TEST(RenderCamera, MainIsTheFirstActiveTaggedCamera) {
  CameraWorld w;
  Camera& other = w.world.CreateObject("Other").AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), &w.camera);
  other.gameObject().tag = "MainCamera";
  // The first camera keeps its tag; being inactive is enough to pass the role on, and disabling
  // the second component leaves no main camera.
  w.camera.gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), &other);
  other.SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace engine
