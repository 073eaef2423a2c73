// The layout factors, the game state and the stored-bool helper.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/runtime/engine.h"
#include "engine/runtime/input_script.h"
#include "game/core/game_state.h"
#include "game/core/host_calls.h"
#include "game/core/layout.h"
#include "shop_test_support.h"

// For the test messages (found by gtest next to GameState).
void PrintTo(const GameState& g, std::ostream* os) {
  *os << "line " << lineNumber(g.line) << ", item " << g.item << ", last line "
      << lineNumber(g.lastLine) << ", shop entry " << shopEntryName(g.shopEntry) << ", customer "
      << (g.customer ? animalName(*g.customer) : "none") << ", looped sound " << g.loopedSound
      << ", shoe colour (" << int(g.shoeColour.r) << ", " << int(g.shoeColour.g) << ", "
      << int(g.shoeColour.b) << ")";
}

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

// The game state as the process started: read once before the first test runs, so before any
// test or fixture has written or reset it.
GameState g_atLaunch;

class ReadTheLaunchValues : public ::testing::Environment {
 public:
  void SetUp() override { g_atLaunch = gameState(); }
};

[[maybe_unused]] ::testing::Environment* const g_readTheLaunchValues =
    ::testing::AddGlobalTestEnvironment(new ReadTheLaunchValues);

TEST(GameStateAtLaunch, TheStateStartsAtItsLaunchValues) {
  GameState expected;
  expected.line = ProductLine::Clothes2;
  expected.item = 2;
  expected.lastLine = ProductLine::Shoes;
  expected.shopEntry = ShopEntry::Begin;
  expected.customer = std::nullopt;
  expected.shoeColour = cb::Color3B{60, 127, 211};
  expected.loopedSound = 0;
  EXPECT_EQ(g_atLaunch, expected);
}

TEST_F(GameTest, AResetGoesBackToTheLaunchValues) {
  GameState& state = gameState();
  state.line = ProductLine::Shoes;
  state.item = 4;
  state.lastLine = ProductLine::Clothes1;
  state.shopEntry = ShopEntry::Won;
  state.customer = Animal::Bear;
  state.loopedSound = 9;
  state.shoeColour = {1, 2, 3};
  resetGameState();
  EXPECT_EQ(gameState(), g_atLaunch);
}

// The names the outside gives the lines, entries and animals (the command line's values).
TEST(GameStateNames, EveryValueHasItsOutsideName) {
  for (ShopEntry e : {ShopEntry::Begin, ShopEntry::Failed, ShopEntry::Won})
    EXPECT_EQ(shopEntryNamed(shopEntryName(e)), e);
  EXPECT_EQ(shopEntryNamed("FAIL"), ShopEntry::Failed);
  EXPECT_FALSE(shopEntryNamed("begin"));
  EXPECT_FALSE(shopEntryNamed(""));
  for (Animal a : ALL_ANIMALS) EXPECT_EQ(animalNamed(animalName(a)), a);
  EXPECT_EQ(animalNamed("CATE"), Animal::Cat);
  EXPECT_FALSE(animalNamed("CAT"));
  EXPECT_EQ(productLineNumbered(3), ProductLine::Shoes);
  EXPECT_FALSE(productLineNumbered(0));
  EXPECT_FALSE(productLineNumbered(4));
  EXPECT_EQ(nextLine(ProductLine::Clothes1), ProductLine::Clothes2);
  EXPECT_EQ(nextLine(ProductLine::Shoes), ProductLine::Clothes1);
}

TEST_F(GameTest, AStoredBoolNeverWrittenReadsFalse) {
  start({1024, 768}, {}, /*soundOn=*/false);
  EXPECT_FALSE(storedFlag("MUSIC_IS"));
  EXPECT_FALSE(storedFlag("NEVER_WRITTEN"));
  h().engine().settings().setBoolForKey("MUSIC_IS", true);
  EXPECT_TRUE(storedFlag("MUSIC_IS"));
}

TEST_F(GameTest, EachHostServiceCallsItsMethodOnce) {
  start();
  host::showAdvert();
  host::openRatePage();
  host::openMoreGames();
  host::passBackKey();
  EXPECT_EQ(h().hostCalls(), (std::vector<std::string>{"showInterstitial", "openRateGame",
                                                       "OpenMoreGame", "BackButtonClicked"}));
}

TEST(HostServices, WithoutAnEngineACallDoesNothing) {
  ASSERT_EQ(cb::Engine::currentOrNull(), nullptr);
  host::showAdvert();
  host::openRatePage();
  host::openMoreGames();
  host::passBackKey();
}

}  // namespace
