// Rectangles, points and the affine transforms the scene graph is built on.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/geometry.h"

namespace cb {
namespace {

// Checks rectangle and transform arithmetic against numbers worked out by hand. Tables of cases
// cover the edges of containment and intersection, where rectangles include their borders. The
// transform tests cover the order of a product, the inverse with and without a solution, and the
// bounds of a turned rectangle.
struct ContainsCase {
  Rect rect;
  Vec2 point;
  bool inside;
};

TEST(CoreGeometry, ContainsIncludesTheEdgesAndAZeroSizeRectIsAPoint) {
  // The first rectangle covers x from 10 to 40 and y from 20 to 60, with both ends included, so a
  // step of 0.01 beyond a side is already outside.
  const ContainsCase cases[] = {
      {{10, 20, 30, 40}, {10, 20}, true},  // bottom-left corner
      {{10, 20, 30, 40}, {40, 60}, true},  // top-right corner
      {{10, 20, 30, 40}, {25, 60}, true},  // on the top edge
      {{10, 20, 30, 40}, {40.01f, 30}, false},
      {{10, 20, 30, 40}, {9.99f, 30}, false},
      {{10, 20, 30, 40}, {20, 19.99f}, false},
      {{5, 5, 0, 0}, {5, 5}, true},  // a point holds itself
      {{5, 5, 0, 0}, {5, 5.01f}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.rect.containsPoint(c.point), c.inside)
        << "rect " << c.rect.origin.x << "," << c.rect.origin.y << " " << c.rect.size.width << "x"
        << c.rect.size.height << " point " << c.point.x << "," << c.point.y;
  }
}

struct IntersectCase {
  Rect a, b;
  bool meet;
};

TEST(CoreGeometry, IntersectsCountsTouchingEdgesBothWays) {
  const IntersectCase cases[] = {
      {{0, 0, 10, 10}, {10, 0, 5, 5}, true},   // sharing the right edge
      {{0, 0, 10, 10}, {10, 10, 5, 5}, true},  // sharing one corner
      {{0, 0, 10, 10}, {10.5f, 0, 5, 5}, false},
      {{0, 0, 10, 10}, {2, 2, 3, 3}, true},  // inside
      {{0, 0, 10, 10}, {5, 5, 0, 0}, true},  // a point inside
      {{0, 0, 10, 10}, {0, 11, 10, 10}, false},
      {{3, 3, 0, 0}, {3, 3, 0, 0}, true},  // the same point
  };
  // Each pair is tried in both orders, because the answer must not depend on which rectangle is
  // asked.
  for (const auto& c : cases) {
    EXPECT_EQ(c.a.intersectsRect(c.b), c.meet);
    EXPECT_EQ(c.b.intersectsRect(c.a), c.meet);
  }
}

TEST(CoreGeometry, UnionCoversBothRectangles) {
  // The left edge is -5 and the right edge 10, so the width is 15. The bottom is 0 and the top 20
  // + 2 = 22.
  Rect u = Rect(0, 0, 10, 10).unionWith(Rect(-5, 20, 2, 2));
  EXPECT_EQ(u, Rect(-5, 0, 15, 22));
}

TEST(CoreGeometry, ProductAppliesTheRightFactorFirst) {
  Affine scale;
  scale.a = 2;
  scale.d = 3;
  Affine move = Affine::translation(10, 20);
  // move * scale: scale first, then move.
  Vec2 p = (move * scale).apply({1, 1});
  EXPECT_FLOAT_EQ(p.x, 12);
  EXPECT_FLOAT_EQ(p.y, 23);
  Vec2 q = (scale * move).apply({1, 1});
  EXPECT_FLOAT_EQ(q.x, 22);
  EXPECT_FLOAT_EQ(q.y, 63);
}

TEST(CoreGeometry, InverseUndoesARotatedScaledTransform) {
  Affine t;
  float c = std::cos(0.7f), s = std::sin(0.7f);
  t.a = c * 2;
  t.b = -s * 2;
  // The second scale is negative, so the transform also mirrors. Its determinant is -(c * c + s *
  // s) = -1, so an inverse exists.
  t.c = s * -0.5f;
  t.d = c * -0.5f;
  t.tx = 31;
  t.ty = -7;
  const Vec2 points[] = {{0, 0}, {5, -3}, {100, 250}};
  for (Vec2 p : points) {
    Vec2 back = t.inverse().apply(t.apply(p));
    // Going there and back in floats rounds, more so for the large point, so the comparison allows
    // a thousandth.
    EXPECT_NEAR(back.x, p.x, 1e-3);
    EXPECT_NEAR(back.y, p.y, 1e-3);
  }
}

TEST(CoreGeometry, ASingularTransformInvertsToOneThatHitsNothing) {
  Affine flat;
  // With both scales at zero, every point lands on one spot and no true inverse exists. The
  // substitute must send points outside even the huge rectangle below, so a flattened node cannot
  // be hit.
  flat.a = 0;
  flat.d = 0;
  Vec2 p = flat.inverse().apply({3, 4});
  EXPECT_FALSE(Rect(-1e9f, -1e9f, 2e9f, 2e9f).containsPoint(p));
}

TEST(CoreGeometry, ApplyRectGivesTheAxisAlignedBoundsOfTheTurnedCorners) {
  // A quarter turn clockwise (y up): (x, y) -> (y, -x).
  Affine quarter;
  quarter.a = 0;
  quarter.b = -1;
  quarter.c = 1;
  quarter.d = 0;
  // The corners land on (0, 0), (0, -40), (10, 0) and (10, -40), so the origin moves to the lowest
  // y and the sides swap to 10 x 40.
  Rect r = quarter.applyRect(Rect(0, 0, 40, 10));
  EXPECT_NEAR(r.origin.x, 0, 1e-5);
  EXPECT_NEAR(r.origin.y, -40, 1e-5);
  EXPECT_NEAR(r.size.width, 10, 1e-5);
  EXPECT_NEAR(r.size.height, 40, 1e-5);
}

}  // namespace
}  // namespace cb
