// The customer visit cycle: walking in, the order, the wait, the payment and the parcel, and
// the turns of the product lines.

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "game/core/layout.h"
#include "game/core/catalogue.h"
#include "game/screens/item_picker.h"
#include "game/shop/shop_scene.h"
#include "game/workshop_shoes/sole_cutting.h"
#include "shop_test_support.h"

namespace {

using shop_test::GameTest;

class Cycle : public GameTest {
 protected:
  ShopScene* open(cb::Size window = {1385, 768}, std::vector<uint32_t> random = {}) {
    return openShop(window, std::move(random));
  }

  ShopScene* shop() { return scene<ShopScene>(); }

  // Plays until the customer starts ordering; returns the game time it started.
  double untilOrdering(double after = -1) {
    EXPECT_TRUE(advanceUntil([&] { return soundTime("Voice_G4.mp3", after).has_value(); }, 40.f));
    return soundTime("Voice_G4.mp3", after).value_or(0);
  }

  // The icon the bubble shows (it has at most one).
  std::string bubbleIcon() {
    const auto icons = iconsOnScreen();
    return icons.empty() ? std::string() : icons.front();
  }

  static int lineOf(const std::string& icon) {
    int line = 0, item = 0;
    return std::sscanf(icon.c_str(), ITEM_ICON_FORMAT, &line, &item) == 2 ? line : 0;
  }

  // Taps the bubble where the child sees it.
  void tapBubble() {
    const auto bubble = onScreen("Chat_Bbl1.png");
    ASSERT_EQ(bubble.size(), 1u);
    h().tap(bubble.front().rect.center());
  }
};

// ---------------------------------------------------------------- the 11-second order window

struct WindowCase {
  double tapAt;  // seconds after the customer starts ordering
  bool opens;
};

void PrintTo(const WindowCase& c, std::ostream* os) {
  *os << "tap at " << c.tapAt << " s " << (c.opens ? "opens" : "does nothing");
}

class OrderWindow : public Cycle, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(OrderWindow, TheOrderIsTappableFromItsShowingUntilTheCustomerGivesUp) {
  const WindowCase c = GetParam();
  open();
  const double t0 = untilOrdering();
  // The tap lands one frame after it is queued.
  advanceTo(t0 + c.tapAt - 1.0 / 60);
  tapBubble();
  if (c.opens) {
    EXPECT_TRUE(h().played("SEffect_X1.mp3"));
    EXPECT_EQ(gameState().shopEntry, ShopEntry::Failed);
    finishFade();
    EXPECT_EQ(h().runningSceneName(), "Level_Scene");
  } else {
    h().advance(1.5f);
    EXPECT_FALSE(h().played("SEffect_X1.mp3"));
    EXPECT_EQ(h().runningSceneName(), "Main_Level");
    EXPECT_EQ(gameState().shopEntry, ShopEntry::Begin);
  }
}

INSTANTIATE_TEST_SUITE_P(Times, OrderWindow,
                         ::testing::Values(WindowCase{2.2, false}, WindowCase{2.4, true},
                                           WindowCase{13.2, true}, WindowCase{13.4, false}));

TEST_F(Cycle, UntappedTheCustomerGivesUpAfterElevenSecondsAndLeavesSad) {
  open();
  const double t0 = untilOrdering();
  advanceTo(t0 + 2.35);
  ASSERT_TRUE(shop()->view().orderShows);
  const std::optional<Animal> animal = gameState().customer;
  ASSERT_TRUE(animal.has_value());

  ASSERT_TRUE(advanceUntil([&] { return soundTime("Voice_G3.mp3").has_value(); }, 15.f));
  EXPECT_NEAR(*soundTime("Voice_G3.mp3") - t0, 13.3, 0.05);
  EXPECT_FALSE(shop()->view().orderShows);
  // The bubble shrinks away; one second later the customer turns and walks out.
  h().advance(0.6f);
  for (const auto& q : h().drawnNamed("Chat_Bbl1.png")) EXPECT_LT(q.rect.size.width, 1.f);
  const std::string side = animal == Animal::Monkey   ? "MNK2_"
                           : animal == Animal::Rabbit ? "RBT2_"
                           : animal == Animal::Bear   ? "BR2_"
                                                      : "CAT2_";
  EXPECT_TRUE(onScreen(side).empty());
  h().advance(0.5f);
  EXPECT_FALSE(onScreen(side).empty());
  const float x0 = shop()->view().customer->getPositionX();
  h().advance(2.f);
  EXPECT_LT(shop()->view().customer->getPositionX(), x0);  // walking back to the left
}

// ---------------------------------------------------------------- the order animation

TEST_F(Cycle, TheBubbleShowsNineRandomIconsThenTheOrder) {
  const std::vector<uint32_t> values = {7, 2, 9, 4, 13, 6, 1, 10, 3, 8, 11, 5, 17};
  open({1385, 768}, values);
  cb::ScriptedRandom* random = h().scriptedRandom();
  ASSERT_NE(random, nullptr);
  const double t0 = untilOrdering();

  struct Shown {
    double time;
    std::string icon;
    size_t draws;
    bool orderShows;
  };
  std::vector<Shown> shown;
  size_t lastDraws = random->drawCount();
  while (h().time() < t0 + 2.6) {
    h().step();
    if (random->drawCount() != lastDraws) {
      lastDraws = random->drawCount();
      shown.push_back({h().time(), bubbleIcon(), lastDraws, shop()->view().orderShows});
    }
  }
  ASSERT_EQ(shown.size(), 10u);
  auto value = [&](size_t drawIndex) { return values[drawIndex % values.size()]; };
  for (size_t i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    // Two separate draws, the line first: a random icon of a random line.
    const uint32_t line = value(shown[i].draws - 2) % 3 + 1;
    const uint32_t item = value(shown[i].draws - 1) % 4 + 1;
    EXPECT_EQ(shown[i].icon, itemIconName(static_cast<int>(line), static_cast<int>(item)));
    EXPECT_NEAR(shown[i].time - t0, 0.5 + 0.2 * i, 0.02);
    EXPECT_FALSE(shown[i].orderShows);  // not tappable yet
  }
  // The tenth is the order: an item of the ordered line (the first customer orders line 1).
  const uint32_t ordered = value(shown[9].draws - 1) % 6 + 1;
  EXPECT_EQ(shown[9].icon, itemIconName(1, static_cast<int>(ordered)));
  EXPECT_NEAR(shown[9].time - t0, 2.3, 0.02);
  EXPECT_TRUE(shown[9].orderShows);
  // It stays, pulsing.
  h().advance(2.f);
  EXPECT_EQ(bubbleIcon(), shown[9].icon);
}

TEST_F(Cycle, TwoCustomersInARowCanBeTheSameAnimal) {
  // Every draw gives 1: the monkey, and the second draw for the next customer is the monkey too.
  open({1385, 768}, {1});
  untilOrdering();
  EXPECT_EQ(gameState().customer, Animal::Monkey);
  ASSERT_TRUE(advanceUntil([&] { return h().playCount("Hi.mp3") == 2; }, 60.f));
  EXPECT_EQ(gameState().customer, Animal::Monkey);
  EXPECT_FALSE(onScreen("MNK1_").empty());
}

TEST_F(Cycle, ADifferentAnimalNeedsNoSecondDraw) {
  // 0: the rabbit; then 1: the monkey at once (it differs from the rabbit).
  open({1385, 768}, {0, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7});
  untilOrdering();
  EXPECT_EQ(gameState().customer, Animal::Rabbit);
  EXPECT_FALSE(onScreen("RBT1_").empty());
}

// ---------------------------------------------------------------- the product lines take turns

TEST_F(Cycle, TheLinesRunOneTwoThreeOneAcrossServedAndUnservedCustomers) {
  open();
  std::vector<int> lines;

  // Customer 1 is not served: the order times out.
  double t0 = untilOrdering();
  advanceTo(t0 + 2.4);
  lines.push_back(lineOf(bubbleIcon()));
  ASSERT_TRUE(advanceUntil([&] { return h().played("Voice_G3.mp3"); }, 15.f));

  // Customer 2: the order is tapped, the picker shows line 2, the player goes back.
  t0 = untilOrdering(t0 + 1);
  advanceTo(t0 + 2.4);
  lines.push_back(lineOf(bubbleIcon()));
  tapBubble();
  finishFade();
  ASSERT_EQ(h().runningSceneName(), "Level_Scene");
  h().advance(0.2f);
  for (const std::string& icon : iconsOnScreen()) EXPECT_EQ(lineOf(icon), 2) << icon;
  h().tap(scene<ItemPickerScene>()->backButton());
  finishFade();
  ASSERT_EQ(h().runningSceneName(), "Main_Level");

  // Customer 3: line 3; through the picker into the shoe workshop and back.
  t0 = untilOrdering(h().time());
  advanceTo(t0 + 2.4);
  lines.push_back(lineOf(bubbleIcon()));
  tapBubble();
  finishFade();
  ASSERT_EQ(h().runningSceneName(), "Level_Scene");
  h().advance(0.2f);
  EXPECT_EQ(scene<ItemPickerScene>()->view().itemButtons.size(), 4u);
  h().tap(scene<ItemPickerScene>()->view().itemButtons[0]);
  finishFade();
  ASSERT_EQ(h().runningSceneName(), "G2_LVL1");
  h().advance(0.2f);
  h().tap(scene<SoleCuttingScene>()->backButton());
  finishFade();
  ASSERT_EQ(h().runningSceneName(), "Main_Level");

  // Customer 4: line 1 again.
  t0 = untilOrdering(h().time());
  advanceTo(t0 + 2.4);
  lines.push_back(lineOf(bubbleIcon()));
  EXPECT_EQ(lines, (std::vector<int>{1, 2, 3, 1}));
}

// ---------------------------------------------------------------- payment and the parcel

TEST_F(Cycle, TheCustomerPaysTakesTheParcelAndLeavesHappy) {
  gameState().shopEntry = ShopEntry::Won;
  gameState().customer = Animal::Monkey;
  ShopScene* s = open();
  h().advance(0.5f);
  ASSERT_TRUE(s->view().coinWaits);
  const cb::Vec2 coinAt = h().worldBox(s->view().coin).center();

  // The tap collects the coin, which hops onto the counter display.
  h().tap(coinAt);
  EXPECT_EQ(h().playCount("Coin_collect.mp3"), 1u);
  const double paid = *soundTime("Coin_collect.mp3");
  // Taps while it flies, where it was and where it is, do nothing.
  h().advance(0.3f);
  h().tap(coinAt);
  h().tap(h().worldBox(s->view().coin).center());
  EXPECT_EQ(h().playCount("Coin_collect.mp3"), 1u);

  // One second after the tap the counter shows the payment and the parcel rises.
  advanceTo(paid + 1.05);
  EXPECT_TRUE(seen("2"));
  EXPECT_FALSE(seen("0"));
  EXPECT_FALSE(seen("CoinImg1.png"));
  advanceTo(paid + 1.4);
  h().tap(h().worldBox(s->view().bag).center());  // still rising
  EXPECT_FALSE(h().played("ICN_Effect1.mp3"));

  advanceTo(paid + 2.2);
  ASSERT_TRUE(s->view().parcelWaits);
  shop_test::expectNear(s->view().bag->getPosition(), layout::canvas(550, 70));
  h().tap(s->view().bag);
  ASSERT_TRUE(h().played("ICN_Effect1.mp3"));
  const double handed = *soundTime("ICN_Effect1.mp3");
  h().tap(s->view().bag);  // a second tap does nothing
  EXPECT_EQ(h().playCount("ICN_Effect1.mp3"), 1u);

  // Half-way through its hop the bag goes behind the counter, still in front of the customer.
  auto drawIndex = [&](const std::string& label) {
    const auto all = h().drawn();
    for (size_t i = 0; i < all.size(); ++i) {
      if (all[i].label == label) return static_cast<int>(i);
    }
    return -1;
  };
  EXPECT_GT(drawIndex("Bag_Img1.png"), drawIndex("Table_A2.png"));
  advanceTo(handed + 0.55);
  EXPECT_LT(drawIndex("Bag_Img1.png"), drawIndex("Table_A2.png"));
  EXPECT_GT(drawIndex("Bag_Img1.png"), drawIndex("MNK1_Body.png"));

  // Thanks one second later, then five seconds of joy, then out with the bag in hand.
  ASSERT_TRUE(advanceUntil([&] { return h().played("ThankYou.mp3"); }, 2.f));
  EXPECT_NEAR(*soundTime("ThankYou.mp3") - handed, 1.0, 0.05);
  EXPECT_FALSE(onScreen("CHAR_Mouth2.png").empty());
  advanceTo(handed + 6.1);
  EXPECT_FALSE(onScreen("MNK2_").empty());
  EXPECT_FALSE(onScreen("Bag_Img2.png").empty());
  EXPECT_FALSE(seen("Bag_Img1.png"));
  EXPECT_TRUE(seen("2"));

  // The next customer walks in and the counter shows 0 again: it never adds up.
  ASSERT_TRUE(advanceUntil([&] { return seen("0"); }, 10.f));
  EXPECT_NEAR(h().time() - handed, 1 + 5 + 7 + 1, 0.1);
  EXPECT_FALSE(seen("2"));
}

TEST_F(Cycle, TheHintHandPointsAtTheCoinThenAtTheParcel) {
  gameState().shopEntry = ShopEntry::Won;
  gameState().customer = Animal::Rabbit;
  ShopScene* s = open();
  h().advance(0.5f);
  EXPECT_EQ(s->view().coin->getChildrenCount(), 1u);
  EXPECT_EQ(s->view().bag->getChildrenCount(), 0u);
  h().tap(s->view().coin);
  EXPECT_EQ(s->view().coin->getChildrenCount(), 0u);  // the hand goes with the tap
  h().advance(2.1f);
  EXPECT_EQ(s->view().bag->getChildrenCount(), 1u);
  h().tap(s->view().bag);
  EXPECT_EQ(s->view().bag->getChildrenCount(), 0u);
}

// ---------------------------------------------------------------- the steps' own timing

// Each step of a visit schedules the next from a timer, from a call-back of the order animation
// or from a tap; every one comes exactly its delay later, to the frame (60 frames a second).
TEST_F(Cycle, EachStepComesExactlyItsDelayAfterTheStepThatScheduledIt) {
  auto frameOf = [](double t) { return std::llround(t * 60); };
  ShopScene* s = open();  // 1385 x 768: bx = by = 1, so the walk in takes 6 s
  ASSERT_TRUE(advanceUntil([&] { return h().played("Hi.mp3"); }, 10.f));
  // The first customer sets off at 1 s (a timer of the scene's init) and greets 6.2 s later.
  EXPECT_EQ(frameOf(*soundTime("Hi.mp3")), 60 + 372);
  ASSERT_TRUE(advanceUntil([&] { return s->view().orderShows; }, 6.f));
  const double ordered = h().time();  // the call-back that shows the order icon
  // One second to the pulse (scheduled in that call-back), ten more until the customer gives up.
  ASSERT_TRUE(advanceUntil([&] { return h().played("Voice_G3.mp3"); }, 12.f));
  EXPECT_EQ(frameOf(*soundTime("Voice_G3.mp3")) - frameOf(ordered), 660);

  gameState().shopEntry = ShopEntry::Won;
  gameState().customer = Animal::Monkey;
  s = open();
  h().advance(0.5f);
  h().tap(s->view().coin);
  ASSERT_TRUE(h().played("Coin_collect.mp3"));
  // The tap schedules the parcel one second on: the counter shows the payment then.
  ASSERT_TRUE(advanceUntil([&] { return seen("2"); }, 2.f));
  EXPECT_EQ(frameOf(h().time()) - frameOf(*soundTime("Coin_collect.mp3")), 60);
  ASSERT_TRUE(advanceUntil([&] { return s->view().parcelWaits; }, 2.f));
  h().tap(s->view().bag);
  ASSERT_TRUE(h().played("ICN_Effect1.mp3"));
  ASSERT_TRUE(advanceUntil([&] { return h().played("ThankYou.mp3"); }, 2.f));
  EXPECT_EQ(frameOf(*soundTime("ThankYou.mp3")) - frameOf(*soundTime("ICN_Effect1.mp3")), 60);
  // Five seconds of joy, then the customer turns to walk out.
  ASSERT_TRUE(advanceUntil([&] { return !onScreen("MNK2_").empty(); }, 6.f));
  EXPECT_EQ(frameOf(h().time()) - frameOf(*soundTime("ThankYou.mp3")), 300);
}

// ---------------------------------------------------------------- walking

struct WalkCase {
  const char* mode;  // "BEGIN": the walk in; "FAIL": the walk out
  float seconds;
  int jumps;
};

void PrintTo(const WalkCase& c, std::ostream* os) {
  *os << (std::string(c.mode) == "BEGIN" ? "in" : "out") << " " << c.seconds << " s " << c.jumps
      << " jumps";
}

class Walk : public Cycle, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(Walk, TakesItsTimeFromTheWindowWidthAndBobsTwiceASecond) {
  const WalkCase c = GetParam();
  gameState().shopEntry = *shopEntryNamed(c.mode);
  gameState().customer = Animal::Bear;
  const bool in = std::string(c.mode) == "BEGIN";
  ShopScene* s = open({1920, 1080});
  const cb::Vec2 from = in ? layout::canvas(-100, 250) : layout::canvas(550, 100);
  const cb::Vec2 to = in ? layout::canvas(550, 100) : layout::canvas(-100, 250);

  // The walk starts in the last frame the holder stands at its starting point.
  auto near = [](cb::Vec2 a, cb::Vec2 b) {
    return std::fabs(a.x - b.x) < 0.01f && std::fabs(a.y - b.y) < 0.01f;
  };
  double start = -1;
  ASSERT_TRUE(advanceUntil(
      [&] {
        const bool atFrom = near(s->view().customer->getPosition(), from);
        if (atFrom) start = h().time();
        return start >= 0 && !atFrom;
      },
      10.f));
  int hops = 0;
  bool up = false;
  double arrived = 0;
  while (h().time() < start + c.seconds + 1) {
    h().step();
    const cb::Vec2 p = s->view().customer->getPosition();
    const float progress = (p.x - from.x) / (to.x - from.x);
    const float bob = p.y - (from.y + (to.y - from.y) * progress);
    if (!up && bob > 0.5f) ++hops;
    up = bob > 0.5f;
    if (arrived == 0 && near(p, to)) arrived = h().time();
  }
  EXPECT_NEAR(arrived - start, c.seconds, 0.02);
  EXPECT_EQ(hops, c.jumps);
}

INSTANTIATE_TEST_SUITE_P(FullHd, Walk,
                         ::testing::Values(WalkCase{"BEGIN", 6 * 1.3862816f, 16},
                                           WalkCase{"FAIL", 7 * 1.3862816f, 19}));

TEST_F(Cycle, WalkingInScalesTheCustomerUpAndGreetsAfterTheWalk) {
  ShopScene* s = open({1920, 1080});
  // The first frame out of the parking point: at the door, half size.
  ASSERT_TRUE(advanceUntil([&] { return s->view().customer->getPositionX() < 1e6f; }, 2.f));
  EXPECT_NEAR(h().time(), 1.0, 0.02);
  shop_test::expectNear(s->view().customer->getPosition(), layout::canvas(-100, 250));
  EXPECT_FLOAT_EQ(s->view().customer->getScale(), static_cast<float>(0.5 * layout::by()));
  const float T = 6 * layout::bx();
  ASSERT_TRUE(advanceUntil([&] { return h().played("Hi.mp3"); }, 12.f));
  EXPECT_NEAR(*soundTime("Hi.mp3"), 1 + T + 0.2, 0.05);
  EXPECT_FLOAT_EQ(s->view().customer->getScale(), layout::by());
  ASSERT_TRUE(advanceUntil([&] { return h().played("Voice_G4.mp3"); }, 3.f));
  EXPECT_NEAR(*soundTime("Voice_G4.mp3") - *soundTime("Hi.mp3"), 2.0, 0.05);
}

}  // namespace
