// Shoe decorating: the finished shoe with its trimmings, decorations picked onto their places,
// flapping wings, and the next button that sends the customer's shoes to the shop.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "game/shop/shop_scene.h"
#include "game/workshop_shoes/shoe_decorating.h"
#include "shoe_test_support.h"

namespace {

using shoe_test::ShoeTest;

constexpr cb::Color3B kBlue{50, 91, 187};

class ShoeDecorating : public ShoeTest {
 protected:
  ShoeDecoratingScene* openDecorating(int item) {
    gameState().shoeColour = kBlue;
    ShoeDecoratingScene* s = open<ShoeDecoratingScene>(item);
    EXPECT_TRUE(dataErrors_.empty()) << dataErrors_.front();
    return s;
  }
  // Taps choice k once the palette stands still, dragging it into view if need be.
  void pick(ShoeDecoratingScene* s, size_t k) {
    waitForPalette(s->view().palette);
    showInPalette(s->view().palette, s->view().choiceButtons[k]);
    h().tap(s->view().choiceButtons[k]);
  }
  // The index in the last frame's draw list of the first quad labelled `label` from `from` on,
  // or -1.
  int drawIndex(const std::string& label, int from = 0) const {
    const auto drawn = h().drawn();
    for (size_t i = static_cast<size_t>(from); i < drawn.size(); ++i) {
      if (drawn[i].label == label) return static_cast<int>(i);
    }
    return -1;
  }
  // The first choice of this item for place p (a pair of wings only when `wings`), other than
  // `besides` and its picture, or -1.
  static int choiceFor(const ShoeDecoratingScene* s, int p, int besides = -1, bool wings = false) {
    for (size_t k = 0; k < s->decorations().choices.size(); ++k) {
      const bool wing = s->decorations().choices[k].decoration.find("Wing") != std::string::npos;
      if (s->decorations().choices[k].place == p && (wings || !wing) &&
          static_cast<int>(k) != besides &&
          (besides < 0 || s->decorations().choices[k].decoration !=
                              s->decorations().choices[static_cast<size_t>(besides)].decoration))
        return static_cast<int>(k);
    }
    return -1;
  }
};

TEST_F(ShoeDecorating, WithoutAPickTheNextButtonStaysAwayAndBackLeavesForTheShop) {
  ShoeDecoratingScene* s = openDecorating(1);
  waitForPalette(s->view().palette);
  EXPECT_NEAR(box(s->view().palette).getMaxX(), 1024.f, 0.5f);
  EXPECT_FALSE(seen("BTN_Right.png"));
  EXPECT_FALSE(s->view().choiceMade);
  h().tap(s->backButton());
  finishFade();
  EXPECT_EQ(h().runningSceneName(), "Main_Level");
  EXPECT_EQ(gameState().shopEntry, ShopEntry::Failed);
  EXPECT_TRUE(h().hostCalls().empty());
}

TEST_F(ShoeDecorating, TwoPicksForOnePlaceLeaveTheSecondWithFreshSparks) {
  for (int item = 1; item <= 4; ++item) {
    SCOPED_TRACE(item);
    ShoeDecoratingScene* s = openDecorating(item);
    int first = -1, second = -1, place = -1;
    for (int p = 0; p < static_cast<int>(s->decorations().places.size()) && second < 0; ++p) {
      first = choiceFor(s, p);
      second = first < 0 ? -1 : choiceFor(s, p, first);
      place = p;
    }
    if (second < 0) continue;  // this item has no two choices for one place
    const std::string a = s->decorations().choices[static_cast<size_t>(first)].decoration + ".png";
    const std::string b = s->decorations().choices[static_cast<size_t>(second)].decoration + ".png";

    pick(s, static_cast<size_t>(first));
    h().advance(0.2f);
    EXPECT_EQ(quads(a).size(), 1u);
    EXPECT_GT(particleQuadsUnder(s->view().places[static_cast<size_t>(place)]), 0u);
    pick(s, static_cast<size_t>(second));
    h().advance(0.2f);
    EXPECT_TRUE(quads(a).empty());
    EXPECT_EQ(quads(b).size(), 1u);
    EXPECT_GT(particleQuadsUnder(s->view().places[static_cast<size_t>(place)]), 0u);
    EXPECT_EQ(h().playCount("SEffect_X3.mp3"), 2u);
    // The last pick's thumbnail is shown a little smaller.
    for (size_t k = 0; k < s->view().thumbnails.size(); ++k) {
      EXPECT_FLOAT_EQ(s->view().thumbnails[k]->getScale(),
                      static_cast<int>(k) == second ? 0.9f : 1.f);
    }
    // Sitting on the shoe: the decoration is drawn over the sole or its upper.
    cb::Rect shoe = box(s->view().sole);
    for (const auto& q : onScreen(cb::format("G2L2_Shoe%dCut", item)))
      shoe = shoe.unionWith(q.rect);
    EXPECT_TRUE(shoe.containsPoint(quads(b)[0].rect.center()));
    return;
  }
  FAIL() << "no shoe item offers two decorations for one place";
}

TEST_F(ShoeDecorating, TheTwoWingsFlapInOppositePhase) {
  for (int item = 1; item <= 4; ++item) {
    ShoeDecoratingScene* s = openDecorating(item);
    const std::vector<std::string> names = s->view().decorations;
    const auto it = std::find_if(names.begin(), names.end(),
                                 [](const std::string& n) { return n.rfind("Deco_Wing", 0) == 0; });
    if (it == names.end()) continue;
    const size_t k = static_cast<size_t>(it - names.begin());
    pick(s, k);
    h().step();
    const auto wing = quads(*it + ".png");
    const auto other = quads(*it + "x.png");
    ASSERT_EQ(wing.size(), 1u);
    ASSERT_EQ(other.size(), 1u);
    const cb::Node* w = wing[0].node;
    const cb::Node* o = other[0].node;
    // Half a second in each wing has reached its first scale, a second in its second one.
    h().advance(0.5f - 1.f / 60);
    EXPECT_NEAR(w->getScaleX(), 1.f, 0.01f);
    EXPECT_NEAR(w->getScaleY(), 0.9f, 0.01f);
    EXPECT_NEAR(o->getScaleX(), 0.9f, 0.01f);
    EXPECT_NEAR(o->getScaleY(), 1.f, 0.01f);
    h().advance(0.5f);
    EXPECT_NEAR(w->getScaleX(), 0.9f, 0.01f);
    EXPECT_NEAR(w->getScaleY(), 1.f, 0.01f);
    EXPECT_NEAR(o->getScaleX(), 1.f, 0.01f);
    EXPECT_NEAR(o->getScaleY(), 0.9f, 0.01f);
    return;
  }
  FAIL() << "no shoe item offers wings";
}

TEST_F(ShoeDecorating, ThreeSecondsAfterNextTheShopOpensWithTheCustomerPaying) {
  ShoeDecoratingScene* s = openDecorating(3);
  pick(s, 0);
  tapWhenStill(s->view().nextButton);
  const double done = h().time();
  EXPECT_TRUE(h().played("Complete_E1.mp3"));
  EXPECT_FALSE(s->view().nextButton->isTouchEnabled());
  h().advance(0.3f);
  EXPECT_GT(particleQuadsUnder(s), 0u);  // hearts and confetti
  ASSERT_TRUE(advanceUntil([&] { return h().scenesShown().back() == "Main_Level"; }, 4.f));
  EXPECT_NEAR(h().time() - done, 3.0, 0.05);
  EXPECT_EQ(gameState().shopEntry, ShopEntry::Won);
  finishFade();
  auto* shop = scene<ShopScene>();
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(shop->view().coinWaits);
  EXPECT_TRUE(h().hostCalls().empty());
}

// The finished shoe's trimmings: which pictures, how many, in which colour.
struct TrimCase {
  int item;
  const char* frame;
  size_t count;
  cb::Color3B colour;
};
void PrintTo(const TrimCase& c, std::ostream* os) {
  *os << "item " << c.item << " " << c.frame;
}

class DecoratingTrimmings : public ShoeDecorating,
                            public ::testing::WithParamInterface<TrimCase> {};

TEST_P(DecoratingTrimmings, TheFinishedShoeWearsItsTrimmings) {
  const TrimCase& c = GetParam();
  openDecorating(c.item);
  h().advance(0.6f);
  const auto trim = quads(c.frame);
  ASSERT_EQ(trim.size(), c.count);
  for (const auto& q : trim)
    EXPECT_TRUE(shoe_test::sameColour(q.color, c.colour.r, c.colour.g, c.colour.b)) << c.frame;
  // Behind the trimmings' front halves: the sole's copy and the painted upper.
  const std::string sole = cb::format("G2L1_FooterB%d.png", c.item);
  EXPECT_EQ(quads(sole).size(), 2u);
  EXPECT_EQ(quads(cb::format("G2L2_Shoe%dCut1.png", c.item)).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Items, DecoratingTrimmings,
                         ::testing::Values(TrimCase{1, "G2L2_Shoe1Cut4.png", 1, kBlue},
                                           TrimCase{1, "G2L2_Shoe1Cut5.png", 1, kBlue},
                                           TrimCase{2, "G2L2_Shoe2Cut9.png", 3, {255, 255, 255}},
                                           TrimCase{2, "G2L2_Shoe2Cut10.png", 1, {255, 255, 255}},
                                           TrimCase{2, "G2L2_Shoe2Cut12.png", 1, {255, 255, 255}},
                                           TrimCase{3, "G2L2_Shoe1Cut4.png", 1, kBlue},
                                           TrimCase{3, "G2L2_Shoe1Cut5.png", 1, kBlue},
                                           TrimCase{4, "G2L2_Shoe4Cut8.png", 1, kBlue}),
                         [](const ::testing::TestParamInfo<TrimCase>& i) {
                           // "G2L2_Shoe1Cut4.png" -> "Item1_Shoe1Cut4"
                           std::string frame = i.param.frame;
                           frame = frame.substr(5, frame.size() - 9);
                           return cb::format("Item%d_%s", i.param.item, frame.c_str());
                         });

TEST_F(ShoeDecorating, TheStrapOfItemOneStaysInFrontOfItsBackPlaceAndItemTwoHidesOneBehind) {
  // Item 1: its back half is drawn before the sole's copy, its front half after the upper.
  {
    ShoeDecoratingScene* s = openDecorating(1);
    h().step();
    const int cut4 = drawIndex("G2L2_Shoe1Cut4.png");
    const int copy = drawIndex("G2L1_FooterB1.png", drawIndex("G2L1_FooterB1.png") + 1);
    const int cut5 = drawIndex("G2L2_Shoe1Cut5.png");
    EXPECT_LT(cut4, copy);
    EXPECT_LT(copy, cut5);
    const int onPlace3 = choiceFor(s, 3, -1, true);
    ASSERT_GE(onPlace3, 0) << "item 1 has no decoration for place 3";
    {
      pick(s, static_cast<size_t>(onPlace3));
      h().step();
      // In front of the upper, behind the strap's front half.
      const int deco =
          drawIndex(s->decorations().choices[static_cast<size_t>(onPlace3)].decoration + ".png");
      EXPECT_GT(deco, drawIndex("G2L2_Shoe1Cut1.png"));
      EXPECT_LT(deco, drawIndex("G2L2_Shoe1Cut5.png"));
    }
  }
  ShoeDecoratingScene* s = openDecorating(2);
  const int onPlace1 = choiceFor(s, 1, -1, true);
  ASSERT_GE(onPlace1, 0) << "item 2 has no decoration for place 1";
  pick(s, static_cast<size_t>(onPlace1));
  h().step();
  const int deco =
      drawIndex(s->decorations().choices[static_cast<size_t>(onPlace1)].decoration + ".png");
  const int copy = drawIndex("G2L1_FooterB2.png", drawIndex("G2L1_FooterB2.png") + 1);
  EXPECT_GE(deco, 0);
  EXPECT_LT(deco, copy);  // behind the shoe
}

}  // namespace
