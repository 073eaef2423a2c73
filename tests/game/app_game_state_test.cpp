// The layout factors, the game-state globals and the stored-bool helper.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/runtime/engine.h"
#include "engine/runtime/input_script.h"
#include "game/app/ad_call_jni.h"
#include "game/app/game_state.h"
#include "game/app/helper_class.h"
#include "shop_test_support.h"

namespace {

using shop_test::GameTest;

struct FactorCase {
  cb::Size window;
  float kx, ky, bx, by;
};

void PrintTo(const FactorCase& c, std::ostream* os) {
  *os << c.window.width << "x" << c.window.height;
}

class LayoutFactors : public GameTest, public ::testing::WithParamInterface<FactorCase> {};

TEST_P(LayoutFactors, FollowTheWindowShape) {
  const FactorCase& c = GetParam();
  start(c.window);
  // Single precision, as the game computes them.
  EXPECT_FLOAT_EQ(layout::kx(), c.kx);
  EXPECT_FLOAT_EQ(layout::ky(), c.ky);
  EXPECT_FLOAT_EQ(layout::bx(), c.bx);
  EXPECT_FLOAT_EQ(layout::by(), c.by);
  // A scripted canvas tap lands where the game puts that canvas point.
  std::string error;
  const auto script = cb::InputScript::parse("at 0 canvas tap 712 550", "s", error);
  ASSERT_TRUE(script) << error;
  EXPECT_EQ(cb::InputScript::toEnginePoint(script->commands()[0], c.window),
            layout::canvas(712, 550));
}

INSTANTIATE_TEST_SUITE_P(
    Windows, LayoutFactors,
    ::testing::Values(
        FactorCase{{1920, 1080}, 1.875f, 1.40625f, 1.3862816f, 1.40625f},
        FactorCase{{1080, 1920}, 1.40625f, 1.875f, 1.40625f, 1.3862816f},
        FactorCase{{1385, 768}, 1385.f / 1024.f, 1.f, 1.f, 1.f},
        // A square window divides like a landscape one across and a portrait
        // one up: 1024 for kx and ky, 1385 for the background.
        FactorCase{
            {1000, 1000}, 1000.f / 1024.f, 1000.f / 1024.f, 1000.f / 1385.f, 1000.f / 1385.f}));

TEST_F(GameTest, TheCanvasCentreIsTheWindowCentre) {
  start({1920, 1080});
  shop_test::expectNear(layout::canvas(512, 384), {960, 540});
}

TEST_F(GameTest, FactorsAreReadAtTheMomentOfUse) {
  // A second engine with another window gives other factors at once.
  start({1920, 1080});
  EXPECT_FLOAT_EQ(layout::kx(), 1.875f);
  start({1024, 768});
  EXPECT_FLOAT_EQ(layout::kx(), 1.f);
}

// The game-state globals, all of them.
struct GameState {
  int level, subLevel, clothItem;
  std::string mode, customer;
  unsigned int vocalSound;
  cb::Color3B shoeColour;
  bool operator==(const GameState&) const = default;

  static GameState now() {
    return {LEVEL_STORE, SUB_LVL_STORE, CLOTH_ITEM, LVL_MODE, CHAR_BRIDGE, VocalSound, CLR_BRIDGE};
  }
};

void PrintTo(const GameState& g, std::ostream* os) {
  *os << "LEVEL_STORE " << g.level << ", SUB_LVL_STORE " << g.subLevel << ", CLOTH_ITEM "
      << g.clothItem << ", LVL_MODE \"" << g.mode << "\", CHAR_BRIDGE \"" << g.customer
      << "\", VocalSound " << g.vocalSound << ", CLR_BRIDGE (" << int(g.shoeColour.r) << ", "
      << int(g.shoeColour.g) << ", " << int(g.shoeColour.b) << ")";
}

// The globals as the process started: read once before the first test runs, so before any test
// or fixture has written or reset them.
GameState g_atLaunch;

class ReadTheLaunchValues : public ::testing::Environment {
 public:
  void SetUp() override { g_atLaunch = GameState::now(); }
};

[[maybe_unused]] ::testing::Environment* const g_readTheLaunchValues =
    ::testing::AddGlobalTestEnvironment(new ReadTheLaunchValues);

TEST(GameStateAtLaunch, TheGlobalsStartAtTheirLaunchValues) {
  EXPECT_EQ(g_atLaunch, (GameState{2, 2, 3, "BEGIN", "", 0u, cb::Color3B{60, 127, 211}}));
}

TEST_F(GameTest, AResetGoesBackToTheLaunchValues) {
  LEVEL_STORE = 3;
  SUB_LVL_STORE = 4;
  CLOTH_ITEM = 1;
  LVL_MODE = "WIN";
  CHAR_BRIDGE = "BEAR";
  VocalSound = 9;
  CLR_BRIDGE = {1, 2, 3};
  resetGameState();
  EXPECT_EQ(GameState::now(), g_atLaunch);
}

TEST_F(GameTest, AStoredBoolNeverWrittenReadsFalse) {
  start({1024, 768}, {}, /*soundOn=*/false);
  EXPECT_FALSE(HelperClass::GET_BLN_KEY("MUSIC_IS"));
  EXPECT_FALSE(HelperClass::GET_BLN_KEY("NEVER_WRITTEN"));
  h().engine().settings().setBoolForKey("MUSIC_IS", true);
  EXPECT_TRUE(HelperClass::GET_BLN_KEY("MUSIC_IS"));
}

TEST_F(GameTest, EachHostServiceCallsItsMethodOnce) {
  start();
  AdCall_Jni::showFullScreenAd();
  AdCall_Jni::RateGame();
  AdCall_Jni::MoreGame();
  AdCall_Jni::BackButtonClicked();
  EXPECT_EQ(h().hostCalls(), (std::vector<std::string>{"showInterstitial", "openRateGame",
                                                       "OpenMoreGame", "BackButtonClicked"}));
}

TEST(HostServices, WithoutAnEngineACallDoesNothing) {
  ASSERT_EQ(cb::Engine::currentOrNull(), nullptr);
  AdCall_Jni::showFullScreenAd();
  AdCall_Jni::RateGame();
  AdCall_Jni::MoreGame();
  AdCall_Jni::BackButtonClicked();
}

}  // namespace
