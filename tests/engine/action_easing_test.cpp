// Penner's easing curves at chosen points, against values worked out by hand.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/action/action.h"

namespace {

using cb::Ease;
using cb::easeValue;

struct EaseCase {
  Ease ease;
  float t;
  // Worked out in double, while easeValue takes and returns float, so the value checks need a
  // small tolerance.
  double expected;
};

TEST(ActionEasing, ValuesAtChosenPoints) {
  // Back in is (s+1)t^3 - s*t^2. Back out is 1 - backIn(1 - t), so its row at t = 0.2 uses the
  // cube and square of 0.8: 0.512 and 0.64.
  const double s = 1.70158;
  const double pi = 3.14159265358979323846;
  const std::vector<EaseCase> cases = {
      {Ease::SineIn, 0.25f, 1 - std::cos(pi / 8)},
      {Ease::SineIn, 0.5f, 1 - std::sqrt(0.5)},
      {Ease::SineIn, 0.9f, 1 - std::cos(0.45 * pi)},
      {Ease::SineOut, 0.25f, std::sin(pi / 8)},
      {Ease::SineOut, 0.5f, std::sqrt(0.5)},
      {Ease::SineOut, 0.9f, std::sin(0.45 * pi)},
      // Bounce out: one value on each of the four arcs.
      {Ease::BounceOut, 0.2f, 0.3025},       // 7.5625 * 0.04
      {Ease::BounceOut, 0.5f, 0.765625},     // 7.5625 * (0.5 - 1.5/2.75)^2 + 0.75
      {Ease::BounceOut, 0.8f, 0.94},         // 7.5625 * (0.8 - 2.25/2.75)^2 + 0.9375
      {Ease::BounceOut, 0.95f, 0.98453125},  // 7.5625 * (0.95 - 2.625/2.75)^2 + 0.984375
      // Back in dips below 0 first, back out overshoots past 1.
      {Ease::BackIn, 0.5f, (s + 1) * 0.125 - s * 0.25},  // -0.0876975
      {Ease::BackIn, 0.2f, (s + 1) * 0.008 - s * 0.04},
      {Ease::BackIn, 0.8f, (s + 1) * 0.512 - s * 0.64},
      {Ease::BackOut, 0.5f, 1 - (s + 1) * 0.125 + s * 0.25},  // 1.0876975
      {Ease::BackOut, 0.2f, 1 - (s + 1) * 0.512 + s * 0.64},
      {Ease::BackOut, 0.8f, 1 - (s + 1) * 0.008 + s * 0.04},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(easeValue(c.ease, c.t), c.expected, 1e-6)
        << "ease " << static_cast<int>(c.ease) << " at t=" << c.t;
  }
}

// Compared with no tolerance, since an eased action that ends a rounding step off 1 could miss its
// target.
TEST(ActionEasing, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
  for (Ease e : {Ease::SineIn, Ease::SineOut, Ease::BounceOut, Ease::BackIn, Ease::BackOut}) {
    EXPECT_EQ(easeValue(e, 0.f), 0.f) << static_cast<int>(e);
    EXPECT_EQ(easeValue(e, 1.f), 1.f) << static_cast<int>(e);
  }
}

TEST(ActionEasing, BackCurvesOvershootByAboutTenPercent) {
  float lowest = 1, highest = 0;
  // Back in is lowest near t = 0.42 and back out highest near 0.58; both curves are flat there, so
  // steps of 0.001 come well within the tolerance.
  for (int i = 0; i <= 1000; ++i) {
    const float t = static_cast<float>(i) / 1000.f;
    lowest = std::min(lowest, easeValue(Ease::BackIn, t));
    highest = std::max(highest, easeValue(Ease::BackOut, t));
  }
  EXPECT_NEAR(lowest, -0.1, 0.001);
  EXPECT_NEAR(highest, 1.1, 0.001);
}

TEST(ActionEasing, BounceOutTouchesOneAtTheEndOfEachArc) {
  // The arcs meet the top (value 1) at t = 1/2.75, 2/2.75 and 2.5/2.75.
  for (double k : {1.0, 2.0, 2.5}) {
    // At 2/2.75 the second arc gives 7.5625 * (0.5/2.75)^2 + 0.75 = 0.25 + 0.75. The cast to float
    // may land on either side of a joint, but both arcs meet at 1 there.
    EXPECT_NEAR(easeValue(Ease::BounceOut, static_cast<float>(k / 2.75)), 1.0, 1e-5) << k;
  }
}

}  // namespace
