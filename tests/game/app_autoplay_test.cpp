// The autoplay player plays whole customers through real touches.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/runtime/director.h"
#include "game/app/autoplay.h"
#include "game/app/game_app.h"
#include "game/app/launch.h"
#include "shop_test_support.h"

namespace {

using shop_test::GameTest;
using shop_test::startsWith;

class AutoplayRun : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    previous_ = cb::setLogSink([this](const std::string& line) { lines_.push_back(line); },
                               /*echo=*/false);
  }
  void TearDown() override {
    cb::setLogSink(previous_, true);
    clearStartScene();
    GameTest::TearDown();
  }

  // Launches the game and lets the player play until it asks the Director to end.
  AutoplaySummary play(int customers, float maxSeconds) {
    GameApp app;
    app.applicationDidFinishLaunching();
    AutoplayOptions o;
    o.customers = customers;
    Autoplay autoplay(o);
    cb::Director& d = h().engine().director();
    while (!d.shouldQuit() && h().time() < maxSeconds) {
      autoplay.update();
      h().step();
    }
    EXPECT_TRUE(autoplay.finished());
    return autoplay.summary();
  }

  std::vector<std::string> linesStarting(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& l : lines_) {
      if (startsWith(l, prefix)) out.push_back(l);
    }
    return out;
  }

  // "customer: BEAR line=3 item=2 result=happy" without the animal.
  static std::string withoutAnimal(const std::string& line) {
    const size_t at = line.find(" line=");
    return at == std::string::npos ? line : line.substr(at + 1);
  }

  std::vector<std::string> lines_;
  cb::LogSink previous_;
};

TEST_F(AutoplayRun, PlaysCustomersFromTheTitleLettingEveryFourthOrderTimeOut) {
  start({1385, 768});
  const AutoplaySummary s = play(5, 900);
  EXPECT_EQ(s.customers, 5);
  // Every order taken is made in its workshop and paid for; the fourth customer's order is let
  // time out. An advert before each workshop, and one after each clothes cutting.
  EXPECT_EQ(s.happy, 4);
  EXPECT_EQ(s.sad, 1);
  EXPECT_EQ(s.adverts, 7);
  EXPECT_FALSE(s.stuck);

  const auto customers = linesStarting("customer: ");
  ASSERT_EQ(customers.size(), 5u);
  std::vector<std::string> rest;
  for (const auto& c : customers) rest.push_back(withoutAnimal(c));
  EXPECT_EQ(rest,
            (std::vector<std::string>{"line=1 item=1 result=happy", "line=2 item=1 result=happy",
                                      "line=3 item=1 result=happy", "line=1 item=0 result=sad",
                                      "line=2 item=2 result=happy"}));
  const auto summary = linesStarting("autoplay: ");
  ASSERT_EQ(summary.size(), 1u);
  EXPECT_EQ(
      summary.front().rfind("autoplay: customers=5 happy=4 sad=1 adverts=7 missing_assets=", 0), 0u)
      << summary.front();
  EXPECT_TRUE(h().engine().director().shouldQuit());
}

TEST_F(AutoplayRun, EnteredWithTheItemMadeItPaysAndHandsTheParcelOver) {
  start({1385, 768});
  LaunchValues v;
  v.mode = "WIN";
  v.animal = "BEAR";
  v.line = 3;
  v.item = 2;
  ASSERT_TRUE(setStartScene("Main_Level", v));
  const AutoplaySummary s = play(2, 200);
  EXPECT_EQ(s.customers, 2);
  EXPECT_EQ(s.happy, 2);
  EXPECT_EQ(s.sad, 0);
  const auto customers = linesStarting("customer: ");
  ASSERT_EQ(customers.size(), 2u);
  EXPECT_EQ(customers[0], "customer: BEAR line=3 item=2 result=happy");
  // The next customer orders the line after the shoes.
  EXPECT_EQ(withoutAnimal(customers[1]), "line=1 item=1 result=happy");
  EXPECT_TRUE(h().played("Coin_collect.mp3"));
  EXPECT_TRUE(h().played("ThankYou.mp3"));
}

TEST_F(AutoplayRun, GivesUpWithOneLineWhenNoCustomerComes) {
  start({1385, 768});
  // A shop that no customer ever enters: a bare scene under the shop's name, which nobody plays.
  cb::Scene* empty = cb::Scene::create();
  empty->setSceneName("Main_Level");
  h().runScene(empty);
  AutoplayOptions o;
  o.customers = 3;
  o.stuckAfter = 20;
  Autoplay autoplay(o);
  while (!h().engine().director().shouldQuit() && h().time() < 60) {
    autoplay.update();
    h().step();
  }
  EXPECT_TRUE(autoplay.finished());
  EXPECT_TRUE(autoplay.summary().stuck);
  EXPECT_NEAR(h().time(), 20, 0.5);
  const auto stuck = linesStarting("autoplay: no customer finished");
  ASSERT_EQ(stuck.size(), 1u);
  EXPECT_NE(stuck.front().find("Main_Level"), std::string::npos);
  EXPECT_EQ(linesStarting("autoplay: customers=0 happy=0 sad=0 adverts=0").size(), 1u);
}

}  // namespace
