// Where every part of each animal is drawn, standing still (an expression that is none of the
// names leaves the rig without motion), and in which order. The expected boxes are worked out here
// from each animal's measurements, written the way the art is described: the monkey's, and for
// the others what differs from the monkey.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/toolkit/bridge_method.h"
#include "tests/game/characters_test_support.h"

using cb::Rect;
using cb::Size;
using cb::Vec2;
using toolkit_test::kDemoSize;
using toolkit_test::kFaceSize;
using toolkit_test::kPartSize;
using toolkit_test::Stage;

namespace {

constexpr Vec2 kHolderAt{500, 100};
constexpr Vec2 kMid{0.5f, 0.5f};

// The box of a picture of `size`, anchored at `anchor`, placed at fractions `at` of its parent.
Rect place(const Rect& parent, Size size, Vec2 anchor, Vec2 at) {
  return Rect(parent.origin.x + at.x * parent.size.width - anchor.x * size.width,
              parent.origin.y + at.y * parent.size.height - anchor.y * size.height, size.width,
              size.height);
}

// Demo is anchored at its bottom centre on the holder (a node without size).
Rect demoBox() {
  return place(Rect(kHolderAt, Size()), kDemoSize, {0.5f, 0.f}, {0.5f, 0.f});
}

struct Placed {
  Vec2 anchor;
  Vec2 at;
};

struct Drawn {
  std::string label;
  Rect rect;
};

void expectDrawnAsLaidOut(const Stage& s, const std::vector<Drawn>& expected,
                          const std::string& what) {
  std::vector<Drawn> actual;
  for (const auto& q : s.h.drawn()) {
    if (q.color.a > 0 && !q.inRenderTarget) actual.push_back({q.label, q.rect});
  }
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (size_t i = 0; i < expected.size(); ++i) {
    const Drawn& e = expected[i];
    const Drawn& a = actual[i];
    EXPECT_EQ(a.label, e.label) << what << " #" << i;
    EXPECT_NEAR(a.rect.origin.x, e.rect.origin.x, 0.01) << what << " " << e.label;
    EXPECT_NEAR(a.rect.origin.y, e.rect.origin.y, 0.01) << what << " " << e.label;
    EXPECT_NEAR(a.rect.size.width, e.rect.size.width, 0.01) << what << " " << e.label;
    EXPECT_NEAR(a.rect.size.height, e.rect.size.height, 0.01) << what << " " << e.label;
  }
}

// ---------------------------------------------------------------- front view

struct Front {
  std::string prefix;
  void (*build)(cb::Node*, std::string);
  float faceY;
  Placed ear1, ear2;
  Vec2 leftHand, rightHand, leg2, leg1;
  float bodyY;
  Vec2 eye1, eye2;
  float mouthY, noseY, noseAnchorY, browY;
  std::optional<std::pair<std::string, Placed>> top;  // hair or bow
};

// clang-format off
Front monkeyFront() {
  return {"MNK1_", Bridge_Method::CHAR_MONKEY_FRONT, 0.42f,
          {{0.85f, 0.4f}, {0.1f, 0.44f}}, {{0.15f, 0.4f}, {0.9f, 0.44f}},
          {0.32f, 0.45f}, {0.68f, 0.45f}, {0.4f, 0.23f}, {0.6f, 0.23f}, 0.35f,
          {0.24f, 0.46f}, {0.76f, 0.46f}, 0.2f, 0.2f, 0.25f, 0.62f,
          std::make_pair(std::string("Hair"), Placed{{0.f, 0.25f}, {0.47f, 0.94f}})};
}
// clang-format on

std::vector<Front> frontAnimals() {
  Front rabbit = monkeyFront();
  rabbit.prefix = "RBT1_";
  rabbit.build = Bridge_Method::CHAR_RABBIT_FRONT;
  rabbit.faceY = 0.35f;
  rabbit.ear1 = {{1.f, 0.f}, {0.38f, 0.82f}};
  rabbit.ear2 = {{0.f, 0.f}, {0.62f, 0.82f}};
  rabbit.leftHand = {0.32f, 0.4f};
  rabbit.rightHand = {0.68f, 0.4f};
  rabbit.leg2 = {0.39f, 0.19f};
  rabbit.leg1 = {0.61f, 0.19f};
  rabbit.bodyY = 0.29f;
  rabbit.eye1 = {0.27f, 0.44f};
  rabbit.eye2 = {0.73f, 0.44f};
  rabbit.mouthY = rabbit.noseY = 0.24f;
  rabbit.noseAnchorY = 0.2f;
  rabbit.browY = 0.64f;
  rabbit.top = std::make_pair(std::string("Bow"), Placed{kMid, {0.3f, 0.95f}});

  Front bear = monkeyFront();
  bear.prefix = "BR1_";
  bear.build = Bridge_Method::CHAR_BEAR_FRONT;
  bear.ear1 = {{0.7f, 0.4f}, {0.1f, 0.7f}};
  bear.ear2 = {{0.3f, 0.4f}, {0.9f, 0.7f}};
  bear.top = std::make_pair(std::string("Hair"), Placed{{1.f, 0.25f}, {0.53f, 0.94f}});

  Front cat = monkeyFront();
  cat.prefix = "CAT1_";
  cat.build = Bridge_Method::CHAR_CATE_FRONT;
  cat.faceY = 0.44f;
  cat.ear1 = {{0.7f, 0.4f}, {0.2f, 0.75f}};
  cat.ear2 = {{0.3f, 0.4f}, {0.8f, 0.75f}};
  cat.leftHand = {0.3f, 0.47f};
  cat.rightHand = {0.7f, 0.47f};
  cat.bodyY = 0.37f;
  cat.top.reset();

  return {monkeyFront(), rabbit, bear, cat};
}

std::vector<Drawn> frontLayout(const Front& a) {
  const Rect demo = demoBox();
  const Rect face = place(demo, kFaceSize, {0.5f, 0.f}, {0.5f, a.faceY});
  const Rect eyes = place(face, kPartSize, kMid, {0.5f, 0.4f});
  auto part = [&](const char* name) { return a.prefix + name + ".png"; };
  std::vector<Drawn> out = {
      // The see-through back face carries the ears; Demo itself is never seen.
      {part("Ear1"), place(face, kPartSize, a.ear1.anchor, a.ear1.at)},
      {part("Ear2"), place(face, kPartSize, a.ear2.anchor, a.ear2.at)},
      {part("Hand1"), place(demo, kPartSize, {0.8f, 1.f}, a.leftHand)},
      {part("Hand1"), place(demo, kPartSize, {0.2f, 1.f}, a.rightHand)},
      {part("Leg2"), place(demo, kPartSize, {0.5f, 1.f}, a.leg2)},
      {part("Leg1"), place(demo, kPartSize, {0.5f, 1.f}, a.leg1)},
      {part("Body"), place(demo, kPartSize, kMid, {0.5f, a.bodyY})},
      {part("Face"), face},
      {part("WEyes"), eyes},
      {part("Eye1"), place(eyes, kPartSize, kMid, a.eye1)},
      {part("Eye2"), place(eyes, kPartSize, kMid, a.eye2)},
      // the closed eyes are hidden
      {part("Chick"), place(face, kPartSize, {0.5f, 0.9f}, {0.5f, 0.24f})},
      {part("Makeup"), place(face, kPartSize, kMid, kMid)},
      {part("Mouth1"), place(face, kPartSize, {0.5f, 1.f}, {0.5f, a.mouthY})},
      {part("Nose"), place(face, kPartSize, {0.5f, a.noseAnchorY}, {0.5f, a.noseY})},
      {part("EBrow1"), place(face, kPartSize, kMid, {0.5f, a.browY})},
  };
  if (a.top) {
    out.push_back({part(a.top->first.c_str()),
                   place(face, kPartSize, a.top->second.anchor, a.top->second.at)});
  }
  return out;
}

// ---------------------------------------------------------------- side view

struct Side {
  std::string prefix;
  void (*build)(cb::Node*, std::string);
  Vec2 leg1, leg2;
  Placed tail;
  float bodyY;
  Vec2 hand;
  float faceY;
  std::optional<Placed> ear1OnFace;  // the rabbit's ears are on a back face instead
  std::optional<std::pair<std::string, Placed>> top;
};

// clang-format off
Side monkeySide() {
  return {"MNK2_", Bridge_Method::CHAR_MONKEY_SIDE, {0.53f, 0.17f}, {0.39f, 0.17f},
          {{0.9f, 0.f}, {0.4f, 0.18f}}, 0.3f, {0.47f, 0.38f}, 0.41f,
          Placed{{0.81f, 0.5f}, {0.35f, 0.73f}},
          std::make_pair(std::string("Hair"), Placed{{0.f, 0.25f}, {0.48f, 0.97f}})};
}
// clang-format on

std::vector<Side> sideAnimals() {
  Side rabbit = monkeySide();
  rabbit.prefix = "RBT2_";
  rabbit.build = Bridge_Method::CHAR_RABBIT_SIDE;
  rabbit.leg1 = {0.51f, 0.14f};
  rabbit.leg2 = {0.37f, 0.14f};
  rabbit.tail = {{1.f, 0.25f}, {0.28f, 0.15f}};
  rabbit.bodyY = 0.25f;
  rabbit.hand = {0.48f, 0.31f};
  rabbit.faceY = 0.33f;
  rabbit.ear1OnFace.reset();
  rabbit.top = std::make_pair(std::string("Bow"), Placed{kMid, {0.38f, 0.97f}});

  Side bear = monkeySide();
  bear.prefix = "BR2_";
  bear.build = Bridge_Method::CHAR_BEAR_SIDE;
  bear.tail = {{0.9f, 0.5f}, {0.3f, 0.18f}};
  bear.ear1OnFace = Placed{{0.81f, 0.5f}, {0.35f, 0.75f}};

  Side cat = monkeySide();
  cat.prefix = "CAT2_";
  cat.build = Bridge_Method::CHAR_CATE_SIDE;
  cat.leg1 = {0.53f, 0.19f};
  cat.leg2 = {0.39f, 0.19f};
  cat.tail = {{0.8f, 0.f}, {0.3f, 0.18f}};
  cat.bodyY = 0.32f;
  cat.faceY = 0.43f;
  cat.ear1OnFace = Placed{{0.65f, 0.12f}, {0.34f, 0.73f}};
  cat.top.reset();

  return {monkeySide(), rabbit, bear, cat};
}

std::vector<Drawn> sideLayout(const Side& a) {
  const Rect demo = demoBox();
  const Rect face = place(demo, kFaceSize, {0.5f, 0.f}, {0.5f, a.faceY});
  const Rect eyes = place(face, kPartSize, kMid, {0.72f, 0.45f});
  auto part = [&](const char* name) { return a.prefix + name + ".png"; };
  std::vector<Drawn> out;
  if (!a.ear1OnFace) {
    const Rect back = place(demo, kFaceSize, {0.5f, 0.f}, {0.5f, 0.33f});
    out.push_back({part("Ear2"), place(back, kPartSize, {0.95f, 0.f}, {0.45f, 0.92f})});
    out.push_back({part("Ear1"), place(back, kPartSize, {1.f, 0.f}, {0.4f, 0.88f})});
  }
  out.push_back({part("Leg1"), place(demo, kPartSize, {0.3f, 1.f}, a.leg1)});
  out.push_back({part("Tail"), place(demo, kPartSize, a.tail.anchor, a.tail.at)});
  out.push_back({part("Leg2"), place(demo, kPartSize, {0.5f, 1.f}, a.leg2)});
  out.push_back({part("Body"), place(demo, kPartSize, {0.53f, 0.5f}, {0.5f, a.bodyY})});
  out.push_back({part("Hand1"), place(demo, kPartSize, {0.1f, 0.9f}, a.hand)});
  out.push_back({part("Face"), face});
  if (a.ear1OnFace) {
    out.push_back({part("Ear1"), place(face, kPartSize, a.ear1OnFace->anchor, a.ear1OnFace->at)});
  }
  out.push_back({part("WEyes"), eyes});
  out.push_back({part("Eye1"), place(eyes, kPartSize, kMid, {0.6f, 0.5f})});
  out.push_back({part("Chick"), place(face, kPartSize, {0.5f, 0.9f}, {0.8f, 0.3f})});
  out.push_back({part("Mouth1"), place(face, kPartSize, {0.9f, 1.f}, {1.f, 0.38f})});
  out.push_back({part("EBrow1"), place(face, kPartSize, kMid, {0.68f, 0.68f})});
  if (a.top) {
    out.push_back({part(a.top->first.c_str()),
                   place(face, kPartSize, a.top->second.anchor, a.top->second.at)});
  }
  return out;
}

}  // namespace

TEST(CharactersLayout, FrontViewPartsSitWhereEachAnimalsMeasurementsPutThem) {
  for (const Front& a : frontAnimals()) {
    Stage s;
    s.frames->addCharacters();
    cb::Node* holder = s.addHolder(kHolderAt);
    a.build(holder, "STAND");
    s.h.step();
    expectDrawnAsLaidOut(s, frontLayout(a), a.prefix);
    // The right hand is the left one's picture, mirrored.
    auto hands = toolkit_test::spritesShowing(holder, a.prefix + "Hand1.png");
    ASSERT_EQ(hands.size(), 2u);
    EXPECT_FALSE(hands[0]->isFlippedX());
    EXPECT_TRUE(hands[1]->isFlippedX());
  }
}

TEST(CharactersLayout, SideViewPartsSitWhereEachAnimalsMeasurementsPutThem) {
  for (const Side& a : sideAnimals()) {
    Stage s;
    s.frames->addCharacters();
    cb::Node* holder = s.addHolder(kHolderAt);
    a.build(holder, "STAND");
    s.h.step();
    expectDrawnAsLaidOut(s, sideLayout(a), a.prefix);
  }
}

TEST(CharactersLayout, BlinkShowsTheClosedEyesInTheOpenEyesPlace) {
  Stage s;
  s.frames->addCharacters();
  cb::Node* holder = s.addHolder(kHolderAt);
  Bridge_Method::CHAR_BEAR_FRONT(holder, "STAND");
  const Rect face = place(demoBox(), kFaceSize, {0.5f, 0.f}, {0.5f, 0.42f});
  const Rect eyes = place(face, kPartSize, kMid, {0.5f, 0.4f});
  bool sawClosed = false;
  s.runUntil(3.5, [&] {
    auto closed = toolkit_test::visibleQuads(s.h, "BR1_CEyes.png");
    if (closed.empty()) return;
    sawClosed = true;
    EXPECT_FALSE(s.h.isDrawn("BR1_WEyes.png"));
    EXPECT_FALSE(s.h.isDrawn("BR1_Eye1.png"));
    EXPECT_NEAR(closed[0].rect.getMidX(), eyes.getMidX(), 0.01);
    EXPECT_NEAR(closed[0].rect.getMidY(), eyes.getMidY(), 0.01);
  });
  EXPECT_TRUE(sawClosed);
}
