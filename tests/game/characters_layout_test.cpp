// How each animal looks standing still (an expression that is none of the names leaves the rig
// without motion), as the content pack's pictures assemble: every part hangs on the part it is
// attached to, the face's features sit on the face, the feet reach the floor, the hands mirror
// each other, and the closed eyes show where the open ones were. Where exactly each part lands
// is the rig table's business; tests/content/character_parts_test.cpp checks that it lands where
// the pack's pictures were drawn.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/scene/sprite.h"
#include "game/toolkit/atlases.h"
#include "tests/game/characters_test_support.h"

using cb::Rect;
using cb::Vec2;
using toolkit_test::Stage;

namespace {

using Builder = void (*)(cb::Node*, std::string);

struct AnimalCase {
  std::string prefix;
  Builder build;
  bool front;
};

const AnimalCase kAnimals[] = {
    {"RBT1_", toolkit_test::front<Animal::Rabbit>, true},
    {"MNK1_", toolkit_test::front<Animal::Monkey>, true},
    {"BR1_", toolkit_test::front<Animal::Bear>, true},
    {"CAT1_", toolkit_test::front<Animal::Cat>, true},
    {"RBT2_", toolkit_test::side<Animal::Rabbit>, false},
    {"MNK2_", toolkit_test::side<Animal::Monkey>, false},
    {"BR2_", toolkit_test::side<Animal::Bear>, false},
    {"CAT2_", toolkit_test::side<Animal::Cat>, false},
};

constexpr Vec2 kHolderAt{500, 100};

bool startsWith(const std::string& s, const std::string& prefix) {
  return s.compare(0, prefix.size(), prefix) == 0;
}

// A still animal on the real pack's pictures.
struct StillAnimal {
  explicit StillAnimal(const AnimalCase& a) {
    loadGameAtlases();
    holder = stage.addHolder(kHolderAt);
    a.build(holder, "STAND");
    stage.h.step();
  }
  // Where a picture of this animal is drawn (alpha above 0), in drawing order: the picture's
  // pixels (a trimmed frame's), or the whole frame's box.
  std::vector<Rect> drawn(const std::string& picture, bool wholeFrame = false) const {
    std::vector<Rect> out;
    for (const auto& q : toolkit_test::visibleQuads(stage.h, picture))
      out.push_back(wholeFrame ? cb::headless::Harness::worldBox(q.node) : q.rect);
    return out;
  }
  Stage stage;
  cb::Node* holder = nullptr;
};

bool centreInside(const Rect& part, const Rect& in) {
  return in.containsPoint(part.center());
}

}  // namespace

TEST(CharactersLayout, EveryPartOfAStillAnimalHangsOnThePartItIsAttachedTo) {
  for (const AnimalCase& a : kAnimals) {
    SCOPED_TRACE(a.prefix);
    StillAnimal still(a);
    ASSERT_EQ(still.stage.h.engine().assets().missingCount(), 0u);
    size_t parts = 0;
    for (const auto& q : still.stage.h.drawn()) {
      if (q.inRenderTarget || q.color.a == 0 || !startsWith(q.label, a.prefix)) continue;
      ++parts;
      // What it hangs on: the part it is a child of (the see-through ones included).
      const cb::Node* parent = q.node->getParent();
      ASSERT_NE(parent, nullptr);
      if (parent == still.holder) continue;
      EXPECT_TRUE(q.rect.intersectsRect(cb::headless::Harness::worldBox(parent)))
          << q.label << " floats free of what it is attached to";
    }
    EXPECT_GE(parts, 10u);
  }
}

TEST(CharactersLayout, TheFaceCarriesItsFeaturesAndTheFeetReachTheFloor) {
  for (const AnimalCase& a : kAnimals) {
    SCOPED_TRACE(a.prefix);
    StillAnimal still(a);
    auto pic = [&](const char* part) { return a.prefix + part + ".png"; };
    const std::vector<Rect> faces = still.drawn(pic("Face"));
    ASSERT_EQ(faces.size(), 1u);
    const Rect face = faces.front();
    std::vector<const char*> features = {"WEyes", "Eye1", "Chick", "Mouth1", "EBrow1"};
    if (a.front) features.insert(features.end(), {"Eye2", "Nose", "Makeup"});
    for (const char* f : features) {
      const std::vector<Rect> boxes = still.drawn(pic(f));
      ASSERT_EQ(boxes.size(), 1u) << f;
      EXPECT_TRUE(centreInside(boxes.front(), face)) << f << " is off the face";
    }
    // The pupils look out of the eye whites.
    const Rect whites = still.drawn(pic("WEyes")).front();
    for (const char* eye :
         a.front ? std::vector<const char*>{"Eye1", "Eye2"} : std::vector<const char*>{"Eye1"}) {
      EXPECT_TRUE(centreInside(still.drawn(pic(eye)).front(), whites)) << eye;
    }
    // The lowest point of both legs is on the floor the holder stands on, or below it.
    for (const char* leg : {"Leg1", "Leg2"}) {
      const std::vector<Rect> boxes = still.drawn(pic(leg));
      ASSERT_EQ(boxes.size(), 1u) << leg;
      EXPECT_LE(boxes.front().getMinY(), kHolderAt.y) << leg;
      EXPECT_GT(boxes.front().getMaxY(), kHolderAt.y) << leg;
    }
    // The head is above the body.
    const std::vector<Rect> body = still.drawn(pic("Body"));
    ASSERT_EQ(body.size(), 1u);
    EXPECT_GT(face.getMidY(), body.front().getMidY());
  }
}

TEST(CharactersLayout, FromTheFrontTheRightHandIsTheLeftOneMirrored) {
  for (const AnimalCase& a : kAnimals) {
    if (!a.front) continue;
    SCOPED_TRACE(a.prefix);
    StillAnimal still(a);
    const std::vector<Rect> hands = still.drawn(a.prefix + "Hand1.png");
    ASSERT_EQ(hands.size(), 2u);
    const Rect& left = hands[0].getMidX() < hands[1].getMidX() ? hands[0] : hands[1];
    const Rect& right = hands[0].getMidX() < hands[1].getMidX() ? hands[1] : hands[0];
    // Mirror images about the animal's middle, the holder's point.
    EXPECT_NEAR(kHolderAt.x - left.getMaxX(), right.getMinX() - kHolderAt.x, 0.01);
    EXPECT_NEAR(left.getMinY(), right.getMinY(), 0.01);
    EXPECT_NEAR(left.size.width, right.size.width, 0.01);
    auto sprites = toolkit_test::spritesShowing(still.holder, a.prefix + "Hand1.png");
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_NE(sprites[0]->isFlippedX(), sprites[1]->isFlippedX());
  }
}

TEST(CharactersLayout, BlinkShowsTheClosedEyesInTheOpenEyesPlace) {
  StillAnimal still({"BR1_", toolkit_test::front<Animal::Bear>, true});
  const std::vector<Rect> open = still.drawn("BR1_WEyes.png", true);
  ASSERT_EQ(open.size(), 1u);
  bool sawClosed = false;
  still.stage.runUntil(3.5, [&] {
    auto closed = still.drawn("BR1_CEyes.png", true);
    if (closed.empty()) return;
    sawClosed = true;
    EXPECT_FALSE(still.stage.h.isDrawn("BR1_WEyes.png"));
    EXPECT_FALSE(still.stage.h.isDrawn("BR1_Eye1.png"));
    EXPECT_NEAR(closed[0].getMidX(), open[0].getMidX(), 0.01);
    EXPECT_NEAR(closed[0].getMidY(), open[0].getMidY(), 0.01);
  });
  EXPECT_TRUE(sawClosed);
}
