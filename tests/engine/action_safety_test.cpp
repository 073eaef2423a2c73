// Call-backs inside actions that pull the ground from under the action manager: removing their
// own node, stopping actions, running new ones, emptying or replacing the scene. These run clean
// under AddressSanitizer; the checks say what must (not) happen afterwards.

#include <gtest/gtest.h>

#include "action_world.h"
#include "engine/runtime/director.h"

namespace {

using namespace cb;
using action_test::World;

TEST(ActionSafety, CallBackRemovesItsOwnNode) {
  World w;
  Node* n = w.addNode();
  n->runAction(Sequence::create(DelayTime::create(0.1f),
                                CallFuncN::create([](Node* me) { me->removeFromParent(); }),
                                w.mark(1), MoveBy::create(1.f, Vec2(5, 5))));
  n->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.05f), w.mark(2))));
  Node* witness = w.addNode();
  witness->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.1f), w.mark(3))));
  w.frames(30);
  EXPECT_TRUE(w.framesOf(1).empty());  // the sequence stopped with its node
  // Its endless neighbour ran at 0.05 s; at 0.1 s it comes after the removal and is stopped too.
  EXPECT_EQ(w.framesOf(2), std::vector<int>{3});
  EXPECT_EQ(w.framesOf(3), (std::vector<int>{6, 12, 18, 24, 30}));
  EXPECT_EQ(w.scene->getChildrenCount(), 1u);
  EXPECT_EQ(w.h.engine().actions().totalActions(), 1u);
}

TEST(ActionSafety, RemoveSelfEndsTheSequenceItIsIn) {
  World w;
  Node* n = w.addNode();
  n->runAction(
      Sequence::create(w.mark(1), DelayTime::create(0.1f), RemoveSelf::create(), w.mark(2)));
  w.frames(10);
  EXPECT_EQ(w.framesOf(1), std::vector<int>{1});
  EXPECT_TRUE(w.framesOf(2).empty());
  EXPECT_EQ(w.scene->getChildrenCount(), 0u);
  EXPECT_EQ(w.h.engine().actions().totalActions(), 0u);
}

TEST(ActionSafety, CallBackDeepInsideCompositesStopsEverything) {
  World w;
  Node* n = w.addNode();
  Node* blinker = w.addNode();
  blinker->runAction(RepeatForever::create(Blink::create(0.2f, 1)));
  n->runAction(Sequence::create(
      Repeat::create(Spawn::create(DelayTime::create(0.1f),
                                   Sequence::create(DelayTime::create(0.05f),
                                                    EaseSineIn::create(Sequence::create(
                                                        w.mark(1), CallFunc::create([&] {
                                                          w.scene->removeAllChildren();
                                                        }),
                                                        w.mark(2))))),
                     3),
      w.mark(3)));
  w.frames(20);
  EXPECT_EQ(w.framesOf(1), std::vector<int>{3});
  EXPECT_TRUE(w.framesOf(2).empty());
  EXPECT_TRUE(w.framesOf(3).empty());
  EXPECT_EQ(w.scene->getChildrenCount(), 0u);
  EXPECT_EQ(w.h.engine().actions().totalActions(), 0u);
}

TEST(ActionSafety, CallBackEmptiesABusyScene) {
  // Hundreds of actions stop at once from inside the loop; none of them (nor the running
  // call-back) may be freed before the loop is over.
  World w;
  for (int i = 0; i < 150; ++i) {
    Node* n = w.addNode(Vec2(static_cast<float>(i), 0));
    n->runAction(RepeatForever::create(MoveBy::create(0.5f, Vec2(1, 1))));
    n->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.02f), w.mark(1))));
    if (i == 100) {
      n->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
                                      w.scene->removeAllChildren();
                                      w.addNode()->runAction(w.mark(2));
                                    }),
                                    w.mark(3)));
    }
  }
  w.frames(10);
  // Every node called back at frames 2, 3, 4 and 5 (0.02 s is 1.2 frames; 0.1 s ends in frame 6,
  // where the first 101 nodes had their turn before the removal).
  EXPECT_EQ(w.framesOf(1).size(), 150u * 4 + 101);
  EXPECT_EQ(w.framesOf(2), std::vector<int>{7});
  EXPECT_TRUE(w.framesOf(3).empty());
  EXPECT_EQ(w.h.engine().actions().totalActions(), 0u);
}

TEST(ActionSafety, CallBackStopsItsOwnActionsAndRunsNewOnes) {
  World w;
  Node* n = w.addNode(Vec2(0, 0));
  n->runAction(MoveBy::create(1.f, Vec2(600, 0)));
  n->runAction(Sequence::create(DelayTime::create(0.1f), CallFuncN::create([&](Node* me) {
                                  me->stopAllActions();
                                  me->runAction(w.mark(2));
                                  me->runAction(MoveBy::create(0.f, Vec2(0, 7)));
                                }),
                                w.mark(1)));
  w.frames(6);
  EXPECT_NEAR(n->getPositionX(), 60.f, 1e-3);
  EXPECT_EQ(n->getPositionY(), 0.f);  // the new move waits for the next frame
  EXPECT_EQ(n->getNumberOfRunningActions(), 2u);
  w.frames(2);
  EXPECT_TRUE(w.framesOf(1).empty());
  EXPECT_EQ(w.framesOf(2), std::vector<int>{7});  // a new action starts on the next frame
  EXPECT_NEAR(n->getPositionX(), 60.f, 1e-3);     // the old move stopped
  EXPECT_EQ(n->getPositionY(), 7.f);
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST(ActionSafety, CallBackStopsActionsOfNodesBeforeAndAfterIt) {
  World w;
  Node* before = w.addNode();
  Node* middle = w.addNode();
  Node* after = w.addNode();
  before->runAction(RepeatForever::create(w.mark(1)));
  Action* afterBlink = nullptr;
  middle->runAction(Sequence::create(DelayTime::create(0.05f), CallFunc::create([&] {
                                       before->stopAllActions();
                                       after->stopAction(afterBlink);
                                     })));
  after->runAction(RepeatForever::create(w.mark(3)));
  afterBlink = after->runAction(Blink::create(1.f, 1));
  w.frames(2);
  EXPECT_FALSE(after->isVisible());
  w.frames(3);
  EXPECT_EQ(w.framesOf(1), (std::vector<int>{1, 2, 3}));  // frame 3 ran before the call-back
  EXPECT_EQ(w.framesOf(3), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_TRUE(after->isVisible());  // the stopped blink gave the node its visibility back
  EXPECT_EQ(after->getNumberOfRunningActions(), 1u);
}

TEST(ActionSafety, CallBackRunsAnActionOnAnotherNode) {
  World w;
  Node* a = w.addNode();
  Node* b = w.addNode();
  a->runAction(Sequence::create(DelayTime::create(0.05f), CallFunc::create([&] {
                                  b->runAction(w.mark(1));
                                  w.addNode()->runAction(w.mark(2));
                                })));
  w.frames(5);
  EXPECT_EQ(w.framesOf(1), std::vector<int>{4});
  EXPECT_EQ(w.framesOf(2), std::vector<int>{4});
}

TEST(ActionSafety, NodeDetachedWithoutCleanupKeepsNoDanglingActions) {
  // Detached without cleanup, the node keeps its actions until it is destroyed at the end of the
  // frame step; the manager must not touch it afterwards.
  World w;
  Node* n = w.addNode();
  n->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.05f), w.mark(1))));
  n->runAction(Sequence::create(DelayTime::create(0.1f), CallFuncN::create([](Node* me) {
                                  me->removeFromParentAndCleanup(false);
                                })));
  w.frames(20);
  EXPECT_EQ(w.framesOf(1), (std::vector<int>{3, 6}));
  EXPECT_EQ(w.h.engine().actions().totalActions(), 0u);
}

TEST(ActionSafety, CallBackReplacesTheScene) {
  World w;
  for (int i = 0; i < 5; ++i) {
    w.addNode()->runAction(
        RepeatForever::create(Sequence::create(DelayTime::create(0.05f), w.mark(1))));
  }
  Scene* next = nullptr;
  w.addNode()->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
                                            next = Scene::create();
                                            w.h.engine().director().replaceScene(next, 1.f);
                                          })));
  w.frames(120);
  const size_t calls = w.framesOf(1).size();
  EXPECT_GE(calls, 10u);  // the old scene's actions ran at least until the replace was asked
  w.frames(60);
  EXPECT_EQ(w.framesOf(1).size(), calls);  // ... and died with it
  EXPECT_EQ(w.h.runningScene(), next);
  EXPECT_EQ(w.h.engine().actions().totalActions(), 0u);
}

}  // namespace
