// Where a node lands: anchors, rotation (clockwise), negative scale, nested spaces and bounding
// boxes in the parent's space.

#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "platform/headless/harness.h"

namespace cb {
namespace {

using headless::Harness;

// The 1e-3 tolerance absorbs rounding in the turned boxes. EXPECT rather than ASSERT lets one bad
// box report all four numbers and lets the calling loop go on to its next row, which the text in
// what identifies.
void expectRect(const Rect& got, const Rect& want, const char* what) {
  EXPECT_NEAR(got.origin.x, want.origin.x, 1e-3) << what;
  EXPECT_NEAR(got.origin.y, want.origin.y, 1e-3) << what;
  EXPECT_NEAR(got.size.width, want.size.width, 1e-3) << what;
  EXPECT_NEAR(got.size.height, want.size.height, 1e-3) << what;
}

void expectPoint(Vec2 got, Vec2 want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-3) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3) << what;
}

// One row of the table: how the node is set up, and the box it should then report.
struct BoxCase {
  const char* what;
  Vec2 anchor;
  float scaleX, scaleY;
  float rotation;
  bool ignoreAnchor;
  Rect box;  // for a 100 x 50 node at (200, 100)
};

TEST(NodeTransform, BoundingBoxFollowsAnchorScaleAndRotation) {
  Harness h;
  // Two rows by hand. Centre anchor: 200 - 0.5 * 100 = 150 and 100 - 0.5 * 50 = 75. Stretched then
  // turned: the scale comes first and makes 200 x 25, the turn swaps that to 25 x 200, and half of
  // each side off the position gives 187.5 and 0.
  const BoxCase cases[] = {
      {"centre anchor", {0.5f, 0.5f}, 1, 1, 0, false, {150, 75, 100, 50}},
      {"bottom-left anchor", {0, 0}, 1, 1, 0, false, {200, 100, 100, 50}},
      {"top-right anchor", {1, 1}, 1, 1, 0, false, {100, 50, 100, 50}},
      {"double size about the centre", {0.5f, 0.5f}, 2, 2, 0, false, {100, 50, 200, 100}},
      {"mirrored in x about the left edge", {0, 0}, -1, 1, 0, false, {100, 100, 100, 50}},
      {"negative uniform scale = half turn", {0.5f, 0.5f}, -1, -1, 0, false, {150, 75, 100, 50}},
      {"negative uniform scale at a corner", {0, 0}, -1, -1, 0, false, {100, 50, 100, 50}},
      {"quarter turn about the centre", {0.5f, 0.5f}, 1, 1, 90, false, {175, 50, 50, 100}},
      // Clockwise: the node's right edge swings down below the anchor.
      {"quarter turn about the corner", {0, 0}, 1, 1, 90, false, {200, 0, 50, 100}},
      {"eighth turn",
       {0.5f, 0.5f},
       1,
       1,
       45,
       false,
       {200 - 53.0330f, 100 - 53.0330f, 106.0660f, 106.0660f}},
      {"stretched then turned", {0.5f, 0.5f}, 2, 0.5f, 90, false, {187.5f, 0, 25, 200}},
      {"anchor ignored", {0.5f, 0.5f}, 1, 1, 0, true, {200, 100, 100, 50}},
  };
  for (const auto& c : cases) {
    // Nothing here deletes the node. The engine inside the harness holds parentless nodes too and
    // destroys them when it goes.
    Node* n = Node::create();
    n->setContentSize({100, 50});
    n->setPosition(200, 100);
    n->setAnchorPoint(c.anchor);
    n->setScale(c.scaleX, c.scaleY);
    n->setRotation(c.rotation);
    // With this flag the position means the bottom-left corner, so the last row starts at (200,
    // 100) although its anchor is the centre.
    n->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
    expectRect(n->getBoundingBox(), c.box, c.what);
  }
}

TEST(NodeTransform, RotationIsClockwiseWithYUp) {
  Harness h;
  Node* n = Node::create();
  n->setRotation(90);
  // The node has no parent and was never moved, so the result shows the turn alone: (x, y) becomes
  // (y, -x).
  expectPoint(n->convertToWorldSpace({10, 0}), {0, -10}, "x axis turns down");
  expectPoint(n->convertToWorldSpace({0, 10}), {10, 0}, "y axis turns right");
  // The angle is set, not added. Were it added to the earlier 90, the node would be upright again
  // and the point would stay at (10, 0).
  n->setRotation(-90);
  expectPoint(n->convertToWorldSpace({10, 0}), {0, 10}, "negative turns counter-clockwise");
}

TEST(NodeTransform, NestedSpacesCombineAndConvertBothWays) {
  Harness h;
  Scene* scene = Scene::create();
  Node* parent = Node::create();
  parent->setContentSize({40, 40});
  // Half of 40 x 40 makes (20, 20) the point that is pinned to the position, and both the doubling
  // and the turn work around it.
  parent->setAnchorPoint({0.5f, 0.5f});
  parent->setPosition(300, 200);
  parent->setScale(2);
  parent->setRotation(90);
  scene->addChild(parent);
  Node* child = Node::create();
  child->setContentSize({10, 4});
  child->setPosition(30, 20);  // in the parent's own space: 10 right of its centre
  parent->addChild(child);

  // Parent centre (20,20) sits at (300,200); 10 to the right, doubled and turned clockwise,
  // goes 20 down.
  expectPoint(child->convertToWorldSpace({0, 0}), {300, 180}, "child origin");
  expectPoint(parent->convertToNodeSpace({300, 180}), {30, 20}, "back into the parent");
  // An uneven point, so swapped axes or a lost sign would show. In the parent it is (37, 23),
  // which is (17, 3) from the centre; doubled and turned that is (6, -34), so the world point is
  // (306, 166).
  expectPoint(child->convertToNodeSpace(child->convertToWorldSpace({7, 3})), {7, 3}, "round trip");
  // The child's box in window pixels: 20 x 8 turned to 8 x 20, hanging below (300, 180).
  Rect world = headless::Harness::worldBox(child);
  expectRect(world, {300, 160, 8, 20}, "world box");
  // Its bounding box stays in the parent's space.
  expectRect(child->getBoundingBox(), {30, 20, 10, 4}, "box in parent space");
}

TEST(NodeTransform, AnchorRelativeConversionsMeasureFromTheAnchor) {
  Harness h;
  Node* n = Node::create();
  n->setContentSize({60, 20});
  n->setAnchorPoint({0.5f, 0.5f});
  n->setPosition(100, 100);
  // The AR forms count from the anchor, here (30, 10) inside the node, instead of from its
  // bottom-left corner. The plain conversion of this point would give (30, 10).
  expectPoint(n->convertToNodeSpaceAR({100, 100}), {0, 0}, "the anchor itself");
  expectPoint(n->convertToNodeSpaceAR({110, 95}), {10, -5}, "off the anchor");
  expectPoint(n->convertToWorldSpaceAR({-30, -10}), {70, 90}, "bottom-left corner");
}

TEST(NodeTransform, ScenesAndLayersFillTheWindowAndIgnoreTheirAnchor) {
  headless::HarnessOptions o;
  o.window = {800, 600};
  Harness h(o);
  Scene* s = Scene::create();
  Layer* l = Layer::create();
  // The casts give the braced list a single element type; from a Scene* and a Layer* the loop
  // could not deduce one.
  for (Node* n : {static_cast<Node*>(s), static_cast<Node*>(l)}) {
    EXPECT_EQ(n->getContentSize(), Size(800, 600));
    EXPECT_TRUE(n->isIgnoreAnchorPointForPosition());
    expectRect(n->getBoundingBox(), {0, 0, 800, 600}, "window box");
  }
}

TEST(NodeTransform, ChangingGeometryMovesTheNodeAtOnce) {
  Harness h;
  Node* n = Node::create();
  n->setContentSize({10, 10});
  n->setPosition(5, 5);
  // This first read matters: a box or transform remembered from here would come back stale in the
  // checks below.
  expectRect(n->getBoundingBox(), {5, 5, 10, 10}, "first");
  n->setPositionX(50);
  n->setScaleY(3);
  expectRect(n->getBoundingBox(), {50, 5, 10, 30}, "after moving and stretching");
  n->setContentSize({20, 10});
  // The right edge is now pinned at x = 50, so the box starts at 50 - 20 = 30. The height stays 30
  // because the y scale of 3 still applies to the new size.
  n->setAnchorPoint({1, 0});
  expectRect(n->getBoundingBox(), {30, 5, 20, 30}, "after resizing and re-anchoring");
}

}  // namespace
}  // namespace cb
