// The first workshop scene of each line, as far as it is built: its room and its back button,
// which asks for an advert and returns to the shop.

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/asset_store.h"
#include "engine/assets/sprite_frame_cache.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "game/app/scene_registry.h"
#include "game/workshop_clothes/cloth_cutting.h"
#include "game/workshop_shoes/sole_cutting.h"
#include "shop_test_support.h"

namespace {

using shop_test::GameTest;

class Workshop : public GameTest {
 protected:
  template <class T>
  T* open(int line, int item) {
    start({1920, 1080});
    gameState().line = *productLineNumbered(line);
    gameState().item = item;
    gameState().shopEntry = ShopEntry::Failed;
    gameState().customer = Animal::Monkey;
    T* s = createScene<T>();
    h().runScene(s);
    h().step();
    return s;
  }

  // Whether the content pack holds the room's picture file and table frame.
  bool packHas(const std::string& picture, const std::string& frame) {
    return h().engine().assets().contains(picture) &&
           h().engine().frames().getSpriteFrameByName(frame) != nullptr;
  }

  void expectBackToTheShop(cb::Button* back) {
    h().tap(back);
    EXPECT_FALSE(back->isTouchEnabled());
    EXPECT_EQ(h().hostCalls(), (std::vector<std::string>{"showInterstitial"}));
    EXPECT_EQ(h().scenesShown().back(), "Main_Level");
    finishFade();
    EXPECT_EQ(h().runningSceneName(), "Main_Level");
    EXPECT_EQ(gameState().shopEntry, ShopEntry::Failed);
    EXPECT_TRUE(h().played("Voice_G3.mp3"));  // the customer leaves sad
  }
};

TEST_F(Workshop, ClothCuttingGoesBackToTheShopAfterAnAdvert) {
  ClothCuttingScene* s = open<ClothCuttingScene>(2, 3);
  shop_test::expectNear(h().worldBox(s->backButton()).center(), {112.5f, 984.375f});
  EXPECT_TRUE(seen("BTN_Back.png"));
  expectBackToTheShop(s->backButton());
}

TEST_F(Workshop, SoleCuttingGoesBackToTheShopAfterAnAdvert) {
  SoleCuttingScene* s = open<SoleCuttingScene>(3, 4);
  EXPECT_EQ(s->item(), 4);
  shop_test::expectNear(h().worldBox(s->backButton()).center(), {112.5f, 984.375f});
  EXPECT_TRUE(seen("BTN_Back.png"));
  expectBackToTheShop(s->backButton());
}

TEST_F(Workshop, ClothCuttingShowsItsRoom) {
  ClothCuttingScene* s = open<ClothCuttingScene>(2, 3);
  ASSERT_TRUE(packHas("BG_A1.png", "TableDeco_1.png")) << "the pack lacks the room";
  const auto bg = onScreen("BG_A1.png");
  ASSERT_EQ(bg.size(), 1u);
  EXPECT_NEAR(bg.front().rect.getMinX(), 0.f, 0.5f);
  EXPECT_NEAR(bg.front().rect.getMaxX(), 1920.f, 0.5f);
  EXPECT_NEAR(bg.front().rect.getMinY(), 0.f, 0.5f);
  ASSERT_EQ(onScreen("TableDeco_1.png").size(), 1u);
  // The frame's box, not the drawn quad: a trimmed frame draws only its opaque part.
  const cb::Rect table = h().worldBox(s->table());
  EXPECT_NEAR(table.getMinX(), 0.f, 0.5f);
  EXPECT_NEAR(table.getMidY(), 540.f, 0.5f);
}

TEST_F(Workshop, SoleCuttingShowsItsRoom) {
  SoleCuttingScene* s = open<SoleCuttingScene>(3, 4);
  ASSERT_TRUE(packHas("BG_B1.png", "TableDeco_3.png")) << "the pack lacks the room";
  const auto bg = onScreen("BG_B1.png");
  ASSERT_EQ(bg.size(), 1u);
  EXPECT_NEAR(bg.front().rect.getMidX(), 960.f, 0.5f);
  EXPECT_NEAR(bg.front().rect.getMinY(), 0.f, 0.5f);
  ASSERT_EQ(onScreen("TableDeco_3.png").size(), 1u);
  // The frame's box, not the drawn quad: a trimmed frame draws only its opaque part.
  const cb::Rect table = h().worldBox(s->table());
  EXPECT_NEAR(table.getMinX(), 0.f, 0.5f);
  EXPECT_NEAR(table.getMidY(), 540.f, 0.5f);
}

TEST_F(Workshop, TheSceneKeepsTheItemItWasMadeFor) {
  SoleCuttingScene* s = open<SoleCuttingScene>(3, 2);
  gameState().item = 3;
  EXPECT_EQ(s->item(), 2);
  ClothCuttingScene* c = open<ClothCuttingScene>(1, 5);
  gameState().line = ProductLine::Clothes2;
  EXPECT_EQ(c->line(), 1);
  EXPECT_EQ(c->item(), 5);
}

}  // namespace
