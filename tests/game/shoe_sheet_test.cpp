// The shoes' page of the workshop sheet, built by the game on the headless backend: nothing it
// names is missing from the pack, and it shows every shoe's pictures at every stage.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/assets/asset_store.h"
#include "game/screens/workshop_sheet.h"
#include "shop_test_support.h"

namespace {

class ShoeSheet : public shop_test::GameTest {};

TEST_F(ShoeSheet, ShowsEveryShoeAtEveryStageWithNothingMissing) {
  const cb::Size size = WorkshopSheetScene::sheetSize(3);
  start(size);
  h().runScene(WorkshopSheetScene::create(3));
  h().step();
  EXPECT_EQ(h().engine().assets().missingCount(), 0u);
  std::set<std::string> drawn;
  for (const auto& q : h().drawn()) {
    if (q.color.a > 0) drawn.insert(q.label);
  }
  for (int item = 1; item <= 4; ++item) {
    const std::string n = std::to_string(item);
    for (const std::string& frame : {"G2L1_FooterB" + n + ".png", "G2L2_Shoe" + n + "Cut1.png",
                                     "G2L2_Shoe" + n + "Lines.png", "LVL3_Icon" + n + ".png"}) {
      EXPECT_TRUE(drawn.count(frame)) << frame;
    }
  }
  for (const char* frame :
       {"Dot_Sprite.png", "G2L1_LaserM1.png", "G2L1_Shape2.png", "G2L2_McnB1.png",
        "G2L2_Spray1.png", "G2L3_Hammer.png", "G2L3_Nail2.png", "G2L3_NailHead1.png",
        "Fogg_Img1.png", "Right_Sign.png", "G2L2_ClrT1.png", "Deco_WingD1x.png", "Deco_LineD1x.png",
        "G2L2_Shoe2Cut9.png"}) {
    EXPECT_TRUE(drawn.count(frame)) << frame;
  }
}

}  // namespace
