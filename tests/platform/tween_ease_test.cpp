/*
 * Checks the easing curves that Evaluate computes, from the general to the particular. Each ease
 * must run from 0 to 1 exactly, chosen ones must hit known values, the InOut forms must be
 * symmetric, and the gentle ones must never decrease. The casts to int in the traces tell which
 * ease failed, as the enum has no printable name here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/tween/ease.h"

namespace {

using engine::Ease;
using engine::Evaluate;

// Relies on the enum's values running without gaps from 0 to InOutBounce. An ease added after that
// one would be skipped unless the bound moves too.
std::vector<Ease> AllEases() {
  std::vector<Ease> all;
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i)
    all.push_back(static_cast<Ease>(i));
  return all;
}

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOneExactly) {
  for (Ease e : AllEases()) {
    SCOPED_TRACE(static_cast<int>(e));
    EXPECT_EQ(Evaluate(e, 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(e, 1.0f), 1.0f);
    // Times outside 0 to 1 are clamped, and NaN counts as the start, so a bad time cannot spread
    // into positions or colours.
    EXPECT_EQ(Evaluate(e, -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(e, 1.5f), 1.0f);
    EXPECT_EQ(Evaluate(e, NAN), 0.0f);
    EXPECT_TRUE(std::isfinite(Evaluate(e, 0.37f)));
  }
}

TEST(Ease, KnownValues) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // An Out ease is its In ease mirrored, so at 0.5 the two add up to 1, as with InBack -0.0876975
  // and OutBack 1.0876975. InExpo is 2^(10 * 0.5 - 10) = 2^-5 = 0.03125.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
      {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
      {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InCirc, 0.5f, 1.0f - std::sqrt(0.75f)},
      {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
      {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::OutElastic, 0.5f, 1.015625f},
      {Ease::InElastic, 0.5f, -0.015625f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f);
  }
}

TEST(Ease, InOutFormsAreSymmetricAboutTheMiddle) {
  const Ease inOut[] = {Ease::InOutSine,  Ease::InOutQuad,  Ease::InOutCubic, Ease::InOutQuart,
                        Ease::InOutQuint, Ease::InOutExpo,  Ease::InOutCirc,  Ease::InOutElastic,
                        Ease::InOutBack,  Ease::InOutBounce};
  for (Ease e : inOut) {
    SCOPED_TRACE(static_cast<int>(e));
    EXPECT_NEAR(Evaluate(e, 0.5f), 0.5f, 1e-5f);
    for (float t : {0.1f, 0.2f, 0.3f, 0.45f})
      EXPECT_NEAR(Evaluate(e, t) + Evaluate(e, 1.0f - t), 1.0f, 1e-5f);
  }
}

TEST(Ease, GentleEasesNeverTurnBack) {
  // The Back, Elastic and Bounce families are left out because they overshoot or rebound by
  // design.
  const Ease gentle[] = {Ease::Linear,     Ease::InSine,     Ease::OutSine,   Ease::InOutSine,
                         Ease::InQuad,     Ease::OutQuad,    Ease::InOutQuad, Ease::InCubic,
                         Ease::OutCubic,   Ease::InOutCubic, Ease::InQuart,   Ease::OutQuart,
                         Ease::InOutQuart, Ease::InQuint,    Ease::OutQuint,  Ease::InOutQuint,
                         Ease::InExpo,     Ease::OutExpo,    Ease::InOutExpo, Ease::InCirc,
                         Ease::OutCirc,    Ease::InOutCirc};
  for (Ease e : gentle) {
    SCOPED_TRACE(static_cast<int>(e));
    float previous = 0;
    for (int i = 1; i <= 100; ++i) {
      float v = Evaluate(e, i / 100.0f);
      // The small slack allows for float rounding between neighbouring samples, while the upper
      // limit of 1 has none.
      EXPECT_GE(v, previous - 1e-6f);
      EXPECT_LE(v, 1.0f);
      previous = v;
    }
  }
}

}  // namespace
