// The hint hands, the button squeeze and the swing and pulse presets, seen on a running scene.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <functional>
#include <vector>

#include "engine/scene/particles.h"
#include "engine/scene/sprite.h"
#include "game/toolkit/effects.h"
#include "tests/game/characters_test_support.h"

using cb::Vec2;
using toolkit_test::Stage;

namespace {

// One frame at sixty a second, about 16.7 ms. Flip times are compared within one and a half of
// these, since a change only shows on the next frame drawn.
constexpr double kFrame = 1.0 / 60.0;

// Registers both hand pictures before a test asks for a hint. Their sizes differ, so a position
// taken from the hand's size tells which frame it was made with: half of 60 x 80 is (30, 40), half
// of 64 x 84 would be (32, 42).
struct HintStage : Stage {
  HintStage() {
    frames->add("Hint_Hand1.png", {60, 80});
    frames->add("Hint_Hand2.png", {64, 84});
  }
};

// Gives null both when the child count is not exactly one and when the one child is not a sprite,
// so callers assert on the result before using it.
cb::Sprite* onlyChild(cb::Node* n) {
  return n->getChildrenCount() == 1 ? dynamic_cast<cb::Sprite*>(n->getChildren()[0]) : nullptr;
}

}  // namespace

TEST(ToolkitHints, TapHintFlipsBetweenItsTwoFramesEveryFifthOfASecond) {
  HintStage s;
  showTapHint(s.scene, Vec2(400, 300), 1, 0, 10);
  ASSERT_EQ(s.scene->getChildrenCount(), 1u);
  cb::Node* hand = s.scene->getChildren()[0];
  EXPECT_EQ(hand->getName(), "HINT_Tap");
  EXPECT_EQ(hand->getLocalZOrder(), 10);
  EXPECT_EQ(hand->getAnchorPoint(), Vec2(0.25f, 0.75f));
  EXPECT_EQ(hand->getPosition(), Vec2(400, 300));

  // Which frame the child sees, frame by frame, for a little over a second.
  std::vector<std::pair<double, std::string>> changes;
  std::string shown;
  bool alwaysOneChild = true;
  auto look = [&] {
    alwaysOneChild = alwaysOneChild && hand->getChildrenCount() == 1;
    const bool one = s.h.isDrawn("Hint_Hand1.png"), two = s.h.isDrawn("Hint_Hand2.png");
    EXPECT_NE(one, two) << "at " << s.h.time();
    const std::string now = one ? "Hint_Hand1.png" : "Hint_Hand2.png";
    if (now != shown) changes.emplace_back(s.h.time(), now);
    shown = now;
  };
  s.h.step();
  look();
  s.runUntil(1.05, look);

  EXPECT_TRUE(alwaysOneChild);
  // The hand's own picture is never seen, only its child's.
  EXPECT_EQ(hand->getOpacity(), 0);
  ASSERT_EQ(changes.size(), 6u);
  EXPECT_EQ(changes[0].second, "Hint_Hand2.png");
  for (size_t i = 1; i < changes.size(); ++i) {
    EXPECT_EQ(changes[i].second, i % 2 ? "Hint_Hand1.png" : "Hint_Hand2.png");
    EXPECT_NEAR(changes[i].first, 0.2 * static_cast<double>(i), 1.5 * kFrame) << "change " << i;
  }
}

TEST(ToolkitHints, TapHintFrameSitsAtTheCentreOfTheHand) {
  HintStage s;
  showTapHint(s.scene, Vec2(400, 300), 2, 0, 1);
  cb::Node* hand = s.scene->getChildren()[0];
  s.h.step();
  cb::Sprite* frame = onlyChild(hand);
  ASSERT_NE(frame, nullptr);
  // The hand keeps the size of the frame it was made with (60 x 80).
  EXPECT_EQ(frame->getPosition(), Vec2(30, 40));
  // Anchor (0.25, 0.75) at (400, 300), scale 2: the hand's box is 120 x 160 from (370, 180).
  auto quads = toolkit_test::visibleQuads(s.h, "Hint_Hand2.png");
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_NEAR(quads[0].rect.center().x, 370 + 60, 0.01);
  EXPECT_NEAR(quads[0].rect.center().y, 180 + 80, 0.01);
}

TEST(ToolkitHints, FrameFlippingCountsUpAndWrapsToTheFirstFrame) {
  struct Case {
    int shown, count;
    std::vector<int> next;  // the frames the next calls show
  };
  const Case cases[] = {{1, 2, {2, 1, 2}}, {2, 2, {1, 2}}, {3, 4, {4, 1, 2}}, {1, 1, {1, 1}}};
  for (const Case& c : cases) {
    HintStage s;
    for (int i = 1; i <= 4; ++i) s.frames->add("Mouth_" + std::to_string(i) + ".png", {10, 10});
    cb::Sprite* holder = cb::Sprite::createWithSpriteFrameName("Hint_Hand1.png");
    s.scene->addChild(holder);
    holder->addChild(cb::Sprite::create());
    holder->addChild(cb::Sprite::create());
    const std::function<void()> flip = frameFlipper(holder, "Mouth_", c.count, c.shown);
    for (int frame : c.next) {
      flip();
      cb::Sprite* shown = onlyChild(holder);
      ASSERT_NE(shown, nullptr) << c.shown << " of " << c.count;
      EXPECT_EQ(shown->getPictureName(), "Mouth_" + std::to_string(frame) + ".png")
          << c.shown << " of " << c.count;
      EXPECT_EQ(holder->getOpacity(), 0);
    }
  }
}

TEST(ToolkitHints, MovingHintSlidesThereAndJumpsBack) {
  HintStage s;
  showSlideHint(s.scene, Vec2(100, 200), Vec2(400, 200), 1, 1, 0, 1);
  cb::Node* hand = s.scene->getChildren()[0];
  EXPECT_EQ(hand->getName(), "HINT_Tap");
  EXPECT_EQ(hand->getChildrenCount(), 0u);

  // 0.2 s wait, 1 s slide, 0.2 s wait at the end, then back at the start in no time.
  std::vector<std::pair<double, float>> xs;
  s.runUntil(3.0, [&] { xs.emplace_back(s.h.time(), hand->getPositionX()); });
  float maxX = 0;
  int between = 0, jumps = 0;
  float previous = 100;
  for (auto [t, x] : xs) {
    maxX = std::max(maxX, x);
    if (t > 1.25 && t < 1.55 && x > 100.5f && x < 399.5f) ++between;
    if (previous > 399.5f && x < 100.5f) ++jumps;
    if (t < 0.19) EXPECT_EQ(x, 100) << "at " << t;
    if (t > 0.65 && t < 0.75) EXPECT_NEAR(x, 100 + 300 * (t - 0.2), 6) << "at " << t;
    previous = x;
  }
  EXPECT_FLOAT_EQ(maxX, 400);
  EXPECT_EQ(between, 0) << "the way back must not be travelled";
  EXPECT_EQ(jumps, 2);  // at 1.4 s and 2.8 s
  EXPECT_TRUE(s.h.isDrawn("Hint_Hand2.png"));
  EXPECT_FALSE(s.h.isDrawn("Hint_Hand1.png"));
}

TEST(ToolkitSqueeze, ButtonSqueezeGoesToNineTenthsOfItsRestScaleAndBack) {
  cb::headless::HarnessOptions o;
  o.window = {2048, 1536};  // ky = 2
  Stage s(o);
  cb::Node* button = s.addHolder({100, 100});
  button->setScale(2);
  squeezeButton(button);
  float lowest = 2;
  s.runUntil(0.5, [&] { lowest = std::min(lowest, button->getScale()); });
  EXPECT_NEAR(lowest, 1.8f, 1e-4);
  EXPECT_FLOAT_EQ(button->getScale(), 2.0f);
  EXPECT_FLOAT_EQ(button->getScaleY(), 2.0f);
  EXPECT_EQ(button->getNumberOfRunningActions(), 0u);
}

TEST(ToolkitSwings, OneShotRotationEndsAtTheSecondAngleAfterDelayAndTwoSteps) {
  Stage s;
  cb::Node* node = s.addHolder({100, 100});
  swingBetween(node, 0.5f, 0.25f, 30, -20, false);
  s.h.advance(0.45f);
  EXPECT_FLOAT_EQ(node->getRotation(), 0);
  s.runUntil(0.75);
  EXPECT_NEAR(node->getRotation(), 30, 2.5);
  s.runUntil(1.0);
  EXPECT_FLOAT_EQ(node->getRotation(), -20);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
  s.h.advance(1.0f);
  EXPECT_FLOAT_EQ(node->getRotation(), -20);
}

TEST(ToolkitSwings, ForeverSwingWaitsOutTheDelayBeforeEverySwing) {
  Stage s;
  cb::Node* node = s.addHolder({100, 100});
  pulseBetween(node, 0.5f, 0.25f, 2, 1.5f, true);
  s.runUntil(1.0 + kFrame);
  EXPECT_NEAR(node->getScale(), 1.5f, 1e-3);
  // The delay comes again: the scale rests at 1.5 until 1.5 s.
  s.runUntil(1.45);
  EXPECT_NEAR(node->getScale(), 1.5f, 1e-3);
  s.runUntil(1.75);
  EXPECT_NEAR(node->getScale(), 2.0f, 0.05);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST(ToolkitParticles, EffectIsAddedWhereAndAsLargeAsAsked) {
  Stage s;
  cb::Node* parent = s.addHolder({0, 0});
  addParticles(parent, "Part_Laser1.plist", Vec2(120, 80), 0.5f, 7);
  ASSERT_EQ(parent->getChildrenCount(), 1u);
  auto* effect = dynamic_cast<cb::ParticleSystem*>(parent->getChildren()[0]);
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->getPosition(), Vec2(120, 80));
  EXPECT_FLOAT_EQ(effect->getScale(), 0.5f);
  EXPECT_EQ(effect->getLocalZOrder(), 7);
}
