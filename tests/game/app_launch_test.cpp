// The application object's launch, the first-launch settings, background and foreground, and
// opening a scene by its class name.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "engine/runtime/application.h"
#include "engine/runtime/director.h"
#include "engine/ui/button.h"
#include "game/app/game_app.h"
#include "game/app/launch.h"
#include "game/app/scene_registry.h"
#include "game/screens/title_scene.h"
#include "game/shop/shop_scene.h"
#include "shop_test_support.h"

namespace {

using shop_test::GameTest;
using shop_test::SettingsDir;

class Launch : public GameTest {
 protected:
  // A test can stop at a failed assert after it has chosen a start scene and before a launch has
  // used it. Clearing the choice here keeps it out of the next test.
  void TearDown() override {
    clearStartScene();
    GameTest::TearDown();
  }
};

TEST_F(Launch, AsksForAnRgba8ContextWithDepthAndStencil) {
  GameApp app;
  app.initGLContextAttrs();
  const cb::GLContextAttrs& a = cb::Application::getGLContextAttrs();
  EXPECT_EQ(a.redBits, 8);
  EXPECT_EQ(a.greenBits, 8);
  EXPECT_EQ(a.blueBits, 8);
  EXPECT_EQ(a.alphaBits, 8);
  EXPECT_EQ(a.depthBits, 24);
  EXPECT_EQ(a.stencilBits, 8);
  EXPECT_EQ(a.multisamplingCount, 0);
}

TEST_F(Launch, TheFirstLaunchStoresTheSettingsAndOpensTheTitleWithMusic) {
  start({1385, 768}, {}, /*soundOn=*/false);
  ASSERT_FALSE(stored("ONE_TIME_LOAD"));
  GameApp app;
  ASSERT_TRUE(app.applicationDidFinishLaunching());
  EXPECT_TRUE(stored("ONE_TIME_LOAD"));
  EXPECT_TRUE(stored("SOUND_IS"));
  EXPECT_TRUE(stored("MUSIC_IS"));

  cb::Director& d = h().engine().director();
  EXPECT_FALSE(d.isDisplayStats());
  EXPECT_DOUBLE_EQ(d.getAnimationInterval(), 1.0 / 60.0);
  EXPECT_NE(d.getOpenGLView(), nullptr);
  EXPECT_EQ(h().runningSceneName(), "Title_Scene");

  h().advance(0.5f);
  EXPECT_EQ(h().currentMusic(), "BG_Music1.mp3");
  EXPECT_TRUE(h().musicPlaying());
  EXPECT_TRUE(seen("BTN_Sound1.png"));
}

TEST_F(Launch, ASecondLaunchKeepsThePlayersSoundChoice) {
  SettingsDir dir;
  ASSERT_FALSE(dir.path().empty());
  {
    start({1385, 768}, {}, /*soundOn=*/false, dir.path());
    GameApp app;
    app.applicationDidFinishLaunching();
    h().advance(0.5f);
    auto* title = scene<TitleScene>();
    ASSERT_NE(title, nullptr);
    h().tap(title->view().soundButton);  // sound off
    h().advance(0.5f);
    ASSERT_FALSE(stored("SOUND_IS"));
  }
  harness_.reset();
  resetGameState();

  start({1385, 768}, {}, /*soundOn=*/false, dir.path());
  GameApp app;
  app.applicationDidFinishLaunching();
  h().advance(0.5f);
  EXPECT_TRUE(stored("ONE_TIME_LOAD"));
  EXPECT_FALSE(stored("SOUND_IS"));
  EXPECT_FALSE(stored("MUSIC_IS"));  // the title's one button switched both
  // The switch shows sound off, and no music plays.
  EXPECT_TRUE(seen("BTN_Sound2.png"));
  EXPECT_FALSE(seen("BTN_Sound1.png"));
  EXPECT_FALSE(h().musicPlaying());
}

TEST_F(Launch, TheBackgroundPausesTheGameAndTheForegroundGoesOn) {
  start();
  GameApp app;
  app.applicationDidFinishLaunching();
  h().advance(1.0f);
  const double before = h().time();

  app.applicationDidEnterBackground();
  EXPECT_FALSE(h().engine().director().isAnimating());
  h().advance(5.0f);
  EXPECT_DOUBLE_EQ(h().time(), before);  // no frame ran: no drawing, timers or actions

  app.applicationWillEnterForeground();
  EXPECT_TRUE(h().engine().director().isAnimating());
  h().advance(1.0f);
  EXPECT_GT(h().time(), before);
  EXPECT_EQ(h().runningSceneName(), "Title_Scene");
}

TEST_F(Launch, AChosenStartSceneOpensInsteadOfTheTitleWithItsValues) {
  start();
  LaunchValues v;
  v.mode = "WIN";
  v.animal = "BEAR";
  v.line = 3;
  v.item = 4;
  std::string error;
  ASSERT_TRUE(setStartScene("Main_Level", v, &error)) << error;
  GameApp app;
  app.applicationDidFinishLaunching();
  EXPECT_EQ(h().runningSceneName(), "Main_Level");
  EXPECT_EQ(gameState().shopEntry, ShopEntry::Won);
  EXPECT_EQ(gameState().customer, Animal::Bear);
  EXPECT_EQ(gameState().line, ProductLine::Shoes);
  EXPECT_EQ(gameState().item, 4);
  h().advance(0.2f);
  // The bear waits at the counter with the coin.
  EXPECT_FALSE(onScreen("BR1_").empty());
  EXPECT_TRUE(seen("CoinImg1.png"));

  // The choice is used up: the next launch opens the title again.
  start();
  GameApp again;
  again.applicationDidFinishLaunching();
  EXPECT_EQ(h().runningSceneName(), "Title_Scene");
}

TEST_F(Launch, EveryKnownSceneOpensByItsName) {
  for (const std::string& name : knownSceneNames()) {
    SCOPED_TRACE(name);
    resetGameState();
    start();
    std::string error;
    ASSERT_TRUE(openScene(name, {}, &error)) << error;
    EXPECT_EQ(h().runningSceneName(), name);
    h().advance(0.1f);
  }
  EXPECT_EQ(knownSceneNames().size(), 13u);
}

// The registry holds each scene once, under its own id and a name of its own, and the scene a
// scene asks for by id (showScene) is the one shown under that name.
TEST_F(Launch, EverySceneIdHasOneRowOfItsOwn) {
  std::set<std::string> names;
  for (const SceneEntry& e : registeredScenes()) {
    SCOPED_TRACE(e.name);
    EXPECT_TRUE(names.insert(e.name).second);
    EXPECT_EQ(&sceneEntry(e.id), &e);
    EXPECT_EQ(findScene(e.name), &e);
    resetGameState();
    start();
    showScene(e.id);
    EXPECT_EQ(h().runningSceneName(), e.name);
    h().advance(0.1f);
  }
  EXPECT_EQ(names.size(), static_cast<size_t>(SceneId::Album) + 1);
}

TEST_F(Launch, WithASceneRunningTheNextOneFadesIn) {
  start();
  ASSERT_TRUE(openScene("Title_Scene"));
  LaunchValues v;
  v.line = 3;
  ASSERT_TRUE(openScene("Level_Scene", v));
  EXPECT_TRUE(h().engine().director().isInTransition());
  // During the fade the director is still in transition; the new scene counts as the running one
  // once the fade is over.
  finishFade();
  EXPECT_EQ(h().runningSceneName(), "Level_Scene");
  EXPECT_EQ(h().scenesShown(), (std::vector<std::string>{"Title_Scene", "Level_Scene"}));
}

struct BadLaunch {
  const char* scene;
  LaunchValues values;
  const char* message;
};

TEST_F(Launch, AnUnknownSceneOrAValueOutOfRangeIsRefusedWithOneLine) {
  auto with = [](auto set) {
    LaunchValues v;
    set(v);
    return v;
  };
  const BadLaunch cases[] = {
      {"Main_Levelx", {}, "launch: unknown scene 'Main_Levelx'"},
      {"", {}, "launch: unknown scene ''"},
      {"Main_Level", with([](LaunchValues& v) { v.line = 4; }),
       "launch: --line must be 1, 2 or 3, got 4"},
      {"Main_Level", with([](LaunchValues& v) { v.line = 0; }),
       "launch: --line must be 1, 2 or 3, got 0"},
      {"G2_LVL1", with([](LaunchValues& v) { v.line = 3, v.item = 5; }),
       "launch: --item must be 1 to 4 for line 3, got 5"},
      {"G1_LVL1", with([](LaunchValues& v) { v.item = 0; }),
       "launch: --item must be 1 to 6 for line 2, got 0"},
      // A workshop scene opened with the other workshop's line; a shoe scene with no line is on
      // the shoe line, so its items count to 4.
      {"G1_LVL2", with([](LaunchValues& v) { v.line = 3; }),
       "launch: G1_LVL2 makes clothes (--line 1 or 2), not line 3"},
      {"G2_LVL1", with([](LaunchValues& v) { v.line = 1; }),
       "launch: G2_LVL1 makes shoes (--line 3), not line 1"},
      {"G2_LVL4", with([](LaunchValues& v) { v.item = 5; }),
       "launch: --item must be 1 to 4 for line 3, got 5"},
      {"Main_Level", with([](LaunchValues& v) { v.mode = "win"; }),
       "launch: --mode must be BEGIN, FAIL or WIN, got 'win'"},
      {"Main_Level", with([](LaunchValues& v) { v.animal = "CAT"; }),
       "launch: --animal must be RABBIT, MONKEY, BEAR or CATE, got 'CAT'"},
  };
  start();
  for (const BadLaunch& c : cases) {
    SCOPED_TRACE(c.message);
    std::string error;
    EXPECT_FALSE(setStartScene(c.scene, c.values, &error));
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
    error.clear();
    EXPECT_FALSE(openScene(c.scene, c.values, &error));
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
  // Nothing was changed or shown.
  EXPECT_EQ(h().runningScene(), nullptr);
  EXPECT_EQ(gameState().line, ProductLine::Clothes2);
  EXPECT_EQ(gameState().shopEntry, ShopEntry::Begin);
  EXPECT_FALSE(isKnownScene("Main_Levelx"));
  EXPECT_TRUE(isKnownScene("G2_LVL1"));
}

}  // namespace
