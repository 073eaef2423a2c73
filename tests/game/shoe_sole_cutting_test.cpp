// Sole cutting: the laser cutter follows the finger one path point per move and burns its dotted
// line into the leather; two passes cut the two soles; the back button leaves at any time.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "game/workshop_shoes/sole_cutting.h"
#include "shoe_test_support.h"

namespace {

using shoe_test::PackCopy;
using shoe_test::ShoeTest;

class SoleCutting : public ShoeTest {
 protected:
  SoleCuttingScene* openCutting(int item = 2, const std::string& assets = "") {
    SoleCuttingScene* s = open<SoleCuttingScene>(item, {1024, 768}, assets);
    EXPECT_TRUE(dataErrors_.empty()) << dataErrors_.front();
    return s;
  }
  void moveOnCutter(SoleCuttingScene* s) {
    h().touchMove(box(s->view().cutter).center());
    h().step();
  }
  // The number of dots a segment of length d gets: one per unit, from its start, short of its end.
  static size_t dotsFor(float d) { return d > 0 ? static_cast<size_t>(std::ceil(d)) : 0; }
};

TEST_F(SoleCutting, OnlyATouchOnTheCutterOnceTheHintShowsIsTaken) {
  SoleCuttingScene* s = openCutting();
  // During the set-up the cutter arrives (2.5 s) but takes nothing.
  h().advance(2.6f);
  h().touchDown(box(s->view().cutter).center());
  h().step();
  h().touchMove(box(s->view().cutter).center());
  h().step();
  h().touchUp(box(s->view().cutter).center());
  h().step();
  EXPECT_EQ(s->view().cutterDot, 0);
  EXPECT_FALSE(h().played("Push1.mp3"));

  ASSERT_TRUE(advanceUntil([&] { return s->view().wayHintShowing; }, 1.f));
  EXPECT_NEAR(h().time(), 3.0, 0.05);
  EXPECT_TRUE(seen("Hint_Hand2.png"));
  // A finger that lands off the cutter and slides onto it moves nothing.
  const cb::Rect cutter = box(s->view().cutter);
  h().touchDown({cutter.getMaxX() + 200, cutter.getMinY()});
  h().step();
  for (int i = 0; i < 5; ++i) moveOnCutter(s);
  h().touchUp(cutter.center());
  h().step();
  EXPECT_EQ(s->view().cutterDot, 0);
  EXPECT_TRUE(h().stamps().empty());
  EXPECT_FALSE(h().played("Push1.mp3"));
  EXPECT_FALSE(s->view().cuttingStarted);
  EXPECT_GT(s->view().hintLayer->getChildrenCount(), 0u);

  // On the cutter: the trimmer hums, the hints go, the sparks fly.
  h().touchDown(box(s->view().cutter).center());
  h().advance(0.2f);
  EXPECT_TRUE(h().played("Push1.mp3"));
  EXPECT_EQ(loopsPlaying(), std::vector<std::string>{"hair trimmer.mp3"});
  EXPECT_EQ(s->view().hintLayer->getChildrenCount(), 0u);
  EXPECT_EQ(s->view().blinkingOutline, nullptr);
  EXPECT_GT(particleQuadsUnder(s->view().cutter), 0u);
}

TEST_F(SoleCutting, EveryMoveOnTheCutterIsOnePointAndThePassEndsOnTheMoveAfterTheLast) {
  SoleCuttingScene* s = openCutting();
  ASSERT_TRUE(advanceUntil([&] { return s->view().wayHintShowing; }, 4.f));
  h().touchDown(box(s->view().cutter).center());
  h().step();
  size_t dots = 0;
  for (int i = 1; i <= LaserPath::kLastDot; ++i) {
    // A long slide or a tiny one: one point either way.
    moveOnCutter(s);
    ASSERT_EQ(s->view().cutterDot, i);
    shop_test::expectNear(s->view().cutter->getPosition(), s->path()[static_cast<size_t>(i)]);
    dots +=
        dotsFor(s->path()[static_cast<size_t>(i)].distance(s->path()[static_cast<size_t>(i - 1)]));
  }
  EXPECT_FALSE(h().played("Effect_B1.mp3"));
  const auto stamps = h().stamps();
  EXPECT_EQ(stamps.size(), dots);
  for (const auto& dot : stamps) {
    EXPECT_EQ(dot.label, "Dot_Sprite.png");
    EXPECT_TRUE(shoe_test::sameColour(dot.color, 186, 74, 0));
  }

  // A move off the cutter does nothing; the next one on it ends the pass.
  h().touchMove({5, 5});
  h().step();
  EXPECT_FALSE(h().played("Effect_B1.mp3"));
  moveOnCutter(s);
  EXPECT_TRUE(h().played("Effect_B1.mp3"));
  EXPECT_TRUE(loopsPlaying().empty());
  EXPECT_EQ(h().stamps().size(), dots);
  // The cut sole shows as the cutter leaves upwards.
  h().advance(0.5f);
  EXPECT_EQ(s->view().cutPiece->getOpacity(), 255);
  EXPECT_TRUE(seen("G2L1_ShapeL1_2.png"));  // shoe 2's own sole
}

TEST_F(SoleCutting, AFingerLiftedMidwayComesBackWithTheSparksButNotTheHum) {
  SoleCuttingScene* s = openCutting();
  ASSERT_TRUE(advanceUntil([&] { return s->view().wayHintShowing; }, 4.f));
  h().touchDown(box(s->view().cutter).center());
  h().step();
  for (int i = 0; i < 10; ++i) moveOnCutter(s);
  h().touchUp(box(s->view().cutter).center());
  h().advance(0.3f);
  EXPECT_TRUE(loopsPlaying().empty());
  EXPECT_EQ(particleQuadsUnder(s->view().cutter), 0u);
  EXPECT_EQ(s->view().cutterDot, 10);

  h().touchDown(box(s->view().cutter).center());
  h().advance(0.3f);
  EXPECT_GT(particleQuadsUnder(s->view().cutter), 0u);
  EXPECT_EQ(h().playCount("hair trimmer.mp3"), 1u);
  EXPECT_EQ(h().playCount("Push1.mp3"), 1u);
  EXPECT_TRUE(loopsPlaying().empty());
  moveOnCutter(s);
  EXPECT_EQ(s->view().cutterDot, 11);
}

TEST_F(SoleCutting, OneDotPerUnitOfASegmentAndNoneBetweenTwoEqualPoints) {
  // The start of a path: 3.6 units, then the same point again, then exactly 3 units.
  std::vector<std::string> dots = {"300,200", "303,202", "303,202", "306,202"};
  while (dots.size() < static_cast<size_t>(LASER_PATH_POINTS))
    dots.push_back(std::to_string(306 + dots.size()) + ",202");
  PackCopy pack({{"DataMap1.plist", shoe_test::dataMap1(dots)}});
  SoleCuttingScene* s = openCutting(1, pack.path());
  ASSERT_TRUE(advanceUntil([&] { return s->view().wayHintShowing; }, 4.f));
  h().touchDown(box(s->view().cutter).center());
  h().step();

  moveOnCutter(s);
  const auto first = h().stamps();
  ASSERT_EQ(first.size(), 4u);
  // From the new point back towards the old one, a unit apart on the sole (scale by = 1 here).
  const cb::Vec2 a = s->view().cutPiece->convertToWorldSpace({303, 202});
  const cb::Vec2 b = s->view().cutPiece->convertToWorldSpace({300, 200});
  const cb::Vec2 unit = (b - a) / a.distance(b);
  for (size_t k = 1; k < first.size(); ++k) {
    shop_test::expectNear(first[k].rect.center() - first[k - 1].rect.center(), unit, 0.01f);
  }
  moveOnCutter(s);
  EXPECT_EQ(h().stamps().size(), 4u);
  moveOnCutter(s);
  EXPECT_EQ(h().stamps().size(), 7u);
}

TEST_F(SoleCutting, TwoPassesCutTwoSolesThenTheFinishedPairShowsAndPaintingFollows) {
  SoleCuttingScene* s = openCutting(3);
  cutOnePass(s);
  EXPECT_TRUE(h().played("Effect_B1.mp3"));
  // The first sole rises, praise, and the second pass sets up on a fresh sheet.
  ASSERT_TRUE(advanceUntil([&] { return s->view().pass == 2; }, 4.f));
  EXPECT_FALSE(s->view().cuttingStarted);
  EXPECT_EQ(s->view().cutterDot, 0);
  cutOnePass(s);

  // The first sole comes back above the second, as large as it; then the finished pair of
  // item 3 shows, two soles of one size.
  h().advance(1.6f);
  const auto cut = quads("G2L1_ShapeL1_3.png");
  ASSERT_EQ(cut.size(), 2u);
  shop_test::expectNear({cut[0].rect.size.width, cut[0].rect.size.height},
                        {cut[1].rect.size.width, cut[1].rect.size.height}, 0.5f);
  ASSERT_TRUE(advanceUntil([&] { return !quads("G2L1_FooterB3.png").empty(); }, 3.f));
  const auto pair = quads("G2L1_FooterB3.png");
  ASSERT_EQ(pair.size(), 2u);  // the holder itself is see-through
  shop_test::expectNear({pair[0].rect.size.width, pair[0].rect.size.height},
                        {pair[1].rect.size.width, pair[1].rect.size.height}, 0.5f);
  EXPECT_GE(pair[0].rect.getMinY(), pair[1].rect.getMaxY() - 1.f) << "one stands on the other";
  const double shown = h().time();
  ASSERT_TRUE(advanceUntil([&] { return h().scenesShown().back() == "G2_LVL2"; }, 3.f));
  EXPECT_NEAR(h().time() - shown, 2.0, 0.05);
  EXPECT_TRUE(h().played("Winner_S1.mp3"));
  EXPECT_GE(h().playCount("Woosh_S1.mp3"), 4u);
  EXPECT_TRUE(h().hostCalls().empty());
}

// The back button in every state of the scene: an advert, the shop, the customer leaves sad, and
// no hum is left behind.
struct BackCase {
  const char* name;
  float at;        // seconds after the scene opened
  bool holdFirst;  // a finger on the cutter (from 3.1 s), still down when the button is tapped
  int moves;       // moves of that finger
};
void PrintTo(const BackCase& c, std::ostream* os) {
  *os << c.name;
}

class SoleCuttingBack : public SoleCutting, public ::testing::WithParamInterface<BackCase> {};

TEST_P(SoleCuttingBack, LeavesForTheShopWithAnAdvertAndStopsTheTrimmer) {
  const BackCase& c = GetParam();
  SoleCuttingScene* s = openCutting();
  if (c.holdFirst) {
    h().advance(3.1f);
    h().touchDown(box(s->view().cutter).center());
    h().step();
    for (int i = 0; i < c.moves && s->view().cutter; ++i) moveOnCutter(s);
  }
  if (h().time() < c.at) h().advance(c.at - static_cast<float>(h().time()));
  h().tap(s->backButton(), 1);
  EXPECT_FALSE(s->backButton()->isTouchEnabled());
  EXPECT_EQ(h().hostCalls(), std::vector<std::string>{"showInterstitial"});
  EXPECT_EQ(h().scenesShown().back(), "Main_Level");
  EXPECT_TRUE(loopsPlaying().empty());
  finishFade();
  EXPECT_EQ(h().runningSceneName(), "Main_Level");
  EXPECT_EQ(gameState().shopEntry, ShopEntry::Failed);
  EXPECT_TRUE(loopsPlaying().empty());
}

INSTANTIATE_TEST_SUITE_P(States, SoleCuttingBack,
                         ::testing::Values(BackCase{"SettingUp", 1.0f, false, 0},
                                           BackCase{"Waiting", 4.0f, false, 0},
                                           BackCase{"CutterHeld", 3.5f, true, 20},
                                           BackCase{"PassEnding", 5.5f, true, LASER_PATH_POINTS}),
                         [](const ::testing::TestParamInfo<BackCase>& i) {
                           return std::string(i.param.name);
                         });

}  // namespace
