// Shoe painting: a colour from the palette, the next button, five presses on the nozzle per shoe,
// and the upper painted in the shades of the chosen colour.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/progress_timer.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "game/workshop_shoes/shoe_painting.h"
#include "shoe_test_support.h"

namespace {

using shoe_test::DrawnQuad;
using shoe_test::ShoeTest;

class Painting : public ShoeTest {
 protected:
  ShoePaintingScene* openPainting(int item) { return open<ShoePaintingScene>(item); }
};

TEST_F(Painting, TheNextButtonWaitsForTheFirstColourAndStaysWhereItCame) {
  ShoePaintingScene* s = openPainting(1);
  EXPECT_EQ(s->view().nextButton->getScale(), 0.f);
  EXPECT_FALSE(seen("BTN_Right.png"));
  waitForPalette(s->view().palette);
  EXPECT_NEAR(box(s->view().palette).getMaxX(), 1024.f, 0.5f);
  EXPECT_FALSE(seen("BTN_Right.png"));

  h().tap(s->view().colourButtons[0]);
  EXPECT_TRUE(h().played("SEffect_X3.mp3"));
  EXPECT_EQ(gameState().shoeColour, (cb::Color3B{60, 127, 211}));
  h().advance(0.5f);
  ASSERT_TRUE(seen("BTN_Right.png"));
  shop_test::expectNear(box(s->view().nextButton).center(), {1024 - 320, 700}, 0.5f);
  ASSERT_EQ(quads("Right_Sign.png").size(), 1u);
  EXPECT_TRUE(box(s->view().colourButtons[0]).intersectsRect(quads("Right_Sign.png")[0].rect));

  // Another colour moves the tick, not the button.
  h().tap(s->view().colourButtons[3]);
  h().advance(0.5f);
  EXPECT_EQ(gameState().shoeColour, (cb::Color3B{120, 58, 3}));
  EXPECT_EQ(s->view().paintLevel->getColor(), (cb::Color3B{120, 58, 3}));
  shop_test::expectNear(box(s->view().nextButton).center(), {1024 - 320, 700}, 0.5f);
  ASSERT_EQ(quads("Right_Sign.png").size(), 1u);
  EXPECT_TRUE(box(s->view().colourButtons[3]).intersectsRect(quads("Right_Sign.png")[0].rect));
  EXPECT_FALSE(box(s->view().colourButtons[0]).intersectsRect(quads("Right_Sign.png")[0].rect));

  // Next: the palette slides out, the machine comes, and a second later it takes presses.
  h().tap(s->view().nextButton);
  EXPECT_FALSE(s->view().nextButton->isTouchEnabled());
  EXPECT_TRUE(h().played("Woosh_S1.mp3"));
  h().advance(1.0f);
  EXPECT_TRUE(s->view().takesPress);
  EXPECT_TRUE(seen("Hint_Hand2.png"));
  EXPECT_GE(box(s->view().palette).getMinX(), 1024.f);
  EXPECT_TRUE(h().hostCalls().empty());
}

TEST_F(Painting, FivePressesEmptyTheMachineAndATapDuringAPressIsIgnored) {
  ShoePaintingScene* s = openPainting(4);
  waitForPalette(s->view().palette);
  h().tap(s->view().colourButtons[1]);
  tapWhenStill(s->view().nextButton);
  for (int press = 1; press <= ShoePaintingScene::kPresses; ++press) {
    ASSERT_TRUE(advanceUntil([&] { return s->view().takesPress; }, 3.f));
    EXPECT_FLOAT_EQ(s->view().paintLevel->getPercentage(), 100.f - 20.f * (press - 1)) << press;
    h().tap(s->view().pressTarget);
    EXPECT_EQ(h().playCount("Push2.mp3"), static_cast<size_t>(press));
    EXPECT_EQ(h().playCount("shiny spray.mp3"), static_cast<size_t>(press));
    h().advance(0.4f);
    h().tap(s->view().pressTarget);  // still spraying: nothing
    EXPECT_EQ(h().playCount("Push2.mp3"), static_cast<size_t>(press));
    // Each press lays a row of eleven puffs of fog in the chosen colour, fading in over the
    // coat of the presses before ...
    const auto fading = quads("Fogg_Img1.png");
    ASSERT_EQ(fading.size(), 11u) << press;
    for (const auto& f : fading) {
      EXPECT_TRUE(shoe_test::sameColour(f.color, 180, 54, 48));
      EXPECT_GT(f.color.a, 0);
      EXPECT_LT(f.color.a, 255);
    }
    // ... inside the upper's outline, under its lines and shading, drawn over the fog.
    size_t coat = 0, lastFog = 0, lines = 0;
    const auto drawn = h().drawn();
    for (size_t i = 0; i < drawn.size(); ++i) {
      if (drawn[i].node && dynamic_cast<const cb::RenderTexture*>(drawn[i].node->getParent()))
        coat = i;
      if (drawn[i].label == "Fogg_Img1.png") lastFog = i;
      if (drawn[i].label == "G2L2_Shoe4Lines.png") lines = i;
    }
    ASSERT_GT(coat, 0u);
    const cb::Vec2 coatAt = drawn[coat].rect.origin;
    EXPECT_LT(coat, lastFog - 10) << press << ": the coat covers the row still fading in";
    EXPECT_GT(lines, lastFog) << "press " << press << ": the paint covers the shoe's lines";

    // Faded in, the row is drawn into the coat where it lay on the window, and the frame draws
    // the coat alone.
    h().advance(0.7f);
    EXPECT_FLOAT_EQ(s->view().paintLevel->getPercentage(), 100.f - 20.f * press);
    EXPECT_TRUE(quads("Fogg_Img1.png").empty()) << press;
    std::vector<DrawnQuad> settled;
    for (const DrawnQuad& q : h().stamps()) {
      if (q.label == "Fogg_Img1.png") settled.push_back(q);
    }
    ASSERT_EQ(settled.size(), 11u * press);
    for (size_t k = 0; k < fading.size(); ++k) {
      const DrawnQuad& st = settled[11 * (press - 1) + k];
      EXPECT_TRUE(shoe_test::sameColour(st.color, 180, 54, 48));
      EXPECT_EQ(st.color.a, 255);
      shop_test::expectNear(st.rect.origin + coatAt, fading[k].rect.origin, 0.01f);
      shop_test::expectNear(cb::Vec2(st.rect.size.width, st.rect.size.height),
                            cb::Vec2(fading[k].rect.size.width, fading[k].rect.size.height),
                            0.01f);
    }
  }
  EXPECT_FALSE(s->view().takesPress);
  EXPECT_FALSE(h().played("Effect_B1.mp3"));
  h().advance(0.5f);
  EXPECT_TRUE(h().played("Effect_B1.mp3"));
  EXPECT_TRUE(quads("Fogg_Img1.png").empty());
  EXPECT_EQ(quads("G2L2_Shoe4Cut1.png").size(), 1u);
}

// What each upper piece is painted with, as drawn.
struct ShadeCase {
  int item;
  int colour;  // palette index
  int piece;
  cb::Color3B shade;
};
// GoogleTest finds this by its name and signature and uses it to describe a failing case in words.
void PrintTo(const ShadeCase& c, std::ostream* os) {
  *os << "item " << c.item << " colour " << c.colour << " piece " << c.piece;
}

class PaintingShades : public Painting, public ::testing::WithParamInterface<ShadeCase> {};

TEST_P(PaintingShades, ThePieceIsDrawnInItsShadeOfTheChosenColour) {
  const ShadeCase& c = GetParam();
  ShoePaintingScene* s = openPainting(c.item);
  paintFirstShoe(s, c.colour);
  h().step();
  const auto piece = quads(cb::format("G2L2_Shoe%dCut%d.png", c.item, c.piece));
  ASSERT_EQ(piece.size(), 1u);
  EXPECT_TRUE(shoe_test::sameColour(piece[0].color, c.shade.r, c.shade.g, c.shade.b))
      << int(piece[0].color.r) << "," << int(piece[0].color.g) << "," << int(piece[0].color.b);
  EXPECT_EQ(piece[0].color.a, 255);
  // The white upper under the pieces is see-through now.
  EXPECT_TRUE(quadsOf(cb::format("G2L1_FooterU%d.png", c.item), s->view().sole).empty());
}

// Shades are the chosen colour times a factor per piece, fractions dropped and each channel capped
// at 255. For palette index 2, (220, 119, 4) x 1.2 is (264, 142.8, 4.8), listed as (255, 142, 4).
INSTANTIATE_TEST_SUITE_P(Pieces, PaintingShades,
                         ::testing::Values(ShadeCase{2, 2, 1, {220, 119, 4}},  // the base
                                           ShadeCase{
                                               2, 2, 5, {255, 142, 4}},  // x 1.2, red kept to 255
                                           ShadeCase{2, 2, 3, {242, 130, 4}},     // x 1.1
                                           ShadeCase{2, 2, 2, {154, 83, 2}},      // x 0.7
                                           ShadeCase{2, 2, 8, {255, 255, 255}},   // always white
                                           ShadeCase{1, 0, 3, {42, 88, 147}},     // x 0.7
                                           ShadeCase{3, 10, 1, {186, 255, 134}},  // x 1.2
                                           ShadeCase{4, 14, 6, {237, 31, 131}}),
                         [](const ::testing::TestParamInfo<ShadeCase>& i) {
                           // Gives names such as Item2Colour2Piece5. They must be unique, so no
                           // two cases may share item, colour and piece.
                           return cb::format("Item%dColour%dPiece%d", i.param.item, i.param.colour,
                                             i.param.piece);
                         });

TEST_F(Painting, TheSecondShoeStartsWhiteWithTheSameColourAndBothShowBeforeNailing) {
  ShoePaintingScene* s = openPainting(3);
  paintFirstShoe(s, 2);
  ASSERT_TRUE(advanceUntil([&] { return s->view().shoe == 2; }, 5.f));
  // The painted shoe left to the left; the white one comes down onto the stand from above.
  EXPECT_NEAR(s->view().sole->getPositionX(), 512 - 200, 0.5f);
  EXPECT_GE(box(s->view().sole).getMinY(), 700.f);
  h().advance(0.6f);
  shop_test::expectNear(s->view().sole->getPosition(), {512 - 200, 230}, 0.5f);
  EXPECT_EQ(quadsOf("G2L1_FooterU3.png", s->view().sole).size(), 1u);  // white again
  EXPECT_TRUE(onScreen("G2L2_Shoe3Cut").empty());
  EXPECT_FLOAT_EQ(s->view().paintLevel->getPercentage(), 100.f);
  EXPECT_GE(box(s->view().palette).getMinX(), 1024.f);  // no new choice

  tapWhenShown(s, ShoePaintingScene::kPresses);
  ASSERT_TRUE(advanceUntil([&] { return quads("G2L2_Shoe3Cut1.png").size() == 2; }, 5.f));
  for (const auto& q : quads("G2L2_Shoe3Cut2.png"))
    EXPECT_TRUE(shoe_test::sameColour(q.color, 220, 119, 4));
  ASSERT_TRUE(advanceUntil([&] { return h().scenesShown().back() == "G2_LVL3"; }, 3.f));
  EXPECT_TRUE(h().played("Winner_S1.mp3"));
  EXPECT_EQ(gameState().shoeColour, (cb::Color3B{220, 119, 4}));
  EXPECT_TRUE(h().hostCalls().empty());
}

// On every window from 4:3 to 19.5:9 the machine with its button and both spray cans stand
// whole in the window while the child presses.
class PaintingWindows : public Painting, public ::testing::WithParamInterface<cb::Size> {};

TEST_P(PaintingWindows, TheMachineItsButtonAndBothCansShowWhole) {
  const cb::Size win = GetParam();
  ShoePaintingScene* s = open<ShoePaintingScene>(1, win);
  waitForPalette(s->view().palette);
  h().tap(s->view().colourButtons[0]);
  tapWhenStill(s->view().nextButton);
  ASSERT_TRUE(advanceUntil([&] { return s->view().takesPress; }, 3.f));
  const cb::Rect window(0, 0, win.width, win.height);
  auto inside = [&](const cb::Rect& r) {
    return r.getMinX() >= 0 && r.getMaxX() <= win.width && r.getMinY() >= -win.height &&
           r.getMaxY() <= win.height;
  };
  EXPECT_TRUE(inside(box(s->view().pressTarget))) << "the button is cut at the edge";
  for (const char* part :
       {"G2L2_McnB1.png", "G2L2_McnB3.png", "G2L2_McnA2.png", "G2L2_Spray1.png"}) {
    const auto drawn = quads(part);
    ASSERT_FALSE(drawn.empty()) << part;
    for (const auto& q : drawn) {
      // the cans stand on the window's bottom edge, their feet behind it
      EXPECT_TRUE(inside(q.rect)) << part << " is cut at the window's side";
    }
  }
  // The cans stand apart from the machine, left and right of the shoe's middle.
  const auto cans = quads("G2L2_Spray1.png");
  for (const auto& q : cans) EXPECT_LT(q.rect.getMaxX(), box(s->view().machine).getMinX());
}

INSTANTIATE_TEST_SUITE_P(Sizes, PaintingWindows,
                         ::testing::Values(cb::Size{1024, 768}, cb::Size{2732, 2048},
                                           cb::Size{1194, 834}, cb::Size{1920, 1080},
                                           cb::Size{2340, 1080}, cb::Size{800, 480}),
                         [](const ::testing::TestParamInfo<cb::Size>& i) {
                           return cb::format("W%dH%d", int(i.param.width), int(i.param.height));
                         });

TEST_F(Painting, TheBackButtonLeavesForTheShopWithAnAdvertWhileSpraying) {
  ShoePaintingScene* s = openPainting(2);
  waitForPalette(s->view().palette);
  h().tap(s->view().colourButtons[0]);
  tapWhenStill(s->view().nextButton);
  tapWhenShown(s, 1);
  h().tap(s->backButton());
  EXPECT_EQ(h().hostCalls(), std::vector<std::string>{"showInterstitial"});
  finishFade();
  EXPECT_EQ(h().runningSceneName(), "Main_Level");
  EXPECT_EQ(gameState().shopEntry, ShopEntry::Failed);
}

}  // namespace
