// SDL's events as the engine's input: mouse and fingers as touches in window pixels (y up),
// the back key and the digit keys, and the window's life cycle as the app's background / foreground
// callbacks.

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "platform/sdl/sdl_event_pump.h"
#include "platform/sdl/sdl_view.h"

namespace cb::testing {
namespace {

// Feeds hand-made SDL events through the pump and checks what comes out at the far end. Touches
// and back keys go into the engine's event queue and reach the recording scene when step() runs a
// frame, so the tests step before they look at it. Window events act at once: the app's counters
// and the quit flag are checked right after send(). The fixture builds a view, an engine and a
// pump for each test, with a window of 400 x 300 that the expected positions rely on.
struct SeenTouch {
  char phase;  // 'b', 'm', 'e'
  int id;
  Vec2 at;
};

class TouchScene : public Scene {
 public:
  static TouchScene* create() { return createNode<TouchScene>(); }
  bool init() override {
    if (!Scene::init()) return false;
    listenToTouches();
    listenToBackKey();
    return true;
  }
  bool onTouchBegan(Touch* t, Event*) override {
    seen.push_back({'b', t->getId(), t->getLocation()});
    return true;
  }
  void onTouchMoved(Touch* t, Event*) override {
    seen.push_back({'m', t->getId(), t->getLocation()});
  }
  void onTouchEnded(Touch* t, Event*) override {
    seen.push_back({'e', t->getId(), t->getLocation()});
  }
  void onBackKeyReleased() override { ++backKeys; }
  std::vector<SeenTouch> seen;
  int backKeys = 0;
};

class CountingApp : public Application {
 public:
  bool applicationDidFinishLaunching() override { return true; }
  void applicationDidEnterBackground() override {
    ++background;
    // Stopping the director here lets the minimising test see the callback's effect in
    // isAnimating() and in the total time, not just in the count.
    Engine::current().director().stopAnimation();
  }
  void applicationWillEnterForeground() override {
    ++foreground;
    Engine::current().director().startAnimation();
  }
  int background = 0, foreground = 0;
};

class EventPumpTest : public ::testing::Test {
 protected:
  static constexpr int kW = 400, kH = 300;
  void SetUp() override {
    sdl::WindowOptions options;
    options.size = Size(kW, kH);
    // Keeps the tests from putting a window on the screen.
    options.hidden = true;
    std::string error;
    view_ = sdl::SdlView::create(options, GLContextAttrs{}, error);
    // A fatal failure here skips the test body but still runs TearDown, where resetting the empty
    // pointers does nothing.
    ASSERT_TRUE(view_) << error;
    EngineConfig config;
    config.backends.view = view_.get();
    config.windowSize = Size(kW, kH);
    engine_ = std::make_unique<Engine>(config);
    scene_ = TouchScene::create();
    engine_->director().runWithScene(scene_);
    pump_ = std::make_unique<sdl::EventPump>(*view_, &app_);
  }
  // The reverse of the order in SetUp: the engine and the pump were both handed the view without
  // owning it, so the view goes last.
  void TearDown() override {
    pump_.reset();
    engine_.reset();
    view_.reset();
  }
  void send(const SDL_Event& e) { pump_->handle(e, engine_->events()); }
  void step() { engine_->director().stepFrame(1.0f / 60.0f, false); }

  // SDL counts y down from the top of the window. The motion and button structs share storage in
  // the SDL_Event union, so only the one that matches the type is filled.
  SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      // The motion's button state is not set, so whether a button is held has to be known from the
      // down and up events sent before.
      e.motion.x = x, e.motion.y = y, e.motion.which = 0;
    } else {
      e.button.x = x, e.button.y = y, e.button.button = SDL_BUTTON_LEFT, e.button.which = 0;
    }
    return e;
  }
  // SDL gives finger positions as fractions of the window, 0 to 1 from the top left, not as
  // pixels.
  SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x, e.tfinger.y = y;
    return e;
  }
  SDL_Event window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    // The real window's id, so that the event is addressed to the view under test.
    e.window.windowID = view_->windowId();
    e.window.event = what;
    return e;
  }
  SDL_Event keyUp(SDL_Scancode code) {
    SDL_Event e{};
    e.type = SDL_KEYUP;
    e.key.keysym.scancode = code;
    // Derived from the scancode, so the two key fields agree whichever of them is read.
    e.key.keysym.sym = SDL_GetKeyFromScancode(code);
    return e;
  }

  std::unique_ptr<sdl::SdlView> view_;
  std::unique_ptr<Engine> engine_;
  TouchScene* scene_ = nullptr;
  CountingApp app_;
  std::unique_ptr<sdl::EventPump> pump_;
};

TEST_F(EventPumpTest, MouseIsFingerZeroInWindowPixelsWithYUp) {
  send(mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
  send(mouse(SDL_MOUSEMOTION, 30, 40));
  send(mouse(SDL_MOUSEBUTTONUP, 50, 290));
  send(mouse(SDL_MOUSEMOTION, 60, 60));  // no button held: not a touch
  step();
  // Four events but three touches: the motion after the release leaves no record.
  ASSERT_EQ(scene_->seen.size(), 3u);
  EXPECT_EQ(scene_->seen[0].phase, 'b');
  EXPECT_EQ(scene_->seen[0].id, 0);
  // 20 down from the top is 300 - 20 = 280 up from the bottom.
  EXPECT_EQ(scene_->seen[0].at, Vec2(10, kH - 20));
  EXPECT_EQ(scene_->seen[1].at, Vec2(30, kH - 40));
  EXPECT_EQ(scene_->seen[2].phase, 'e');
  EXPECT_EQ(scene_->seen[2].at, Vec2(50, kH - 290));
}

TEST_F(EventPumpTest, EachFingerIsItsOwnTouchAtItsNormalisedPosition) {
  send(finger(SDL_FINGERDOWN, 501, 0.25f, 0.5f));
  send(finger(SDL_FINGERDOWN, 502, 0.75f, 0.1f));
  send(finger(SDL_FINGERMOTION, 502, 0.5f, 0.2f));
  send(finger(SDL_FINGERUP, 501, 0.25f, 0.5f));
  send(finger(SDL_FINGERDOWN, 503, 0.1f, 0.9f));    // takes the id the first finger left
  send(finger(SDL_FINGERMOTION, 999, 0.5f, 0.5f));  // a finger never put down: ignored
  step();
  // Six events, five touches: finger 999 adds nothing.
  ASSERT_EQ(scene_->seen.size(), 5u);
  EXPECT_EQ(scene_->seen[0].id, 0);
  // x is 0.25 * 400 = 100 and y is (1 - 0.5) * 300 = 150.
  EXPECT_EQ(scene_->seen[0].at, Vec2(100, 150));
  EXPECT_EQ(scene_->seen[1].id, 1);
  EXPECT_EQ(scene_->seen[1].at, Vec2(300, 270));
  EXPECT_EQ(scene_->seen[2].phase, 'm');
  EXPECT_EQ(scene_->seen[2].id, 1);
  EXPECT_EQ(scene_->seen[2].at, Vec2(200, 240));
  EXPECT_EQ(scene_->seen[3].phase, 'e');
  EXPECT_EQ(scene_->seen[3].id, 0);
  EXPECT_EQ(scene_->seen[4].phase, 'b');
  // Id 1 still belongs to finger 502, and 0 came free when 501 was lifted.
  EXPECT_EQ(scene_->seen[4].id, 0);
  EXPECT_EQ(scene_->seen[4].at, Vec2(40, 30));
}

TEST_F(EventPumpTest, EscapeAndTheAndroidBackKeyAreTheBackKey) {
  send(keyUp(SDL_SCANCODE_ESCAPE));
  send(keyUp(SDL_SCANCODE_AC_BACK));
  send(keyUp(SDL_SCANCODE_A));
  SDL_Event down = keyUp(SDL_SCANCODE_ESCAPE);
  down.type = SDL_KEYDOWN;  // only the release counts
  send(down);
  step();
  // One each for the releases of Escape and AC_BACK; the A key and the press of Escape add none.
  EXPECT_EQ(scene_->backKeys, 2);
}

TEST_F(EventPumpTest, DigitKeysOfTheTopRowAndTheKeypadGoDownOnceAndUp) {
  std::vector<std::pair<char, int>> heard;  // 'd' or 'u', the digit
  KeyListener keys;
  keys.onKeyPressed = [&](KeyCode k) { heard.push_back({'d', digitOf(k)}); };
  keys.onKeyReleased = [&](KeyCode k) {
    if (digitOf(k) >= 0) heard.push_back({'u', digitOf(k)});
  };
  engine_->events().addKeyListener(scene_, keys);
  auto keyDown = [&](SDL_Scancode code, bool repeat) {
    SDL_Event e = keyUp(code);
    e.type = SDL_KEYDOWN;
    e.key.repeat = repeat ? 1 : 0;
    return e;
  };
  send(keyDown(SDL_SCANCODE_3, false));
  send(keyDown(SDL_SCANCODE_3, true));  // held: the repeats are no new press
  send(keyUp(SDL_SCANCODE_3));
  send(keyDown(SDL_SCANCODE_KP_7, false));
  send(keyUp(SDL_SCANCODE_KP_7));
  send(keyDown(SDL_SCANCODE_0, false));
  send(keyDown(SDL_SCANCODE_A, false));  // not a digit: nothing
  step();
  const std::vector<std::pair<char, int>> expected{
      {'d', 3}, {'u', 3}, {'d', 7}, {'u', 7}, {'d', 0}};
  EXPECT_EQ(heard, expected);
  EXPECT_EQ(scene_->backKeys, 0);
}

TEST_F(EventPumpTest, TheMouseIsThePointerUntilAFingerTouches) {
  EXPECT_FALSE(engine_->events().mouseIsThePointer());
  send(mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
  send(mouse(SDL_MOUSEBUTTONUP, 10, 20));
  step();
  EXPECT_TRUE(engine_->events().mouseIsThePointer());
  send(finger(SDL_FINGERDOWN, 501, 0.25f, 0.5f));
  step();
  EXPECT_FALSE(engine_->events().mouseIsThePointer());
}

TEST_F(EventPumpTest, MinimisingStopsTheFrameLoopAndRestoringStartsIt) {
  // Kept to compare with exactly, since a step while stopped must add no time at all.
  double before = engine_->director().getTotalTime();
  send(window(SDL_WINDOWEVENT_MINIMIZED));
  send(window(SDL_WINDOWEVENT_HIDDEN));  // the same trip to the background
  EXPECT_EQ(app_.background, 1);
  EXPECT_FALSE(engine_->director().isAnimating());
  step();
  EXPECT_EQ(engine_->director().getTotalTime(), before);  // nothing moves while away
  send(window(SDL_WINDOWEVENT_RESTORED));
  // Restored and shown are one return, so the foreground callback must run once for the pair.
  send(window(SDL_WINDOWEVENT_SHOWN));
  EXPECT_EQ(app_.foreground, 1);
  EXPECT_TRUE(engine_->director().isAnimating());
  step();
  EXPECT_GT(engine_->director().getTotalTime(), before);
  // Shown again without having gone away: nothing to call.
  send(window(SDL_WINDOWEVENT_SHOWN));
  EXPECT_EQ(app_.foreground, 1);
}

TEST_F(EventPumpTest, ClosingTheWindowEndsThePump) {
  EXPECT_FALSE(pump_->quitRequested());
  send(window(SDL_WINDOWEVENT_CLOSE));
  EXPECT_TRUE(pump_->quitRequested());
  // After a close request pump() returns false, which is how a loop around it learns to end.
  EXPECT_FALSE(pump_->pump(engine_->events()));
}

}  // namespace
}  // namespace cb::testing
