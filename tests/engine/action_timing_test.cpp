// When steps of sequences, spawns and repeats happen, frame by frame (1/60 s frames unless said).
// Frame 1 is the first frame step after the action was run.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "action_world.h"

namespace {

using namespace cb;
using action_test::withStep;
using action_test::World;

TEST(ActionTiming, RepeatForeverOfDelayAndCallBackFiresEveryFifthOfASecond) {
  World w;
  Node* n = w.addNode();
  n->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.2f), w.mark(1))));
  w.frames(600);  // 10 s
  std::vector<int> expected;
  // 0.2 s is 12 frames, so 600 frames hold 50 passes and the last call falls on frame 600 itself.
  // Comparing the whole list makes a slip of one frame in a late pass fail the test.
  for (int k = 1; k <= 50; ++k) expected.push_back(12 * k);
  EXPECT_EQ(w.framesOf(1), expected);
  EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
}

TEST(ActionTiming, RepeatForeverKeepsTheBeatWhenThePeriodIsNotAWholeNumberOfFrames) {
  // 0.25 s = 15 frames, 0.3 s = 18, 0.35 s = 21; a period of 0.125 s (7.5 frames) alternates
  // 7 and 8 frames instead of drifting.
  struct Case {
    float period;
    std::vector<int> firstFrames;
  };
  // A call shows in the first frame that reaches its time. With 0.125 s, pass k ends at 7.5 * k
  // frames: 7.5 gives 8, 15 stays 15, 22.5 gives 23. Restarting each pass at a frame boundary
  // would give 8, 16, 24 instead.
  const std::vector<Case> cases = {
      {0.25f, {15, 30, 45, 60, 75, 90}},
      {0.3f, {18, 36, 54, 72, 90}},
      {0.35f, {21, 42, 63, 84}},
      {0.125f, {8, 15, 23, 30, 38, 45, 53, 60, 68, 75, 83, 90}},
  };
  for (const auto& c : cases) {
    // A fresh World for each period starts the frame counter at 0 with no marks left from the
    // period before.
    World w;
    w.addNode()->runAction(
        RepeatForever::create(Sequence::create(DelayTime::create(c.period), w.mark(1))));
    w.frames(90);
    EXPECT_EQ(w.framesOf(1), c.firstFrames) << "period " << c.period;
  }
}

struct SequenceCase {
  std::string name;
  // Takes the World as an argument because mark() binds its call-back to one World, and each case
  // gets its own only when the loop below runs it.
  std::function<ActionPtr(World&)> build;
  int frames;
  std::vector<std::pair<int, int>> marks;  // (id, frame), in call order
};

TEST(ActionTiming, CompositeStepsFireAtTheirTimes) {
  const std::vector<SequenceCase> cases = {
      {"delay then call",
       [](World& w) { return Sequence::create(DelayTime::create(0.5f), w.mark(1)); },
       40,
       {{1, 30}}},
      {"call first fires in the first frame; zero delay costs no time",
       [](World& w) {
         // The two marks around the zero delay share frame 6: 0.1 s is 6 frames, and the steps
         // after it take no time.
         return Sequence::create(w.mark(1), DelayTime::create(0.1f), w.mark(2),
                                 DelayTime::create(0.f), w.mark(3));
       },
       20,
       {{1, 1}, {2, 6}, {3, 6}}},
      {"leftover time carries from step to step",
       [](World& w) {
         // 0.125 s ends mid-frame (7.5 frames); the next 0.125 s must end at 15, not 16.
         return Sequence::create(DelayTime::create(0.125f), w.mark(1), DelayTime::create(0.125f),
                                 w.mark(2));
       },
       20,
       {{1, 8}, {2, 15}}},
      {"repeat N of delay and call",
       [](World& w) {
         // Three passes of 6 frames end at 18. The case runs on to frame 30, where a fourth or
         // fifth pass would show up as extra marks.
         return Repeat::create(Sequence::create(DelayTime::create(0.1f), w.mark(1)), 3);
       },
       30,
       {{1, 6}, {1, 12}, {1, 18}}},
      {"repeat N of an instant runs all N in the first frame",
       [](World& w) { return Repeat::create(w.mark(1), 4); },
       3,
       {{1, 1}, {1, 1}, {1, 1}, {1, 1}}},
      {"repeat zero times never runs its action",
       [](World& w) { return Sequence::create(Repeat::create(w.mark(1), 0), w.mark(2)); },
       3,
       {{2, 1}}},
      {"the talking mouth: twelve advances every 0.3 s, the removal right after the last",
       [](World& w) {
         // 0.3 s is 18 frames and 12 * 18 = 216, so the closing mark shares frame 216 with the
         // twelfth advance.
         return Sequence::create(
             Repeat::create(Sequence::create(DelayTime::create(0.3f), w.mark(1)), 12), w.mark(2));
       },
       240,
       {{1, 18},
        {1, 36},
        {1, 54},
        {1, 72},
        {1, 90},
        {1, 108},
        {1, 126},
        {1, 144},
        {1, 162},
        {1, 180},
        {1, 198},
        {1, 216},
        {2, 216}}},
      {"spawn: parts run side by side, instants on the first frame",
       [](World& w) {
         // The marks are expected in order of time, not of argument: id 1 is passed second but
         // fires first.
         return Spawn::create(Sequence::create(DelayTime::create(0.2f), w.mark(2)), w.mark(1),
                              Sequence::create(DelayTime::create(0.1f), w.mark(3)));
       },
       20,
       {{1, 1}, {3, 6}, {2, 12}}},
      {"a sequence after a spawn waits for its longest part",
       [](World& w) {
         // The parts last 6 and 18 frames; a mark at 6 would mean the sequence went on after the
         // shorter one.
         return Sequence::create(Spawn::create(DelayTime::create(0.1f), DelayTime::create(0.3f)),
                                 w.mark(1));
       },
       30,
       {{1, 18}}},
      {"an all-instant sequence runs at once, in order",
       [](World& w) {
         return Sequence::create(w.mark(1), w.mark(2), DelayTime::create(0.f), w.mark(3));
       },
       2,
       {{1, 1}, {2, 1}, {3, 1}}},
      {"an eased sequence calls back once even though back-out overshoots and comes back",
       [](World& w) {
         // backOut(t) passes 0.5 between t = 0.1 (frame 3) and t = 0.133 (frame 4).
         return EaseBackOut::create(
             Sequence::create(DelayTime::create(0.25f), w.mark(1), DelayTime::create(0.25f)));
       },
       40,
       {{1, 4}}},
  };
  for (const auto& c : cases) {
    World w;
    Node* n = w.addNode();
    n->runAction(c.build(w));
    w.frames(c.frames);
    // Compares ids, frames and call order at once, so an extra, missing or swapped call fails too.
    EXPECT_EQ(w.marks, c.marks) << c.name;
    // Holds because each case's frame count reaches past the end of its action; keep that so when
    // adding a case.
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u) << c.name;
  }
}

TEST(ActionTiming, RepeatForeverOfAnInstantRunsOncePerFrame) {
  for (int variant = 0; variant < 3; ++variant) {
    World w;
    FiniteActionPtr inner;
    if (variant == 0) inner = w.mark(1);
    // Still an instant as a whole, since its one delay is zero.
    if (variant == 1) inner = Sequence::create(w.mark(1), DelayTime::create(0.f));
    // One pass of this inner action makes two calls, hence each frame number twice in the expected
    // list.
    if (variant == 2) inner = Repeat::create(w.mark(1), 2);
    w.addNode()->runAction(RepeatForever::create(std::move(inner)));
    w.frames(5);
    const std::vector<int> once = {1, 2, 3, 4, 5};
    const std::vector<int> twice = {1, 1, 2, 2, 3, 3, 4, 4, 5, 5};
    EXPECT_EQ(w.framesOf(1), variant == 2 ? twice : once) << "variant " << variant;
  }
}

TEST(ActionTiming, OneLongFrameFiresEverySkippedInstantOnceInOrder) {
  // Each frame is a whole second, longer than the first six steps together (0.3 s).
  World w(withStep(1.0f));
  Node* n = w.addNode();
  n->runAction(Sequence::create(DelayTime::create(0.1f), w.mark(1), DelayTime::create(0.1f),
                                w.mark(2), MoveTo::create(0.1f, Vec2(30, 40)), w.mark(3),
                                DelayTime::create(5.f), w.mark(4)));
  w.frames(1);
  EXPECT_EQ(w.marks, (std::vector<std::pair<int, int>>{{1, 1}, {2, 1}, {3, 1}}));
  // The move starts and ends inside the one frame and must still leave the node on its target.
  EXPECT_EQ(n->getPosition(), Vec2(30, 40));
  // The steps add up to 5.3 s, so the last mark is not due at 5 s and fires in frame 6.
  w.frames(5);
  EXPECT_EQ(w.framesOf(4), std::vector<int>{6});
  EXPECT_EQ(w.marks.size(), 4u);
}

TEST(ActionTiming, OneLongFrameRunsEveryPassOfARepeat) {
  World w(withStep(1.0f));
  // Five passes of 0.15 s take 0.75 s and so fit into the first frame.
  w.addNode()->runAction(Repeat::create(Sequence::create(DelayTime::create(0.15f), w.mark(1)), 5));
  w.addNode()->runAction(
      RepeatForever::create(Sequence::create(w.mark(2), DelayTime::create(0.25f))));
  w.frames(2);
  EXPECT_EQ(w.framesOf(1), (std::vector<int>{1, 1, 1, 1, 1}));
  // (call, 0.25 s) forever: calls at 0, 0.25, 0.5, 0.75 and 1.0 in frame 1, then 1.25 ... 2.0.
  EXPECT_EQ(w.framesOf(2), (std::vector<int>{1, 1, 1, 1, 1, 2, 2, 2, 2}));
}

TEST(ActionTiming, NumberOfRunningActionsCountsUntilEachIsDone) {
  World w;
  Node* n = w.addNode();
  n->runAction(DelayTime::create(0.1f));
  n->runAction(MoveBy::create(0.2f, Vec2(10, 0)));
  n->runAction(RepeatForever::create(DelayTime::create(1.f)));
  // The delay ends at frame 6 and the move at frame 12, so the counts below drop by one each time.
  // The endless action stays until it is stopped.
  EXPECT_EQ(n->getNumberOfRunningActions(), 3u);  // counted before their first frame
  w.frames(6);
  EXPECT_EQ(n->getNumberOfRunningActions(), 2u);
  w.frames(6);
  EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
  n->stopAllActions();
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST(ActionTiming, ActionsWaitWhileTheirNodeIsNotRunning) {
  // A manager of our own, stepped by hand, so the loose node is not swept away by frame steps.
  World w;
  // The World is still needed: its running scene is what makes the node run once it is added.
  // w.frames() is not called here, so time passes for this manager only through update().
  ActionManager m;
  Node* n = Node::create();
  m.addAction(MoveBy::create(0.5f, Vec2(60, 0)), n);
  for (int i = 0; i < 10; ++i) m.update(1.f / 60);
  EXPECT_EQ(n->getPosition(), Vec2(0, 0));
  // Set after the move was added but before it could run, which shows that MoveBy takes its
  // starting point when it starts, not when it is added.
  n->setPosition(100, 0);
  w.scene->addChild(n);
  // 15 of the move's 30 frames give 100 + 30 = 130. Had the ten waiting updates counted, it would
  // be 25 of 30 frames and x = 150.
  for (int i = 0; i < 15; ++i) m.update(1.f / 60);
  // Half way, from where the node was when the move could first run.
  EXPECT_NEAR(n->getPositionX(), 130.f, 1e-3);
  for (int i = 0; i < 15; ++i) m.update(1.f / 60);
  EXPECT_EQ(n->getPosition(), Vec2(160, 0));
  EXPECT_EQ(m.totalActions(), 0u);
}

}  // namespace
