// Numbers to and from text: the browser build's strtod / snprintf forms give what the desktop's
// std::from_chars / std::to_chars give, so a data file reads the same and a real prints the same
// on every driver.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/core/number_text.h"

namespace {

// The reference text. 64 bytes are plenty for the shortest form of a double, and the "?" of a
// failed conversion matches no number.
std::string toChars(double d) {
  char buf[64];
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, d);
  return ec == std::errc() ? std::string(buf, ptr) : std::string("?");
}

TEST(NumberText, TheShortestTextIsToCharsOwn) {
  std::vector<double> values = {1,
                                100,
                                1e20,
                                1e21,
                                123456789012345678.0,
                                0.001,
                                1e-7,
                                0.1,
                                1.0 / 3,
                                2.5,
                                -0.5,
                                1e300,
                                5e-324,
                                std::numeric_limits<double>::max(),
                                -1e-5,
                                1234.5,
                                0.0001234,
                                1e15,
                                1e16,
                                1e17};
  // A fixed seed, so a failure comes back with the same values on the next run.
  std::mt19937_64 rng(7);
  for (int i = 0; i < 20000; ++i) {
    // Random bits rather than random numbers reach every size of exponent, the tiniest values
    // included. Infinities and NaNs turn up as well and are left out.
    uint64_t bits = rng();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    if (std::isfinite(d)) values.push_back(d);
    values.push_back(double(int64_t(rng() % 2000000) - 1000000) / 64.0);  // like game data
    // A double too large for a float becomes infinite here, which is why the loop below filters
    // once more.
    values.push_back(float(d));
  }
  for (double d : values) {
    if (!std::isfinite(d)) continue;
    ASSERT_EQ(cb::number_detail::shortestTextWithPrintf(d), toChars(d)) << d;
  }
}

TEST(NumberText, ParsingAgreesWithFromChars) {
  // Many of these split the two families: strtod by itself skips the leading space, takes the plus
  // sign and reads 0x10 as sixteen, while from_chars does none of that.
  const char* texts[] = {"1",      "-2.5",   "1e3",    "1E-3",   "+1",
                         " 1",     "1 ",     "0x10",   "inf",    "nan",
                         "",       ".",      "1.",     ".5",     "1e",
                         "1e+",    "1e+5",   "--1",    "1-2",    "1e999",
                         "-1e999", "1e-999", "3.4e38", "3.5e38", "12345678901234567890"};
  for (const char* t : texts) {
    const char* end = t + std::strlen(t);
    double d1 = 0, d2 = 0;
    auto [p, ec] = std::from_chars(t, end, d1);
    // The whole text has to be used up. For "1e" from_chars reads the 1 and stops at the e, so it
    // counts as no number.
    const bool ref = ec == std::errc() && p == end;
    EXPECT_EQ(cb::number_detail::parseDoubleWithStrtod(t, end, d2), ref) << t;
    if (ref) EXPECT_TRUE(d1 == d2 || (std::isnan(d1) && std::isnan(d2))) << t;
    // Floats need their own pass because the range differs: 3.5e38 is a fine double but too large
    // for a float, and 3.4e38 just fits.
    float f1 = 0, f2 = 0;
    auto [pf, ecf] = std::from_chars(t, end, f1, std::chars_format::general);
    const bool reff = ecf == std::errc() && pf == end;
    EXPECT_EQ(cb::number_detail::parseFloatWithStrtof(t, end, f2), reff) << t;
    if (reff) EXPECT_TRUE(f1 == f2 || (std::isnan(f1) && std::isnan(f2))) << t;
  }
}

}  // namespace
