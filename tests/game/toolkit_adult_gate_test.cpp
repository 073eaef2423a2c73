// The grown-ups' gate over the title's rate link: only the two numbers asked for, held together
// long enough and let go, reach the host; a wrong number, too short a hold, a slip, the close
// button, the back key and waiting do not. The task changes each time; nothing under the panel
// takes a touch; the random source is drawn from only when the task is set. At a desktop the
// mouse holds one number and the other's digit key the other.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "adult_gate_support.h"
#include "engine/scene/label.h"
#include "engine/ui/button.h"
#include "game/app/scene_registry.h"
#include "game/screens/title_scene.h"
#include "platform/headless/recording_host.h"
#include "shop_test_support.h"

namespace {

using gate_test::centreOf;
using shop_test::GameTest;

class Gate : public GameTest {
 public:
  using GameTest::h;

 protected:
  // The title, its rate link tapped: the gate over it, opened.
  AdultGate* openOverTitle(std::vector<uint32_t> random = {}) {
    start({1385, 768}, std::move(random));
    title_ = createScene<TitleScene>();
    h().runScene(title_);
    h().advance(0.5f);
    h().tap(title_->view().rateButton);
    h().advance(0.4f);  // the panel has popped up
    return AdultGate::showingIn(title_);
  }

  TitleScene* title_ = nullptr;
};

struct GateCase {
  const char* what;
  std::function<void(Gate&, AdultGate&)> act;
  bool hostCalled;
  bool stillShowing;
};

void PrintTo(const GateCase& c, std::ostream* os) {
  *os << c.what;
}

const GateCase kCases[] = {
    {"the two numbers held together long enough, then let go",
     [](Gate& t, AdultGate& g) { gate_test::pass(t.h(), g); }, true, false},
    {"the two numbers held long enough, the fingers still down",
     [](Gate& t, AdultGate& g) { gate_test::holdTask(t.h(), g, 3.f, /*letGo=*/false); }, false,
     true},
    {"the two numbers let go too soon",
     [](Gate& t, AdultGate& g) { gate_test::holdTask(t.h(), g, AdultGate::kHoldSeconds * 0.6f); },
     false, true},
    {"one of the two numbers held alone",
     [](Gate& t, AdultGate& g) {
       const cb::Vec2 a = centreOf(g.tileOf(g.task()[0]));
       t.h().touchDown(a);
       t.h().advance(3.f);
       t.h().touchUp(a);
       t.h().step();
     },
     false, true},
    {"the two held, one finger slipping off before the bar is full, then both let go",
     [](Gate& t, AdultGate& g) {
       const cb::Vec2 a = centreOf(g.tileOf(g.task()[0]));
       const cb::Vec2 b = centreOf(g.tileOf(g.task()[1]));
       t.h().touchDown(a, 0);
       t.h().touchDown(b, 1);
       t.h().advance(0.5f);
       t.h().touchMove(b + cb::Vec2(0, 300), 1);
       t.h().advance(1.f);
       t.h().touchUp(a, 0);
       t.h().touchUp(b + cb::Vec2(0, 300), 1);
       t.h().step();
     },
     false, true},
    {"the two held long enough, the system taking the touches away",
     [](Gate& t, AdultGate& g) {
       gate_test::holdTask(t.h(), g, 1.5f, /*letGo=*/false);
       auto& events = t.h().engine().events();
       events.queueTouch(cb::TouchPhase::Cancelled, 0, centreOf(g.tileOf(g.task()[0])));
       events.queueTouch(cb::TouchPhase::Cancelled, 1, centreOf(g.tileOf(g.task()[1])));
       t.h().step();
     },
     false, true},
    {"a wrong number",
     [](Gate& t, AdultGate& g) { t.h().tap(g.tileOf(gate_test::wrongNumber(g))); }, false, true},
    {"three wrong numbers",
     [](Gate& t, AdultGate& g) {
       for (int i = 0; i < 3; ++i) {
         t.h().tap(g.tileOf(gate_test::wrongNumber(g)));
         t.h().advance(0.4f);
       }
     },
     false, false},
    {"the close button", [](Gate& t, AdultGate& g) { t.h().tap(g.closeButton()); }, false, false},
    {"the back key", [](Gate& t, AdultGate&) { t.h().backKey(); }, false, false},
    {"nothing, for as long as it waits",
     [](Gate& t, AdultGate&) { t.h().advance(AdultGate::kGiveUpSeconds); }, false, false},
};

class GateTable : public Gate, public ::testing::WithParamInterface<GateCase> {};

TEST_P(GateTable, OnlyTheTaskDoneReachesTheHostAndOnlyAfterItIsDone) {
  const GateCase& c = GetParam();
  AdultGate* gate = openOverTitle();
  ASSERT_NE(gate, nullptr);
  EXPECT_TRUE(h().played("Ask a grown-up.mp3"));
  EXPECT_TRUE(h().hostCalls().empty()) << "the link went out before the gate was passed";

  c.act(*this, *gate);
  h().advance(0.5f);  // a closing panel has gone
  EXPECT_EQ(h().hostCalls(),
            c.hostCalled ? std::vector<std::string>{"openRateGame"} : std::vector<std::string>{});
  EXPECT_EQ(AdultGate::showingIn(title_) != nullptr, c.stillShowing);
  EXPECT_EQ(h().runningSceneName(), "Title_Scene");
}

INSTANTIATE_TEST_SUITE_P(Tries, GateTable, ::testing::ValuesIn(kCases));

// ---- a grown-up at a desktop: one mouse and the keyboard

const char* const kMouseLine = "Mouse: hold one number,\npress the other's key.";

class MouseGate : public Gate {
 protected:
  // The title, its rate link clicked with the mouse: the gate over it, opened.
  AdultGate* openByMouse() {
    start({1385, 768});
    title_ = createScene<TitleScene>();
    h().runScene(title_);
    h().advance(0.5f);
    click(centreOf(title_->view().rateButton));
    h().advance(0.4f);
    return AdultGate::showingIn(title_);
  }
  void click(cb::Vec2 p) {
    h().mouseDown(p);
    h().step();
    h().mouseUp(p);
    h().step();
  }
};

cb::Vec2 tile(const AdultGate& g, int which) {
  return centreOf(g.tileOf(g.task()[which]));
}
cb::KeyCode keyOf(const AdultGate& g, int which) {
  return cb::digitKey(g.task()[which]);
}
// On the panel, clear of every tile: its words.
cb::Vec2 words(const AdultGate& g) {
  return centreOf(g.mouseLine());
}
cb::KeyCode wrongKey(const AdultGate& g) {
  return cb::digitKey(gate_test::wrongNumber(g));
}

struct MouseCase {
  const char* what;
  std::function<void(MouseGate&, AdultGate&)> act;
  bool hostCalled;
  int wrongTries;  // -1: the gate has closed
};

void PrintTo(const MouseCase& c, std::ostream* os) {
  *os << c.what;
}

const float kLongEnough = AdultGate::kHoldSeconds + 0.2f;

const MouseCase kMouseCases[] = {
    {"the mouse on one, the other's key held with it long enough, the mouse let go",
     [](MouseGate& t, AdultGate& g) {
       t.h().mouseDown(tile(g, 0));
       t.h().keyDown(keyOf(g, 1));
       t.h().advance(kLongEnough);
       t.h().mouseUp(tile(g, 0));
       t.h().step();
     },
     true, -1},
    {"the key down first, then the mouse on the other, the key let go",
     [](MouseGate& t, AdultGate& g) {
       t.h().keyDown(keyOf(g, 0));
       t.h().step();
       t.h().mouseDown(tile(g, 1));
       t.h().advance(kLongEnough);
       t.h().keyUp(keyOf(g, 0));
       t.h().step();
     },
     true, -1},
    {"the mouse alone on one of the two, held long",
     [](MouseGate& t, AdultGate& g) {
       t.h().mouseDown(tile(g, 0));
       t.h().advance(3.f);
       t.h().mouseUp(tile(g, 0));
       t.h().step();
     },
     false, 0},
    {"the two keys without the mouse on a number",
     [](MouseGate& t, AdultGate& g) {
       t.h().mouseDown(words(g));
       t.h().keyDown(keyOf(g, 0));
       t.h().keyDown(keyOf(g, 1));
       t.h().advance(3.f);
       t.h().keyUp(keyOf(g, 0));
       t.h().keyUp(keyOf(g, 1));
       t.h().mouseUp(words(g));
       t.h().step();
     },
     false, 0},
    {"the mouse on one and the same number's key",
     [](MouseGate& t, AdultGate& g) {
       t.h().mouseDown(tile(g, 0));
       t.h().keyDown(keyOf(g, 0));
       t.h().advance(3.f);
       t.h().keyUp(keyOf(g, 0));
       t.h().mouseUp(tile(g, 0));
       t.h().step();
     },
     false, 0},
    {"the mouse and the key let go too soon",
     [](MouseGate& t, AdultGate& g) {
       t.h().mouseDown(tile(g, 0));
       t.h().keyDown(keyOf(g, 1));
       t.h().advance(AdultGate::kHoldSeconds * 0.6f);
       t.h().keyUp(keyOf(g, 1));
       t.h().mouseUp(tile(g, 0));
       t.h().step();
     },
     false, 0},
    {"the mouse on one and another digit's key",
     [](MouseGate& t, AdultGate& g) {
       t.h().mouseDown(tile(g, 0));
       t.h().keyDown(wrongKey(g));
       t.h().advance(kLongEnough);
       t.h().mouseUp(words(g));
       t.h().step();
     },
     false, 1},
    {"the 0 key, on no tile",
     [](MouseGate& t, AdultGate&) {
       t.h().keyDown(cb::KeyCode::Digit0);
       t.h().step();
     },
     false, 1},
    {"three wrong digit keys",
     [](MouseGate& t, AdultGate& g) {
       for (int i = 0; i < 3; ++i) {
         t.h().keyDown(wrongKey(g));
         t.h().step();
         t.h().keyUp(wrongKey(g));
         t.h().advance(0.4f);
       }
     },
     false, -1},
    {"a key held before a wrong try counts for nothing after it",
     [](MouseGate& t, AdultGate& g) {
       t.h().keyDown(keyOf(g, 0));
       t.h().step();
       t.h().keyDown(wrongKey(g));  // a new task; the key still down holds nothing now
       t.h().step();
       const int left = cb::digitOf(keyOf(g, 0)) == g.task()[0] ? 1 : 0;
       t.h().mouseDown(tile(g, left));
       t.h().advance(3.f);
       t.h().mouseUp(tile(g, left));
       t.h().step();
     },
     false, 1},
};

class MouseTable : public MouseGate, public ::testing::WithParamInterface<MouseCase> {};

TEST_P(MouseTable, TheMouseAndTheOthersKeyPassLikeTwoFingers) {
  const MouseCase& c = GetParam();
  AdultGate* gate = openByMouse();
  ASSERT_NE(gate, nullptr);
  c.act(*this, *gate);
  AdultGate* showing = AdultGate::showingIn(title_);
  EXPECT_EQ(showing ? showing->wrongTries() : -1, c.wrongTries);
  h().advance(0.5f);
  EXPECT_EQ(h().hostCalls(),
            c.hostCalled ? std::vector<std::string>{"openRateGame"} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Tries, MouseTable, ::testing::ValuesIn(kMouseCases));

TEST_F(MouseGate, TheMouseLineShowsOnlyWhileTheMouseIsThePointer) {
  AdultGate* gate = openByMouse();
  ASSERT_NE(gate, nullptr);
  EXPECT_TRUE(h().isDrawn(kMouseLine));
  // A finger on the screen: a touch screen after all, and the line goes.
  h().touchDown(words(*gate), 1);
  h().step();
  h().step();
  EXPECT_FALSE(h().isDrawn(kMouseLine));
}

TEST_F(Gate, OpenedByAFingerTheGateHasNoMouseLineAndKeysAloneNeverPass) {
  AdultGate* gate = openOverTitle();
  ASSERT_NE(gate, nullptr);
  EXPECT_FALSE(h().isDrawn(kMouseLine));
  h().keyDown(keyOf(*gate, 0));
  h().keyDown(keyOf(*gate, 1));
  h().advance(3.f);
  h().keyUp(keyOf(*gate, 0));
  h().keyUp(keyOf(*gate, 1));
  h().advance(0.5f);
  EXPECT_TRUE(h().hostCalls().empty());
  EXPECT_EQ(AdultGate::showingIn(title_), gate);
}

TEST_F(Gate, AWrongNumberShakesThePanelAndAsksForOthersInANewOrder) {
  AdultGate* gate = openOverTitle();
  ASSERT_NE(gate, nullptr);
  const std::array<int, 2> before = gate->task();
  std::vector<cb::Vec2> tilesBefore;
  for (int n = 1; n <= 9; ++n) tilesBefore.push_back(centreOf(gate->tileOf(n)));
  const cb::Vec2 closeAt = centreOf(gate->closeButton());

  h().tap(gate->tileOf(gate_test::wrongNumber(*gate)));
  EXPECT_EQ(gate->wrongTries(), 1);
  EXPECT_NE(gate->task(), before);
  EXPECT_TRUE(h().played("Effect_B1.mp3"));
  // The panel is off its place while it shakes, and back on it after.
  EXPECT_NE(centreOf(gate->closeButton()), closeAt);
  h().advance(0.5f);
  EXPECT_EQ(centreOf(gate->closeButton()), closeAt);
  std::vector<cb::Vec2> tilesAfter;
  for (int n = 1; n <= 9; ++n) tilesAfter.push_back(centreOf(gate->tileOf(n)));
  EXPECT_NE(tilesAfter, tilesBefore);
  // The new two pass it.
  gate_test::pass(h(), *gate);
  EXPECT_EQ(h().hostCalls(), std::vector<std::string>{"openRateGame"});
}

TEST_F(Gate, TheTaskChangesBetweenTwoShowings) {
  // Seeded (the harness's own random source): the same run asks the same, each showing anew.
  std::vector<std::array<int, 2>> tasks;
  std::vector<std::vector<cb::Vec2>> orders;
  for (int showing = 0; showing < 6; ++showing) {
    AdultGate* gate = showing == 0 ? openOverTitle() : AdultGate::showingIn(title_);
    if (showing > 0) {
      h().tap(title_->view().moreButton);
      h().advance(0.4f);
      gate = AdultGate::showingIn(title_);
    }
    ASSERT_NE(gate, nullptr);
    tasks.push_back(gate->task());
    std::vector<cb::Vec2> order;
    for (int n = 1; n <= 9; ++n) order.push_back(centreOf(gate->tileOf(n)));
    orders.push_back(order);
    h().tap(gate->closeButton());
    h().advance(0.5f);
    ASSERT_EQ(AdultGate::showingIn(title_), nullptr);
  }
  for (size_t i = 1; i < tasks.size(); ++i) {
    EXPECT_NE(tasks[i], tasks[i - 1]) << "showing " << i;
    EXPECT_NE(orders[i], orders[i - 1]) << "showing " << i;
  }
  EXPECT_TRUE(h().hostCalls().empty());
}

TEST_F(Gate, DrawsRandomNumbersOnlyWhenItSetsATask) {
  start({1024, 768}, {5, 17, 3, 8, 1, 12, 40, 7, 2, 9, 6, 11});
  cb::Scene* scene = cb::Scene::create();
  h().runScene(scene);
  h().step();
  cb::ScriptedRandom& random = *h().scriptedRandom();
  const size_t before = random.drawCount();
  AdultGate* gate = AdultGate::ask(scene, [] {});
  ASSERT_NE(gate, nullptr);
  const size_t perTask = random.drawCount() - before;
  EXPECT_GT(perTask, 0u);
  h().advance(5.f);
  EXPECT_EQ(random.drawCount() - before, perTask);  // open and waiting: no more
  h().tap(gate->tileOf(gate_test::wrongNumber(*gate)));
  EXPECT_EQ(random.drawCount() - before, 2 * perTask);  // a new task
  h().tap(gate->closeButton());
  h().advance(1.f);
  EXPECT_EQ(random.drawCount() - before, 2 * perTask);
}

TEST_F(Gate, NothingUnderThePanelTakesATouchAndTheSceneRunsOn) {
  AdultGate* gate = openOverTitle();
  ASSERT_NE(gate, nullptr);
  const bool soundBefore = stored("SOUND_IS");
  for (const cb::Button* under :
       {title_->view().playButton, title_->view().soundButton, title_->view().moreButton,
        title_->view().rateButton, title_->view().cornerButton}) {
    h().tap(centreOf(under));
    h().advance(0.3f);
  }
  h().advance(1.5f);
  EXPECT_EQ(h().scenesShown(), std::vector<std::string>{"Title_Scene"});
  EXPECT_EQ(stored("SOUND_IS"), soundBefore);
  EXPECT_TRUE(h().hostCalls().empty());
  EXPECT_EQ(AdultGate::showingIn(title_), gate);  // the one gate, never a second
  // The title's clock runs on under the panel: Play's pulse goes on.
  std::vector<float> pulse;
  for (int i = 0; i < 3; ++i, h().advance(0.1f))
    pulse.push_back(title_->view().playButton->getScale());
  EXPECT_FALSE(pulse[0] == pulse[1] && pulse[1] == pulse[2]);
}

TEST_F(Gate, APressBegunBeforeTheGateOpenedClicksNothing) {
  start({1385, 768});
  title_ = createScene<TitleScene>();
  h().runScene(title_);
  h().advance(0.5f);
  const cb::Vec2 play = centreOf(title_->view().playButton);
  h().touchDown(play, 0);  // a finger resting on Play
  h().step();
  h().tap(title_->view().rateButton, 1);
  h().advance(0.3f);
  ASSERT_NE(AdultGate::showingIn(title_), nullptr);
  h().touchUp(play, 0);
  h().advance(1.5f);
  EXPECT_EQ(h().scenesShown(), std::vector<std::string>{"Title_Scene"});
}

}  // namespace
