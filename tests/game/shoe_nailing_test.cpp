// Nailing: nine taps on the hammer per shoe, three for each nail, the shoe painted in the colour
// chosen before.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "game/workshop_shoes/nailing.h"
#include "shoe_test_support.h"

namespace {

using shoe_test::DrawnQuad;
using shoe_test::ShoeTest;

class Nailing : public ShoeTest {
 protected:
  NailingScene* openNailing(int item, std::vector<uint32_t> random = {}) {
    gameState().shoeColour = {231, 3, 9};
    return open<NailingScene>(item, {1024, 768}, "", std::move(random));
  }
  void waitForHammer(NailingScene* s) {
    ASSERT_TRUE(advanceUntil(
        [&] {
          return s->view().takesPress && s->view().pressTarget->getNumberOfRunningActions() == 0;
        },
        3.f));
  }
};

TEST_F(Nailing, NineTapsDriveThreeNailsAndTheHammerFollowsThem) {
  // The three nails' pictures: 0 % 3, 4 % 3, 2 % 3.
  NailingScene* s = openNailing(1, {0, 4, 2});
  waitForHammer(s);
  EXPECT_NEAR(h().time(), 2.0, 0.05);
  EXPECT_TRUE(seen("G2L3_Nail1.png"));
  EXPECT_EQ(s->view().nails[1]->getPictureName(), "G2L3_Nail2.png");
  EXPECT_EQ(s->view().nails[2]->getPictureName(), "G2L3_Nail3.png");
  // The shoe stands upside down in its colour.
  EXPECT_EQ(quads("G2L2_Shoe1Cut1.png").size(), 1u);
  EXPECT_TRUE(shoe_test::sameColour(quads("G2L2_Shoe1Cut1.png")[0].color, 231, 3, 9));
  EXPECT_LT(s->view().sole->getScaleY(), 0.f);

  const float hammerX[] = {512 - 60, 512 + 160, 512 + 360};
  for (int t = 1; t <= NailingScene::kStrikes; ++t) {
    waitForHammer(s);
    ASSERT_EQ(s->view().strike, t);
    const int n = (t - 1) / 3;
    const int blow = (t - 1) % 3;  // 0, 1, 2: the nail's first, second, third
    // 20 points lower after each of the first two blows on a nail.
    shop_test::expectNear(s->view().pressTarget->getPosition(), {hammerX[n], 460.f - 20.f * blow},
                          0.01f);
    const cb::Sprite* nail = s->view().nails[static_cast<size_t>(n)];
    shop_test::expectNear(nail->getPosition(), {s->view().nailPlaces[n].x, 350.f - 20.f * blow},
                          0.01f);
    h().tap(s->view().pressTarget);
    EXPECT_EQ(h().playCount("Button_X1.mp3"), static_cast<size_t>(t));
    h().advance(0.2f);
    h().tap(s->view().pressTarget);  // mid-swing: nothing
    EXPECT_EQ(h().playCount("Button_X1.mp3"), static_cast<size_t>(t));
    h().advance(0.4f);
    EXPECT_EQ(h().playCount("Tak_S1.mp3"), static_cast<size_t>(t));
    // The nail sank 20 pixels, or 60 and faded on its third blow.
    EXPECT_NEAR(nail->getPositionY(), 350.f - 20.f * blow - (blow == 2 ? 60.f : 20.f), 0.01f);
    if (blow == 2) {
      EXPECT_EQ(nail->getOpacity(), 0);
      // Its head stays on the sole, right where it went in, and the heads driven before with it.
      const std::vector<DrawnQuad> heads =
          quads(nail->getPictureName().substr(0, 9) + "Head" + nail->getPictureName().substr(9));
      ASSERT_FALSE(heads.empty()) << "nail " << n << " left nothing behind";
      EXPECT_NEAR(heads.back().rect.getMidX(), nail->getPositionX(), 1.f);
      EXPECT_EQ(heads.back().node->getParent(), s->view().sole);
    }
  }
  // The shoe leaves with praise; the second shoe comes with fresh nails and strike 1.
  ASSERT_TRUE(advanceUntil([&] { return s->view().shoe == 2; }, 3.f));
  waitForHammer(s);
  EXPECT_EQ(s->view().strike, 1);
  EXPECT_EQ(quads("G2L2_Shoe1Cut1.png").size(), 1u);
  tapWhenShown(s, NailingScene::kStrikes);
  ASSERT_TRUE(advanceUntil([&] { return h().scenesShown().back() == "G2_LVL4"; }, 4.f));
  EXPECT_TRUE(h().played("Winner_S1.mp3"));
  EXPECT_EQ(h().playCount("Tak_S1.mp3"), 18u);
}

TEST_F(Nailing, TapsWhileTheNextNailComesDoNothing) {
  NailingScene* s = openNailing(2);
  tapWhenShown(s, 3);
  // The third blow: the hammer moves over to the second nail for a second.
  h().advance(0.7f);
  EXPECT_FALSE(s->view().takesPress);
  h().tap(s->view().pressTarget);
  EXPECT_EQ(h().playCount("Button_X1.mp3"), 3u);
  waitForHammer(s);
  EXPECT_EQ(s->view().strike, 4);
  shop_test::expectNear(s->view().nails[1]->getPosition(), s->view().nailPlaces[1], 0.01f);
}

TEST_F(Nailing, TheBackButtonLeavesForTheShopWithoutAnAdvert) {
  NailingScene* s = openNailing(4);
  tapWhenShown(s, 1);
  h().tap(s->backButton());
  EXPECT_FALSE(s->backButton()->isTouchEnabled());
  finishFade();
  EXPECT_EQ(h().runningSceneName(), "Main_Level");
  EXPECT_TRUE(h().hostCalls().empty());
  EXPECT_EQ(gameState().shopEntry, ShopEntry::Failed);
}

}  // namespace
