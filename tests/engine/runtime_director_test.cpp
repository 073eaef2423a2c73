// The Director: the frame step order, the 1-second black fade between scenes (input ignored,
// outgoing timers stopped, outgoing destroyed at the midpoint, waiting requests, last wins),
// pausing the frame loop, and scenes replaced while their timers are pending.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/action.h"
#include "engine/render/renderer.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/scene/event_dispatcher.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "platform/headless/harness.h"
#include "platform/headless/recording_renderer.h"
#include "tests/engine/node_probe.h"

// A scene named as the game names its scenes for the outside: the name, not the class, is what
// the Director reports.
class ShopProbe : public cb::Scene {
 public:
  static ShopProbe* create() {
    ShopProbe* s = cb::createNode<ShopProbe>();
    s->setSceneName("Main_Level");
    return s;
  }
};

namespace cb {
namespace {

using headless::Harness;
using testing::life;
using testing::picture;
using testing::ProbeScene;

Director& director(Harness& h) {
  return h.engine().director();
}

// The alpha of the fade quad in the last frame, or -1 when there is none.
int fadeAlpha(const Harness& h) {
  for (const auto& q : h.drawn()) {
    if (q.label == Director::kFadeLabel) return q.color.a;
  }
  return -1;
}

// A scene that shows one picture named after it and counts the touches it gets.
class ShowScene : public Scene {
 public:
  static ShowScene* create(const std::string& name, std::shared_ptr<testing::Life> l = nullptr) {
    ShowScene* s = createNode<ShowScene>();
    s->life_ = std::move(l);
    s->addChild(picture(name));
    s->listenToTouches();
    return s;
  }
  ~ShowScene() override {
    if (life_) life_->destroyed = true;
  }
  bool onTouchBegan(Touch*, Event*) override {
    ++touches;
    return true;
  }
  int touches = 0;

 private:
  std::shared_ptr<testing::Life> life_;
};

TEST(Director, RunWithSceneShowsItAtOnceAndTellsItsName) {
  Harness h;
  std::vector<std::string> shown;
  director(h).onSceneShown = [&](Scene*, const std::string& name) { shown.push_back(name); };
  ShopProbe* s = ShopProbe::create();
  h.runScene(s);
  EXPECT_EQ(h.runningScene(), s);
  EXPECT_TRUE(s->isRunning());
  EXPECT_FALSE(director(h).isInTransition());
  EXPECT_EQ(shown, (std::vector<std::string>{"Main_Level"}));
  EXPECT_EQ(h.runningSceneName(), "Main_Level");
  // A scene nobody named has no name.
  EXPECT_EQ(ShowScene::create("x")->sceneName(), "");
}

TEST(Director, TheFadeGoesToBlackOverTheOldSceneThenClearsOverTheNewOne) {
  Harness h;
  auto oldLife = life();
  h.runScene(ShowScene::create("old", oldLife));
  h.step();
  ShowScene* next = ShowScene::create("new");
  director(h).replaceScene(next, 1.0f);
  EXPECT_TRUE(director(h).isInTransition());
  EXPECT_EQ(h.runningScene(), next);  // its timers and actions run from now
  EXPECT_EQ(h.scenesShown().size(), 2u);

  struct Expect {
    int frames;  // after the replace
    const char* picture;
    int alpha;  // of the black quad, -1 = none
    bool oldAlive;
  };
  const Expect expects[] = {
      {15, "old", 128, true},                            // a quarter in: half black
      {29, "old", 247, true},  {30, "new", 255, false},  // the midpoint: the old scene is gone
      {45, "new", 128, false}, {59, "new", 9, false},   {60, "new", -1, false},  // done
  };
  int stepped = 0;
  for (const auto& e : expects) {
    while (stepped < e.frames) {
      h.step();
      ++stepped;
    }
    EXPECT_TRUE(h.isDrawn(e.picture)) << "frame " << e.frames;
    EXPECT_EQ(h.drawnNamed(e.picture == std::string("old") ? "new" : "old").size(), 0u)
        << "frame " << e.frames;
    EXPECT_NEAR(fadeAlpha(h), e.alpha, 1) << "frame " << e.frames;
    EXPECT_EQ(!oldLife->destroyed, e.oldAlive) << "frame " << e.frames;
  }
  EXPECT_FALSE(director(h).isInTransition());
  // The black quad covers the whole window with no texture.
  director(h).replaceScene(ShowScene::create("third"), 1.0f);
  h.step();
  for (const DrawCommand& c : h.renderer().lastCommands()) {
    if (c.label == Director::kFadeLabel) EXPECT_EQ(c.texture, 0u);
  }
  for (const auto& q : h.drawnNamed(Director::kFadeLabel)) {
    EXPECT_EQ(q.rect, Rect(0, 0, 1024, 768));
  }
}

TEST(Director, InputIsIgnoredDuringTheFadeAndTheOldSceneGetsNoneAfterTheReplace) {
  Harness h;
  ShowScene* old = ShowScene::create("old");
  h.runScene(old);
  h.tap(Vec2(10, 10));
  EXPECT_EQ(old->touches, 1);
  ShowScene* next = ShowScene::create("new");
  director(h).replaceScene(next);
  h.tap(Vec2(10, 10));  // during the first half
  EXPECT_EQ(old->touches, 1);
  h.advance(0.6f);
  h.tap(Vec2(10, 10));  // during the second half
  EXPECT_EQ(next->touches, 0);
  h.advance(0.5f);
  h.tap(Vec2(10, 10));
  EXPECT_EQ(next->touches, 1);
}

// A scene that asks for the next one on every touch and every back key it gets.
class LeavingScene : public Scene {
 public:
  static LeavingScene* create(float fade, int* asked) {
    LeavingScene* s = createNode<LeavingScene>();
    s->fade_ = fade;
    s->asked_ = asked;
    s->listenToTouches();
    s->listenToBackKey();
    return s;
  }
  bool onTouchBegan(Touch*, Event*) override {
    leave();
    return true;
  }
  void onBackKeyReleased() override { leave(); }

 private:
  void leave() {
    ++*asked_;
    Engine::current().director().replaceScene(ShowScene::create("next"), fade_);
  }
  float fade_ = 1.f;
  int* asked_ = nullptr;  // outlives the scene
};

TEST(Director, InputQueuedInTheFrameOfAReplaceNeverReachesTheLeavingScene) {
  // Two quick taps and a back key land in one frame; the first tap asks for the next scene.
  for (float fade : {1.0f, 0.0f}) {
    Harness h;
    int asked = 0;
    h.runScene(LeavingScene::create(fade, &asked));
    h.touchDown({10, 10});
    h.touchUp({10, 10});
    h.touchDown({20, 20}, 1);
    h.touchUp({20, 20}, 1);
    h.engine().events().queueKeyRelease(KeyCode::Back);
    h.step();
    EXPECT_EQ(asked, 1) << "fade " << fade;
    EXPECT_EQ(h.scenesShown().size(), 2u) << "fade " << fade;
    // A back key during the fade is ignored too.
    if (fade > 0.f) {
      h.backKey();
      EXPECT_EQ(asked, 1);
    }
  }
}

TEST(Director, TheOutgoingScenesTimersStopButItsActionsPlayOn) {
  Harness h;
  Scene* old = Scene::create();
  Node* mover = Node::create();
  old->addChild(mover);
  h.runScene(old);
  int ticks = 0;
  old->schedule([&](float) { ++ticks; }, 0, "tick");
  mover->runAction(MoveBy::create(1.0f, {100, 0}));
  h.advance(0.25f);
  int ticksAtReplace = ticks;
  float xAtReplace = mover->getPositionX();

  Scene* next = Scene::create();
  std::vector<double> incoming;
  next->scheduleOnce([&](float) { incoming.push_back(h.time()); }, 0.2f, "early");
  double replacedAt = h.time();
  director(h).replaceScene(next);
  h.advance(0.4f);
  EXPECT_EQ(ticks, ticksAtReplace);
  EXPECT_GT(mover->getPositionX(), xAtReplace + 30);
  ASSERT_EQ(incoming.size(), 1u);
  EXPECT_NEAR(incoming[0] - replacedAt, 0.2, 1e-4);
}

TEST(Director, ASecondRequestWaitsForTheFadeAndTheLastOneWins) {
  Harness h;
  h.runScene(ShowScene::create("A"));
  auto bLife = life(), cLife = life(), dLife = life();
  // Scenes are made when they are asked for, as the game does (a scene nobody takes is loose
  // and goes at the end of the frame step).
  ProbeScene* b = ProbeScene::create(bLife);
  director(h).replaceScene(b);
  h.advance(0.25f);
  director(h).replaceScene(ProbeScene::create(cLife));
  h.advance(0.25f);
  ProbeScene* d = ProbeScene::create(dLife);
  director(h).replaceScene(d);
  EXPECT_EQ(h.runningScene(), b);
  h.advance(0.45f);
  EXPECT_TRUE(cLife->destroyed);  // dropped for d, never shown
  EXPECT_EQ(cLife->enters, 0);
  EXPECT_EQ(h.runningScene(), b);
  EXPECT_EQ(dLife->enters, 0);
  h.advance(0.1f);  // b's fade has ended: d's starts
  EXPECT_EQ(h.runningScene(), d);
  EXPECT_TRUE(director(h).isInTransition());
  h.advance(1.0f);
  EXPECT_TRUE(bLife->destroyed);
  EXPECT_FALSE(dLife->destroyed);
  EXPECT_FALSE(director(h).isInTransition());
  EXPECT_EQ(h.scenesShown().size(), 3u);  // A, b, d
}

TEST(Director, ASceneReplacedWithOneShotTimersPendingNeverRunsThem) {
  Harness h;
  auto oldLife = life();
  ProbeScene* old = ProbeScene::create(oldLife);
  Sprite* face = picture("face");
  old->addChild(face);
  h.runScene(old);
  int fired = 0;
  // Each step touches the scene's nodes, as the game's step chains do.
  for (float t : {0.3f, 0.6f, 1.0f, 2.0f}) {
    old->scheduleOnce(
        [&, face](float) {
          ++fired;
          face->setPosition(1, 1);
          face->runAction(MoveBy::create(1, {5, 5}));
        },
        t, "step" + std::to_string(t));
  }
  face->scheduleOnce(
      [&, face](float) {
        ++fired;
        face->removeFromParent();
      },
      0.8f, "own");
  h.advance(0.1f);
  director(h).replaceScene(Scene::create());
  h.advance(3.0f);
  EXPECT_EQ(fired, 0);
  EXPECT_TRUE(oldLife->destroyed);
}

TEST(Director, ACallbackMayReplaceItsOwnSceneAtOnce) {
  Harness h;
  auto oldLife = life();
  ProbeScene* old = ProbeScene::create(oldLife);
  h.runScene(old);
  Scene* next = nullptr;
  int after = 0;
  old->scheduleOnce(
      [&](float) {
        next = Scene::create();
        director(h).runWithScene(next);
        old->setPosition(2, 2);  // still alive for the rest of this call
      },
      0.1f, "go");
  old->scheduleOnce([&](float) { ++after; }, 0.1f, "same frame");
  h.advance(0.5f);
  EXPECT_EQ(h.runningScene(), next);
  EXPECT_TRUE(oldLife->destroyed);
  EXPECT_EQ(after, 0);
}

// Writes what happens in one frame step, in order.
class OrderScene : public Scene {
 public:
  static OrderScene* create(std::vector<std::string>* log) {
    OrderScene* s = createNode<OrderScene>();
    s->log_ = log;
    s->listenToTouches();
    return s;
  }
  bool onTouchBegan(Touch*, Event*) override {
    log_->push_back("input");
    return false;
  }
  void draw(DrawList&, const Affine&) override { log_->push_back("draw"); }

 private:
  std::vector<std::string>* log_;
};

TEST(Director, OneFrameStepRunsInputThenActionsThenTimersThenDestroysThenDraws) {
  Harness h;
  std::vector<std::string> log;
  OrderScene* s = OrderScene::create(&log);
  h.runScene(s);
  auto doomed = life();
  testing::ProbeNode* gone = testing::ProbeNode::create(doomed);
  s->addChild(gone);
  s->runAction(CallFunc::create([&] { log.push_back("action"); }));
  s->scheduleOnce(
      [&](float) {
        log.push_back("timer");
        gone->removeFromParent();
      },
      0, "t");
  h.touchDown({5, 5});
  bool destroyedBeforeDraw = false;
  director(h).addPrePass([&](DrawList&) { destroyedBeforeDraw = doomed->destroyed; });
  h.step();
  EXPECT_EQ(log, (std::vector<std::string>{"input", "action", "timer", "draw"}));
  EXPECT_TRUE(destroyedBeforeDraw);
}

TEST(Director, AStoppedFrameLoopStepsNothing) {
  Harness h;
  Scene* s = Scene::create();
  h.runScene(s);
  int ticks = 0;
  s->schedule([&](float) { ++ticks; }, 0, "tick");
  h.advance(0.5f);
  size_t framesDrawn = h.renderer().framesRendered();
  director(h).stopAnimation();
  EXPECT_FALSE(director(h).isAnimating());
  h.advance(1.0f);
  EXPECT_EQ(ticks, 30);
  EXPECT_NEAR(h.time(), 0.5, 1e-4);
  EXPECT_EQ(h.renderer().framesRendered(), framesDrawn);
  director(h).startAnimation();
  h.advance(0.5f);
  EXPECT_EQ(ticks, 60);
  EXPECT_NEAR(director(h).getTotalTime(), 1.0, 1e-4);
  EXPECT_EQ(director(h).getTotalFrames(), 60u);
}

TEST(Director, PrePassesComeFirstAndAFrameWithoutDrawingRendersNothing) {
  Harness h;
  Scene* s = Scene::create();
  s->addChild(picture("scene"));
  h.runScene(s);
  auto id = director(h).addPrePass([](DrawList& l) {
    l.beginTarget(7);
    l.endTarget(7);
  });
  h.step();
  const auto& cmds = h.renderer().lastCommands();
  ASSERT_GE(cmds.size(), 3u);
  EXPECT_EQ(cmds[0].type, DrawCmd::BeginTarget);
  EXPECT_EQ(cmds[2].label, "scene");
  director(h).removePrePass(id);
  h.step();
  EXPECT_EQ(h.renderer().lastCommands().size(), 1u);

  size_t frames = h.renderer().framesRendered();
  director(h).stepFrame(1 / 60.f, false);
  EXPECT_EQ(h.renderer().framesRendered(), frames);
}

}  // namespace
}  // namespace cb
