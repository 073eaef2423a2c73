// Where the leaf actions put a node: moves, jumps, turns, scales, fades and blinking.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "action_world.h"

namespace {

using namespace cb;
using action_test::World;

TEST(ActionMotion, JumpToWithWholeJumpsEndsExactlyOnItsTarget) {
  // The shop's walks: jump-to (with a scale-to beside it) over T seconds with int(2T) tiny hops.
  struct Case {
    Vec2 from, to;
    float seconds, height;
  };
  const std::vector<Case> cases = {
      {{-133.f, 352.5f}, {0.1f, 0.7f}, 8.32f, 1.f},       // 16 jumps
      {{731.1f, 333.3f}, {-133.7f, 466.9f}, 9.70f, 1.f},  // 19 jumps
      {{1850.3f, 212.7f}, {1031.25f, 140.625f}, 1.f, 100.f},
      {{12.34f, 56.78f}, {12.34f, 56.78f}, 0.75f, 30.f},  // 1 jump, in place
  };
  for (const auto& c : cases) {
    World w;
    Node* n = w.addNode(c.from);
    const int jumps = static_cast<int>(2 * c.seconds);
    n->runAction(Spawn::create(ScaleTo::create(c.seconds, 0.5f),
                               JumpTo::create(c.seconds, c.to, c.height, jumps)));
    w.frames(static_cast<int>(std::ceil(c.seconds * 60)) + 2);
    EXPECT_EQ(n->getPosition(), c.to) << c.seconds << " s, " << jumps << " jumps";
    EXPECT_EQ(n->getScale(), 0.5f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
  }
}

TEST(ActionMotion, JumpHopsAreParabolasOnTopOfTheTravel) {
  World w;
  Node* n = w.addNode(Vec2(100, 200));
  n->runAction(JumpBy::create(1.f, Vec2(120, -40), 50.f, 2));
  w.frames(15);  // t = 0.25: top of the first hop
  EXPECT_NEAR(n->getPositionX(), 130.f, 1e-3);
  EXPECT_NEAR(n->getPositionY(), 200.f - 10.f + 50.f, 1e-3);
  w.frames(15);  // t = 0.5: on the ground between hops
  EXPECT_NEAR(n->getPositionX(), 160.f, 1e-3);
  EXPECT_NEAR(n->getPositionY(), 180.f, 1e-3);
  w.frames(8);  // t = 0.6333: f = 0.2667 -> hop 50 * 4 * f * (1 - f)
  const double f = 38.0 / 60 * 2 - 1;
  EXPECT_NEAR(n->getPositionY(), 200.f - 40.f * 38 / 60 + 50 * 4 * f * (1 - f), 1e-2);
  w.frames(30);
  EXPECT_EQ(n->getPosition(), Vec2(220, 160));
}

TEST(ActionMotion, MovesAndHopsOnOneNodeAddUp) {
  // A drift and an endless hop in place on the same node (a dancing customer): both show.
  World w;
  Node* n = w.addNode(Vec2(500, 300));
  n->runAction(MoveTo::create(1.f, Vec2(520, 300)));
  n->runAction(RepeatForever::create(JumpBy::create(1.f, Vec2(0, 0), 50.f, 1)));
  w.frames(30);
  EXPECT_NEAR(n->getPositionX(), 510.f, 1e-3);
  EXPECT_NEAR(n->getPositionY(), 350.f, 1e-3);
  w.frames(30);
  EXPECT_NEAR(n->getPositionX(), 520.f, 1e-3);
  EXPECT_NEAR(n->getPositionY(), 300.f, 1e-3);
}

TEST(ActionMotion, ToActionsReadTheirStartWhenTheirTurnComes) {
  World w;
  Node* n = w.addNode(Vec2(0, 0));
  n->runAction(Sequence::create(MoveTo::create(0.5f, Vec2(100, 0)),
                                MoveTo::create(0.5f, Vec2(100, 100)), ScaleTo::create(0.5f, 2.f),
                                RotateTo::create(0.5f, 90.f)));
  w.frames(45);  // second move half done: it starts where the first ended
  EXPECT_NEAR(n->getPositionX(), 100.f, 1e-3);
  EXPECT_NEAR(n->getPositionY(), 50.f, 1e-3);
  n->setScale(4.f);  // the scale-to has not started yet: it will go 4 -> 2
  w.frames(30);
  EXPECT_NEAR(n->getScale(), 3.f, 1e-3);
  n->setRotation(-90.f);  // the rotate-to starts at frame 90 and turns -90 -> 90
  w.frames(30);
  EXPECT_NEAR(n->getRotation(), 0.f, 1e-3);
  w.frames(20);
  EXPECT_EQ(n->getPosition(), Vec2(100, 100));
  EXPECT_EQ(n->getScale(), 2.f);
  EXPECT_EQ(n->getRotation(), 90.f);
}

TEST(ActionMotion, ZeroSecondMoveLandsAtOnceAndTheNextStepGetsTheWholeFrame) {
  World w;
  Node* n = w.addNode(Vec2(5, 5));
  Vec2 seenByCallBack;
  n->runAction(
      Sequence::create(MoveTo::create(0.f, Vec2(40.3f, 50.7f)),
                       CallFuncN::create([&](Node* me) { seenByCallBack = me->getPosition(); }),
                       MoveBy::create(0.1f, Vec2(60, 0))));
  w.frames(1);
  EXPECT_EQ(seenByCallBack, Vec2(40.3f, 50.7f));
  EXPECT_NEAR(n->getPositionX(), 40.3f + 10.f, 1e-3);  // a full 1/60 s of the 0.1 s move
  EXPECT_FLOAT_EQ(n->getPositionY(), 50.7f);
}

TEST(ActionMotion, ZeroSecondMoveBackInALoopIsExactEveryTime) {
  // The sliding hint hand: wait, slide, wait, jump back in 0 s; forever.
  World w;
  const Vec2 start(123.4f, 56.7f), end(987.6f, 54.3f);
  Node* n = w.addNode(start);
  n->runAction(
      RepeatForever::create(Sequence::create(DelayTime::create(0.2f), MoveTo::create(1.f, end),
                                             DelayTime::create(0.2f), MoveTo::create(0.f, start))));
  for (int lap = 1; lap <= 3; ++lap) {
    w.frames(78);  // in the second wait of the lap (the slide ends at 1.2 s = frame 72)
    EXPECT_EQ(n->getPosition(), end) << lap;
    w.frames(6);  // 1.4 s = 84 frames: back at the start in that very frame
    EXPECT_EQ(n->getPosition(), start) << lap;
  }
}

TEST(ActionMotion, RepeatedByActionsAddUpAndToActionsRestartFromTheirEnd) {
  World w;
  Node* a = w.addNode(Vec2(0, 0));
  Node* b = w.addNode(Vec2(0, 0));
  a->runAction(Repeat::create(MoveBy::create(0.1f, Vec2(10, 5)), 3));
  b->runAction(Repeat::create(RotateBy::create(0.1f, 30.f), 4));
  w.frames(30);
  EXPECT_EQ(a->getPosition(), Vec2(30, 15));
  EXPECT_EQ(b->getRotation(), 120.f);
}

TEST(ActionMotion, RotateToTakesTheShortWay) {
  struct Case {
    float from, to;
    float halfway, end;
  };
  const std::vector<Case> cases = {
      {350, 10, 360, 370},  // +20 through 0
      {10, 350, 0, -10},    // -20 through 0
      {0, 180, 90, 180},    // an exact half turn keeps its sign
      {0, -180, -90, -180},
      {90, -90, 0, -90},  // a straight -180 turn stays -180
      {30, -30, 0, -30},
      {0, 540, 90, 180},        // 540 is a half turn ahead
      {720, 0, 720, 720},       // already there
      {-170, 170, -180, -190},  // -20 across the -180 seam
      {45.5f, 45.5f, 45.5f, 45.5f},
  };
  for (const auto& c : cases) {
    World w;
    Node* n = w.addNode();
    n->setRotation(c.from);
    n->runAction(RotateTo::create(1.f, c.to));
    w.frames(30);
    EXPECT_NEAR(n->getRotation(), c.halfway, 1e-3) << c.from << " -> " << c.to;
    w.frames(31);
    EXPECT_EQ(n->getRotation(), c.end) << c.from << " -> " << c.to;
  }
}

TEST(ActionMotion, RotateToLandsExactlyOnItsTargetWhenNoWrapIsNeeded) {
  World w;
  Node* n = w.addNode();
  n->setRotation(0.3f);
  n->runAction(Sequence::create(EaseBounceOut::create(RotateTo::create(0.1f, 20.f)),
                                EaseBounceOut::create(RotateTo::create(0.3f, -30.1f)),
                                EaseBounceOut::create(RotateTo::create(0.1f, 0.7f))));
  w.frames(6);
  EXPECT_EQ(n->getRotation(), 20.f);
  w.frames(18);
  EXPECT_EQ(n->getRotation(), -30.1f);
  w.frames(6);
  EXPECT_EQ(n->getRotation(), 0.7f);
}

TEST(ActionMotion, EasedMovesFollowTheCurveAndLandExactly) {
  World w;
  Node* a = w.addNode(Vec2(0, 0));
  Node* b = w.addNode(Vec2(0, 0));
  Node* c = w.addNode(Vec2(0, 0));
  a->runAction(EaseBackOut::create(MoveTo::create(1.f, Vec2(100.1f, 0))));
  b->runAction(EaseSineOut::create(MoveTo::create(1.f, Vec2(0, 70.3f))));
  c->runAction(EaseBounceOut::create(ScaleTo::create(0.5f, 0.f)));
  w.frames(30);
  EXPECT_NEAR(a->getPositionX(), 100.1 * easeValue(Ease::BackOut, 0.5f), 1e-2);  // past the end
  EXPECT_NEAR(b->getPositionY(), 70.3 * std::sqrt(0.5), 1e-2);
  EXPECT_EQ(c->getScale(), 0.f);
  w.frames(31);
  EXPECT_EQ(a->getPosition(), Vec2(100.1f, 0));
  EXPECT_EQ(b->getPosition(), Vec2(0, 70.3f));
}

TEST(ActionMotion, FadesGoFromTheCurrentOpacity) {
  World w;
  Node* n = w.addNode();
  n->setOpacity(55);
  n->runAction(
      Sequence::create(FadeOut::create(0.5f), FadeIn::create(1.f), FadeTo::create(0.f, 128)));
  w.frames(15);
  EXPECT_NEAR(n->getOpacity(), 28, 1);  // half way from 55 to 0
  w.frames(15);
  EXPECT_EQ(n->getOpacity(), 0);
  w.frames(30);
  EXPECT_NEAR(n->getOpacity(), 128, 1);
  w.frames(30);
  EXPECT_EQ(n->getOpacity(), 128);  // the 0 s fade-to came right after the fade-in
}

TEST(ActionMotion, FadeInInZeroSecondsShowsTheNodeInTheFrameItIsReached) {
  World w;
  Node* mouth = w.addNode();
  mouth->setOpacity(0);
  mouth->runAction(Sequence::create(DelayTime::create(3.6f), FadeIn::create(0.f)));
  w.frames(215);
  EXPECT_EQ(mouth->getOpacity(), 0);
  w.frames(1);
  EXPECT_EQ(mouth->getOpacity(), 255);
}

TEST(ActionMotion, BlinkHidesThenShowsInEachSliceAndRestoresVisibility) {
  struct Probe {
    int frame;
    bool visible;
  };
  // Blink(1 s, 2): hidden in (0, 0.25), shown in (0.25, 0.5), hidden, shown; then as before.
  const std::vector<Probe> probes = {{5, false},  {14, false}, {16, true}, {29, true},
                                     {31, false}, {44, false}, {46, true}, {59, true}};
  for (bool startVisible : {true, false}) {
    World w;
    Node* n = w.addNode();
    n->setVisible(startVisible);
    n->runAction(Blink::create(1.f, 2));
    for (const auto& p : probes) {
      w.frames(p.frame - w.frame);
      EXPECT_EQ(n->isVisible(), p.visible) << "frame " << p.frame;
    }
    w.frames(2);
    EXPECT_EQ(n->isVisible(), startVisible);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
  }
}

TEST(ActionMotion, StoppingABlinkRestoresVisibility) {
  World w;
  Node* outline = w.addNode();
  outline->runAction(RepeatForever::create(Blink::create(0.3f, 1)));
  w.frames(4);  // first half of a slice: hidden
  EXPECT_FALSE(outline->isVisible());
  outline->stopAllActions();
  EXPECT_TRUE(outline->isVisible());

  Node* other = w.addNode();
  other->runAction(Sequence::create(DelayTime::create(0.1f), Blink::create(1.f, 5)));
  w.frames(6 + 3);
  EXPECT_FALSE(other->isVisible());
  other->stopAllActions();
  EXPECT_TRUE(other->isVisible());
}

TEST(ActionMotion, BlinkWithNoBlinksLeavesTheNodeAlone) {
  World w;
  Node* n = w.addNode();
  n->runAction(Blink::create(0.5f, 0));
  w.frames(10);
  EXPECT_TRUE(n->isVisible());
  w.frames(30);
  EXPECT_TRUE(n->isVisible());
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST(ActionMotion, ScaleToUniformAndPerAxis) {
  World w;
  Node* n = w.addNode();
  n->setScale(1.f, 0.9f);
  n->runAction(RepeatForever::create(
      Sequence::create(ScaleTo::create(0.5f, 0.9f, 1.f), ScaleTo::create(0.5f, 1.f, 0.9f))));
  w.frames(15);
  EXPECT_NEAR(n->getScaleX(), 0.95f, 1e-4);
  EXPECT_NEAR(n->getScaleY(), 0.95f, 1e-4);
  w.frames(15);
  EXPECT_EQ(n->getScaleX(), 0.9f);
  EXPECT_EQ(n->getScaleY(), 1.f);
  w.frames(30);
  EXPECT_EQ(n->getScaleX(), 1.f);
  EXPECT_EQ(n->getScaleY(), 0.9f);
}

TEST(ActionMotion, InstantsShowHideAndPlace) {
  World w;
  Node* n = w.addNode();
  n->runAction(Sequence::create(Hide::create(), DelayTime::create(0.1f), Show::create(),
                                Place::create(Vec2(7, 8))));
  w.frames(1);
  EXPECT_FALSE(n->isVisible());
  w.frames(5);
  EXPECT_TRUE(n->isVisible());
  EXPECT_EQ(n->getPosition(), Vec2(7, 8));
}

}  // namespace
