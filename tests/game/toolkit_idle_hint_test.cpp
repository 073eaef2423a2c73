// The idle hint: after 4 s without a touch where a scene waits for one, a tapping hand points at
// what to touch, and it goes at the next touch. It only draws: a run plays the same without it.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/director.h"
#include "engine/scene/sprite.h"
#include "engine/runtime/trace.h"
#include "engine/ui/button.h"
#include "game/app/autoplay.h"
#include "game/app/launch.h"
#include "game/toolkit/idle_hint.h"
#include "game/workshop_clothes/sewing.h"
#include "shop_test_support.h"

namespace {

using shop_test::GameTest;

// Where a scene waits without a hint of its own from the start: the hand comes after 4 s and
// points into one of these.
struct Waiting {
  const char* scene;
  int line;
  int item;
};

void PrintTo(const Waiting& w, std::ostream* os) {
  *os << w.scene << " line " << w.line << " item " << w.item;
}

const Waiting kWaiting[] = {
    {"G2_LVL2", 3, 2},  // a colour
    {"G1_LVL4", 1, 3},  // a decoration
    {"G2_LVL4", 3, 2},  // a decoration
};

class IdleHintTest : public GameTest {
 protected:
  void TearDown() override {
    IdleHint::setShown(true);
    GameTest::TearDown();
  }

  void open(const std::string& scene, int line, int item, cb::Size window = {1024, 768}) {
    start(window);
    LaunchValues values;
    values.line = line;
    values.item = item;
    std::string error;
    ASSERT_TRUE(openScene(scene, values, &error)) << error;
  }

  const IdleHint* idleHint() {
    for (const cb::Node* child : h().runningScene()->getChildren()) {
      if (const auto* hint = dynamic_cast<const IdleHint*>(child)) return hint;
    }
    return nullptr;
  }
  // The fingertip of the idle hand in window pixels, while it shows.
  std::optional<cb::Vec2> fingertip() {
    const IdleHint* hint = idleHint();
    if (!hint || !hint->hand()) return std::nullopt;
    return hint->hand()->convertToWorldSpace({0, 0});
  }
  // The idle hand's frames drawn in the last frame.
  size_t handsDrawn() {
    size_t n = 0;
    for (const auto& q : onScreen("Hint_Hand")) n += q.node && isUnder(q.node, idleHint());
    return n;
  }
  static bool isUnder(const cb::Node* node, const cb::Node* parent) {
    for (; node; node = node->getParent())
      if (node == parent) return true;
    return false;
  }
  // Whether a button under `node` takes a touch at `p`.
  static bool aButtonAt(const cb::Node* node, cb::Vec2 p) {
    const auto* button = dynamic_cast<const cb::Button*>(node);
    if (button && button->isTouchEnabled() && button->isTouchableAt(p)) return true;
    for (const cb::Node* child : node->getChildren())
      if (aButtonAt(child, p)) return true;
    return false;
  }
  // A tap where nothing answers: the middle of the top edge.
  void tapNothing() { h().tap(cb::Vec2(512, 760)); }
};

class IdleHintWaits : public IdleHintTest, public ::testing::WithParamInterface<Waiting> {};

TEST_P(IdleHintWaits, ComesAfterFourSecondsWithoutATouchAndGoesAtTheNext) {
  const Waiting& w = GetParam();
  open(w.scene, w.line, w.item);
  ASSERT_NE(idleHint(), nullptr);
  advanceTo(3.95);
  EXPECT_FALSE(fingertip());
  advanceTo(4.1);
  ASSERT_TRUE(fingertip());
  EXPECT_EQ(handsDrawn(), 1u);
  // It points into a choice the child can tap, the hand whole in the window.
  EXPECT_TRUE(aButtonAt(h().runningScene(), *fingertip()));
  for (const auto& q : onScreen("Hint_Hand")) {
    EXPECT_TRUE(q.rect.getMinX() >= 0 && q.rect.getMinY() >= 0 && q.rect.getMaxX() <= 1024 &&
                q.rect.getMaxY() <= 768);
  }

  tapNothing();
  EXPECT_FALSE(fingertip());
  EXPECT_EQ(handsDrawn(), 0u);
  const double touched = h().time();
  advanceTo(touched + 3.9);
  EXPECT_FALSE(fingertip());
  advanceTo(touched + 4.1);
  EXPECT_TRUE(fingertip());
}

INSTANTIATE_TEST_SUITE_P(Scenes, IdleHintWaits, ::testing::ValuesIn(kWaiting));

// Sewing shows its own hint first, and a held pedal is no stall: the idle hand comes only 4 s
// after the finger lifts, on the pedal.
TEST_F(IdleHintTest, NeverBesideTheScenesOwnHintNorWhileAFingerIsDown) {
  open("G1_LVL2", 1, 6);  // a long seam: 6.7 s of pedal
  advanceTo(6);
  EXPECT_FALSE(fingertip()) << "the scene's own hint is showing";
  // Held for a moment (the seam is not done yet), then let go.
  auto* sewing = scene<SewingScene>();
  ASSERT_NE(sewing, nullptr);
  const cb::Vec2 pedal = cb::headless::Harness::worldBox(sewing->view().pedal).center();
  h().touchDown(pedal);
  advanceTo(h().time() + 4.5);
  EXPECT_FALSE(fingertip());
  h().touchUp(pedal);
  const double lifted = h().time();
  advanceTo(lifted + 3.9);
  EXPECT_FALSE(fingertip());
  advanceTo(lifted + 4.2);
  ASSERT_EQ(h().runningSceneName(), "G1_LVL2");
  ASSERT_TRUE(fingertip());
  EXPECT_TRUE(sewing->view().pedal->isTouchableAt(*fingertip()));
}

// A trace that keeps its lines.
class Lines : public cb::TraceSink {
 public:
  explicit Lines(std::string& out) : out_(out) {}
  void write(const std::string& line) override { out_ += line; }

 private:
  std::string& out_;
};

// An autoplay slow enough for the idle hand to come whenever it looks long at a new target plays
// the same with it as without it: the same touches, sounds, scenes and customers, line by line,
// through the four clothes scenes and the four shoe scenes.
TEST_F(IdleHintTest, ASlowAutoplayPlaysTheSameWithAndWithoutIt) {
  auto play = [&](const char* firstScene, int line, bool shown, int& handsSeen) {
    IdleHint::setShown(shown);
    start({1024, 768});
    std::string lines;
    cb::TraceWriter trace(std::make_unique<Lines>(lines));
    trace.attach(h().engine());
    LaunchValues values;
    values.line = line;
    values.item = 2;
    EXPECT_TRUE(openScene(firstScene, values));
    AutoplayOptions o;
    o.customers = 1;
    o.reaction = 4.5f;
    o.stuckAfter = 1000;
    o.seed = 3;
    Autoplay autoplay(o);
    handsSeen = 0;
    bool showing = false;
    while (!autoplay.finished() && h().time() < 600) {
      autoplay.update();
      h().step();
      const bool now = fingertip().has_value();
      handsSeen += now && !showing;
      showing = now;
    }
    EXPECT_TRUE(autoplay.finished());
    return lines;
  };
  for (const auto& [scene, line] : {std::pair{"G1_LVL1", 1}, std::pair{"G2_LVL1", 3}}) {
    SCOPED_TRACE(scene);
    int withHands = 0, withoutHands = 0;
    const std::string with = play(scene, line, true, withHands);
    const std::string without = play(scene, line, false, withoutHands);
    EXPECT_GE(withHands, 3);
    EXPECT_EQ(withoutHands, 0);
    EXPECT_TRUE(with == without) << "the traces differ";
  }
}

}  // namespace
