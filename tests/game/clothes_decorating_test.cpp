// Clothes decorating: the panel of choices, putting a decoration on the garment, the done
// button, and the way back to the shop where the customer pays.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clothes_test_support.h"
#include "engine/scene/particles.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "game/shop/shop_scene.h"
#include "game/workshop_clothes/clothes_decorating.h"

namespace {

using clothes_test::ClothesTest;

cb::Value decoData(int line, int item, int n) {
  clothes_test::ItemSpec d;
  d.line = line;
  d.item = item;
  d.choices = n;
  return clothes_test::itemData(d);
}

class ClothesDecorating : public ClothesTest {
 protected:
  ClothesDecoratingScene* openDeco(int n, int line = 1, int item = 4,
                                   cb::Size window = {1024, 768}) {
    ClothesDecoratingScene* s =
        openWithData<ClothesDecoratingScene>(decoData(line, item, n), line, item, window);
    EXPECT_TRUE(linesStarting("data error").empty());
    return s;
  }

  // The decoration (not the sparkle) on the first place.
  cb::Sprite* decoration(ClothesDecoratingScene* s) {
    cb::Sprite* found = nullptr;
    for (cb::Node* c : s->view().places[0]->getChildren()) {
      if (auto* sp = dynamic_cast<cb::Sprite*>(c)) {
        EXPECT_EQ(found, nullptr) << "one decoration at a time";
        found = sp;
      }
    }
    return found;
  }
  int sparkles(ClothesDecoratingScene* s) {
    int n = 0;
    for (cb::Node* c : s->view().places[0]->getChildren())
      n += dynamic_cast<cb::ParticleSystem*>(c) != nullptr;
    return n;
  }
  bool tappable(const cb::Button* b) { return b->isTouchableAt(centreOf(b)); }
  // The highest choice button (the panel shows the top of its inner area).
  const cb::Button* topButton(ClothesDecoratingScene* s) { return s->view().choiceButtons.back(); }
};

struct PanelCase {
  int choices;
  float innerHeight;
};

class Panel : public ClothesDecorating, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(Panel, OneButtonAShelfInAnInnerAreaNeverSmallerThanThePanel) {
  const PanelCase& c = GetParam();
  ClothesDecoratingScene* s = openDeco(c.choices);
  ASSERT_EQ(s->view().choiceButtons.size(), static_cast<size_t>(c.choices));
  EXPECT_EQ(s->view().panel->getContentSize(), cb::Size(250, 768));
  EXPECT_EQ(s->view().panel->getInnerContainerSize(), cb::Size(250, c.innerHeight));
  // The top of the inner area shows.
  EXPECT_FLOAT_EQ(s->view().panel->getInnerContainerPosition().y, 768 - c.innerHeight);
  for (int i = 0; i < c.choices; ++i) {
    SCOPED_TRACE(i);
    const cb::Button* b = s->view().choiceButtons[i];
    EXPECT_EQ(b->getPosition(), cb::Vec2(125, 30 + 200.f * i));
    EXPECT_EQ(b->getAnchorPoint(), cb::Vec2(0.5f, 0.f));
    EXPECT_EQ(b->getOpacity(), 0);
    const cb::Sprite* img = s->view().thumbnails[i];
    ASSERT_EQ(img->getParent(), b);
    EXPECT_EQ(img->getPictureName(), "Thumb_" + std::to_string(i) + ".png");
    EXPECT_EQ(s->view().shelves[i]->getPosition(), cb::Vec2(125, 200.f * i));
  }
  // The panel waits just off the right edge and slides in from 1.5 s to 2 s.
  EXPECT_EQ(s->view().panel->getPosition(), cb::Vec2(1024 + 300, 384));
  h().advance(1.4f);
  EXPECT_EQ(s->view().panel->getPosition(), cb::Vec2(1024 + 300, 384));
  h().advance(0.7f);
  EXPECT_EQ(s->view().panel->getPosition(), cb::Vec2(1024, 384));
  // Tapping the highest button puts its own decoration on.
  const cb::Button* top = topButton(s);
  ASSERT_TRUE(tappable(top));
  h().tap(top);
  ASSERT_NE(decoration(s), nullptr);
  EXPECT_EQ(decoration(s)->getPictureName(), "Deco_" + std::to_string(c.choices - 1) + ".png");
}

// 30 + 200 (n - 1) + 180: 610 for three, raised to the panel's 768; 1010 for five.
INSTANTIATE_TEST_SUITE_P(Choices, Panel,
                         ::testing::Values(PanelCase{3, 768.f}, PanelCase{5, 1010.f}),
                         [](const auto& info) {
                           return std::to_string(info.param.choices) + "_choices";
                         });

TEST_F(ClothesDecorating, TheFirstChoiceBringsUpTheDoneButtonAndAChoiceCanBeChanged) {
  ClothesDecoratingScene* s = openDeco(3, 2, 5, {1920, 1080});
  const float k = 1080.f / 768;
  EXPECT_FALSE(s->view().choiceMade);
  EXPECT_FLOAT_EQ(s->view().doneButton->getScale(), 0.f);
  EXPECT_FALSE(seen("BTN_Right.png"));
  // The buttons already answer while the panel slides in.
  h().advance(1.8f);
  ASSERT_TRUE(tappable(s->view().choiceButtons[2]));
  h().tap(s->view().choiceButtons[2]);
  EXPECT_TRUE(h().played("SEffect_X3.mp3"));
  EXPECT_TRUE(s->view().choiceMade);
  shop_test::expectNear(s->view().doneButton->getPosition(), {1920 - 320 * k, 700 * k});
  h().advance(0.5f);
  EXPECT_FLOAT_EQ(s->view().doneButton->getScale(), k);
  EXPECT_TRUE(seen("BTN_Right.png"));
  EXPECT_EQ(decoration(s)->getPictureName(), "Deco_2.png");
  EXPECT_FLOAT_EQ(decoration(s)->getScale(), 1.0f);  // clothes line 2
  EXPECT_EQ(decoration(s)->getPosition(), cb::Vec2(50, 50));
  EXPECT_EQ(sparkles(s), 1);
  EXPECT_EQ(s->view().places[0]->getPosition(), cb::Vec2(120, 140));

  // The other choice replaces it with a new sparkle; the done button stays where it is.
  h().tap(s->view().choiceButtons[1]);
  EXPECT_EQ(decoration(s)->getPictureName(), "Deco_1.png");
  EXPECT_EQ(sparkles(s), 1);
  shop_test::expectNear(s->view().doneButton->getPosition(), {1920 - 320 * k, 700 * k});
  EXPECT_FLOAT_EQ(s->view().doneButton->getScale(), k);
  const float thumbs[] = {1.0f, 0.9f, 1.0f};
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(s->view().thumbnails[i]->getScale(), thumbs[i]) << i;
  }
  // The second place of the data is not used here.
  EXPECT_TRUE(s->view().places[1]->getChildren().empty());
  EXPECT_EQ(h().playCount("SEffect_X3.mp3"), 2u);
}

struct LineCase {
  int line;
  float scale;
};

class DecorationScale : public ClothesDecorating, public ::testing::WithParamInterface<LineCase> {};

TEST_P(DecorationScale, IsSmallerOnTheFirstClothesLine) {
  ClothesDecoratingScene* s = openDeco(3, GetParam().line, 2);
  h().advance(2.0f);
  h().tap(topButton(s));
  ASSERT_NE(decoration(s), nullptr);
  EXPECT_FLOAT_EQ(decoration(s)->getScale(), GetParam().scale);
}

INSTANTIATE_TEST_SUITE_P(Lines, DecorationScale,
                         ::testing::Values(LineCase{1, 0.8f}, LineCase{2, 1.0f}),
                         [](const auto& info) {
                           return "line_" + std::to_string(info.param.line);
                         });

TEST_F(ClothesDecorating, DoneSendsThePanelAwayAndThreeSecondsLaterTheShopOpensWithWin) {
  ClothesDecoratingScene* s = openDeco(3);
  h().advance(2.0f);
  // Touches on the garment do nothing.
  h().tap(centreOf(s->view().garment));
  EXPECT_TRUE(h().soundsPlayed().empty());
  h().tap(topButton(s));
  h().advance(0.5f);
  h().tap(s->view().doneButton);
  const double doneAt = h().time();
  EXPECT_FALSE(s->view().doneButton->isTouchEnabled());
  EXPECT_TRUE(h().played("Complete_E1.mp3"));
  // Hearts in the middle of the bottom edge, confetti from both corners.
  std::vector<std::pair<std::string, cb::Vec2>> effects;
  for (cb::Node* c : s->getChildren()) {
    if (auto* p = dynamic_cast<cb::ParticleSystem*>(c)) {
      EXPECT_FLOAT_EQ(p->getScale(), 1.f);
      EXPECT_EQ(p->getLocalZOrder(), 100);
      effects.emplace_back(p->getConfigName(), p->getPosition());
    }
  }
  ASSERT_EQ(effects.size(), 3u);
  EXPECT_EQ(effects[0].second, cb::Vec2(512, 0));
  EXPECT_EQ(effects[1].second, cb::Vec2(1024, 0));
  EXPECT_EQ(effects[2].second, cb::Vec2(0, 0));
  h().advance(0.6f);
  EXPECT_EQ(s->view().panel->getPosition(), cb::Vec2(1024 + 500, 384));
  // The panel's buttons still answer while it slides out; afterwards the done button fades.
  EXPECT_EQ(gameState().shopEntry, ShopEntry::Failed);
  ASSERT_TRUE(advanceUntil([&] { return h().scenesShown().back() == "Main_Level"; }, 3.0f));
  EXPECT_NEAR(h().time() - doneAt, 3.0, 0.05);
  EXPECT_EQ(gameState().shopEntry, ShopEntry::Won);
  EXPECT_TRUE(h().hostCalls().empty());
  finishFade();
  // The customer is at the counter with the coin to pay.
  auto* shop = scene<ShopScene>();
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(shop->view().coinWaits);
}

}  // namespace
