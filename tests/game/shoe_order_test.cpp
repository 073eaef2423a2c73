// One shoe order from end to end, through touches only: the order in the shop, the picker, the
// four shoe scenes, and back in the shop the payment and the happy exit.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "game/screens/item_picker.h"
#include "game/shop/shop_scene.h"
#include "game/workshop_shoes/sole_cutting.h"
#include "game/workshop_shoes/shoe_painting.h"
#include "game/workshop_shoes/nailing.h"
#include "game/workshop_shoes/shoe_decorating.h"
#include "shoe_test_support.h"

namespace {

using shoe_test::ShoeTest;

class ShoeOrder : public ShoeTest {
 protected:
  // Steps until the scene named `name` runs, its fade over.
  template <class T>
  T* arrive(const char* name) {
    EXPECT_TRUE(advanceUntil([&] { return h().scenesShown().back() == name; }, 60.f)) << name;
    finishFade();
    EXPECT_EQ(h().runningSceneName(), name);
    return scene<T>();
  }
};

TEST_F(ShoeOrder, AShoeOrderIsMadeInTheFourScenesAndPaidForInTheShop) {
  gameState().lastLine = ProductLine::Clothes2;  // the next order is for shoes
  ShopScene* shop = openShop({1385, 768});
  h().engine().assets().onDataError = [this](const std::string& m) { dataErrors_.push_back(m); };
  ASSERT_TRUE(advanceUntil([&] { return shop->view().orderShows; }, 15.f));
  EXPECT_EQ(gameState().line, ProductLine::Shoes);
  const std::optional<Animal> animal = gameState().customer;
  h().tap(shop->view().bubble);

  auto* picker = arrive<ItemPickerScene>("Level_Scene");
  ASSERT_EQ(picker->view().itemButtons.size(), 4u);
  h().tap(picker->view().itemButtons[1]);

  auto* cutting = arrive<SoleCuttingScene>("G2_LVL1");
  cutOnePass(cutting);
  cutOnePass(cutting);

  auto* painting = arrive<ShoePaintingScene>("G2_LVL2");
  paintFirstShoe(painting, 9);
  tapWhenShown(painting, ShoePaintingScene::kPresses);

  auto* nailing = arrive<NailingScene>("G2_LVL3");
  EXPECT_EQ(nailing->colour(), (cb::Color3B{255, 112, 168}));
  tapWhenShown(nailing, NailingScene::kStrikes);
  tapWhenShown(nailing, NailingScene::kStrikes);

  auto* decorating = arrive<ShoeDecoratingScene>("G2_LVL4");
  waitForPalette(decorating->view().palette);
  h().tap(decorating->view().choiceButtons[0]);
  tapWhenStill(decorating->view().nextButton);

  // Back in the shop the same customer pays, takes the parcel and leaves happy.
  shop = arrive<ShopScene>("Main_Level");
  EXPECT_EQ(gameState().shopEntry, ShopEntry::Won);
  EXPECT_EQ(gameState().customer, animal);
  ASSERT_TRUE(shop->view().coinWaits);
  h().advance(0.6f);
  h().tap(shop->view().coin);
  EXPECT_TRUE(h().played("Coin_collect.mp3"));
  ASSERT_TRUE(advanceUntil([&] { return shop->view().parcelWaits; }, 3.f));
  h().tap(shop->view().bag);
  ASSERT_TRUE(advanceUntil([&] { return h().played("ThankYou.mp3"); }, 2.f));
  // The next customer comes for the next line.
  ASSERT_TRUE(advanceUntil([&] { return gameState().line == ProductLine::Clothes1; }, 20.f));

  EXPECT_EQ(h().hostCalls(), std::vector<std::string>{"showInterstitial"});  // the picker's
  EXPECT_EQ(h().engine().assets().missingCount(), 0u);
  EXPECT_TRUE(dataErrors_.empty());
  EXPECT_TRUE(loopsPlaying().empty());
}

}  // namespace
