// The shop scene: its layout, its entry modes and its back button.

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/texture_cache.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "game/core/layout.h"
#include "game/shop/shop_scene.h"
#include "shop_test_support.h"

namespace {

using shop_test::GameTest;

class Shop : public GameTest {
 protected:
  ShopScene* open(cb::Size window = {1385, 768}, std::vector<uint32_t> random = {}) {
    return openShop(window, std::move(random));
  }
};

TEST_F(Shop, OnAFullHdWindowTheBubbleAndTheBackButtonSitWhereTheCanvasPutsThem) {
  ShopScene* shop = open({1920, 1080});
  // The back button: centre (60, 708) canvas points, scaled by ky.
  const auto back = h().drawnNamed("BTN_Back.png");
  ASSERT_FALSE(back.empty());
  shop_test::expectNear(back.front().rect.center(), {112.5f, 995.625f});
  cb::TexturePtr tex = h().engine().textures().addImage("BTN_Back.png");
  ASSERT_TRUE(tex);
  EXPECT_NEAR(back.front().rect.size.width, tex->width * 1.40625f, 0.01f);

  // The bubble opens once the first customer orders; its centre stays put while it grows.
  ASSERT_TRUE(advanceUntil([&] { return shop->view().orderShows; }, 20.f));
  ASSERT_EQ(onScreen("Chat_Bbl1.png").size(), 1u);
  shop_test::expectNear(h().worldBox(shop->view().bubble).center(), {1335.f, 773.4375f});
}

TEST_F(Shop, TheRoomIsDrawnInItsOrder) {
  open({1920, 1080});
  h().step();
  // Room, back decor, front decor: each later one is drawn over the earlier ones.
  std::vector<std::string> order;
  for (const auto& q : h().drawn()) order.push_back(q.label);
  auto at = [&](const std::string& label) {
    for (size_t i = 0; i < order.size(); ++i) {
      if (order[i] == label) return static_cast<int>(i);
    }
    return -1;
  };
  ASSERT_GE(at("BG_ML1.png"), 0);
  EXPECT_LT(at("BG_ML1.png"), at("BG_SideW1.png"));
  EXPECT_LT(at("BG_SideW1.png"), at("MS_Deco9.png"));
  EXPECT_LT(at("MS_Deco9.png"), at("Table_A2.png"));
  EXPECT_LT(at("Table_A2.png"), at("MS_Deco13.png"));
  EXPECT_LT(at("MS_Deco13.png"), at("0"));  // the coin counter on the counter display
  EXPECT_LT(at("MS_Deco12.png"), at("BTN_Back.png"));

  // The room and the counter fill the window's width.
  const auto room = h().drawnNamed("BG_ML1.png");
  ASSERT_EQ(room.size(), 1u);
  EXPECT_NEAR(room.front().rect.getMinX(), 0.f, 0.5f);
  EXPECT_NEAR(room.front().rect.getMaxX(), 1920.f, 0.5f);
  EXPECT_NEAR(room.front().rect.getMinY(), 0.f, 0.5f);
  const auto wall = h().drawnNamed("BG_SideW1.png");
  ASSERT_EQ(wall.size(), 1u);
  EXPECT_NEAR(wall.front().rect.getMaxX(), 1920.f, 0.5f);
  EXPECT_NEAR(wall.front().rect.getMaxY(), 1080.f, 0.5f);
}

TEST_F(Shop, TheCoinCounterShowsZeroOnEveryEntry) {
  for (const char* mode : {"BEGIN", "FAIL", "WIN"}) {
    SCOPED_TRACE(mode);
    resetGameState();
    gameState().shopEntry = *shopEntryNamed(mode);
    gameState().customer = Animal::Rabbit;
    open();
    const auto zero = h().drawnNamed("0");
    ASSERT_EQ(zero.size(), 1u);
    EXPECT_EQ(zero.front().color.a, 200);
    EXPECT_EQ(zero.front().color.r, 0);
  }
}

TEST_F(Shop, EnteredToBeginNoCustomerComesForOneSecond) {
  ShopScene* shop = open();
  advanceTo(0.95);
  EXPECT_FALSE(animalBuilt());
  // Then one walks in from the left, in side view, and is soon in the window.
  advanceTo(1.05);
  EXPECT_TRUE(animalBuilt({"MNK2_", "RBT2_", "BR2_", "CAT2_"}));
  EXPECT_FALSE(animalBuilt({"MNK1_", "RBT1_", "BR1_", "CAT1_"}));
  EXPECT_LT(shop->view().customer->getPositionX(), 0.f);
  ASSERT_TRUE(advanceUntil([&] { return animalDrawn(); }, 3.f));
  EXPECT_LT(h().time(), 3.0);
}

TEST_F(Shop, EnteredWithFailTheCustomerIsSadAtTheCounterFromTheFirstFrame) {
  gameState().shopEntry = ShopEntry::Failed;
  gameState().customer = Animal::Bear;
  ShopScene* shop = open();
  // Front view, sad mouth, full size at the counter; the bubble stays hidden.
  EXPECT_FALSE(onScreen("BR1_Mouth5.png").empty());
  shop_test::expectNear(shop->view().customer->getPosition(), layout::canvas(550, 100));
  EXPECT_FLOAT_EQ(shop->view().customer->getScale(), layout::by());
  ASSERT_TRUE(soundTime("Voice_G3.mp3"));
  EXPECT_LT(*soundTime("Voice_G3.mp3"), 0.05);

  // Three seconds later it turns and walks out sad.
  advanceTo(2.9);
  EXPECT_TRUE(onScreen("BR2_").empty());
  advanceTo(3.1);
  EXPECT_FALSE(onScreen("BR2_").empty());
  EXPECT_TRUE(onScreen("BR1_").empty());
  for (const auto& q : h().drawnNamed("Chat_Bbl1.png")) EXPECT_EQ(q.rect.size.width, 0.f);
}

TEST_F(Shop, EnteredWithWinTheCustomerWaitsWithTheCoinFromTheFirstFrame) {
  gameState().shopEntry = ShopEntry::Won;
  gameState().customer = Animal::Cat;
  ShopScene* shop = open();
  EXPECT_FALSE(onScreen("CAT1_").empty());
  shop_test::expectNear(shop->view().customer->getPosition(), layout::canvas(550, 100));
  EXPECT_FLOAT_EQ(shop->view().customer->getScale(), layout::by());
  const auto coin = onScreen("CoinImg1.png");
  ASSERT_EQ(coin.size(), 1u);
  shop_test::expectNear(coin.front().rect.center(), layout::canvas(550, 100), 0.5f);
  EXPECT_TRUE(soundTime("Voice_G4.mp3"));
  for (const auto& q : h().drawnNamed("Chat_Bbl1.png")) EXPECT_EQ(q.rect.size.width, 0.f);
}

TEST_F(Shop, TheBackButtonSqueezesAndOpensTheTitleAtOnce) {
  ShopScene* shop = open();
  h().backKey();  // the hardware back key means nothing in the shop
  EXPECT_TRUE(h().hostCalls().empty());
  EXPECT_EQ(h().runningSceneName(), "Main_Level");
  cb::Button* back = shop->backButton();
  h().tap(back);
  EXPECT_TRUE(h().played("Effect_B1.mp3"));
  EXPECT_FALSE(back->isTouchEnabled());
  // The title's fade starts without waiting for the squeeze.
  EXPECT_TRUE(h().engine().director().isInTransition());
  EXPECT_EQ(h().scenesShown().back(), "Title_Scene");
  h().advance(0.1f);
  EXPECT_LT(back->getScale(), layout::ky());
  finishFade();
  EXPECT_EQ(gameState().shopEntry, ShopEntry::Begin);  // the title sets it
}

TEST_F(Shop, ATapOnTheBubbleBeforeTheOrderShowsDoesNothing) {
  ShopScene* shop = open();
  ASSERT_TRUE(advanceUntil([&] { return h().played("Voice_G4.mp3"); }, 20.f));
  h().advance(1.0f);  // random icons are showing
  ASSERT_FALSE(shop->view().orderShows);
  h().tap(shop->view().bubble);
  EXPECT_FALSE(h().played("SEffect_X1.mp3"));
  EXPECT_EQ(h().runningSceneName(), "Main_Level");
  EXPECT_EQ(gameState().shopEntry, ShopEntry::Begin);
}

}  // namespace
