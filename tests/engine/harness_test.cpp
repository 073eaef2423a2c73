// The test harness itself: its clock, touch injection at a node's on-screen box, the record of
// what was drawn, played and asked of the host, and its throw-away settings folder.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/support/temp_folder.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/scene/event_dispatcher.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/services/audio.h"
#include "engine/services/host_bridge.h"
#include "engine/services/key_value_store.h"
#include "platform/headless/harness.h"
#include "platform/headless/recording_audio.h"
#include "tests/engine/harness_png.h"
#include "tests/engine/node_probe.h"
#include "tests/support/sound_file.h"

namespace cb {
namespace {

using headless::Harness;
using headless::HarnessOptions;
using testing::picture;

// Adds nothing to Scene but a type name of its own, which lets the scene record tell the two
// apart.
class Layerless : public Scene {
 public:
  static Layerless* create() { return createNode<Layerless>(); }
};

// Compares with a tolerance because scaling and rotating leave small float errors.
void expectNear(const Rect& got, const Rect& want) {
  EXPECT_NEAR(got.origin.x, want.origin.x, 1e-3);
  EXPECT_NEAR(got.origin.y, want.origin.y, 1e-3);
  EXPECT_NEAR(got.size.width, want.size.width, 1e-3);
  EXPECT_NEAR(got.size.height, want.size.height, 1e-3);
}

struct AdvanceCase {
  float step;
  float seconds;
  uint64_t frames;
};

// Part of a frame counts as a whole one: 0.01 s at 1/60 runs one frame. Float error must not add a
// frame either: 0.3 s at 0.1 gives 3, not 4. Zero seconds runs none.
TEST(Harness, AdvanceStepsWholeFramesForTheTimeAsked) {
  const AdvanceCase cases[] = {
      {1 / 60.f, 1.0f, 60}, {1 / 60.f, 0.5f, 30}, {1 / 60.f, 0.01f, 1},
      {1 / 60.f, 0.0f, 0},  {0.1f, 0.3f, 3},      {1 / 30.f, 2.0f, 60},
  };
  for (const auto& c : cases) {
    HarnessOptions o;
    o.frameStep = c.step;
    Harness h(o);
    h.runScene(Scene::create());
    h.advance(c.seconds);
    EXPECT_EQ(h.engine().director().getTotalFrames(), c.frames) << c.seconds << " s";
    // The clock shows frames times step, not the seconds asked for: after advance(0.01f) it reads
    // about 0.0167.
    EXPECT_NEAR(h.time(), c.frames * static_cast<double>(c.step), 1e-5);
  }
}

// The coin's centre (10, 0) is doubled to (20, 0) and turned 90 degrees clockwise to (0, -20),
// which lands at (300, 180) on screen. Its 20 by 10 picture becomes 40 by 20, then 20 by 40 after
// the turn, so the box starts at (290, 160).
TEST(Harness, TapHitsTheCentreOfTheNodesBoxOnScreen) {
  Harness h;
  Scene* s = Scene::create();
  h.runScene(s);
  Node* holder = Node::create();
  holder->setPosition(300, 200);
  holder->setScale(2);
  holder->setRotation(90);
  s->addChild(holder);
  Sprite* coin = picture("coin", 20, 10);
  coin->setPosition(10, 0);
  holder->addChild(coin);
  // Starts off the expected point, so a listener that is never called fails the checks below.
  Vec2 at{-1, -1};
  TouchListener l;
  l.onTouchBegan = [&](Touch* t, Event*) {
    at = t->getLocation();
    return true;
  };
  h.engine().events().addTouchListener(coin, std::move(l));
  h.tap(coin);
  Rect box = Harness::worldBox(coin);
  expectNear(box, Rect(290, 160, 20, 40));
  EXPECT_NEAR(at.x, 300, 1e-3);
  EXPECT_NEAR(at.y, 180, 1e-3);
  // There is no separate step here: the tap itself runs the frame that draws the coin.
  ASSERT_EQ(h.drawnNamed("coin").size(), 1u);
  expectNear(h.drawnNamed("coin")[0].rect, box);
  EXPECT_EQ(h.drawnNamed("coin")[0].node, coin);
}

TEST(Harness, IsDrawnMeansOnScreenAndNotFullyTransparent) {
  Harness h;
  Scene* s = Scene::create();
  h.runScene(s);
  Sprite* a = picture("a");
  s->addChild(a);
  h.step();
  EXPECT_TRUE(h.isDrawn("a"));
  EXPECT_FALSE(h.isDrawn("b"));
  // Zero opacity and invisibility differ in the record: a transparent sprite still leaves a quad,
  // so drawnNamed finds it while isDrawn says no. An invisible one leaves no quad at all.
  a->setOpacity(0);
  h.step();
  EXPECT_FALSE(h.isDrawn("a"));
  EXPECT_EQ(h.drawnNamed("a").size(), 1u);
  a->setOpacity(255);
  a->setVisible(false);
  h.step();
  EXPECT_TRUE(h.drawnNamed("a").empty());
}

TEST(Harness, StampsIntoRenderTargetsAreKeptAcrossFramesAndAreNotOnScreen) {
  Harness h;
  h.runScene(Scene::create());
  Vertex v[4];
  // The two bits of i pick the corner: (0,0), (8,0), (0,8), (8,8).
  for (int i = 0; i < 4; ++i) {
    v[i].x = static_cast<float>((i % 2) * 8);
    v[i].y = static_cast<float>((i / 2) * 8);
  }
  int passes = 0;
  auto id = h.engine().director().addPrePass([&](DrawList& l) {
    ++passes;
    l.beginTarget(42);
    l.addQuad(1, BlendFunc::normal(), v, "paint", nullptr);
    l.endTarget(42);
  });
  // 0.05 s is three frames of 1/60 s, so the pass runs three times.
  h.advance(0.05f);
  h.engine().director().removePrePass(id);
  // With the pass removed this frame stamps nothing, yet the three earlier stamps must still be
  // there afterwards.
  h.step();
  EXPECT_EQ(passes, 3);
  ASSERT_EQ(h.stamps().size(), 3u);
  EXPECT_TRUE(h.stamps()[0].inRenderTarget);
  EXPECT_EQ(h.stamps()[0].rect, Rect(0, 0, 8, 8));
  EXPECT_FALSE(h.isDrawn("paint"));
}

TEST(Harness, SoundsAreRecordedWithGameTimeAndIds) {
  test_support::TempFolder folder("critter-harness-audio-");
  const std::string root = folder.text();
  testing::writeFile(root + "/Hi.mp3", test_support::playableMp3());
  testing::writeFile(root + "/Shop_Bg.mp3", test_support::playableMp3());
  {
    HarnessOptions o;
    o.assets = root;
    Harness h(o);
    h.runScene(Scene::create());
    Audio& audio = h.engine().audio();
    h.advance(0.5f);
    unsigned id = audio.playEffect("Hi.mp3");
    EXPECT_EQ(audio.playEffect("Missing.mp3"), 0u);
    audio.playBackgroundMusic("Shop_Bg.mp3");
    audio.stopEffect(id);
    ASSERT_EQ(h.soundsPlayed().size(), 1u);
    EXPECT_EQ(h.soundsPlayed()[0].name, "Hi.mp3");
    EXPECT_EQ(h.soundsPlayed()[0].id, id);
    EXPECT_NEAR(h.soundsPlayed()[0].time, 0.5, 1e-4);
    EXPECT_TRUE(h.played("Hi.mp3"));
    EXPECT_EQ(h.playCount("Missing.mp3"), 0u);
    EXPECT_TRUE(h.musicPlaying());
    EXPECT_EQ(h.currentMusic(), "Shop_Bg.mp3");
    std::vector<std::string> what;
    for (const auto& r : h.audioLog()) what.push_back(r.what);
    EXPECT_EQ(what, (std::vector<std::string>{"effect", "music", "stop"}));
    // The device is handed the sound's pack name.
    ASSERT_FALSE(h.audioDevice().calls().empty());
    EXPECT_EQ(h.audioDevice().calls()[0].name, "Hi.mp3");
    h.clearAudioLog();
    EXPECT_TRUE(h.audioLog().empty());
    EXPECT_EQ(h.currentMusic(), "Shop_Bg.mp3");
  }
  std::filesystem::remove_all(root);
}

TEST(Harness, HostCallsAndScenesAreRecordedInOrder) {
  Harness h;
  h.engine().host().call("showInterstitial");
  h.engine().host().call("openRateGame");
  EXPECT_EQ(h.hostCalls(), (std::vector<std::string>{"showInterstitial", "openRateGame"}));
  Scene* first = Scene::create();
  first->setSceneName("First");
  h.runScene(first);
  Scene* second = Layerless::create();
  second->setSceneName("Second");
  h.engine().director().replaceScene(second);
  EXPECT_EQ(h.scenesShown(), (std::vector<std::string>{"First", "Second"}));
}

TEST(Harness, SettingsGoToAFreshFolderThatGoesWithTheHarness) {
  // Kept outside the block so the path can still be checked once the harness is gone.
  std::string dir;
  {
    Harness h;
    dir = h.options().dataDir;
    ASSERT_FALSE(dir.empty());
    h.engine().settings().setBoolForKey("SOUND_IS", true);
    // rfind with position 0 can match only at the start, so this asks whether the path begins with
    // dir.
    EXPECT_EQ(h.engine().settings().where().rfind(dir, 0), 0u);
    EXPECT_TRUE(std::filesystem::exists(dir));
  }
  EXPECT_FALSE(std::filesystem::exists(dir));
  Harness again;
  // A key that was never stored reads as false, so a true here would mean the first harness's
  // setting had leaked into the second.
  EXPECT_FALSE(again.engine().settings().getBoolForKey("SOUND_IS"));
}

TEST(Harness, ScriptedRandomNumbersReachTheEngine) {
  HarnessOptions o;
  o.random = {5, 6};
  Harness h(o);
  ASSERT_NE(h.scriptedRandom(), nullptr);
  EXPECT_EQ(h.engine().random().next(), 5u);
  EXPECT_EQ(h.engine().random().next(), 6u);
  EXPECT_EQ(h.engine().random().next(), 5u);
  // Exactly three draws also shows that the engine took none for itself while starting up.
  EXPECT_EQ(h.scriptedRandom()->drawCount(), 3u);
}

TEST(Harness, WithoutScriptedNumbersEveryHarnessDrawsTheSameSeededOnes) {
  std::vector<uint32_t> first, second;
  {
    Harness h;
    // Without numbers in the options there is no scripted source to hand out, so callers must
    // check for null.
    EXPECT_EQ(h.scriptedRandom(), nullptr);
    for (int i = 0; i < 4; ++i) first.push_back(h.engine().random().next());
  }
  {
    Harness h;
    for (int i = 0; i < 4; ++i) second.push_back(h.engine().random().next());
  }
  EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace cb
