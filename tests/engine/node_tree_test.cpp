// The scene graph's tree: draw order with ties by arrival, reorder, what a child inherits (only
// its place), look-ups, removal with cleanup, and deferred destruction.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/action.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/scene/event_dispatcher.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "platform/headless/harness.h"
#include "tests/engine/node_probe.h"

namespace cb {
namespace {

using headless::Harness;
using testing::life;
using testing::picture;
using testing::ProbeNode;

// Labels in the order the quads were drawn, back to front. They describe a drawn frame, so a test
// has to step the harness after changing the tree and before calling this.
std::vector<std::string> drawnLabels(const Harness& h) {
  std::vector<std::string> out;
  for (const auto& q : h.drawn()) out.push_back(q.label);
  return out;
}

// Names in the order of the child list itself, which needs no frame. Comparing it right after a
// reorder shows that the list is already sorted then.
std::vector<std::string> childNames(const Node* n) {
  std::vector<std::string> out;
  for (const Node* c : n->getChildren()) out.push_back(c->getName());
  return out;
}

// Starts each test with an empty scene that is already running, so whatever is added to it enters
// at once. The scene pointer is not owned here; the engine destroys the scene.
class NodeTree : public ::testing::Test {
 protected:
  NodeTree() {
    // The harness member is fully built before this body runs, so the engine is there when the
    // scene is created.
    scene = Scene::create();
    h.runScene(scene);
  }
  Harness h;
  Scene* scene;
};

struct OrderCase {
  const char* what;
  std::vector<std::pair<std::string, int>> children;  // name, z, in order of adding
  std::vector<std::string> drawn;                     // parent is "P"
};

TEST_F(NodeTree, ChildrenDrawByZThenByOrderOfAdding) {
  // In the mixed row c, at -1, goes below the parent; a, b and e tie at 0 and keep their order of
  // arrival above it; d, at 1, comes last although it was added before e.
  const OrderCase cases[] = {
      {"ties keep the order of adding", {{"a", 0}, {"b", 0}, {"c", 0}}, {"P", "a", "b", "c"}},
      {"lower z first", {{"a", 2}, {"b", 1}, {"c", 0}}, {"P", "c", "b", "a"}},
      {"negative z below the parent", {{"a", 0}, {"b", -1}, {"c", -2}}, {"c", "b", "P", "a"}},
      {"mixed",
       {{"a", 0}, {"b", 0}, {"c", -1}, {"d", 1}, {"e", 0}},
       {"c", "P", "a", "b", "e", "d"}},
  };
  for (const auto& c : cases) {
    Sprite* parent = picture("P");
    for (const auto& [name, z] : c.children) parent->addChild(picture(name), z);
    scene->addChild(parent);
    h.step();
    EXPECT_EQ(drawnLabels(h), c.drawn) << c.what;
    // The rows share one scene, so a parent left behind would add its labels to the next row's
    // list.
    parent->removeFromParent();
  }
}

TEST_F(NodeTree, ReorderGoesLastAmongEqualsEvenWithTheSameZ) {
  Node* parent = Node::create();
  scene->addChild(parent);
  for (const char* n : {"a", "b", "c"}) parent->addChild(picture(n), 0, n);
  // The z does not change, yet the call counts as a new arrival: a moves behind b and c.
  parent->reorderChild(parent->getChildByName("a"), 0);
  EXPECT_EQ(childNames(parent), (std::vector<std::string>{"b", "c", "a"}));
  h.step();
  EXPECT_EQ(drawnLabels(h), (std::vector<std::string>{"b", "c", "a"}));

  // A new z sorts at once, without a frame: -1 brings c to the front of the list, and 5 below
  // sends it to the end.
  parent->getChildByName("c")->setLocalZOrder(-1);
  EXPECT_EQ(childNames(parent), (std::vector<std::string>{"c", "b", "a"}));
  parent->reorderChild(parent->getChildByName("c"), 5);
  EXPECT_EQ(childNames(parent), (std::vector<std::string>{"b", "a", "c"}));
  EXPECT_EQ(parent->getChildByName("c")->getLocalZOrder(), 5);
}

TEST_F(NodeTree, AnInvisibleNodeHidesItsWholeSubtree) {
  Sprite* holder = picture("holder");
  holder->addChild(picture("inside"));
  scene->addChild(holder);
  scene->addChild(picture("beside"));
  // Only the holder's flag changes. The child needs no flag of its own to vanish, and nothing has
  // to be restored on it when the holder is shown again.
  holder->setVisible(false);
  h.step();
  EXPECT_EQ(drawnLabels(h), (std::vector<std::string>{"beside"}));
  holder->setVisible(true);
  h.step();
  EXPECT_EQ(drawnLabels(h), (std::vector<std::string>{"holder", "inside", "beside"}));
}

TEST_F(NodeTree, OpacityAndColourBelongToTheNodeAlone) {
  // The transparent holder: a see-through sprite whose child shows the picture.
  Sprite* holder = picture("holder");
  holder->setOpacity(0);
  holder->setColor({255, 0, 0});
  holder->addChild(picture("face"));
  scene->addChild(holder);
  h.step();
  // ASSERT, because the [0] look-ups below need both quads. A node with opacity 0 still puts its
  // quad in the list.
  ASSERT_EQ(h.drawn().size(), 2u);
  EXPECT_EQ(h.drawnNamed("holder")[0].color, Color4B(255, 0, 0, 0));
  EXPECT_EQ(h.drawnNamed("face")[0].color, Color4B(255, 255, 255, 255));
  // The quad is there, as the line above showed, but isDrawn does not count one with zero alpha.
  EXPECT_FALSE(h.isDrawn("holder"));
  EXPECT_TRUE(h.isDrawn("face"));
}

TEST_F(NodeTree, LookUpByNameAndTagFindsDirectChildrenOnly) {
  Node* parent = Node::create();
  scene->addChild(parent);
  Node* a = Node::create();
  Node* b = Node::create();
  // The type of the third argument picks the label: text sets a name, a number sets a tag.
  parent->addChild(a, 0, "OPEN");
  parent->addChild(b, 3, 17);
  Node* grandchild = Node::create();
  a->addChild(grandchild, 0, "DEEP");
  EXPECT_EQ(parent->getChildByName("OPEN"), a);
  EXPECT_EQ(parent->getChildByTag(17), b);
  EXPECT_EQ(b->getLocalZOrder(), 3);
  // The grandchild hangs under a, so asking a would find it; the search does not go down a level.
  EXPECT_EQ(parent->getChildByName("DEEP"), nullptr);
  EXPECT_EQ(parent->getChildByTag(99), nullptr);
  EXPECT_EQ(grandchild->getScene(), scene);
  EXPECT_EQ(grandchild->getParent(), a);
  parent->removeChildByName("OPEN");
  parent->removeChildByTag(17);
  EXPECT_EQ(parent->getChildrenCount(), 0u);
  // Taking a out takes its subtree off the scene as well. The pointer can still be used because no
  // frame step has run since the removal.
  EXPECT_EQ(grandchild->getScene(), nullptr);
}

TEST_F(NodeTree, AddChildRefusesASecondParentAScenesAndItsOwnAncestors) {
  Node* a = Node::create();
  Node* b = Node::create();
  scene->addChild(a);
  scene->addChild(b);
  Node* child = Node::create();
  a->addChild(child);
  // A refused call changes nothing: the child stays with its first parent and is not moved over.
  b->addChild(child);
  EXPECT_EQ(child->getParent(), a);
  a->addChild(scene);
  EXPECT_EQ(scene->getParent(), nullptr);
  // Accepting this would close a loop, a above child above a, and a walk down the tree would never
  // end.
  child->addChild(a);
  EXPECT_EQ(a->getParent(), scene);
  EXPECT_EQ(child->getChildrenCount(), 0u);
}

TEST_F(NodeTree, JoiningAndLeavingARunningSceneRunsTheWholeSubtree) {
  auto outer = life(), inner = life();
  ProbeNode* a = ProbeNode::create(outer);
  ProbeNode* b = ProbeNode::create(inner);
  // The subtree is put together off stage. Nothing enters until its top joins the running scene,
  // and then both nodes do.
  a->addChild(b);
  EXPECT_FALSE(b->isRunning());
  scene->addChild(a);
  EXPECT_TRUE(a->isRunning());
  EXPECT_TRUE(b->isRunning());
  EXPECT_EQ(inner->enters, 1);
  a->removeFromParent();
  EXPECT_FALSE(b->isRunning());
  EXPECT_EQ(inner->exits, 1);
}

TEST_F(NodeTree, RemovalWithCleanupStopsActionsTimersAndListenersOfTheSubtree) {
  Node* parent = Node::create();
  Node* child = Node::create();
  parent->addChild(child);
  scene->addChild(parent);
  int fired = 0;
  child->runAction(MoveBy::create(5, {100, 0}));
  child->scheduleOnce([&](float) { ++fired; }, 0.1f, "later");
  Engine& e = h.engine();
  e.events().addTouchListener(child, TouchListener{});
  // Counted after adding the child's listener, so the check below expects exactly that one to go,
  // however many others there are.
  size_t listeners = e.events().listenerCount();
  ASSERT_EQ(child->getNumberOfRunningActions(), 1u);

  // Removal cleans up unless told otherwise, and reaches below the removed node: every check is on
  // the child. They come before the next frame, while the child still exists.
  scene->removeChild(parent);
  EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
  EXPECT_FALSE(child->isScheduled("later"));
  EXPECT_EQ(e.events().listenerCount(), listeners - 1);
  h.advance(0.5f);
  EXPECT_EQ(fired, 0);
}

TEST_F(NodeTree, MovingANodeWithoutCleanupKeepsItsActionsGoing) {
  Node* a = Node::create();
  Node* b = Node::create();
  scene->addChild(a);
  scene->addChild(b);
  Node* kept = Node::create();
  Node* cleaned = Node::create();
  a->addChild(kept);
  a->addChild(cleaned);
  kept->runAction(MoveBy::create(1, {60, 0}));
  cleaned->runAction(MoveBy::create(1, {60, 0}));
  h.advance(0.5f);
  EXPECT_NEAR(kept->getPositionX(), 30, 1e-3);

  // The false keeps the move attached. No frame may run before the addChild that follows, since a
  // node without a parent is destroyed at the end of the step.
  kept->removeFromParentAndCleanup(false);
  b->addChild(kept);
  // The default form drops the action, so this node stays at the 30 it had reached after half of
  // its 60 px.
  cleaned->removeFromParent();
  b->addChild(cleaned);
  h.advance(0.5f);
  EXPECT_NEAR(kept->getPositionX(), 60, 1e-3);  // the same move, carried on
  EXPECT_NEAR(cleaned->getPositionX(), 30, 1e-3);
  EXPECT_EQ(cleaned->getNumberOfRunningActions(), 0u);
}

TEST_F(NodeTree, ARemovedNodeLivesUntilTheEndOfTheFrameStep) {
  // The record outlives the node, so its flag can be read once n no longer points to anything.
  auto l = life();
  ProbeNode* n = ProbeNode::create(l);
  scene->addChild(n);
  bool aliveInsideTheStep = false;
  // A delay of 0 fires in the very next step, which puts the removal in the middle of a frame.
  scene->scheduleOnce(
      [&](float) {
        n->removeFromParent();
        aliveInsideTheStep = !l->destroyed;
        n->setPosition(3, 3);  // still safe to touch here
      },
      0, "remove");
  h.step();
  EXPECT_TRUE(aliveInsideTheStep);
  EXPECT_TRUE(l->destroyed);
}

TEST_F(NodeTree, ANodeMovedToAnotherParentWithinTheStepSurvives) {
  auto l = life();
  ProbeNode* n = ProbeNode::create(l);
  Node* a = Node::create();
  Node* b = Node::create();
  scene->addChild(a);
  scene->addChild(b);
  a->addChild(n);
  n->removeFromParent();
  // Having a parent again when the step ends is what saves the node; the earlier removal alone
  // would have destroyed it.
  b->addChild(n);
  h.step();
  EXPECT_FALSE(l->destroyed);
  EXPECT_EQ(n->getParent(), b);
}

TEST_F(NodeTree, ANodeNeverAddedIsDestroyedAfterTheNextStep) {
  auto l = life();
  // The returned pointer is dropped on purpose: the engine holds the new node and lets it go after
  // a step in which nobody adopted it.
  ProbeNode::create(l);
  EXPECT_FALSE(l->destroyed);
  h.step();
  EXPECT_TRUE(l->destroyed);
}

TEST_F(NodeTree, RemoveAllChildrenDetachesThemAllAndDestroysThemLater) {
  auto a = life(), b = life();
  Node* parent = Node::create();
  scene->addChild(parent);
  parent->addChild(ProbeNode::create(a));
  parent->addChild(ProbeNode::create(b));
  parent->removeAllChildren();
  EXPECT_EQ(parent->getChildrenCount(), 0u);
  // Leaving the scene happens within the call, destruction only with the next step.
  EXPECT_EQ(a->exits, 1);
  EXPECT_FALSE(a->destroyed);
  h.step();
  EXPECT_TRUE(a->destroyed);
  EXPECT_TRUE(b->destroyed);
}

TEST_F(NodeTree, AnActionThatRemovesItsOwnNodeEndsCleanly) {
  auto l = life();
  ProbeNode* n = ProbeNode::create(l);
  scene->addChild(n);
  int after = 0;
  // RemoveSelf cleans up the node's actions, including the sequence it is part of, so the CallFunc
  // behind it is never reached.
  n->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(),
                                CallFunc::create([&] { ++after; })));
  // A second action, still under way when the node goes at about 0.1 s.
  n->runAction(MoveBy::create(1, {10, 0}));
  h.advance(0.2f);
  EXPECT_TRUE(l->destroyed);
  EXPECT_EQ(after, 0);
  // Nothing is compared afterwards. These extra frames give an action left over from the dead node
  // the chance to show itself.
  h.advance(0.2f);
}

TEST_F(NodeTree, ATimerThatRemovesItsNodeStopsTheNodesOtherTimers) {
  auto l = life();
  ProbeNode* n = ProbeNode::create(l);
  scene->addChild(n);
  int second = 0;
  n->scheduleOnce([n](float) { n->removeFromParent(); }, 0.1f, "first");
  // Due at the same moment as the first timer. The first runs earlier, and the removal it makes
  // must cancel this one although its time has come.
  n->scheduleOnce([&](float) { ++second; }, 0.1f, "second");
  h.advance(0.5f);
  EXPECT_EQ(second, 0);
  EXPECT_TRUE(l->destroyed);
}

TEST(NodeLifetime, TheEngineDestroysEveryNodeItStillHolds) {
  // Declared outside the inner block so that the records can be read after the harness is gone.
  auto inScene = life(), loose = life();
  {
    Harness h;
    Scene* s = Scene::create();
    s->addChild(ProbeNode::create(inScene));
    h.runScene(s);
    // Never given a parent, and no step follows, so only the engine's own shutdown can destroy it.
    ProbeNode::create(loose);
  }
  EXPECT_TRUE(inScene->destroyed);
  EXPECT_TRUE(loose->destroyed);
}

}  // namespace
}  // namespace cb
