// The golden traces: the autoplay of 24 customers, traced frame by frame, is byte for byte the
// one recorded in tests/fixtures/traces/ (scripts/record-traces.sh records them anew, and says
// when). `make test` plays seed 7; `make soak` seeds 1 to 5 as well.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/soak_mode.h"
#include "tests/e2e/e2e_support.h"

namespace fs = std::filesystem;

namespace {

// "line N: expected ... / got ..." for the first line where the two texts part, or "".
std::string firstDifference(const std::string& expected, const std::string& got) {
  std::istringstream e(expected), g(got);
  std::string el, gl;
  for (int n = 1;; ++n) {
    const bool moreE = static_cast<bool>(std::getline(e, el));
    const bool moreG = static_cast<bool>(std::getline(g, gl));
    if (!moreE && !moreG) return "";
    if (!moreE || !moreG || el != gl)
      return "line " + std::to_string(n) + ":\n  expected " + (moreE ? el : "(end)") +
             "\n  got      " + (moreG ? gl : "(end)");
  }
}

}  // namespace

TEST(GoldenTrace, TheAutoplayPlaysAsRecorded) {
  std::vector<int> seeds = {7};
  if (test_support::soakMode()) seeds = {1, 2, 3, 4, 5, 7};
  for (int seed : seeds) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    e2e::TempDir dir;
    const fs::path trace = dir.path / "trace.jsonl";
    ASSERT_EQ(e2e::runGame("--headless --autoplay 24 --seed " + std::to_string(seed) +
                               " --trace " + trace.string(),
                           dir.path),
              0)
        << e2e::readFile(dir.path / "err.txt");
    const std::string golden = e2e::readFile(fs::path(CB_TEST_FIXTURES) / "fixtures" / "traces" /
                                             ("seed" + std::to_string(seed) + ".jsonl"));
    ASSERT_FALSE(golden.empty());
    const std::string got = e2e::readFile(trace);
    EXPECT_TRUE(got == golden) << "the trace differs from the recorded one at "
                               << firstDifference(golden, got)
                               << "\n(scripts/record-traces.sh compares all six seeds)";
    EXPECT_NE(e2e::readFile(dir.path / "out.txt").find("missing_assets=0"), std::string::npos);
  }
}
