// Timers keyed by (node, name): when they fire on the 1/60 s clock, leftover time, replacement,
// unscheduling from inside, and that they only run while their node is on stage.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/action/action.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/scene/event_dispatcher.h"
#include "engine/scene/scheduler.h"
#include "engine/scene/scene.h"
#include "platform/headless/harness.h"
#include "tests/engine/node_probe.h"

namespace cb {
namespace {

using headless::Harness;
using headless::HarnessOptions;

class Timers : public ::testing::Test {
 protected:
  Timers() {
    scene = Scene::create();
    h.runScene(scene);
  }
  // A recorder of the game times a timer fired at.
  Node::TimerCallback recorder(std::vector<double>& times) {
    return [this, &times](float) { times.push_back(h.time()); };
  }
  Harness h;
  Scene* scene;
};

struct ScheduleCase {
  const char* what;
  float interval;
  int repeat;
  float delay;
  std::vector<double> fires;  // within 2 s
};

TEST_F(Timers, FireTimesFollowIntervalRepeatAndDelay) {
  std::vector<double> everyFrame;
  for (int i = 1; i <= 120; ++i) everyFrame.push_back(i / 60.0);
  const ScheduleCase cases[] = {
      {"every 0.5 s", 0.5f, -1, 0, {0.5, 1.0, 1.5, 2.0}},
      {"every 0.5 s, two extra runs", 0.5f, 2, 0, {0.5, 1.0, 1.5}},
      {"delay 0.25, then every 0.5 s once more", 0.5f, 1, 0.25f, {0.25, 0.75}},
      {"every 0.2 s has no drift", 0.2f, -1, 0, {0.2, 0.4, 0.6, 0.8, 1.0, 1.2, 1.4, 1.6, 1.8, 2.0}},
      {"every frame", 0, -1, 0, everyFrame},
      {"every frame after a delay, three runs", 0, 2, 1.0f, {1.0, 1.0 + 1 / 60.0, 1.0 + 2 / 60.0}},
  };
  for (const auto& c : cases) {
    double start = h.time();
    std::vector<double> times;
    Node* owner = Node::create();
    scene->addChild(owner);
    owner->schedule(recorder(times), c.interval, c.repeat, c.delay, "t");
    h.advance(2.0f);
    ASSERT_EQ(times.size(), c.fires.size()) << c.what;
    for (size_t i = 0; i < times.size(); ++i) {
      EXPECT_NEAR(times[i] - start, c.fires[i], 1e-4) << c.what << " run " << i;
    }
    owner->removeFromParent();
  }
}

TEST_F(Timers, OneShotsFireOnceAfterTheirDelay) {
  std::vector<double> later, now;
  scene->scheduleOnce(recorder(later), 0.3f, "later");
  scene->scheduleOnce(recorder(now), 0, "now");
  h.advance(1.0f);
  EXPECT_EQ(later.size(), 1u);
  EXPECT_NEAR(later[0], 0.3, 1e-4);
  ASSERT_EQ(now.size(), 1u);
  EXPECT_NEAR(now[0], 1 / 60.0, 1e-4);
  EXPECT_FALSE(scene->isScheduled("later"));
}

TEST(TimerLongFrames, ALongFrameFiresEveryRunItCovers) {
  HarnessOptions o;
  o.frameStep = 1.0f;
  Harness h(o);
  Scene* scene = Scene::create();
  h.runScene(scene);
  std::vector<float> args;
  scene->schedule([&](float dt) { args.push_back(dt); }, 0.25f, "quarter");
  h.step();
  EXPECT_EQ(args, (std::vector<float>{0.25f, 0.25f, 0.25f, 0.25f}));
  h.step();
  EXPECT_EQ(args.size(), 8u);
}

TEST_F(Timers, SchedulingAKeyAgainReplacesIt) {
  int first = 0, second = 0;
  scene->schedule([&](float) { ++first; }, 0.1f, "tick");
  scene->schedule([&](float) { ++second; }, 0.5f, "tick");
  h.advance(1.0f);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 2);
  EXPECT_EQ(h.engine().scheduler().timerCount(), 1u);
}

TEST_F(Timers, ATimerMayUnscheduleOrRescheduleItself) {
  int stopped = 0;
  scene->schedule(
      [&](float) {
        ++stopped;
        scene->unschedule("stop");
      },
      0.1f, "stop");
  // A one-shot that keeps re-arming itself: a step chain like the game's.
  std::vector<double> chain;
  std::function<void(float)> again = [&](float) {
    chain.push_back(h.time());
    if (chain.size() < 4) scene->scheduleOnce(again, 0.2f, "chain");
  };
  scene->scheduleOnce(again, 0.2f, "chain");
  h.advance(2.0f);
  EXPECT_EQ(stopped, 1);
  ASSERT_EQ(chain.size(), 4u);
  for (size_t i = 0; i < chain.size(); ++i) EXPECT_NEAR(chain[i], 0.2 * (i + 1), 1e-4);
}

TEST_F(Timers, AWaitingScenesTimersStartWhenItStartsToShow) {
  h.engine().director().replaceScene(Scene::create());
  h.advance(0.2f);
  Scene* waiting = Scene::create();
  std::vector<double> times;
  waiting->scheduleOnce(recorder(times), 0.3f, "hello");
  h.engine().director().replaceScene(waiting);  // waits for the fade in progress
  h.advance(1.0f);
  EXPECT_TRUE(times.empty());
  EXPECT_TRUE(waiting->isScheduled("hello"));
  h.advance(0.4f);
  ASSERT_EQ(times.size(), 1u);
  EXPECT_NEAR(times[0], 1.0 + 0.3, 1e-4);  // its own fade began when the first one ended
}

TEST_F(Timers, TimersDieWithTheirNode) {
  auto l = testing::life();
  testing::ProbeNode* n = testing::ProbeNode::create(l);
  scene->addChild(n);
  int fired = 0;
  n->scheduleOnce([&](float) { ++fired; }, 0.5f, "never");
  n->schedule([&](float) { ++fired; }, 0.1f, "neither");
  h.advance(0.05f);
  size_t before = h.engine().scheduler().timerCount();
  n->removeFromParent();
  EXPECT_EQ(h.engine().scheduler().timerCount(), before - 2);
  h.advance(1.0f);
  EXPECT_EQ(fired, 0);
  EXPECT_TRUE(l->destroyed);
}

class Updater : public Node {
 public:
  static Updater* create() { return createNode<Updater>(); }
  void update(float dt) override { steps.push_back(dt); }
  std::vector<float> steps;
};

TEST_F(Timers, ScheduleUpdateCallsUpdateEveryFrameUntilUnscheduled) {
  Updater* u = Updater::create();
  scene->addChild(u);
  u->scheduleUpdate();
  u->scheduleUpdate();  // asking twice still calls once a frame
  h.advance(0.5f);
  EXPECT_EQ(u->steps.size(), 30u);
  EXPECT_FLOAT_EQ(u->steps[0], 1.0f / 60.0f);
  u->unscheduleUpdate();
  h.advance(0.5f);
  EXPECT_EQ(u->steps.size(), 30u);
}

// ---------------------------------------------------------------- a timer counts from when it is
// made

// Where a step of the game makes its next timer.
enum class MadeIn { BetweenFrames, ActionCallBack, TimerCallBack, TouchHandler, Update, SceneInit };

struct MadeCase {
  const char* where;
  MadeIn place;
};

// A scene that runs a hook from its init, as the game's scenes schedule their first steps there.
std::function<void(Scene*)> g_onInit;

class HookScene : public Scene {
 public:
  static HookScene* create() { return createNode<HookScene>(); }
  bool init() override {
    if (!Scene::init()) return false;
    if (g_onInit) g_onInit(this);
    return true;
  }
};

class FrameUpdater : public Node {
 public:
  static FrameUpdater* create() { return createNode<FrameUpdater>(); }
  void update(float) override {
    if (onUpdate) onUpdate();
  }
  std::function<void()> onUpdate;
};

// A step of the game sets up its look and schedules the next step, or runs it at the end of an
// action: both count from the frame they are made in, so they land together.
TEST(TimerStart, TimersAndActionsCountFromTheFrameTheyAreMadeInWhereverThatIs) {
  const MadeCase cases[] = {
      {"between two frames", MadeIn::BetweenFrames},
      {"in an action's call-back", MadeIn::ActionCallBack},
      {"in a timer's call-back", MadeIn::TimerCallBack},
      {"in a touch handler", MadeIn::TouchHandler},
      {"in an update", MadeIn::Update},
      {"in the init of a scene shown from a call-back", MadeIn::SceneInit},
  };
  // 0.5 s is 30 frames of 1/60 s; a timer without delay waits for the next frame.
  const struct {
    float delay;
    uint64_t frames;
  } delays[] = {{0.5f, 30}, {0.f, 1}};
  for (const MadeCase& c : cases) {
    for (const auto& d : delays) {
      SCOPED_TRACE(::testing::Message() << c.where << ", delay " << d.delay);
      Harness h;
      Director& director = h.engine().director();
      Scene* stage = Scene::create();
      h.runScene(stage);
      auto frame = [&] { return director.getTotalFrames(); };
      uint64_t madeAt = 0, firedAt = 0, calledBackAt = 0, firstUpdateAt = 0;
      auto make = [&](Node* owner) {
        madeAt = frame();
        owner->scheduleOnce([&](float) { firedAt = frame(); }, d.delay, "next step");
        owner->runAction(Sequence::create(DelayTime::create(d.delay),
                                          CallFunc::create([&] { calledBackAt = frame(); })));
        // A per-frame update asked for here first runs in the next frame.
        FrameUpdater* u = FrameUpdater::create();
        u->onUpdate = [&] {
          if (firstUpdateAt == 0) firstUpdateAt = frame();
        };
        owner->addChild(u);
        u->scheduleUpdate();
      };
      // Everything below happens at 0.5 s, frame 30.
      const float at = 0.5f;
      switch (c.place) {
        case MadeIn::BetweenFrames:
          h.advance(at);
          make(stage);
          break;
        case MadeIn::ActionCallBack:
          stage->runAction(
              Sequence::create(DelayTime::create(at), CallFunc::create([&] { make(stage); })));
          break;
        case MadeIn::TimerCallBack:
          stage->scheduleOnce([&](float) { make(stage); }, at, "first step");
          break;
        case MadeIn::TouchHandler: {
          TouchListener l;
          l.onTouchBegan = [&](Touch*, Event*) {
            make(stage);
            return true;
          };
          h.engine().events().addTouchListener(stage, std::move(l));
          h.advance(at - 1 / 60.f);
          h.touchDown({10, 10});  // dispatched in the next frame
          break;
        }
        case MadeIn::Update: {
          FrameUpdater* u = FrameUpdater::create();
          u->onUpdate = [&, u] {
            if (frame() == 30) make(u);
          };
          stage->addChild(u);
          u->scheduleUpdate();
          break;
        }
        case MadeIn::SceneInit:
          g_onInit = make;
          stage->runAction(Sequence::create(DelayTime::create(at), CallFunc::create([&] {
                                              director.replaceScene(HookScene::create());
                                            })));
          break;
      }
      h.advance(1.5f);
      g_onInit = nullptr;
      EXPECT_EQ(madeAt, 30u);
      EXPECT_EQ(firedAt, madeAt + d.frames);
      EXPECT_EQ(calledBackAt, madeAt + d.frames);
      EXPECT_EQ(firstUpdateAt, madeAt + 1);
    }
  }
}

}  // namespace
}  // namespace cb
