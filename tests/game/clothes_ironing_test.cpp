// Ironing: picking up the iron, rubbing it over the garment (200 counted moves over any number
// of pick-ups), the bar, the tilt, the looped hiss, and the hand-over to decorating.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clothes_test_support.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "game/core/layout.h"
#include "game/workshop_clothes/ironing.h"

namespace {

using clothes_test::ClothesTest;

class Ironing : public ClothesTest {
 protected:
  IroningScene* openIroning(int line = 1, int item = 2) { return open<IroningScene>(line, item); }

  // A point of the garment's box on screen, by fractions.
  cb::Vec2 onGarment(IroningScene* s, float fx, float fy) {
    const cb::Rect box = shop_test::Harness::worldBox(s->view().garment);
    return {box.getMinX() + fx * box.size.width, box.getMinY() + fy * box.size.height};
  }

  void pickUp(IroningScene* s) { down(centreOf(s->view().iron)); }

  // `count` moves to and fro over the garment.
  void rub(IroningScene* s, int count) {
    for (int i = 0; i < count; ++i) move(onGarment(s, i % 2 ? 0.3f : 0.7f, 0.5f));
  }

  // The id of the looped hiss that played last.
  unsigned hissId() const {
    unsigned id = 0;
    for (const auto& s : harness_->soundsPlayed()) {
      if (s.name == "Stream_S1.mp3" && s.loop) id = s.id;
    }
    return id;
  }
  bool stopped(unsigned id) const {
    for (const auto& r : harness_->audioLog()) {
      if (r.what == "stop" && r.id == id) return true;
    }
    return false;
  }
};

TEST_F(Ironing, TwoHundredMovesOverThreePickUpsSmoothTheGarmentAndFillTheBar) {
  IroningScene* s = openIroning();
  EXPECT_EQ(s->view().garment->getOpacity(), 0);
  EXPECT_EQ(s->view().creased->getOpacity(), 255);
  EXPECT_FLOAT_EQ(s->view().bar->getPercentage(), 0.f);
  EXPECT_EQ(s->view().hintHolder->getChildren().size(), 1u);

  // The bar shows half the counter, rounded down.
  const struct {
    int counter;
    float percent;
  } bar[] = {{1, 0}, {2, 1}, {3, 1}, {4, 2}, {99, 49}};
  pickUp(s);
  EXPECT_TRUE(s->view().hintHolder->getChildren().empty());  // the first pick-up removes the hint
  EXPECT_TRUE(h().played("Push1.mp3"));
  int counted = 0;
  for (const auto& b : bar) {
    rub(s, b.counter - counted);
    counted = b.counter;
    EXPECT_EQ(s->view().moves, b.counter);
    EXPECT_FLOAT_EQ(s->view().bar->getPercentage(), b.percent) << b.counter;
  }
  // After 99 moves: the smooth garment is at 198, the creased one at 156.
  EXPECT_EQ(s->view().garment->getOpacity(), 198);
  EXPECT_EQ(s->view().creased->getOpacity(), 156);
  up(onGarment(s, 0.5f, 0.5f));

  // The counter survives putting the iron down.
  pickUp(s);
  rub(s, 60);
  EXPECT_EQ(s->view().moves, 159);
  EXPECT_FLOAT_EQ(s->view().bar->getPercentage(), 79.f);
  h().advance(0.25f);
  EXPECT_EQ(s->view().garment->getOpacity(), 255);  // from the 100th move on it fades to full
  up(onGarment(s, 0.5f, 0.5f));

  pickUp(s);
  const unsigned hiss = hissId();
  rub(s, 40);
  EXPECT_EQ(s->view().moves, 199);
  EXPECT_FALSE(stopped(hiss));
  EXPECT_EQ(praises(), 0u);
  rub(s, 1);
  // The 200th: full bar, the hiss stops, the praise, the iron back on its stand.
  EXPECT_EQ(s->view().moves, 200);
  EXPECT_FLOAT_EQ(s->view().bar->getPercentage(), 100.f);
  EXPECT_TRUE(stopped(hiss));
  EXPECT_EQ(praises(), 1u);
  EXPECT_TRUE(s->view().iron->isVisible());
  EXPECT_TRUE(s->view().ironInHand->getChildren().empty());
  EXPECT_EQ(s->view().ironInHand->getPosition(), PARKING_POINT);
  h().advance(0.25f);
  EXPECT_EQ(s->view().creased->getOpacity(), 0);
  EXPECT_EQ(h().playCount("Stream_S1.mp3"), 3u);
}

TEST_F(Ironing, TheIronTiltsWithTheFingerOverTheGarmentAndStaysLevelBesideIt) {
  IroningScene* s = openIroning(1, 1);
  pickUp(s);
  // The iron is seen only once it moves.
  EXPECT_EQ(s->view().ironInHand->getPosition(), PARKING_POINT);
  EXPECT_EQ(s->view().ironInHand->getChildren().size(), 2u);  // particles and picture
  const cb::Rect garment = shop_test::Harness::worldBox(s->view().garment);
  ASSERT_TRUE(garment.containsPoint({300, garment.getMidY()}))
      << "the garment of item 1 of line 1 spans x = 300 on a 1024 x 768 window";
  move({300, garment.getMidY()});
  EXPECT_FLOAT_EQ(s->view().ironInHand->getRotation(), 280.f);
  EXPECT_EQ(s->view().ironInHand->getPosition(), cb::Vec2(300, garment.getMidY()));
  EXPECT_FALSE(s->view().iron->isVisible());
  EXPECT_EQ(s->view().moves, 1);
  // Beside the garment: carried level, nothing smoothed.
  const cb::Vec2 beside{garment.getMaxX() + 1, garment.getMidY()};
  move(beside);
  EXPECT_FLOAT_EQ(s->view().ironInHand->getRotation(), 0.f);
  EXPECT_EQ(s->view().ironInHand->getPosition(), beside);
  EXPECT_EQ(s->view().moves, 1);
  EXPECT_EQ(s->view().creased->getOpacity(), 254);
  EXPECT_EQ(s->view().garment->getOpacity(), 2);
}

TEST_F(Ironing, LiftingTheFingerStopsTheHissAndPutsTheIronBack) {
  IroningScene* s = openIroning();
  // A touch off the iron is taken and does nothing.
  down(onGarment(s, 0.5f, 0.5f));
  move(onGarment(s, 0.4f, 0.5f));
  up(onGarment(s, 0.4f, 0.5f));
  EXPECT_FALSE(h().played("Push1.mp3"));
  EXPECT_EQ(s->view().moves, 0);

  pickUp(s);
  const unsigned hiss = hissId();
  ASSERT_NE(hiss, 0u);
  EXPECT_EQ(gameState().loopedSound, hiss);
  rub(s, 7);
  up(onGarment(s, 0.5f, 0.5f));
  EXPECT_TRUE(stopped(hiss));
  EXPECT_TRUE(h().played("Woosh_S1.mp3"));
  EXPECT_TRUE(s->view().iron->isVisible());
  EXPECT_TRUE(s->view().ironInHand->getChildren().empty());
  EXPECT_EQ(s->view().ironInHand->getPosition(), PARKING_POINT);
  EXPECT_EQ(s->view().moves, 7);
  // Moves without the iron do nothing.
  down(onGarment(s, 0.5f, 0.5f));
  rub(s, 3);
  up(onGarment(s, 0.5f, 0.5f));
  EXPECT_EQ(s->view().moves, 7);
}

TEST_F(Ironing, WhenSmoothTouchesDoNothingAndDecoratingFollowsASecondLaterWithoutAnAdvert) {
  IroningScene* s = openIroning();
  pickUp(s);
  rub(s, 200);
  const double doneAt = h().time();
  up(onGarment(s, 0.5f, 0.5f));
  EXPECT_FALSE(h().played("Woosh_S1.mp3"));
  pickUp(s);
  rub(s, 3);
  EXPECT_EQ(h().playCount("Push1.mp3"), 1u);
  EXPECT_EQ(s->view().moves, 200);
  ASSERT_TRUE(advanceUntil([&] { return h().scenesShown().back() == "G1_LVL4"; }, 1.5f));
  EXPECT_NEAR(h().time() - doneAt, 1.0, 0.05);
  EXPECT_TRUE(h().played("Winner_S1.mp3"));
  EXPECT_TRUE(h().hostCalls().empty());
}

TEST_F(Ironing, LeavingByTheBackButtonWithTheIronInTheHandStopsTheHissAtOnce) {
  IroningScene* s = openIroning();
  pickUp(s);
  rub(s, 5);
  const unsigned hiss = hissId();
  h().tap(s->backButton(), 1);  // a second finger
  EXPECT_TRUE(stopped(hiss));
  // Stopped by the leaving itself: the iron is not put down on the way out.
  EXPECT_FALSE(h().played("Woosh_S1.mp3"));
  EXPECT_EQ(h().hostCalls(), std::vector<std::string>{"showInterstitial"});
  up(centreOf(s->view().garment), 0);
  finishFade();
  EXPECT_EQ(h().runningSceneName(), "Main_Level");
  // Nothing looped is left playing in the shop.
  for (const auto& r : h().soundsPlayed()) {
    if (r.loop) EXPECT_TRUE(stopped(r.id)) << r.name;
  }
}

}  // namespace
