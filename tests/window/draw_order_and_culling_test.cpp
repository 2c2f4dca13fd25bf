#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "platform/sdl/draw_order.h"
#include "platform/sdl/view_culling.h"

namespace engine {
namespace {

std::vector<std::uint32_t> StableOrder(const std::vector<float>& keys) {
  std::vector<std::uint32_t> order(keys.size());
  std::iota(order.begin(), order.end(), 0u);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::uint32_t a, std::uint32_t b) { return keys[a] > keys[b]; });
  return order;
}

TEST(DrawOrder, GivesTheStableSortAndSortsOnlyWhenTheOrderBreaks) {
  DrawOrder order;
  auto farFirst = [](float a, float b) { return a > b; };
  const std::vector<std::vector<float>> frames = {
      {3, 1, 2, 2, 5},     // first frame: sorted
      {3, 1, 2, 2, 5},     // the same keys: kept
      {3.5f, 1, 2, 2, 6},  // moved, same order: kept
      {1, 3, 2, 2, 5},     // two swap places: sorted again
      {1, 3, 2},           // fewer draws: sorted again
      {2, 2, 2},           // ties keep the list order
  };
  const std::uint64_t expectedSorts[] = {1, 1, 1, 2, 3, 4};
  for (std::size_t f = 0; f < frames.size(); ++f) {
    SCOPED_TRACE(f);
    EXPECT_EQ(order.Sort(frames[f], farFirst), StableOrder(frames[f]));
    EXPECT_EQ(order.sorts(), expectedSorts[f]);
  }
}

TEST(ViewCulling, OnlyBoxesWhollyOutsideTheViewAreCulled) {
  // A camera at the origin looking down -z, 90 degrees, from 0.5 to 100.
  const Mat4 viewProjection =
      Mat4::Perspective(90, 1, 0.5f, 100) * Mat4::LookAt({0, 0, 0}, {0, 0, -1}, {0, 1, 0});
  struct Case {
    Vec3 centre;
    bool culled;
  };
  const Case cases[] = {
      {{0, 0, -10}, false},      // in front
      {{10.4f, 0, -10}, false},  // reaching in from the side
      {{13, 0, -10}, true},      // beside the view
      {{0, 0, 10}, true},        // behind the camera
      {{0, 0, -0.2f}, false},    // across the near plane
      {{0, 0, -102}, true},      // beyond the far plane
      {{0, -14, -10}, true},     // below
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.centre.x << " " << c.centre.y << " " << c.centre.z);
    const Mat4 model = Mat4::TRS(c.centre, Quat{}, {1, 1, 1});
    EXPECT_EQ(OutsideView(viewProjection * model, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}),
              c.culled);
  }
}

}  // namespace
}  // namespace engine
