// Cloth cutting: laying the wooden parts onto their outlines, tracing the cut lines with the
// mover, the scissors cutting back, the pieces leaving, and the end of the scene. The item's data
// is the test's own (the pack's art for item 1 of line 1).

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "clothes_test_support.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "game/workshop_clothes/cloth_cutting.h"

namespace {

using clothes_test::ClothesTest;

constexpr double kFrame = 1.0 / 60;

using clothes_test::ItemSpec;

std::vector<cb::Vec2> line(int n, cb::Vec2 from = {150, 250}) {
  return clothes_test::dotLine(n, from);
}

// Only the cuts differ from one test to the next.
ItemSpec cuts(std::vector<std::vector<cb::Vec2>> lines, std::vector<int> moves, int pieces) {
  ItemSpec d;
  d.cutLines = std::move(lines);
  d.cutMoves = std::move(moves);
  d.pieces = pieces;
  return d;
}

class Cutting : public ClothesTest {
 protected:
  ClothCuttingScene* openCutting(const ItemSpec& d) {
    ClothCuttingScene* s = openWithData<ClothCuttingScene>(clothes_test::itemData(d), 1, 1);
    EXPECT_TRUE(linesStarting("data error").empty());
    return s;
  }

  cb::Vec2 clothPoint(ClothCuttingScene* s, cb::Vec2 p) { return onScreen(s->view().cloth, p); }

  // Drags wooden part k from where it waits onto `to` (cloth pixels) and lets go there.
  void dropPart(ClothCuttingScene* s, size_t k, cb::Vec2 to) {
    dragTo(centreOf(s->view().waitingParts[k]), clothPoint(s, to));
  }

  // Lays every part on the middle of its place and waits for the cutting to start.
  void layAll(ClothCuttingScene* s) {
    h().advance(1.0f);
    for (size_t k = 0; k < s->view().waitingParts.size(); ++k) {
      dropPart(s, k, s->view().placedParts[k]->getBoundingBox().center());
    }
    ASSERT_TRUE(advanceUntil([&] { return s->view().mover != nullptr; }, 1.5f));
  }

  // Holds the mover and pushes it along the current line to its end.
  void trace(ClothCuttingScene* s) {
    const cb::Sprite* mover = s->view().mover;
    down(centreOf(mover));
    for (int i = 0; i < 100 && mover->isVisible(); ++i) move(centreOf(mover));
    up(centreOf(mover));
  }
};

class DropOnTheEdge : public Cutting, public ::testing::WithParamInterface<cb::Size> {};

TEST_P(DropOnTheEdge, CountsAndOnePixelOutsideThePartGoesBack) {
  const cb::Size window = GetParam();
  ClothCuttingScene* s = openWithData<ClothCuttingScene>(
      clothes_test::itemData(cuts({line(3)}, {0}, 2)), 1, 1, window);
  ASSERT_EQ(s->view().waitingParts.size(), 2u);
  h().advance(1.0f);
  // The place's box as drawn, in window pixels.
  const cb::Rect place = shop_test::Harness::worldBox(s->view().placedParts[0]);
  const cb::Vec2 start = s->view().waitingParts[0]->getPosition();
  EXPECT_EQ(start, cb::Vec2(100, 120));  // 50 pixels left of the data's point
  const float midX = place.getMidX();
  const float midY = place.getMidY();
  const struct {
    cb::Vec2 at;
    const char* where;
  } outside[] = {
      {{place.getMinX() - 1, midY}, "left"},
      {{place.getMaxX() + 1, midY}, "right"},
      {{midX, place.getMinY() - 1}, "below"},
      {{midX, place.getMaxY() + 1}, "above"},
  };
  for (const auto& c : outside) {
    SCOPED_TRACE(c.where);
    const size_t whooshes = h().playCount("Woosh_S1.mp3");
    dragTo(centreOf(s->view().waitingParts[0]), c.at);
    EXPECT_EQ(h().playCount("Woosh_S1.mp3"), whooshes + 1);
    EXPECT_FALSE(s->view().partPlaced[0]);
    EXPECT_TRUE(s->view().waitingParts[0]->isVisible());
    EXPECT_FALSE(s->view().placedParts[0]->isVisible());
    EXPECT_EQ(s->view().waitingParts[0]->getPosition(), start);
    // The copy is parked and back at the part's scale, not growing on.
    EXPECT_EQ(s->view().draggedParts[0]->getPosition(), PARKING_POINT);
    h().advance(0.6f);
    EXPECT_FLOAT_EQ(s->view().draggedParts[0]->getScale(), 0.5f);
    EXPECT_TRUE(s->view().outlines[0]->isVisible());
  }
  // The corner of the place's box counts; so does the far edge of the second part's.
  dragTo(centreOf(s->view().waitingParts[0]), {place.getMinX(), place.getMinY()});
  EXPECT_TRUE(s->view().partPlaced[0]);
  EXPECT_FALSE(s->view().waitingParts[0]->isVisible());
  EXPECT_TRUE(s->view().placedParts[0]->isVisible());
  // A placed part cannot be picked again.
  const size_t pushes = h().playCount("Push2.mp3");
  down(centreOf(s->view().waitingParts[0]));
  up(centreOf(s->view().waitingParts[0]));
  EXPECT_EQ(h().playCount("Push2.mp3"), pushes);

  const cb::Rect place1 = shop_test::Harness::worldBox(s->view().placedParts[1]);
  dragTo(centreOf(s->view().waitingParts[1]), {place1.getMaxX(), place1.getMaxY()});
  EXPECT_TRUE(s->view().partPlaced[1]);
  // Both placed: a second later the cloth falls apart into its pieces.
  h().advance(0.9f);
  EXPECT_EQ(s->view().mover, nullptr);
  h().advance(0.2f);
  ASSERT_NE(s->view().mover, nullptr);
  EXPECT_EQ(s->view().clothPieces.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Windows, DropOnTheEdge,
                         ::testing::Values(cb::Size(1024, 768), cb::Size(1920, 1080)),
                         [](const auto& info) {
                           return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                  std::to_string(static_cast<int>(info.param.height));
                         });

TEST_F(Cutting, TheFirstPickRemovesTheSlidingHintAndTouchesInTheFirstSecondDoNothing) {
  ClothCuttingScene* s = openCutting(cuts({line(3)}, {0}, 2));
  down(centreOf(s->view().waitingParts[1]));
  up(centreOf(s->view().waitingParts[1]));
  EXPECT_FALSE(h().played("Push2.mp3"));
  EXPECT_TRUE(s->view().hintHolder->getChildren().empty());
  h().advance(1.0f);
  ASSERT_EQ(s->view().hintHolder->getChildren().size(), 1u);
  auto* hand = dynamic_cast<cb::Sprite*>(s->view().hintHolder->getChildren().front());
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(hand->getPictureName(), "Hint_Hand2.png");
  // It slides from where the first part waits to its place.
  EXPECT_EQ(hand->getPosition(), s->view().waitingParts[0]->getPosition());
  h().advance(0.5f + 1.0f);
  EXPECT_EQ(hand->getPosition(), s->view().placedParts[0]->getPosition());
  // Parts can be placed in any order: the second first.
  dropPart(s, 1, s->view().placedParts[1]->getBoundingBox().center());
  EXPECT_TRUE(s->view().partPlaced[1]);
  EXPECT_TRUE(s->view().hintHolder->getChildren().empty());
  dropPart(s, 0, {0, 0});
  h().advance(2.0f);
  EXPECT_TRUE(s->view().hintHolder->getChildren().empty());
}

struct DotsCase {
  int dots;
};

class CutLine : public Cutting, public ::testing::WithParamInterface<DotsCase> {};

TEST_P(CutLine, IsDoneAfterOneAdvanceLessThanItsDotsAndTheScissorsTakeOneStepADot) {
  const int n = GetParam().dots;
  const std::vector<cb::Vec2> dots = line(n);
  ClothCuttingScene* s = openCutting(cuts({dots}, {0}, 2));
  layAll(s);
  const cb::Sprite* mover = s->view().mover;
  EXPECT_EQ(mover->getPosition(), dots[0]);
  EXPECT_EQ(s->view().hintHolder->getChildren().size(), 1u);  // the tapping hand on the first dot

  // A touch off the mover is not taken.
  down(clothPoint(s, dots[0] + cb::Vec2(0, 200)));
  up(clothPoint(s, dots[0] + cb::Vec2(0, 200)));
  EXPECT_FALSE(h().played("Push1.mp3"));

  down(centreOf(mover));
  EXPECT_TRUE(h().played("Push1.mp3"));
  EXPECT_TRUE(s->view().hintHolder->getChildren().empty());
  for (int i = 1; i < n; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(mover->isVisible());
    if (i == 1) {
      // A swipe off the mover leaves it behind, still held ...
      move(clothPoint(s, dots[0] + cb::Vec2(0, 150)));
      EXPECT_EQ(mover->getPosition(), dots[0]);
    }
    // ... and it goes on as soon as the finger is back on it, one dot a move.
    move(centreOf(mover));
    EXPECT_EQ(mover->getPosition(), dots[i]);
  }
  const double doneAt = h().time();
  EXPECT_FALSE(mover->isVisible());
  EXPECT_FALSE(s->view().cutLines[0]->isVisible());
  up(centreOf(mover));
  EXPECT_FALSE(h().played("Woosh_S2.mp3"));  // input is off while the scissors cut

  // The scissors start at the last dot and walk back, one dot every 0.2 s.
  ASSERT_EQ(s->view().clothPieces[1]->getChildren().size(), 1u);
  EXPECT_EQ(s->view().clothPieces[1]->getChildren().front()->getPosition(), dots.back());
  h().advance(0.1f);
  const auto snips = playTimes("Twizzer.mp3");
  ASSERT_GE(snips.size(), 1u);
  EXPECT_NEAR(snips[0], doneAt, kFrame + 1e-6);
  h().advance(0.2f * n);
  const auto all = playTimes("Twizzer.mp3");
  ASSERT_EQ(all.size(), static_cast<size_t>(n));
  for (size_t j = 1; j < all.size(); ++j) EXPECT_NEAR(all[j] - all[j - 1], 0.2, kFrame + 1e-6) << j;
  // The praise comes when the scissors are back at the first dot, n steps after they started:
  // one for the cut and one for the end of the scene (it was the only cut).
  const auto praised = praiseTimes();
  ASSERT_EQ(praised.size(), 2u);
  EXPECT_NEAR(praised[0] - all[0], 0.2 * n, kFrame + 1e-6);
  EXPECT_EQ(praised[1], praised[0]);
  EXPECT_EQ(h().playCount("Woosh_S2.mp3"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Dots, CutLine, ::testing::Values(DotsCase{2}, DotsCase{5}),
                         [](const auto& info) {
                           return std::to_string(info.param.dots) + "_dots";
                         });

TEST_F(Cutting, CutMovesZeroOneZeroThreeSendPieceOneRightAndPieceTwoDown) {
  ClothCuttingScene* s = openCutting(
      cuts({line(2, {100, 100}), line(2, {100, 160}), line(2, {100, 220}), line(2, {100, 280})},
           {0, 1, 0, 3}, 4));
  layAll(s);
  ASSERT_EQ(s->view().clothPieces.size(), 4u);
  std::vector<cb::Vec2> start;
  for (const cb::Sprite* p : s->view().clothPieces) start.push_back(p->getPosition());
  const auto piece = [&](int i) { return s->view().clothPieces[i]->getPosition() - start[i]; };

  // Cut 1 (move 0): nothing leaves; the next line is ready when the scissors are done.
  trace(s);
  ASSERT_TRUE(advanceUntil([&] { return s->view().mover->isVisible(); }, 1.0f));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(piece(i), cb::Vec2(0, 0)) << i;
  EXPECT_TRUE(s->view().cutLines[1]->isVisible());
  EXPECT_EQ(praises(), 1u);

  // Cut 2 (move 1): piece 1 slides 1000 cloth pixels to the right in 2 s; no touch is taken.
  trace(s);
  h().advance(0.5f);  // the scissors (2 dots)
  const double leaving = h().time();
  const size_t pushes = h().playCount("Push1.mp3");
  down(centreOf(s->view().mover));
  up(centreOf(s->view().mover));
  EXPECT_EQ(h().playCount("Push1.mp3"), pushes);
  ASSERT_TRUE(advanceUntil([&] { return s->view().mover->isVisible(); }, 3.0f));
  EXPECT_NEAR(h().time() - leaving, 2.0, 0.2);
  EXPECT_EQ(piece(1), cb::Vec2(1000, 0));
  EXPECT_EQ(piece(2), cb::Vec2(0, 0));

  // Cut 3 (move 0), cut 4 (move 3): piece 2 goes down.
  trace(s);
  ASSERT_TRUE(advanceUntil([&] { return s->view().mover->isVisible(); }, 1.0f));
  EXPECT_EQ(piece(2), cb::Vec2(0, 0));
  trace(s);
  h().advance(0.5f);
  const size_t before = praises();
  EXPECT_EQ(before, 4u);  // one a cut
  h().advance(2.0f);
  EXPECT_EQ(piece(2), cb::Vec2(0, -1000));
  EXPECT_EQ(piece(0), cb::Vec2(0, 0));
  EXPECT_EQ(piece(3), cb::Vec2(0, 0));
  // The last cut's second praise: the scene is done. The parts drop one after the other.
  EXPECT_EQ(praises(), 5u);
  const cb::Vec2 part0 = s->view().placedParts[0]->getPosition();
  const cb::Vec2 part1 = s->view().placedParts[1]->getPosition();
  h().advance(1.05f);
  EXPECT_EQ(s->view().placedParts[0]->getPosition(), part0 + cb::Vec2(0, -1000));
  EXPECT_GT(s->view().placedParts[1]->getPosition().y, part1.y - 1000);
  h().advance(0.5f);
  EXPECT_EQ(s->view().placedParts[1]->getPosition(), part1 + cb::Vec2(0, -1000));
  EXPECT_TRUE(h().hostCalls().empty());
  EXPECT_FALSE(h().played("Winner_S1.mp3"));
  // 3 s after the last cut: the advert, the jingle and the sewing scene.
  h().advance(1.5f);
  EXPECT_EQ(h().hostCalls(), std::vector<std::string>{"showInterstitial"});
  EXPECT_TRUE(h().played("Winner_S1.mp3"));
  EXPECT_EQ(h().scenesShown().back(), "G1_LVL2");
}

}  // namespace
