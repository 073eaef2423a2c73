// Sewing: the machine runs while the pedal is held, one stitch every 0.1 s, and stops when the
// finger slides off or lifts; the stitch path is the test's own.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "clothes_test_support.h"
#include "engine/scene/draw_node.h"
#include "engine/scene/sprite.h"
#include "game/app/autoplay.h"
#include "game/workshop_clothes/sewing.h"

namespace {

using clothes_test::ClothesTest;

cb::Value sewingData(int n) {
  clothes_test::ItemSpec d;
  d.line = 2;
  d.item = 3;
  d.stitches = n;
  return clothes_test::itemData(d);
}

class Sewing : public ClothesTest {
 protected:
  SewingScene* openSewing(int n) {
    SewingScene* s = openWithData<SewingScene>(sewingData(n), 2, 3);
    EXPECT_TRUE(linesStarting("data error").empty());
    return s;
  }

  int seams(SewingScene* s) const {
    int n = 0;
    for (cb::Node* c : s->view().garment->getChildren())
      n += dynamic_cast<cb::DrawNode*>(c) != nullptr;
    return n;
  }

  cb::Vec2 pedal(SewingScene* s) { return centreOf(s->view().pedal); }
  cb::Vec2 pedalAt(SewingScene* s, float fx, float fy) {
    const cb::Rect box = shop_test::Harness::worldBox(s->view().pedal);
    return {box.getMinX() + fx * box.size.width, box.getMinY() + fy * box.size.height};
  }
  cb::Vec2 offPedal(SewingScene* s) { return pedal(s) + cb::Vec2(-400, 300); }

  // Presses the pedal, holds it `seconds`, lifts the finger on it.
  void press(SewingScene* s, float seconds) {
    down(pedal(s));
    h().advance(seconds);
    up(pedal(s));
  }
};

struct PressCase {
  const char* name;
  int points;
  std::vector<float> holds;  // seconds each press is held
  std::vector<int> seamsAfter;
};

class SewingPresses : public Sewing, public ::testing::WithParamInterface<PressCase> {};

TEST_P(SewingPresses, ThePedalHeldForAsManyTicksAsPointsSewsThePathInAnyNumberOfPresses) {
  const PressCase& c = GetParam();
  SewingScene* s = openSewing(c.points);
  const cb::Size size = s->view().garment->getContentSize();
  for (size_t p = 0; p < c.holds.size(); ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(praises(), 0u);
    press(s, c.holds[p]);
    EXPECT_EQ(seams(s), c.seamsAfter[p]);
    EXPECT_FALSE(s->view().pedalDown);
    // The stitch point under the needle is the garment's anchor, turned by its angle.
    const int stitch = c.seamsAfter[p];
    const cb::Vec2 under = s->sewing().stitches[stitch];
    if (size.width > 0) {
      EXPECT_NEAR(s->view().garment->getAnchorPoint().x, under.x / size.width, 1e-5);
      EXPECT_NEAR(s->view().garment->getAnchorPoint().y, under.y / size.height, 1e-5);
    }
    EXPECT_FLOAT_EQ(s->view().garment->getRotation(), 5.f * stitch);
    h().advance(0.3f);  // a pause between presses changes nothing
    EXPECT_EQ(seams(s), c.seamsAfter[p]);
  }
  EXPECT_EQ(h().playCount("Tak_S1.mp3"), static_cast<size_t>(c.points - 1));
  EXPECT_EQ(seams(s), c.points - 1);
  EXPECT_EQ(praises(), 1u);
  // Lifting the finger after the end does not whoosh again.
  EXPECT_EQ(h().playCount("Woosh_S1.mp3"), c.holds.size() - 1);
}

// Ticks come every 0.1 s of holding: 0.15 s held is one tick, 0.25 s two.
INSTANTIATE_TEST_SUITE_P(
    Presses, SewingPresses,
    ::testing::Values(PressCase{"one_press", 4, {0.45f}, {3}},
                      PressCase{"three_presses", 4, {0.15f, 0.25f, 0.15f}, {1, 3, 3}},
                      PressCase{"two_points", 2, {0.15f, 0.15f}, {1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Sewing, EachStitchDrawsHalfItsGapInTheThreadColourAndTurnsTheWheel) {
  SewingScene* s = openSewing(3);
  down(pedal(s));
  h().advance(0.15f);
  ASSERT_EQ(seams(s), 1);
  h().advance(0.1f);
  ASSERT_EQ(seams(s), 2);
  up(pedal(s));
  h().advance(0.1f);
  EXPECT_NEAR(s->view().wheel->getRotation(), 200.f, 1e-3);
  const cb::Color3B thread{200, 40, 90};
  EXPECT_EQ(s->sewing().thread, thread);
  // The thread on the needle has the colour too.
  EXPECT_EQ(s->view().needle->getChildren().front()->getColor(), thread);
}

TEST_F(Sewing, SlidingOffThePedalStopsAtOnceAndAMoveOnThePedalDoesNothing) {
  SewingScene* s = openSewing(10);
  EXPECT_EQ(s->view().hintHolder->getChildren().size(), 1u);
  down(pedal(s));
  EXPECT_TRUE(h().played("Push1.mp3"));
  EXPECT_TRUE(s->view().hintHolder->getChildren().empty());  // the hint goes with the first press
  EXPECT_FLOAT_EQ(s->view().pedalTop->getScaleY(), 0.f);
  EXPECT_FLOAT_EQ(s->view().pedalLever->getRotation(), 333.f);
  h().advance(0.15f);
  move(pedalAt(s, 0.3f, 0.6f));
  EXPECT_TRUE(s->view().pedalDown);
  EXPECT_FALSE(h().played("Woosh_S1.mp3"));
  const int before = seams(s);
  move(offPedal(s));
  EXPECT_FALSE(s->view().pedalDown);
  EXPECT_EQ(h().playCount("Woosh_S1.mp3"), 1u);
  EXPECT_FLOAT_EQ(s->view().pedalTop->getScaleY(), 1.f);
  EXPECT_FLOAT_EQ(s->view().pedalLever->getRotation(), 0.f);
  h().advance(0.5f);
  EXPECT_EQ(seams(s), before);
  // Lifting the finger off the pedal afterwards does not whoosh again.
  up(offPedal(s));
  EXPECT_EQ(h().playCount("Woosh_S1.mp3"), 1u);
  // The next press goes on with the next stitch, 0.1 s in.
  down(pedal(s));
  h().advance(0.05f);
  EXPECT_EQ(seams(s), before);
  h().advance(0.1f);
  EXPECT_EQ(seams(s), before + 1);
  up(pedal(s));
}

TEST_F(Sewing, ASecondFingerMovingOffThePedalReleasesIt) {
  SewingScene* s = openSewing(10);
  down(pedal(s), 0);
  h().advance(0.15f);
  EXPECT_TRUE(s->view().pedalDown);
  // A touch that begins off the pedal is taken but does nothing by itself ...
  down(offPedal(s), 1);
  EXPECT_TRUE(s->view().pedalDown);
  // ... until it moves.
  move(offPedal(s) + cb::Vec2(10, 0), 1);
  EXPECT_FALSE(s->view().pedalDown);
  EXPECT_EQ(h().playCount("Woosh_S1.mp3"), 1u);
  const int sewn = seams(s);
  h().advance(0.5f);
  EXPECT_EQ(seams(s), sewn);
  up(offPedal(s), 1);
  up(pedal(s), 0);
}

TEST_F(Sewing, TheAutoplayPressesAgainWhenAnotherFingerLetsThePedalUpUnderIt) {
  SewingScene* s = openSewing(30);
  AutoplayOptions o;
  o.endWhenDone = false;
  Autoplay autoplay(o);
  const auto playUntil = [&](const std::function<bool()>& done, float seconds) {
    const double end = h().time() + seconds;
    while (h().time() < end && !done()) {
      autoplay.update();
      h().step();
    }
    return done();
  };
  ASSERT_TRUE(playUntil([&] { return s->view().pedalDown; }, 3.f));
  // Held for a while (the player holds at least 0.6 s): a second finger slides off the pedal.
  const double pressedAt = h().time();
  ASSERT_TRUE(playUntil([&] { return h().time() - pressedAt >= 0.4; }, 1.f));
  ASSERT_TRUE(s->view().pedalDown);
  const int sewnBefore = seams(s);
  down(offPedal(s), 1);
  move(offPedal(s) + cb::Vec2(10, 0), 1);
  up(offPedal(s) + cb::Vec2(10, 0), 1);
  ASSERT_FALSE(s->view().pedalDown);
  EXPECT_FALSE(s->view().seamSewn);
  // The player's finger comes off and presses again until the seam is sewn; ironing follows.
  ASSERT_TRUE(playUntil([&] { return s->view().seamSewn; }, 15.f));
  EXPECT_GT(seams(s), sewnBefore);
  EXPECT_GE(h().playCount("Push1.mp3"), 2u);
  EXPECT_TRUE(playUntil([&] { return h().scenesShown().back() == "G1_LVL3"; }, 3.f));
}

TEST_F(Sewing, AfterTheLastStitchThePedalIsDeadAndIroningFollowsWithoutAnAdvert) {
  SewingScene* s = openSewing(3);
  down(pedal(s));
  h().advance(0.35f);
  const double endedAt = praiseTimes().at(0);
  up(pedal(s));
  EXPECT_FALSE(h().played("Woosh_S1.mp3"));
  EXPECT_FALSE(s->view().pedalDown);
  const size_t pushes = h().playCount("Push1.mp3");
  down(pedal(s));
  h().advance(0.3f);
  up(pedal(s));
  EXPECT_EQ(h().playCount("Push1.mp3"), pushes);
  EXPECT_EQ(seams(s), 2);
  ASSERT_TRUE(advanceUntil([&] { return h().scenesShown().back() == "G1_LVL3"; }, 2.5f));
  EXPECT_NEAR(h().time() - endedAt, 2.0, 0.05);
  EXPECT_TRUE(h().played("Winner_S1.mp3"));
  EXPECT_TRUE(h().hostCalls().empty());
}

}  // namespace
