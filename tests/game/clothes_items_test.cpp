// Every clothes scene opens for every item of both clothes lines, as --start opens it: the
// pack's data passes the scene's checks and no picture, frame or effect it asks for is missing.

#include <gtest/gtest.h>

#include <string>

#include "clothes_test_support.h"
#include "engine/runtime/director.h"
#include "game/app/launch.h"

namespace {

using clothes_test::ClothesTest;

class EveryItem : public ClothesTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(EveryItem, OpensWithItsDataAndAllItsPictures) {
  const std::string scene = GetParam();
  start({1024, 768});
  ASSERT_TRUE(openScene("Main_Level"));
  for (int line = 1; line <= 2; ++line) {
    for (int item = 1; item <= 6; ++item) {
      SCOPED_TRACE("line " + std::to_string(line) + " item " + std::to_string(item));
      LaunchValues v;
      v.line = line;
      v.item = item;
      v.mode = "FAIL";
      std::string error;
      ASSERT_TRUE(openScene(scene, v, &error)) << error;
      finishFade();
      EXPECT_EQ(h().runningSceneName(), scene);
    }
  }
  EXPECT_TRUE(linesStarting("data error").empty());
  EXPECT_EQ(missingAssets(), 0u) << [&] {
    std::string names;
    for (const std::string& n : h().engine().assets().missingNames()) names += n + " ";
    return names;
  }();
}

INSTANTIATE_TEST_SUITE_P(Scenes, EveryItem,
                         ::testing::Values("G1_LVL1", "G1_LVL2", "G1_LVL3", "G1_LVL4"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
