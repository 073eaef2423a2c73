// One clothes order end to end, played by the autoplay's hands as a child would: the title, the
// order in the shop, the picker, the four clothes scenes, and back in the shop the payment and
// the happy exit.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clothes_test_support.h"
#include "game/app/autoplay.h"
#include "game/app/game_app.h"

namespace {

using clothes_test::ClothesTest;

class ClothesOrder : public ClothesTest {};

TEST_F(ClothesOrder, FromTheShopThroughTheFourScenesBackToThePaymentAndTheHappyExit) {
  harness_.reset();
  shop_test::HarnessOptions o;
  o.window = {1385, 768};
  harness_ = std::make_unique<shop_test::Harness>(o);
  GameApp app;
  app.applicationDidFinishLaunching();
  AutoplayOptions options;
  options.customers = 1;
  options.seed = 7;
  options.endWhenDone = false;
  Autoplay autoplay(options);
  while (!autoplay.finished() && h().time() < 240) {
    autoplay.update();
    h().step();
  }
  ASSERT_TRUE(autoplay.finished());
  const AutoplaySummary& s = autoplay.summary();
  EXPECT_FALSE(s.stuck);
  EXPECT_EQ(s.happy, 1);
  // The picker's advert and the one at the end of the cutting.
  EXPECT_EQ(s.adverts, 2);
  EXPECT_EQ(s.missingAssets, 0u) << [&] {
    std::string names;
    for (const std::string& n : h().engine().assets().missingNames()) names += n + " ";
    return names;
  }();
  EXPECT_EQ(h().scenesShown(),
            (std::vector<std::string>{"Title_Scene", "Main_Level", "Level_Scene", "G1_LVL1",
                                      "G1_LVL2", "G1_LVL3", "G1_LVL4", "Main_Level"}));
  const auto customers = linesStarting("customer: ");
  ASSERT_EQ(customers.size(), 1u);
  EXPECT_NE(customers[0].find(" line=1 item=1 result=happy"), std::string::npos) << customers[0];
  EXPECT_TRUE(linesStarting("data error").empty());
  // The customer thanks and walks out happy with the parcel.
  h().advance(1.5f);
  EXPECT_TRUE(h().played("ThankYou.mp3"));
  // What the child heard on the way.
  for (const char* sound : {"Push2.mp3", "Twizzer.mp3", "Tak_S1.mp3", "Stream_S1.mp3",
                            "SEffect_X3.mp3", "Complete_E1.mp3", "Coin_collect.mp3"}) {
    EXPECT_TRUE(h().played(sound)) << sound;
  }
}

}  // namespace
