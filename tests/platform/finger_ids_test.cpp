// The engine's finger ids for a screen's own touch ids, as the window and the browser give them.

#include "platform/core/finger_ids.h"

#include <gtest/gtest.h>

namespace {

TEST(FingerIds, EachTouchGetsTheLowestFreeIdAndTheMouseHoldsZero) {
  cb::core::FingerIds ids;
  EXPECT_EQ(ids.begin(1001), 0);
  EXPECT_EQ(ids.begin(77), 1);
  EXPECT_EQ(ids.begin(1001), 0);  // the same touch again keeps its id
  EXPECT_EQ(ids.find(77), 1);
  EXPECT_EQ(ids.find(5), -1);  // moves of a touch that never began are not ours
  EXPECT_EQ(ids.end(1001), 0);
  EXPECT_EQ(ids.end(1001), -1);
  ids.setMouseDown(true);
  EXPECT_EQ(ids.begin(9), 2);  // 0 is the mouse's, 1 is taken
  ids.setMouseDown(false);
  EXPECT_EQ(ids.begin(10), 0);
  EXPECT_EQ(ids.touchesDown(), 3u);
}

// A lost picture lets every finger go at once: their later moves and ends are not ours.
TEST(FingerIds, ReleaseAllForgetsEveryTouchAndTheMouse) {
  cb::core::FingerIds ids;
  ids.setMouseDown(true);
  ids.begin(40);
  ids.begin(41);
  EXPECT_EQ(ids.releaseAll(), (std::vector<int>{0, 1, 2}));
  EXPECT_FALSE(ids.mouseDown());
  EXPECT_EQ(ids.find(40), -1);
  EXPECT_EQ(ids.end(41), -1);
  EXPECT_TRUE(ids.releaseAll().empty());
  EXPECT_EQ(ids.begin(42), 0);
}

}  // namespace
