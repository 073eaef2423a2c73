// The back button of the four clothes scenes, in every state of each: an advert, the shop, and
// the customer leaving sad; nothing the scene had pending happens afterwards, and no looped
// sound follows into the shop.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "clothes_test_support.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "game/workshop_clothes/cloth_cutting.h"
#include "game/workshop_clothes/sewing.h"
#include "game/workshop_clothes/ironing.h"
#include "game/workshop_clothes/clothes_decorating.h"

namespace {

using clothes_test::ClothesTest;

class Back : public ClothesTest {
 public:
  // Each brings its scene into one state and returns the back button.
  cb::Button* cuttingSetUp() {
    ClothCuttingScene* s = cutting();
    h().advance(0.5f);
    return s->backButton();
  }
  cb::Button* cuttingLaying() {
    ClothCuttingScene* s = cutting();
    h().advance(1.2f);
    return s->backButton();
  }
  cb::Button* cuttingPartHeld() {
    ClothCuttingScene* s = cutting();
    h().advance(1.0f);
    down(centreOf(s->view().waitingParts[0]));
    move(centreOf(s->view().waitingParts[0]) + cb::Vec2(20, 20));
    return s->backButton();
  }
  cb::Button* cuttingPartsDone() {
    ClothCuttingScene* s = cutting();
    layParts(s);
    return s->backButton();
  }
  cb::Button* cuttingTracing() {
    ClothCuttingScene* s = cutting();
    layParts(s);
    h().advance(1.1f);
    down(centreOf(s->view().mover));
    move(centreOf(s->view().mover));
    return s->backButton();
  }
  cb::Button* cuttingScissors() {
    ClothCuttingScene* s = cutting();
    layParts(s);
    h().advance(1.1f);
    trace(s);
    return s->backButton();
  }
  cb::Button* cuttingPieceLeaving() {
    ClothCuttingScene* s = cuttingScissorsScene();
    h().advance(0.8f);  // three dots: the scissors take 0.6 s, then the piece leaves for 2 s
    return s->backButton();
  }
  cb::Button* cuttingFinished() {
    ClothCuttingScene* s = cuttingScissorsScene();
    h().advance(2.8f);
    trace(s);
    h().advance(1.0f);  // the advert and the sewing would follow 3 s after the last cut
    return s->backButton();
  }

  cb::Button* sewingWaiting() { return sewing()->backButton(); }
  cb::Button* sewingRunning() {
    SewingScene* s = sewing();
    down(centreOf(s->view().pedal));
    h().advance(0.25f);
    return s->backButton();
  }
  cb::Button* sewingFinished() {
    SewingScene* s = sewing();
    down(centreOf(s->view().pedal));
    h().advance(0.6f);
    up(centreOf(s->view().pedal));
    return s->backButton();
  }

  cb::Button* ironingWaiting() { return ironing()->backButton(); }
  cb::Button* ironingHolding() {
    IroningScene* s = ironing();
    down(centreOf(s->view().iron));
    for (int i = 0; i < 5; ++i) move(centreOf(s->view().garment));
    return s->backButton();
  }
  cb::Button* ironingDone() {
    IroningScene* s = ironing();
    down(centreOf(s->view().iron));
    for (int i = 0; i < 200; ++i) move(centreOf(s->view().garment));
    up(centreOf(s->view().garment));
    return s->backButton();
  }

  cb::Button* decoArriving() {
    ClothesDecoratingScene* s = deco();
    h().advance(0.5f);
    return s->backButton();
  }
  cb::Button* decoChoosing() {
    ClothesDecoratingScene* s = deco();
    h().advance(2.1f);
    return s->backButton();
  }
  cb::Button* decoDoneAvailable() {
    ClothesDecoratingScene* s = deco();
    h().advance(2.1f);
    h().tap(s->view().choiceButtons.back());
    return s->backButton();
  }
  cb::Button* decoFinishing() {
    ClothesDecoratingScene* s = deco();
    h().advance(2.1f);
    h().tap(s->view().choiceButtons.back());
    h().advance(0.6f);
    h().tap(s->view().doneButton);
    h().advance(1.0f);
    return s->backButton();
  }

 protected:
  ClothCuttingScene* cutting() {
    return openWithData<ClothCuttingScene>(clothes_test::itemData({}), 1, 1);
  }
  SewingScene* sewing() { return openWithData<SewingScene>(clothes_test::itemData({}), 1, 1); }
  IroningScene* ironing() { return open<IroningScene>(1, 1); }
  ClothesDecoratingScene* deco() {
    return openWithData<ClothesDecoratingScene>(clothes_test::itemData({}), 1, 1);
  }

  void layParts(ClothCuttingScene* s) {
    h().advance(1.0f);
    for (size_t k = 0; k < s->view().waitingParts.size(); ++k) {
      const cb::Vec2 to =
          onScreen(s->view().cloth, s->view().placedParts[k]->getBoundingBox().center());
      dragTo(centreOf(s->view().waitingParts[k]), to);
    }
  }
  void trace(ClothCuttingScene* s) {
    down(centreOf(s->view().mover));
    for (int i = 0; i < 50 && s->view().mover->isVisible(); ++i) move(centreOf(s->view().mover));
    up(centreOf(s->view().mover));
  }
  ClothCuttingScene* cuttingScissorsScene() {
    ClothCuttingScene* s = cutting();
    layParts(s);
    h().advance(1.1f);
    trace(s);
    return s;
  }
};

struct BackCase {
  const char* name;
  cb::Button* (Back::*reach)();
};

// GoogleTest finds this through the namespace of BackCase and prints the case's name; without it a
// failure would show the struct as raw bytes.
void PrintTo(const BackCase& c, std::ostream* os) {
  *os << c.name;
}

// WithParamInterface adds just the parameter, because Back already brings in ::testing::Test
// through its base.
class BackInEveryState : public Back, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackInEveryState, AsksForAnAdvertAndTheCustomerLeavesSad) {
  cb::Button* back = (this->*GetParam().reach)();
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(h().runningSceneName().rfind("G1_LVL", 0), 0u) << "still in the workshop";
  EXPECT_TRUE(linesStarting("data error").empty());
  const size_t adverts = h().hostCalls().size();
  h().tap(back, 1);  // another finger than the one that may be busy
  EXPECT_FALSE(back->isTouchEnabled());
  EXPECT_EQ(h().hostCalls().size(), adverts + 1);
  EXPECT_EQ(h().hostCalls().back(), "showInterstitial");
  EXPECT_EQ(h().scenesShown().back(), "Main_Level");
  finishFade();
  EXPECT_EQ(h().runningSceneName(), "Main_Level");
  EXPECT_EQ(gameState().shopEntry, ShopEntry::Failed);
  EXPECT_TRUE(h().played("Voice_G3.mp3"));
  // Nothing the workshop had pending follows: no advert, no next scene.
  h().advance(4.0f);
  EXPECT_EQ(h().hostCalls().size(), adverts + 1);
  EXPECT_EQ(h().scenesShown().back(), "Main_Level");
  // No looped sound plays on in the shop.
  for (const auto& played : h().soundsPlayed()) {
    if (!played.loop) continue;
    bool stopped = false;
    for (const auto& r : h().audioLog()) stopped |= r.what == "stop" && r.id == played.id;
    EXPECT_TRUE(stopped) << played.name;
  }
}

// A new state needs its entry here to be run. The names become part of the test names, so they
// must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    States, BackInEveryState,
    ::testing::Values(BackCase{"cutting_set_up", &Back::cuttingSetUp},
                      BackCase{"cutting_laying", &Back::cuttingLaying},
                      BackCase{"cutting_part_held", &Back::cuttingPartHeld},
                      BackCase{"cutting_parts_done", &Back::cuttingPartsDone},
                      BackCase{"cutting_tracing", &Back::cuttingTracing},
                      BackCase{"cutting_scissors", &Back::cuttingScissors},
                      BackCase{"cutting_piece_leaving", &Back::cuttingPieceLeaving},
                      BackCase{"cutting_finished", &Back::cuttingFinished},
                      BackCase{"sewing_waiting", &Back::sewingWaiting},
                      BackCase{"sewing_running", &Back::sewingRunning},
                      BackCase{"sewing_finished", &Back::sewingFinished},
                      BackCase{"ironing_waiting", &Back::ironingWaiting},
                      BackCase{"ironing_holding", &Back::ironingHolding},
                      BackCase{"ironing_done", &Back::ironingDone},
                      BackCase{"decorating_panel_arriving", &Back::decoArriving},
                      BackCase{"decorating_choosing", &Back::decoChoosing},
                      BackCase{"decorating_done_available", &Back::decoDoneAvailable},
                      BackCase{"decorating_finishing", &Back::decoFinishing}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
