// The one random source: repeatable with a seed, scripted in tests, and the float helpers stay
// inside their ranges at the extremes.

#include <gtest/gtest.h>

#include <set>

#include "engine/core/random.h"

namespace cb {
namespace {

// One pass over 100 draws checks both halves: a and b must agree at every step, while c only has
// to differ once, since two seeds may share a value by chance.
TEST(CoreRandom, TheSameSeedGivesTheSameNumbersAndAnotherSeedOthers) {
  SeededRandom a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    uint32_t x = a.next();
    EXPECT_EQ(x, b.next());
    if (x != c.next()) differs = true;
  }
  EXPECT_TRUE(differs);
}

// About half of 1000 even draws fall below 0x80000000, so the 400 to 600 window is loose. The seed
// is fixed, so the outcome does not change from run to run.
TEST(CoreRandom, SeededNumbersSpreadOverTheRange) {
  SeededRandom r(1);
  std::set<uint32_t> seen;
  int low = 0;
  for (int i = 0; i < 1000; ++i) {
    uint32_t v = r.next();
    seen.insert(v);
    if (v < 0x80000000u) ++low;
  }
  EXPECT_GT(seen.size(), 990u);
  EXPECT_GT(low, 400);
  EXPECT_LT(low, 600);
}

TEST(CoreRandom, ScriptedNumbersPlayInOrderThenStartAgain) {
  ScriptedRandom r({7, 8, 9});
  std::vector<uint32_t> got;
  for (int i = 0; i < 7; ++i) got.push_back(r.next());
  EXPECT_EQ(got, (std::vector<uint32_t>{7, 8, 9, 7, 8, 9, 7}));
  EXPECT_EQ(r.drawCount(), 7u);
  // New values start from their first entry, but the draw count carries on: 7 + 2 = 9.
  r.setValues({1, 2});
  EXPECT_EQ(r.next(), 1u);
  EXPECT_EQ(r.next(), 2u);
  EXPECT_EQ(r.drawCount(), 9u);
}

TEST(CoreRandom, AnEmptyScriptGivesZero) {
  ScriptedRandom r({});
  EXPECT_EQ(r.next(), 0u);
  EXPECT_EQ(r.drawCount(), 1u);
}

struct FloatCase {
  uint32_t drawn;
  float zeroToOne;
  float minusOneToOne;
};

TEST(CoreRandom, FloatHelpersCoverTheirRangesAtTheExtremes) {
  const FloatCase cases[] = {
      {0u, 0.0f, -1.0f},
      {0xFFFFFFFFu, 16777215.0f / 16777216.0f, 1.0f},  // [0,1) never reaches 1
      {0x80000000u, 0.5f, 1.0f / 16777215.0f},
  };
  for (const auto& c : cases) {
    // A one-value script repeats, so both helpers see the same drawn number.
    ScriptedRandom r({c.drawn});
    float z = r.zeroToOne();
    float m = r.minusOneToOne();
    EXPECT_FLOAT_EQ(z, c.zeroToOne) << c.drawn;
    // The tolerance is wider than 1/16777215, so for 0x80000000 a result of exactly 0 would pass
    // too.
    EXPECT_NEAR(m, c.minusOneToOne, 1e-6) << c.drawn;
    EXPECT_LT(z, 1.0f);
    EXPECT_GE(m, -1.0f);
    EXPECT_LE(m, 1.0f);
  }
}

TEST(CoreRandom, SystemRandomIsNotStuck) {
  SystemRandom r;
  std::set<uint32_t> seen;
  for (int i = 0; i < 16; ++i) seen.insert(r.next());
  EXPECT_GT(seen.size(), 8u);
}

}  // namespace
}  // namespace cb
