// The animals at the counter: rebuilding, the expressions, the talking mouth and the blink.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/game/characters_test_support.h"

using cb::Vec2;
using toolkit_test::actionsInTree;
using toolkit_test::forEachNode;
using toolkit_test::spritesShowing;
using toolkit_test::Stage;
using toolkit_test::theSprite;
using toolkit_test::visibleQuads;

namespace {

// One frame in seconds at 60 frames a second. A change can only be seen on a frame, so the timing
// checks below allow one and a half of these, 0.025 s.
constexpr double kFrame = 1.0 / 60.0;

// Adds the character frames to the stage at once, so that a test can build an animal straight
// after making it.
struct CharacterStage : Stage {
  explicit CharacterStage(cb::headless::HarnessOptions o = {}) : Stage(std::move(o)) {
    frames->addCharacters();
  }
};

// Index of the first visible quad of `label` in the last frame's drawing order, or -1.
long drawIndex(const cb::headless::Harness& h, const std::string& label, bool last = false) {
  // Quads with alpha 0 are passed over, as they are drawn but not seen. By default the search
  // stops at the first match; with last set it runs on and keeps the final one.
  long found = -1;
  auto quads = h.drawn();
  for (size_t i = 0; i < quads.size(); ++i) {
    if (quads[i].label == label && quads[i].color.a > 0) {
      found = static_cast<long>(i);
      if (!last) break;
    }
  }
  return found;
}

// Holds only what motion changes, not visibility or opacity. The comparison is exact, which suits
// a node that no action touches.
struct Pose {
  Vec2 position;
  float rotation, scaleX, scaleY;
  bool operator==(const Pose&) const = default;
};

// The poses come in the order of the tree walk, so two results can be compared only while no node
// was added, removed or moved within the tree.
std::vector<Pose> poses(cb::Node* root) {
  std::vector<Pose> out;
  forEachNode(root, [&](cb::Node* n) {
    out.push_back({n->getPosition(), n->getRotation(), n->getScaleX(), n->getScaleY()});
  });
  return out;
}

}  // namespace

TEST(CharactersFront, ASecondBuildReplacesTheFirstAnimalEntirely) {
  CharacterStage s;
  cb::Node* holder = s.addHolder({500, 100});
  showFrontView(holder, Animal::Monkey, "HEY");
  s.h.advance(0.5f);
  showFrontView(holder, Animal::Monkey, "SAD");
  ASSERT_EQ(holder->getChildrenCount(), 1u);
  auto* demo = dynamic_cast<cb::Sprite*>(holder->getChildren()[0]);
  ASSERT_NE(demo, nullptr);
  EXPECT_EQ(demo->getPictureName(), "MNK1_Demo.png");
  s.h.step();
  // Only the sad look is seen: the greeting paws and mouth are gone.
  EXPECT_TRUE(s.h.isDrawn("MNK1_Mouth5.png"));
  EXPECT_TRUE(s.h.isDrawn("MNK1_EBrow2.png"));
  EXPECT_FALSE(s.h.isDrawn("MNK1_Hand2.png"));
  EXPECT_FALSE(s.h.isDrawn("MNK1_Mouth3.png"));
  EXPECT_EQ(visibleQuads(s.h, "MNK1_Face.png").size(), 1u);
  EXPECT_EQ(visibleQuads(s.h, "MNK1_Hand1.png").size(), 2u);

  // Another animal on the same holder leaves nothing of the monkey.
  showFrontView(holder, Animal::Cat, "NORMAL");
  s.h.step();
  EXPECT_EQ(holder->getChildrenCount(), 1u);
  for (const auto& q : s.h.drawn()) EXPECT_EQ(q.label.rfind("CAT1_", 0), 0u) << q.label;
  // The holder itself is left as it was.
  EXPECT_EQ(holder->getPosition(), Vec2(500, 100));
  EXPECT_FLOAT_EQ(holder->getScale(), 1.f);
}

TEST(CharactersFront, AnyOtherExpressionStandsStillAndOnlyBlinks) {
  for (const char* expression : {"normal", "", "Happy", "HEY ", "SMILE"}) {
    CharacterStage s;
    cb::Node* holder = s.addHolder({500, 100});
    showFrontView(holder, Animal::Rabbit, expression);
    EXPECT_EQ(actionsInTree(holder), 1u) << '"' << expression << '"';
    cb::Sprite* closed = theSprite(holder, "RBT1_CEyes.png");
    ASSERT_NE(closed, nullptr);
    EXPECT_EQ(closed->getNumberOfRunningActions(), 1u);
    s.h.step();
    const auto still = poses(holder);
    s.h.advance(1.5f);
    EXPECT_EQ(poses(holder), still) << '"' << expression << '"';
    EXPECT_TRUE(s.h.isDrawn("RBT1_Mouth1.png"));
  }
}

TEST(CharactersFront, WaitingTalksFromThreeSecondsAndTheMouthComesBackAtSixPointSix) {
  CharacterStage s;
  cb::Node* holder = s.addHolder({500, 100});
  showFrontView(holder, Animal::Monkey, "WAITING");

  struct Shown {
    double t;
    std::string what;  // the talking frame seen, or "own" for the mouth's own picture
  };
  std::vector<Shown> runs;
  auto look = [&] {
    std::vector<std::string> seen;
    for (int i = 1; i <= 4; ++i) {
      const std::string f = "CHAR_Mouth" + std::to_string(i) + ".png";
      if (s.h.isDrawn(f)) seen.push_back(f);
    }
    const bool own = s.h.isDrawn("MNK1_Mouth1.png");
    // Exactly one mouth is seen at any moment.
    EXPECT_EQ(seen.size() + (own ? 1 : 0), 1u) << "at " << s.h.time();
    const std::string now = own ? "own" : (seen.empty() ? "none" : seen[0]);
    if (runs.empty() || runs.back().what != now) runs.push_back({s.h.time(), now});
  };
  s.runUntil(7.5, look);

  // clang-format off
  const std::vector<std::string> expected = {
      "own", "CHAR_Mouth1.png", "CHAR_Mouth2.png", "CHAR_Mouth3.png", "CHAR_Mouth4.png",
      "CHAR_Mouth1.png", "CHAR_Mouth2.png", "CHAR_Mouth3.png", "CHAR_Mouth4.png",
      "CHAR_Mouth1.png", "CHAR_Mouth2.png", "CHAR_Mouth3.png", "CHAR_Mouth4.png", "own"};
  // clang-format on
  ASSERT_EQ(runs.size(), expected.size());
  for (size_t i = 0; i < runs.size(); ++i) {
    EXPECT_EQ(runs[i].what, expected[i]) << "run " << i;
    if (i == 0) continue;
    const double when = i + 1 == runs.size() ? 6.6 : 3.0 + 0.3 * static_cast<double>(i - 1);
    EXPECT_NEAR(runs[i].t, when, 1.5 * kFrame) << "run " << i << " " << runs[i].what;
  }
  // The talking mouth is gone for good, and the mouth is drawn fully again.
  EXPECT_TRUE(spritesShowing(holder, "CHAR_Mouth1.png").empty());
  EXPECT_EQ(theSprite(holder, "MNK1_Mouth1.png")->getOpacity(), 255);
}

TEST(CharactersFront, WaitingHandsTurnOnceFromFiveToSixSeconds) {
  CharacterStage s;
  cb::Node* holder = s.addHolder({500, 100});
  showFrontView(holder, Animal::Bear, "WAITING");
  auto hands = spritesShowing(holder, "BR1_Hand1.png");
  ASSERT_EQ(hands.size(), 2u);
  cb::Node* left = hands[0];
  cb::Node* right = hands[1];
  float rightLowest = 0, leftHighest = 0;
  s.runUntil(7.5, [&] {
    const double t = s.h.time();
    const float r = right->getRotation(), l = left->getRotation();
    if (t < 5.0 - kFrame / 2 || t > 6.0 + kFrame / 2) {
      // The endless swings only: right 5 to 0, left -5 to 0.
      EXPECT_GE(r, -0.01f) << "at " << t;
      EXPECT_LE(r, 5.01f) << "at " << t;
      EXPECT_GE(l, -5.01f) << "at " << t;
      EXPECT_LE(l, 0.01f) << "at " << t;
    } else {
      rightLowest = std::min(rightLowest, r);
      leftHighest = std::max(leftHighest, l);
    }
    if (std::abs(t - 5.5) < kFrame / 2) {
      EXPECT_NEAR(r, -70, 0.5);
      EXPECT_NEAR(l, 70, 0.5);
    }
  });
  EXPECT_NEAR(rightLowest, -70, 0.5);
  EXPECT_NEAR(leftHighest, 70, 0.5);
}

TEST(CharactersFront, EachAnimalBlinksAtItsOwnFixedPeriod) {
  cb::headless::HarnessOptions o;
  o.random = {0, 2147483648u};  // open for 2 s, and for 2.5 s
  CharacterStage s(o);
  cb::Node* first = s.addHolder({250, 100});
  cb::Node* second = s.addHolder({750, 100});
  showFrontView(first, Animal::Monkey, "NORMAL");
  showFrontView(second, Animal::Monkey, "NORMAL");

  struct Eyes {
    const cb::Node* open;
    const cb::Node* closed;
    std::vector<std::pair<double, bool>> changes;  // (time, closed)
  };
  Eyes eyes[2] = {{theSprite(first, "MNK1_WEyes.png"), theSprite(first, "MNK1_CEyes.png"), {}},
                  {theSprite(second, "MNK1_WEyes.png"), theSprite(second, "MNK1_CEyes.png"), {}}};
  s.runUntil(8.5, [&] {
    for (Eyes& e : eyes) {
      bool openSeen = false, closedSeen = false;
      for (const auto& q : s.h.drawn()) {
        if (q.node == e.open && q.color.a > 0) openSeen = true;
        if (q.node == e.closed && q.color.a > 0) closedSeen = true;
      }
      EXPECT_NE(openSeen, closedSeen) << "at " << s.h.time();
      const bool wasClosed = !e.changes.empty() && e.changes.back().second;
      if (closedSeen != wasClosed) e.changes.emplace_back(s.h.time(), closedSeen);
    }
  });

  const std::vector<double> firstTimes = {2.0, 2.2, 4.2, 4.4, 6.4, 6.6};
  const std::vector<double> secondTimes = {2.5, 2.7, 5.2, 5.4, 7.9, 8.1};
  const std::vector<double>* expected[2] = {&firstTimes, &secondTimes};
  for (int k = 0; k < 2; ++k) {
    ASSERT_EQ(eyes[k].changes.size(), expected[k]->size()) << "animal " << k;
    for (size_t i = 0; i < eyes[k].changes.size(); ++i) {
      EXPECT_EQ(eyes[k].changes[i].second, i % 2 == 0);
      EXPECT_NEAR(eyes[k].changes[i].first, (*expected[k])[i], 1.5 * kFrame)
          << "animal " << k << " change " << i;
    }
  }
  // One number per build, none afterwards: the periods never change while the animals stand.
  EXPECT_EQ(s.h.scriptedRandom()->drawCount(), 2u);
}

TEST(CharactersFront, TheCatHasNoHairAndTheRabbitsBowSwingsLikeTheMonkeysHair) {
  CharacterStage s;
  cb::Node* monkey = s.addHolder({200, 100});
  cb::Node* rabbit = s.addHolder({500, 100});
  cb::Node* cat = s.addHolder({800, 100});
  showFrontView(monkey, Animal::Monkey, "NORMAL");
  showFrontView(rabbit, Animal::Rabbit, "NORMAL");
  showFrontView(cat, Animal::Cat, "NORMAL");

  EXPECT_TRUE(spritesShowing(cat, "CAT1_Hair.png").empty());
  EXPECT_TRUE(spritesShowing(cat, "CAT1_Bow.png").empty());
  EXPECT_TRUE(spritesShowing(rabbit, "RBT1_Hair.png").empty());
  // Same motions as the monkey, less the hair's swing and nothing in its place.
  EXPECT_EQ(actionsInTree(rabbit), actionsInTree(monkey));
  EXPECT_EQ(actionsInTree(cat) + 1, actionsInTree(monkey));

  cb::Node* hair = theSprite(monkey, "MNK1_Hair.png");
  cb::Node* bow = theSprite(rabbit, "RBT1_Bow.png");
  ASSERT_NE(hair, nullptr);
  ASSERT_NE(bow, nullptr);
  EXPECT_EQ(bow->getNumberOfRunningActions(), 1u);
  float lowest = 0, highest = 0;
  s.runUntil(2.5, [&] {
    EXPECT_FLOAT_EQ(bow->getRotation(), hair->getRotation()) << "at " << s.h.time();
    lowest = std::min(lowest, bow->getRotation());
    highest = std::max(highest, bow->getRotation());
  });
  EXPECT_NEAR(highest, 5, 0.01);
  EXPECT_NEAR(lowest, -5, 0.01);
}

TEST(CharactersFront, MonkeyGreetsWithBothPawsDrawnOverItsFace) {
  CharacterStage s;
  cb::Node* holder = s.addHolder({500, 100});
  showFrontView(holder, Animal::Monkey, "HEY");
  auto paws = spritesShowing(holder, "MNK1_Hand2.png");
  ASSERT_EQ(paws.size(), 2u);
  for (cb::Sprite* paw : paws) {
    cb::Node* hand = paw->getParent();
    EXPECT_EQ(hand->getChildrenCount(), 1u);
    EXPECT_EQ(hand->getLocalZOrder(), 1);
    EXPECT_EQ(hand->getOpacity(), 0);
  }
  s.h.step();
  EXPECT_FALSE(s.h.isDrawn("MNK1_Hand1.png"));
  EXPECT_TRUE(s.h.isDrawn("MNK1_Mouth3.png"));
  EXPECT_FALSE(s.h.isDrawn("MNK1_Mouth1.png"));
  EXPECT_GT(drawIndex(s.h, "MNK1_Hand2.png"), drawIndex(s.h, "MNK1_Hair.png"));
  // Left paw (anchor (1, 0) at (0.8 W, 0.6 H)), then the right, mirrored (anchor (0, 0) at
  // (0.2 W, 0.6 H)).
  EXPECT_EQ(paws[0]->getPosition(), Vec2(80, 48));
  EXPECT_EQ(paws[0]->getAnchorPoint(), Vec2(1, 0));
  EXPECT_FALSE(paws[0]->isFlippedX());
  EXPECT_EQ(paws[1]->getPosition(), Vec2(20, 48));
  EXPECT_EQ(paws[1]->getAnchorPoint(), Vec2(0, 0));
  EXPECT_TRUE(paws[1]->isFlippedX());
}

TEST(CharactersFront, BearAndCatGreetWithTheLeftPawOnly) {
  struct Case {
    const char* prefix;
    void (*build)(cb::Node*, std::string);
    Vec2 pawAt;
  };
  const Case cases[] = {{"BR1_", toolkit_test::front<Animal::Bear>, {80, 48}},
                        {"CAT1_", toolkit_test::front<Animal::Cat>, {90, 56}}};
  for (const Case& c : cases) {
    const std::string p = c.prefix;
    CharacterStage s;
    cb::Node* holder = s.addHolder({500, 100});
    c.build(holder, "HEY");
    cb::Sprite* paw = theSprite(holder, p + "Hand2.png");
    ASSERT_NE(paw, nullptr);
    EXPECT_EQ(paw->getPosition(), c.pawAt) << p;
    auto hands = spritesShowing(holder, p + "Hand1.png");
    ASSERT_EQ(hands.size(), 2u);
    cb::Node* left = paw->getParent();
    cb::Node* right = hands[0] == left ? hands[1] : hands[0];
    EXPECT_EQ(left->getLocalZOrder(), 1) << p;
    EXPECT_EQ(right->getLocalZOrder(), 0) << p;
    EXPECT_EQ(right->getOpacity(), 255) << p;
    EXPECT_EQ(right->getChildrenCount(), 0u) << p;
    cb::Node* face = nullptr;
    for (cb::Sprite* f : spritesShowing(holder, p + "Face.png")) {
      if (f->getOpacity() == 255) face = f;
    }
    ASSERT_NE(face, nullptr);
    s.h.advance(0.45f);
    s.runUntil(2.5, [&] {
      // The right hand waves between -20 and -10, the faces between 10 and 5.
      EXPECT_GE(right->getRotation(), -20.01f) << p << " at " << s.h.time();
      EXPECT_LE(right->getRotation(), -9.99f) << p << " at " << s.h.time();
      EXPECT_GE(face->getRotation(), 4.99f) << p << " at " << s.h.time();
      EXPECT_LE(face->getRotation(), 10.01f) << p << " at " << s.h.time();
      // Only the raised paw pulses.
      EXPECT_FLOAT_EQ(right->getScale(), 1.f);
    });
    EXPECT_EQ(visibleQuads(s.h, p + "Hand1.png").size(), 1u) << p;
  }
}

TEST(CharactersFront, SadAndHappyMouthsAndBrows) {
  struct Case {
    const char* prefix;
    void (*build)(cb::Node*, std::string);
    const char* sadMouth;
  };
  const Case cases[] = {{"MNK1_", toolkit_test::front<Animal::Monkey>, "MNK1_Mouth5.png"},
                        {"RBT1_", toolkit_test::front<Animal::Rabbit>, "RBT1_Mouth4.png"},
                        {"BR1_", toolkit_test::front<Animal::Bear>, "BR1_Mouth5.png"},
                        {"CAT1_", toolkit_test::front<Animal::Cat>, "CAT1_Mouth4.png"}};
  for (const Case& c : cases) {
    const std::string p = c.prefix;
    CharacterStage s;
    cb::Node* holder = s.addHolder({500, 100});
    c.build(holder, "SAD");
    s.h.step();
    EXPECT_TRUE(s.h.isDrawn(c.sadMouth)) << p;
    EXPECT_TRUE(s.h.isDrawn(p + "EBrow2.png")) << p;
    EXPECT_FALSE(s.h.isDrawn(p + "Mouth1.png")) << p;
    EXPECT_FALSE(s.h.isDrawn(p + "EBrow1.png")) << p;
    cb::Sprite* mouth = theSprite(holder, c.sadMouth);
    ASSERT_NE(mouth, nullptr);
    EXPECT_EQ(mouth->getPosition(), Vec2(50, 40)) << p;  // (0.5 W, 0.5 H) of the mouth
    EXPECT_EQ(mouth->getAnchorPoint(), Vec2(0.5f, 1.f)) << p;

    c.build(holder, "HAPPY");
    s.h.step();
    EXPECT_TRUE(s.h.isDrawn("CHAR_Mouth2.png")) << p;
    EXPECT_FALSE(s.h.isDrawn(p + "Mouth1.png")) << p;
    EXPECT_EQ(spritesShowing(holder, p + "Hand2.png").size(), 2u) << p;
  }
}

TEST(CharactersFront, HappyAnimalHopsInPlaceEverySecond) {
  CharacterStage s;
  cb::Node* holder = s.addHolder({500, 100});
  showFrontView(holder, Animal::Monkey, "HAPPY");
  cb::Node* demo = holder->getChildren()[0];
  const float ground = demo->getPositionY();
  std::vector<std::pair<double, float>> heights;
  float lowest = ground;
  s.runUntil(3.0, [&] {
    heights.emplace_back(s.h.time(), demo->getPositionY());
    lowest = std::min(lowest, demo->getPositionY());
  });
  // One hop of 50 points a second, in the middle of each second. (The sway that runs with it
  // takes its start from wherever the hop has the animal when a sway turns, so the ground line
  // may shift by a few points.)
  std::vector<std::pair<double, float>> tops;
  for (size_t i = 1; i + 1 < heights.size(); ++i) {
    if (heights[i].second > heights[i - 1].second && heights[i].second >= heights[i + 1].second) {
      tops.push_back(heights[i]);
    }
  }
  ASSERT_EQ(tops.size(), 3u);
  for (size_t i = 0; i < tops.size(); ++i) {
    EXPECT_NEAR(tops[i].first, 0.5 + static_cast<double>(i), 0.05) << "hop " << i;
    EXPECT_NEAR(tops[i].second, ground + 50, 5) << "hop " << i;
  }
  EXPECT_GT(lowest, ground - 5);
}
