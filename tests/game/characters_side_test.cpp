// The walking animals: the pace follows the window's width, the way they face, the bag in the
// hand, and rebuilding.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/game/characters_test_support.h"

using cb::Vec2;
using toolkit_test::actionsInTree;
using toolkit_test::spritesShowing;
using toolkit_test::Stage;
using toolkit_test::theSprite;

namespace {

struct CharacterStage : Stage {
  explicit CharacterStage(cb::Size window = {1024, 768}) : Stage(options(window)) {
    frames->addCharacters();
  }
  static cb::headless::HarnessOptions options(cb::Size window) {
    cb::headless::HarnessOptions o;
    o.window = window;
    return o;
  }
};

// Times at which a sampled value reaches a local top.
std::vector<double> tops(const std::vector<std::pair<double, float>>& samples) {
  std::vector<double> out;
  for (size_t i = 1; i + 1 < samples.size(); ++i) {
    // A strict rise before and no rise after, so a flat top counts once, at its first sample: 0,
    // 1, 1, 0 gives one top, at the second. The first and last samples are never tops, so a run
    // must go on a little past the last top it needs.
    if (samples[i].second > samples[i - 1].second && samples[i].second >= samples[i + 1].second) {
      out.push_back(samples[i].first);
    }
  }
  return out;
}

struct AnimalCase {
  const char* prefix;
  void (*build)(cb::Node*, std::string);
};
const AnimalCase kAnimals[] = {{"MNK2_", toolkit_test::side<Animal::Monkey>},
                               {"RBT2_", toolkit_test::side<Animal::Rabbit>},
                               {"BR2_", toolkit_test::side<Animal::Bear>},
                               {"CAT2_", toolkit_test::side<Animal::Cat>}};

}  // namespace

TEST(CharactersSide, OnA1024WideWindowTheLegsStepEveryTwoHundredAndTwentyTwoMilliseconds) {
  CharacterStage s({1024, 768});
  cb::Node* holder = s.addHolder({500, 100});
  showSideView(holder, Animal::Monkey, "NORMAL");
  cb::Node* leg2 = theSprite(holder, "MNK2_Leg2.png");
  cb::Node* leg1 = theSprite(holder, "MNK2_Leg1.png");
  cb::Node* face = theSprite(holder, "MNK2_Face.png");
  ASSERT_TRUE(leg2 && leg1 && face);
  const Vec2 leg2At = leg2->getPosition(), leg1At = leg1->getPosition();

  std::vector<std::pair<double, float>> leg2X, faceTurn;
  float leg2Far = leg2At.x, leg1Far = leg1At.x;
  s.runUntil(4.0, [&] {
    leg2X.emplace_back(s.h.time(), leg2->getPositionX());
    faceTurn.emplace_back(s.h.time(), face->getRotation());
    leg2Far = std::max(leg2Far, leg2->getPositionX());
    leg1Far = std::min(leg1Far, leg1->getPositionX());
    EXPECT_EQ(leg2->getPositionY(), leg2At.y);
  });
  // The legs kick 35 points out, in opposite directions.
  EXPECT_NEAR(leg2Far - leg2At.x, 35, 0.5);
  EXPECT_NEAR(leg1At.x - leg1Far, 35, 0.5);

  const double bx = 1024.0 / 1385.0;
  // A kick out and back is two steps of 0.3 x bx (about 0.2218 s); a face swing half is 0.6 x bx.
  auto legTops = tops(leg2X);
  ASSERT_GE(legTops.size(), 6u);
  EXPECT_NEAR(legTops[0], 0.3 * bx, 1.0 / 60);
  EXPECT_NEAR((legTops[5] - legTops[0]) / 10, 0.3 * bx, 0.0025);
  auto faceTops = tops(faceTurn);
  ASSERT_GE(faceTops.size(), 3u);
  EXPECT_NEAR(faceTops[0], 0.6 * bx, 1.0 / 60);
  EXPECT_NEAR((faceTops[2] - faceTops[0]) / 4, 0.6 * bx, 0.0025);
}

TEST(CharactersSide, TheWideWindowWalksSlower) {
  // bx = 1 on a 1385-wide window: the leg steps take their base 0.3 s.
  CharacterStage s({1385, 768});
  cb::Node* holder = s.addHolder({500, 100});
  showSideView(holder, Animal::Bear, "NORMAL");
  cb::Node* leg2 = theSprite(holder, "BR2_Leg2.png");
  std::vector<std::pair<double, float>> xs;
  s.runUntil(3.5, [&] { xs.emplace_back(s.h.time(), leg2->getPositionX()); });
  auto legTops = tops(xs);
  ASSERT_GE(legTops.size(), 5u);
  EXPECT_NEAR((legTops[4] - legTops[0]) / 8, 0.3, 0.0025);
}

TEST(CharactersSide, LeavingAnimalsFaceTheOtherWay) {
  for (const AnimalCase& a : kAnimals) {
    for (const char* expression : {"NORMAL", "HAPPY", "SAD"}) {
      CharacterStage s;
      cb::Node* holder = s.addHolder({500, 100});
      a.build(holder, expression);
      s.h.advance(0.5f);
      ASSERT_EQ(holder->getChildrenCount(), 1u);
      cb::Node* demo = holder->getChildren()[0];
      const bool leaving = std::string(expression) != "NORMAL";
      EXPECT_EQ(demo->getScaleX() < 0, leaving) << a.prefix << expression;
      if (leaving) {
        EXPECT_FLOAT_EQ(demo->getScaleX(), -1) << a.prefix << expression;
        EXPECT_FLOAT_EQ(demo->getScaleY(), 1) << a.prefix << expression;
      }
      // Mirroring is on the animal, never on the holder the shop moves around.
      EXPECT_FLOAT_EQ(holder->getScaleX(), 1);
    }
  }
}

TEST(CharactersSide, HappyAnimalCarriesTheBagUnderItsHand) {
  for (const AnimalCase& a : kAnimals) {
    const std::string hand = std::string(a.prefix) + "Hand1.png";
    CharacterStage s;
    cb::Node* holder = s.addHolder({500, 100});
    a.build(holder, "HAPPY");
    cb::Sprite* bag = theSprite(holder, "Bag_Img2.png");
    ASSERT_NE(bag, nullptr) << a.prefix;
    cb::Node* arm = bag->getParent();
    ASSERT_EQ(arm->getChildrenCount(), 2u);
    EXPECT_EQ(arm->getChildren()[0], bag);
    auto* cover = dynamic_cast<cb::Sprite*>(arm->getChildren()[1]);
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->getPictureName(), hand);
    EXPECT_EQ(dynamic_cast<cb::Sprite*>(arm)->getPictureName(), hand);
    EXPECT_FLOAT_EQ(arm->getRotation(), 30);
    EXPECT_FLOAT_EQ(bag->getRotation(), -40);
    EXPECT_EQ(bag->getAnchorPoint(), Vec2(0.1f, 0.9f));
    EXPECT_EQ(bag->getPosition(), Vec2(50, 0));
    EXPECT_EQ(cover->getPosition(), Vec2(50, 40));

    s.h.step();
    // Drawn: the hand, the bag over it, and the hand's copy over the bag's handle.
    std::vector<std::string> order;
    for (const auto& q : s.h.drawn()) {
      if (q.label == hand || q.label == "Bag_Img2.png") order.push_back(q.label);
    }
    EXPECT_EQ(order, (std::vector<std::string>{hand, "Bag_Img2.png", hand})) << a.prefix;
  }
}

TEST(CharactersSide, ASecondBuildLeavesOneAnimal) {
  CharacterStage s;
  cb::Node* holder = s.addHolder({500, 100});
  showSideView(holder, Animal::Rabbit, "NORMAL");
  s.h.advance(0.3f);
  showSideView(holder, Animal::Rabbit, "SAD");
  ASSERT_EQ(holder->getChildrenCount(), 1u);
  s.h.step();
  EXPECT_FLOAT_EQ(holder->getChildren()[0]->getScaleX(), -1);
  EXPECT_TRUE(s.h.isDrawn("RBT2_Mouth2.png"));
  EXPECT_FALSE(s.h.isDrawn("RBT2_Mouth1.png"));
  EXPECT_EQ(toolkit_test::visibleQuads(s.h, "RBT2_Face.png").size(), 1u);
}

TEST(CharactersSide, AnyOtherExpressionStandsBlinkingWithoutWalking) {
  for (const AnimalCase& a : kAnimals) {
    CharacterStage s;
    cb::Node* holder = s.addHolder({500, 100});
    a.build(holder, "WALKING");
    EXPECT_EQ(actionsInTree(holder), 1u) << a.prefix;
    cb::Sprite* closed = theSprite(holder, std::string(a.prefix) + "CEyes.png");
    ASSERT_NE(closed, nullptr);
    EXPECT_EQ(closed->getNumberOfRunningActions(), 1u);
    cb::Node* leg = theSprite(holder, std::string(a.prefix) + "Leg2.png");
    const Vec2 at = leg->getPosition();
    s.h.advance(1.0f);
    EXPECT_EQ(leg->getPosition(), at) << a.prefix;
    EXPECT_FLOAT_EQ(holder->getChildren()[0]->getScaleX(), 1) << a.prefix;
  }
}

TEST(CharactersSide, SadRabbitsBobKeepsOneSecondAMoveWhileTheOthersFollowThePace) {
  // On a 1024-wide window the monkey's bob takes 1.1 x bx a move, the rabbit's 1 s. Each first
  // moves to where it already is (y 0), then up 3 points.
  CharacterStage s({1024, 768});
  cb::Node* monkey = s.addHolder({250, 100});
  cb::Node* rabbit = s.addHolder({750, 100});
  showSideView(monkey, Animal::Monkey, "SAD");
  showSideView(rabbit, Animal::Rabbit, "SAD");
  cb::Node* monkeyDemo = monkey->getChildren()[0];
  cb::Node* rabbitDemo = rabbit->getChildren()[0];
  std::vector<std::pair<double, float>> my, ry;
  s.runUntil(4.5, [&] {
    my.emplace_back(s.h.time(), monkeyDemo->getPositionY());
    ry.emplace_back(s.h.time(), rabbitDemo->getPositionY());
  });
  auto monkeyTops = tops(my), rabbitTops = tops(ry);
  ASSERT_GE(monkeyTops.size(), 2u);
  ASSERT_GE(rabbitTops.size(), 2u);
  EXPECT_NEAR(rabbitTops[0], 2.0, 1.0 / 60);
  EXPECT_NEAR(rabbitTops[1] - rabbitTops[0], 2.0, 1.0 / 60);
  EXPECT_NEAR(monkeyTops[0], 2 * 1.1 * 1024 / 1385, 1.0 / 60);
  EXPECT_NEAR(monkeyTops[1] - monkeyTops[0], 2 * 1.1 * 1024 / 1385, 1.0 / 60);
  float highest = 0;
  for (auto [t, y] : ry) highest = std::max(highest, y);
  EXPECT_NEAR(highest, 3, 0.01);
}

TEST(CharactersSide, RabbitWalksWithShorterKicksAndBouncingEars) {
  CharacterStage s({1385, 768});
  cb::Node* holder = s.addHolder({500, 100});
  showSideView(holder, Animal::Rabbit, "NORMAL");
  cb::Node* leg2 = theSprite(holder, "RBT2_Leg2.png");
  cb::Node* ear2 = theSprite(holder, "RBT2_Ear2.png");
  cb::Node* tail = theSprite(holder, "RBT2_Tail.png");
  const Vec2 legAt = leg2->getPosition(), earAt = ear2->getPosition();
  float legFar = legAt.x, earFar = earAt.x, tailLow = 0, tailHigh = 0;
  s.runUntil(2.5, [&] {
    legFar = std::max(legFar, leg2->getPositionX());
    earFar = std::max(earFar, ear2->getPositionX());
    tailLow = std::min(tailLow, tail->getRotation());
    tailHigh = std::max(tailHigh, tail->getRotation());
  });
  EXPECT_NEAR(legFar - legAt.x, 30, 0.5);
  EXPECT_NEAR(earFar - earAt.x, 10, 0.2);
  EXPECT_NEAR(tailLow, -10, 0.01);
  EXPECT_NEAR(tailHigh, 10, 0.01);
  // The see-through back face swings with the face and carries both ears.
  cb::Node* back = ear2->getParent();
  EXPECT_EQ(dynamic_cast<cb::Sprite*>(back)->getPictureName(), "RBT2_Face.png");
  EXPECT_EQ(back->getOpacity(), 0);
  EXPECT_EQ(theSprite(holder, "RBT2_Ear1.png")->getParent(), back);
  EXPECT_EQ(back->getNumberOfRunningActions(), 1u);
}

TEST(CharactersSide, CatWalksWithoutHair) {
  CharacterStage s;
  cb::Node* monkey = s.addHolder({250, 100});
  cb::Node* cat = s.addHolder({750, 100});
  showSideView(monkey, Animal::Monkey, "NORMAL");
  showSideView(cat, Animal::Cat, "NORMAL");
  EXPECT_TRUE(spritesShowing(cat, "CAT2_Hair.png").empty());
  // The monkey's hair pulses and swings; nothing of the cat does instead.
  EXPECT_EQ(actionsInTree(cat) + 2, actionsInTree(monkey));
}
