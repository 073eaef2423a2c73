// Touch and key dispatch: the node drawn on top first, claims on began, swallowing only when
// asked, each finger on its own, and listeners of removed nodes never called.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/scene/event_dispatcher.h"
#include "engine/scene/scene.h"
#include "platform/headless/harness.h"
#include "tests/engine/node_probe.h"

namespace cb {
namespace {

using headless::Harness;

// A scene that lists what its own listener gets.
class TouchScene : public Scene {
 public:
  // Keeps the bare pointer, so the log must outlive the scene. The log is set before the listeners
  // are registered, so no callback can find it unset.
  static TouchScene* create(std::vector<std::string>* log) {
    TouchScene* s = createNode<TouchScene>();
    s->log_ = log;
    s->listenToTouches();
    s->listenToBackKey();
    return s;
  }
  bool onTouchBegan(Touch* t, Event*) override {
    log_->push_back("scene began " + std::to_string(t->getId()));
    return claim;
  }
  void onTouchMoved(Touch* t, Event*) override {
    log_->push_back("scene moved " + std::to_string(t->getId()));
  }
  void onTouchEnded(Touch* t, Event*) override {
    log_->push_back("scene ended " + std::to_string(t->getId()));
  }
  void onTouchCancelled(Touch* t, Event*) override {
    log_->push_back("scene cancelled " + std::to_string(t->getId()));
  }
  void onBackKeyReleased() override { log_->push_back("back"); }
  // Read afresh at each began. While false, the scene hears the began of a touch but none of its
  // later phases.
  bool claim = false;

 private:
  std::vector<std::string>* log_;
};

// Gives each test a running TouchScene and one log that the scene and the listeners from listen()
// share, so a single vector shows who was called and in which order.
class Dispatch : public ::testing::Test {
 protected:
  Dispatch() {
    scene = TouchScene::create(&log);
    h.runScene(scene);
  }

  EventDispatcher& events() { return h.engine().events(); }

  // A listener on `n` that logs under `name`, claims when `claim`, and may swallow.
  ListenerId listen(Node* n, const std::string& name, bool claim, bool swallow = false) {
    TouchListener l;
    // The name is captured by value because the parameter is gone by the time a touch arrives; the
    // log is reached through the fixture.
    l.onTouchBegan = [this, name, claim](Touch* t, Event*) {
      log.push_back(name + " began " + std::to_string(t->getId()));
      return claim;
    };
    l.onTouchMoved = [this, name](Touch* t, Event*) {
      log.push_back(name + " moved " + std::to_string(t->getId()));
    };
    l.onTouchEnded = [this, name](Touch* t, Event*) {
      log.push_back(name + " ended " + std::to_string(t->getId()));
    };
    l.onTouchCancelled = [this, name](Touch* t, Event*) {
      log.push_back(name + " cancelled " + std::to_string(t->getId()));
    };
    l.swallowTouches = swallow;
    return events().addTouchListener(n, std::move(l));
  }

  // Siblings with the same z are drawn in the order they were added, so a later child lies on top
  // and hears first.
  Node* child(Node* parent, const std::string& name, int z = 0) {
    Node* n = Node::create();
    n->setName(name);
    parent->addChild(n, z);
    return n;
  }

  // Declared before the harness: members are destroyed in reverse order, so the log is still there
  // when the harness and its listeners go.
  std::vector<std::string> log;
  Harness h;
  TouchScene* scene;
};

// c leads with z 1. Next comes b, added after a at the same z, then a1, because a child is drawn
// over its parent, then a, the scene, and d with z -1.
TEST_F(Dispatch, TheNodeDrawnOnTopHearsFirst) {
  Node* a = child(scene, "a");
  Node* a1 = child(a, "a1");
  Node* b = child(scene, "b");
  Node* c = child(scene, "c", 1);
  Node* d = child(scene, "d", -1);  // below the scene itself
  for (Node* n : {a, a1, b, c, d}) listen(n, n->getName(), false);
  h.tap(Vec2(1, 1));
  EXPECT_EQ(log, (std::vector<std::string>{"c began 0", "b began 0", "a1 began 0", "a began 0",
                                           "scene began 0", "d began 0"}));
  // Bringing a to the front (same z, re-stamped) changes who hears first.
  log.clear();
  scene->reorderChild(a, 0);
  h.tap(Vec2(1, 1));
  EXPECT_EQ(log[0], "c began 0");
  EXPECT_EQ(log[1], "a1 began 0");
}

TEST_F(Dispatch, OnlyClaimantsGetTheMovesAndTheEnd) {
  Node* button = child(scene, "button");
  Node* decor = child(scene, "decor");
  listen(button, "button", true);
  listen(decor, "decor", false);
  scene->claim = true;
  h.touchDown({5, 5});
  h.touchMove({6, 6});
  h.touchUp({6, 6});
  // The three calls above only queue input; this one step delivers down, move and up in that
  // order.
  h.step();
  // Not swallowing: the scene claims as well as the button.
  EXPECT_EQ(log, (std::vector<std::string>{"decor began 0", "button began 0", "scene began 0",
                                           "button moved 0", "scene moved 0", "button ended 0",
                                           "scene ended 0"}));
}

// Swallowing needs both the flag and a claim. In the first tap upper has the flag but returns
// false, and lower claims without the flag, so the scene is still asked. In the second tap upper
// does both and nobody below hears anything.
TEST_F(Dispatch, SwallowingStopsOnlyWhenTheSwallowerClaims) {
  Node* lower = child(scene, "lower");
  Node* upper = child(scene, "upper");
  listen(lower, "lower", true);
  ListenerId top = listen(upper, "upper", false, true);
  h.tap(Vec2(1, 1));
  EXPECT_EQ(log, (std::vector<std::string>{"upper began 0", "lower began 0", "scene began 0",
                                           "lower ended 0"}));
  log.clear();
  // Without this the node would keep both listeners and upper would be logged twice.
  events().removeListener(top);
  listen(upper, "upper", true, true);
  h.tap(Vec2(1, 1));
  EXPECT_EQ(log, (std::vector<std::string>{"upper began 0", "upper ended 0"}));
}

TEST_F(Dispatch, StopPropagationKeepsTheTouchFromTheListenersBelow) {
  Node* upper = child(scene, "upper");
  TouchListener l;
  l.onTouchBegan = [this](Touch*, Event* e) {
    log.push_back("upper");
    // Works without a claim: the callback returns false, and still neither the scene nor any other
    // listener below is asked.
    e->stopPropagation();
    return false;
  };
  events().addTouchListener(upper, std::move(l));
  h.tap(Vec2(1, 1));
  EXPECT_EQ(log, (std::vector<std::string>{"upper"}));
}

TEST_F(Dispatch, TwoFingersAtOnceAreDispatchedEachOnItsOwn) {
  Node* left = child(scene, "left");
  Node* right = child(scene, "right");
  std::map<std::string, std::vector<std::string>> seen;
  // Claims only touches that start between minX and maxX, so each node follows one finger although
  // both listeners are asked about both touches.
  auto track = [&](Node* n, float minX, float maxX) {
    TouchListener l;
    // Copied into the callbacks by value because it ends with this call, whereas seen lives as
    // long as the test and can be taken by reference.
    std::string name = n->getName();
    l.onTouchBegan = [&seen, name, minX, maxX](Touch* t, Event*) {
      bool mine = t->getLocation().x >= minX && t->getLocation().x <= maxX;
      if (mine) seen[name].push_back("began " + std::to_string(t->getId()));
      return mine;
    };
    l.onTouchMoved = [&seen, name](Touch* t, Event*) {
      seen[name].push_back("moved " + std::to_string(t->getId()) + " by " +
                           std::to_string(static_cast<int>(t->getDelta().x)));
    };
    l.onTouchEnded = [&seen, name](Touch* t, Event*) {
      seen[name].push_back("ended " + std::to_string(t->getId()) + " from " +
                           std::to_string(static_cast<int>(t->getStartLocation().x)));
    };
    events().addTouchListener(n, std::move(l));
  };
  track(left, 0, 100);
  track(right, 500, 600);
  h.touchDown({50, 10}, 0);
  h.touchDown({550, 10}, 1);
  h.step();
  // The fingers move in the opposite order to the one they went down in, so a touch has to be
  // matched by its id and not by its position in the queue.
  h.touchMove({560, 10}, 1);
  h.touchMove({55, 10}, 0);
  h.step();
  h.touchUp({55, 10}, 0);
  h.step();
  // The delta is measured from the finger's last position, not its first: 580 - 560 gives 20. The
  // end still reports the start, 550.
  h.touchMove({580, 10}, 1);
  h.touchUp({580, 10}, 1);
  h.step();
  EXPECT_EQ(seen["left"], (std::vector<std::string>{"began 0", "moved 0 by 5", "ended 0 from 50"}));
  EXPECT_EQ(seen["right"], (std::vector<std::string>{"began 1", "moved 1 by 10", "moved 1 by 20",
                                                     "ended 1 from 550"}));
}

TEST_F(Dispatch, AListenerOfANodeRemovedDuringTheDispatchIsNeverCalled) {
  Node* victim = child(scene, "victim");
  Node* keptOff = child(scene, "keptOff");
  // Added last, so it is on top and runs before the two nodes it removes, which would otherwise
  // both be next in line.
  Node* killer = child(scene, "killer");
  listen(victim, "victim", true);
  listen(keptOff, "keptOff", true);
  TouchListener l;
  l.onTouchBegan = [&](Touch*, Event*) {
    log.push_back("killer");
    victim->removeFromParent();
    keptOff->removeFromParentAndCleanup(false);  // detached without cleanup: still not called
    return false;
  };
  events().addTouchListener(killer, std::move(l));
  h.tap(Vec2(1, 1));
  EXPECT_EQ(log, (std::vector<std::string>{"killer", "scene began 0"}));
}

TEST_F(Dispatch, AClaimantWhoseNodeGoesMidTouchGetsNoMore) {
  Node* button = child(scene, "button");
  listen(button, "button", true);
  h.touchDown({1, 1});
  h.step();
  // Taken away between down and move. The claim goes with the node and the scene never claimed, so
  // the move and the up reach nobody.
  button->removeFromParent();
  h.touchMove({2, 2});
  h.touchUp({2, 2});
  h.step();
  EXPECT_EQ(log, (std::vector<std::string>{"button began 0", "scene began 0"}));
}

TEST_F(Dispatch, AListenerMayRemoveItsOwnNode) {
  // The test holds this record together with the node, so destroyed can be read after the node
  // itself is gone.
  auto l = testing::life();
  testing::ProbeNode* self = testing::ProbeNode::create(l);
  scene->addChild(self);
  TouchListener t;
  t.onTouchBegan = [self](Touch*, Event*) {
    self->removeFromParent();
    self->setVisible(false);  // the node lives until the end of the step
    // The claim is made after the node has left the tree, so it must earn no ended call.
    return true;
  };
  t.onTouchEnded = [this](Touch*, Event*) { log.push_back("ended"); };
  events().addTouchListener(self, std::move(t));
  h.tap(Vec2(1, 1));
  EXPECT_TRUE(l->destroyed);
  EXPECT_EQ(std::count(log.begin(), log.end(), "ended"), 0);
}

TEST_F(Dispatch, DisabledListenersAndNodesOffStageHearNothing) {
  // A listener on a node outside the running scene may be registered, but it is not asked.
  Node* off = Node::create();  // never added to the scene
  Node* paused = child(scene, "paused");
  listen(off, "off", true);
  ListenerId id = listen(paused, "paused", true);
  events().setListenerEnabled(id, false);
  h.tap(Vec2(1, 1));
  EXPECT_EQ(log, (std::vector<std::string>{"scene began 0"}));
  events().setListenerEnabled(id, true);
  log.clear();
  h.tap(Vec2(1, 1));
  EXPECT_EQ(log[0], "paused began 0");
}

TEST_F(Dispatch, AFingerThatGoesDownAgainCancelsItsOldTouch) {
  Node* n = child(scene, "n");
  listen(n, "n", true);
  h.touchDown({1, 1});
  // The same finger goes down twice with no up between. Its old touch is cancelled before the new
  // one begins, and only n hears of it because the scene had not claimed.
  h.touchDown({2, 2});
  h.step();
  EXPECT_EQ(log, (std::vector<std::string>{"n began 0", "scene began 0", "n cancelled 0",
                                           "n began 0", "scene began 0"}));
}

TEST_F(Dispatch, TheBackKeyReachesKeyListenersOfTheRunningScene) {
  Node* n = child(scene, "n");
  int heard = 0;
  events().addKeyListener(n, [&](KeyCode k) {
    if (k == KeyCode::Back) ++heard;
  });
  h.backKey();
  EXPECT_EQ(heard, 1);
  // The scene and the node both listen for the key, and one hearing it does not keep it from the
  // other.
  EXPECT_EQ(log, (std::vector<std::string>{"back"}));
  n->removeFromParent();
  h.backKey();
  EXPECT_EQ(heard, 1);
  // Goes straight into the queue and is delivered by the step. The log then holds two entries, one
  // for each press of the back key, and nothing for this one.
  events().queueKeyRelease(KeyCode::Other);
  h.step();
  EXPECT_EQ(log.size(), 2u);  // another key is not the back key
}

TEST_F(Dispatch, TheObserverSeesEveryTouchEvenWhenItIsIgnored) {
  std::vector<int> phases;
  events().onTouchObserved = [&](TouchPhase p, int finger, Vec2) {
    // Packs phase and finger into one number: finger 2 gives 2 for the down (phase 0) and 22 for
    // the up (phase 2). This reads back clearly only for fingers below 10.
    phases.push_back(static_cast<int>(p) * 10 + finger);
  };
  h.tap(Vec2(1, 1), 2);
  // The plain scene has no touch listener, so finger 3 shows up with the observer but not in the
  // log.
  h.engine().director().replaceScene(Scene::create());
  h.tap(Vec2(1, 1), 3);
  EXPECT_EQ(phases, (std::vector<int>{2, 22, 3, 23}));
  EXPECT_EQ(log, (std::vector<std::string>{"scene began 2"}));
}

TEST_F(Dispatch, ListenersAreRemovedByIdAndWithTheirNode) {
  // The scene's own listeners are already counted, so the checks are relative to this number.
  size_t base = events().listenerCount();
  Node* n = child(scene, "n");
  ListenerId a = listen(n, "a", false);
  listen(n, "b", false);
  EXPECT_EQ(events().listenerCount(), base + 2);
  events().removeListener(a);
  events().removeListener(a);  // twice is harmless
  events().removeListener(987654);
  EXPECT_EQ(events().listenerCount(), base + 1);
  h.tap(Vec2(1, 1));
  EXPECT_EQ(log[0], "b began 0");
  n->removeFromParent();
  // The count drops as soon as the node is removed, without waiting for a step.
  EXPECT_EQ(events().listenerCount(), base);
}

}  // namespace
}  // namespace cb
