// The item picker: the strip of items of the ordered line, picking an item, and going back.

#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "engine/assets/asset_store.h"
#include "engine/assets/sprite_frame_cache.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "game/app/scene_registry.h"
#include "game/core/catalogue.h"
#include "game/screens/item_picker.h"
#include "game/shop/shop_scene.h"
#include "shop_test_support.h"

namespace {

using shop_test::GameTest;

class Picker : public GameTest {
 protected:
  ItemPickerScene* open(int line, cb::Size window = {1920, 1080}) {
    start(window);
    gameState().line = *productLineNumbered(line);
    gameState().shopEntry = ShopEntry::Failed;  // as the shop leaves it when the order is tapped
    gameState().customer = Animal::Cat;
    ItemPickerScene* picker = createScene<ItemPickerScene>();
    h().runScene(picker);
    h().step();
    return picker;
  }
};

TEST_F(Picker, OnAFullHdWindowTheItemsLie618PixelsApartOnAScrollingStrip) {
  ItemPickerScene* picker = open(1);
  ASSERT_EQ(picker->view().itemButtons.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const cb::Vec2 c = h().worldBox(picker->view().itemButtons[i]).center();
    EXPECT_NEAR(c.x, 309.375f + 618.75f * i, 0.01f);
    EXPECT_NEAR(c.y, 450.f, 0.01f);
  }
  EXPECT_FLOAT_EQ(picker->view().strip->getInnerContainerSize().width, 3712.5f);
  EXPECT_FLOAT_EQ(open(3)->view().strip->getInnerContainerSize().width, 2475.f);
}

// Dragging the strip to its end brings the last item fully into view, where a child can tap it,
// on a portrait window too (where the strip's width and the frames' places use other factors).
TEST_F(Picker, DraggedToItsEndTheStripShowsItsLastItem) {
  for (const cb::Size window : {cb::Size(1080, 1920)}) {
    for (int line : {1, 3}) {
      SCOPED_TRACE(::testing::Message()
                   << window.width << "x" << window.height << " line " << line);
      ItemPickerScene* picker = open(line, window);
      const cb::Button* last = picker->view().itemButtons.back();
      const float y = h().worldBox(last).center().y;
      for (int drag = 0; drag < 6; ++drag) {
        h().touchDown({0.9f * window.width, y});
        h().step();
        for (int i = 1; i <= 4; ++i) {
          h().touchMove({(0.9f - 0.2f * i) * window.width, y});
          h().step();
        }
        h().advance(0.1f);
        h().touchUp({0.1f * window.width, y});
        h().advance(0.3f);
      }
      const cb::Rect box = h().worldBox(last);
      EXPECT_GE(box.getMinX(), 0.f);
      EXPECT_LE(box.getMaxX(), window.width + 0.5f);
    }
  }
}

TEST_F(Picker, TheShoeLineShowsItsFourItems) {
  // A window wide enough to show the whole strip.
  ItemPickerScene* picker = open(3, {2600, 768});
  ASSERT_EQ(picker->view().itemButtons.size(), 4u);
  h().advance(0.2f);
  EXPECT_TRUE(onScreen("LVL1_").empty());
  // The frames swing, their shadows stay.
  EXPECT_EQ(onScreen("LVL_Frame.png").size(), 4u);
  EXPECT_EQ(onScreen("LVL_Shadow1.png").size(), 4u);
}

TEST_F(Picker, EveryLineShowsEachIconThePackHoldsForItOnce) {
  for (int line = 1; line <= 3; ++line) {
    SCOPED_TRACE(line);
    // A window wide enough to show the whole strip of any line.
    ItemPickerScene* picker = open(line, {2800, 768});
    h().advance(0.2f);
    // The icons of the line in the pack: item 1, 2, ... as long as there is one.
    cb::SpriteFrameCache& frames = h().engine().frames();
    int held = 0;
    while (frames.getSpriteFrameByName(itemIconName(line, held + 1))) ++held;
    EXPECT_GT(held, 0);
    EXPECT_EQ(picker->view().itemButtons.size(), static_cast<size_t>(held));
    for (int item = 1; item <= held; ++item) {
      EXPECT_EQ(onScreen(itemIconName(line, item)).size(), 1u) << item;
    }
    // Nothing else: every icon on screen is one of them.
    EXPECT_EQ(iconsOnScreen().size(), static_cast<size_t>(held));
    EXPECT_EQ(h().engine().assets().missingCount(), 0u);
  }
}

TEST_F(Picker, AStripNarrowerThanTheWindowIsAsWideAsTheWindowAndDoesNotScroll) {
  ItemPickerScene* picker = open(3, {2600, 768});
  EXPECT_FLOAT_EQ(picker->view().strip->getInnerContainerSize().width, 2600.f);
  h().touchDown({1800, 300});
  for (int i = 1; i <= 10; ++i) {
    h().step();
    h().touchMove({1800.f - 80.f * i, 300});
  }
  h().step();
  h().touchUp({1000, 300});
  h().advance(1.f);
  EXPECT_FLOAT_EQ(picker->view().strip->getInnerContainerPosition().x, 0.f);
}

struct PickCase {
  int line;
  int item;
  const char* workshop;
};

void PrintTo(const PickCase& c, std::ostream* os) {
  *os << "line " << c.line << " item " << c.item << " -> " << c.workshop;
}

class Pick : public Picker, public ::testing::WithParamInterface<PickCase> {};

TEST_P(Pick, AnItemOpensTheWorkshopOfItsLineAfterAnAdvert) {
  const PickCase c = GetParam();
  ItemPickerScene* picker = open(c.line, {2600, 768});
  h().tap(picker->view().itemButtons[c.item - 1]);
  EXPECT_TRUE(h().played("SEffect_X3.mp3"));
  EXPECT_EQ(gameState().item, c.item);
  EXPECT_EQ(h().hostCalls(), (std::vector<std::string>{"showInterstitial"}));
  // The advert is asked for as the fade starts.
  EXPECT_EQ(h().scenesShown().back(), c.workshop);
  finishFade();
  EXPECT_EQ(h().runningSceneName(), c.workshop);
  EXPECT_EQ(gameState().shopEntry, ShopEntry::Failed);
}

INSTANTIATE_TEST_SUITE_P(Lines, Pick,
                         ::testing::Values(PickCase{1, 1, "G1_LVL1"}, PickCase{2, 6, "G1_LVL1"},
                                           PickCase{3, 2, "G2_LVL1"}, PickCase{3, 4, "G2_LVL1"}));

TEST_F(Picker, AnItemOffScreenIsReachedByDraggingTheStrip) {
  ItemPickerScene* picker = open(2);
  const cb::Button* fifth = picker->view().itemButtons[4];
  ASSERT_GT(h().worldBox(fifth).center().x, 1920.f);
  // A slow drag to the left, held still before letting go.
  h().touchDown({1500, 200});
  for (int i = 1; i <= 20; ++i) {
    h().step();
    h().touchMove({1500.f - 60.f * i, 200});
  }
  for (int i = 0; i < 5; ++i) {
    h().step();
    h().touchMove({300, 200});
  }
  h().step();
  h().touchUp({300, 200});
  h().advance(1.5f);
  EXPECT_FALSE(h().played("SEffect_X3.mp3"));  // a drag is no pick
  const cb::Vec2 at = h().worldBox(fifth).center();
  ASSERT_LT(at.x, 1920.f);
  EXPECT_NEAR(at.x, 309.375f + 618.75f * 4 - 1200.f, 60.f);

  h().tap(at);
  EXPECT_EQ(gameState().item, 5);
  finishFade();
  EXPECT_EQ(h().runningSceneName(), "G1_LVL1");
}

TEST_F(Picker, TheBackButtonReturnsToTheShopWhereTheCustomerLeavesSad) {
  ItemPickerScene* picker = open(1);
  cb::Button* back = picker->backButton();
  shop_test::expectNear(h().worldBox(back).center(), {112.5f, 995.625f});
  h().tap(back);
  EXPECT_TRUE(h().played("Effect_B1.mp3"));
  EXPECT_FALSE(back->isTouchEnabled());
  EXPECT_TRUE(h().hostCalls().empty());
  finishFade();
  EXPECT_EQ(h().runningSceneName(), "Main_Level");
  EXPECT_TRUE(h().played("Voice_G3.mp3"));
  EXPECT_FALSE(onScreen("CAT1_Mouth4.png").empty());
}

}  // namespace
