// The special nodes: a clipping node's mask, a draw node's segments, a progress bar over a
// progress-to, and a render texture that dots are stamped into.

#include <algorithm>
#include <cmath>

#include "engine/action/action.h"
#include "engine/render/renderer.h"
#include "engine/scene/clipping_node.h"
#include "engine/scene/draw_node.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"
#include "platform/headless/recording_renderer.h"
#include "tests/engine/widget_fixture.h"

namespace cb::widget_test {
namespace {

using Nodes = WidgetTest;

// Only the order of the command types, so that a whole frame can be compared with one expected
// sequence.
std::vector<DrawCmd> kinds(const DrawList& list) {
  std::vector<DrawCmd> out;
  for (const DrawCommand& c : list.commands()) out.push_back(c.type);
  return out;
}

// Smallest upright box around a command's vertices. All commands share one vertex array and own
// the range from first to first + count. The command needs at least one vertex, because the first
// one seeds the minimum and maximum.
Rect boundsOf(const DrawList& list, const DrawCommand& c) {
  const auto& v = list.vertices();
  float x0 = v[c.first].x, x1 = x0, y0 = v[c.first].y, y1 = y0;
  for (uint32_t i = c.first; i < c.first + c.count; ++i) {
    x0 = std::min(x0, v[i].x);
    x1 = std::max(x1, v[i].x);
    y0 = std::min(y0, v[i].y);
    y1 = std::max(y1, v[i].y);
  }
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

// ------------------------------------------------------------------ clipping node

TEST_F(Nodes, AClippingNodeDrawsItsStencilIntoAMaskAndItsChildrenInsideIt) {
  Sprite* stencil = Sprite::create("stencil.png");
  stencil->setPosition(512, 300);
  // The clipping node stays at the origin, so the stencil's position is also its place on screen:
  // the 64 x 64 picture centred on (512, 300) starts at (480, 268).
  ClippingNode* clip = ClippingNode::create(stencil);
  // The threshold travels with the BeginMask command, where it is checked below. The stencil
  // picture's alpha, 128 of 255, is above it.
  clip->setAlphaThreshold(0.1f);
  Sprite* content = Sprite::create("box.png");
  content->setPosition(500, 290);
  clip->addChild(content);
  scene()->addChild(clip);
  h().step();

  EXPECT_EQ(kinds(frame()),
            (std::vector<DrawCmd>{DrawCmd::BeginMask, DrawCmd::Quads, DrawCmd::ApplyMask,
                                  DrawCmd::Quads, DrawCmd::EndMask}));
  const auto& c = frame().commands();
  EXPECT_FLOAT_EQ(c[0].alphaThreshold, 0.1f);
  EXPECT_EQ(c[1].label, "stencil.png");
  EXPECT_TRUE(near(boundsOf(frame(), c[1]), Rect(480, 268, 64, 64)));
  EXPECT_EQ(c[3].label, "box.png");
  EXPECT_EQ(clip->getChildrenCount(), 1u) << "the stencil is not a child";
  EXPECT_EQ(clip->getStencil(), stencil);

  // Removing every child keeps the mask; the stencil stays.
  clip->removeAllChildren();
  h().step();
  EXPECT_EQ(kinds(frame()), (std::vector<DrawCmd>{DrawCmd::BeginMask, DrawCmd::Quads,
                                                  DrawCmd::ApplyMask, DrawCmd::EndMask}));
}

TEST_F(Nodes, AClippingNodeMovesItsStencilWithIt) {
  Sprite* stencil = Sprite::create("stencil.png");
  stencil->setPosition(32, 32);
  ClippingNode* clip = ClippingNode::create(stencil);
  // The stencil covers 0..64 in the clipping node's space. Doubled and moved by (100, 50), it
  // covers 100..228 by 50..178.
  clip->setPosition(100, 50);
  clip->setScale(2.f);
  scene()->addChild(clip);
  h().step();
  const auto& c = frame().commands();
  ASSERT_GE(c.size(), 2u);
  EXPECT_TRUE(near(boundsOf(frame(), c[1]), Rect(100, 50, 128, 128)));
}

TEST_F(Nodes, HiddenClippingNodeOrNoStencil) {
  ClippingNode* clip = ClippingNode::create();
  clip->addChild(Sprite::create("box.png"));
  scene()->addChild(clip);
  h().step();
  EXPECT_EQ(kinds(frame()), std::vector<DrawCmd>{DrawCmd::Quads}) << "no stencil: no mask";
  clip->setStencil(Sprite::create("stencil.png"));
  // Hiding the node must drop the mask commands along with the child, not leave an empty mask
  // behind.
  clip->setVisible(false);
  h().step();
  EXPECT_TRUE(frame().commands().empty());
}

// ------------------------------------------------------------------ draw node

TEST_F(Nodes, ADrawNodeSegmentIsASolidBandWithRoundEndsInTheNodesSpace) {
  DrawNode* d = DrawNode::create();
  d->drawSegment({0, 0}, {100, 0}, 2.f, Color4F{1.f, 0.f, 0.f, 1.f});
  // The node's origin is the pivot, so after the turn the segment runs from (50, 400) down to (50,
  // 300). With a radius of 2 its bounds are 48..52 by 298..402.
  d->setPosition(50, 400);
  d->setRotation(90);  // clockwise: the segment points down
  scene()->addChild(d);
  h().step();
  const auto& c = frame().commands();
  ASSERT_EQ(c.size(), 1u);
  EXPECT_EQ(c[0].type, DrawCmd::Triangles);
  // Texture 0 means the triangles are filled with vertex colour alone.
  EXPECT_EQ(c[0].texture, 0u);
  EXPECT_EQ(c[0].count % 3, 0u);
  EXPECT_EQ(c[0].node, d);
  // Round ends reach one radius past each end point.
  EXPECT_TRUE(near(boundsOf(frame(), c[0]), Rect(48, 298, 4, 104), 0.05f));
  for (uint32_t i = c[0].first; i < c[0].first + c[0].count; ++i)
    EXPECT_EQ(frame().vertices()[i].color, Color4B(255, 0, 0, 255));
  // Every vertex lies within one radius of the segment: no stray geometry.
  for (uint32_t i = c[0].first; i < c[0].first + c[0].count; ++i) {
    // Clamping y gives the nearest point of the segment, which lies on x = 50. A vertex at (50,
    // 298) is measured from (50, 300) and is 2 away; the extra 0.01 allows for rounding.
    const Vertex& v = frame().vertices()[i];
    const float y = std::clamp(v.y, 300.f, 400.f);
    EXPECT_LE(std::hypot(v.x - 50.f, v.y - y), 2.01f);
  }
}

TEST_F(Nodes, ADrawNodeAddsSegmentsAndClearForgetsThem) {
  DrawNode* d = DrawNode::create();
  scene()->addChild(d);
  d->drawSegment({10, 10}, {20, 10}, 2.f, Color4F{0.f, 0.f, 1.f, 1.f});
  h().step();
  const uint32_t one = frame().commands().at(0).count;
  d->drawSegment({10, 30}, {15, 35}, 2.f, Color4F{0.f, 0.f, 1.f, 1.f});
  // Both ends are the same point, so there is no direction to follow, yet the dot has to add
  // vertices. Colour sits in the vertices, so all three shapes still share one command despite the
  // different alpha.
  d->drawSegment({40, 40}, {40, 40}, 3.f, Color4F{0.f, 0.f, 1.f, 0.5f});  // a dot
  h().step();
  ASSERT_EQ(frame().commands().size(), 1u);
  EXPECT_GT(frame().commands()[0].count, 2 * one);
  d->clear();
  h().step();
  EXPECT_TRUE(frame().commands().empty());
}

TEST_F(Nodes, ADrawNodesOpacityFadesItsSegments) {
  DrawNode* d = DrawNode::create();
  d->drawSegment({10, 10}, {20, 10}, 2.f, Color4F{1.f, 1.f, 1.f, 1.f});
  d->setOpacity(0);
  scene()->addChild(d);
  h().step();
  EXPECT_TRUE(frame().commands().empty());
  // The segments outlive the frames in which opacity 0 kept them from being drawn.
  d->setOpacity(128);
  h().step();
  EXPECT_EQ(frame().vertices().at(0).color.a, 128);
}

// ------------------------------------------------------------------ progress timer

class Progress : public WidgetTest {
 protected:
  // A 20 x 100 bar centred at (500, 300) that fills from the bottom up.
  ProgressTimer* makeBar(float percent) {
    ProgressTimer* p = ProgressTimer::create(Sprite::create("bar.png"));
    p->setType(ProgressTimer::Type::BAR);
    // The midpoint is the place the bar grows from, and the change rate says which axes follow the
    // percentage. Here the width stays full and the height grows from the bottom edge.
    p->setMidpoint({0.5f, 0.f});
    p->setBarChangeRate({0.f, 1.f});
    p->setPercentage(percent);
    p->setPosition(500, 300);
    scene()->addChild(p);
    return p;
  }
  // The bar's quad on screen (label "bar.png"), or an empty rectangle.
  Rect shown(Vertex* corners = nullptr) {
    // A bar at 0 % adds no quad, so the loop finds nothing and the empty rectangle is returned.
    // Corners are copied in drawing order: 0 and 1 at the bottom, then the top pair.
    for (const DrawCommand& c : frame().commands()) {
      if (c.type != DrawCmd::Quads || c.label != "bar.png") continue;
      if (corners)
        for (int i = 0; i < 4; ++i) corners[i] = frame().vertices()[c.first + i];
      return boundsOf(frame(), c);
    }
    return Rect();
  }
};

TEST_F(Progress, ABarFillsFromTheBottomUpWithTheMatchingPartOfThePicture) {
  ProgressTimer* p = makeBar(0);
  EXPECT_EQ(p->getContentSize(), Size(20, 100));
  h().step();
  EXPECT_EQ(shown(), Rect()) << "nothing at 0 %";

  // The bar's box starts at 300 - 50 = 250, and 30 % of 100 pixels gives a height of 30.
  p->setPercentage(30);
  h().step();
  Vertex v[4];
  EXPECT_TRUE(near(shown(v), Rect(490, 250, 20, 30)));
  // The bottom 30 % of the picture: v runs from 1 (bottom) up to 0.7.
  EXPECT_FLOAT_EQ(v[0].v, 1.f);
  EXPECT_NEAR(v[2].v, 0.7f, 1e-5);
  EXPECT_FLOAT_EQ(v[0].u, 0.f);
  EXPECT_FLOAT_EQ(v[1].u, 1.f);

  p->setPercentage(100);
  h().step();
  EXPECT_TRUE(near(shown(), Rect(490, 250, 20, 100)));
  // The percentage is held to 0..100 when it is set, so no frame is needed before reading it back.
  p->setPercentage(150);
  EXPECT_FLOAT_EQ(p->getPercentage(), 100.f);
  p->setPercentage(-5);
  EXPECT_FLOAT_EQ(p->getPercentage(), 0.f);
}

TEST_F(Progress, OtherMidpointsAndRates) {
  struct Case {
    Vec2 mid, rate;
    bool reverse;
    Rect expect;  // at 25 %
  } cases[] = {
      {{0.5f, 0.f}, {0.f, 1.f}, true, Rect(490, 325, 20, 25)},       // from the top down
      {{0.f, 0.5f}, {1.f, 0.f}, false, Rect(490, 250, 5, 100)},      // from the left
      {{1.f, 0.5f}, {1.f, 0.f}, false, Rect(505, 250, 5, 100)},      // from the right
      {{0.5f, 0.5f}, {0.f, 1.f}, false, Rect(490, 287.5f, 20, 25)},  // from the middle out
  };
  ProgressTimer* p = makeBar(25);
  // One timer serves all the cases, so each has to set all three properties or it would inherit
  // the last one's. A quarter of the 490..510 by 250..350 box is 25 pixels high or 5 wide:
  // reversed it starts at 350 - 25 = 325, from the right at 510 - 5 = 505, and from the middle at
  // 300 - 12.5 = 287.5.
  for (const Case& c : cases) {
    p->setMidpoint(c.mid);
    p->setBarChangeRate(c.rate);
    p->setReverseDirection(c.reverse);
    h().step();
    EXPECT_TRUE(near(shown(), c.expect)) << c.mid.x << "," << c.mid.y;
  }
}

TEST_F(Progress, ProgressToMovesThePercentageOverItsTime) {
  ProgressTimer* p = makeBar(0);
  p->runAction(ProgressTo::create(2.f, 100.f));
  for (float expected : {25.f, 50.f, 75.f, 100.f}) {
    h().advance(0.5f);
    EXPECT_NEAR(p->getPercentage(), expected, 0.01f);
  }
  h().step();
  EXPECT_TRUE(near(shown(), Rect(490, 250, 20, 100)));
  // From where it is: the paint level drops a fifth a press.
  for (float expected : {80.f, 60.f, 40.f, 20.f, 0.f}) {
    // The target is computed from the current value, so each action must have finished before the
    // next one starts. Two half-second advances use up its one second, and the first of them ends
    // halfway, 10 above the target.
    p->runAction(ProgressTo::create(1.f, p->getPercentage() - 20.f));
    h().advance(0.5f);
    EXPECT_NEAR(p->getPercentage(), expected + 10.f, 0.01f);
    h().advance(0.5f);
    EXPECT_NEAR(p->getPercentage(), expected, 0.01f);
  }
  h().step();
  EXPECT_EQ(shown(), Rect());
}

TEST_F(Progress, TheTimersColourAndOpacityTintTheBar) {
  ProgressTimer* p = makeBar(50);
  p->setColor({255, 0, 0});
  p->setOpacity(100);
  h().step();
  Vertex v[4];
  shown(v);
  EXPECT_EQ(v[0].color, Color4B(255, 0, 0, 100));
}

TEST_F(Progress, ARadialTimerSweepsClockwiseFromTwelve) {
  // No type is set, so this also pins down that a new timer is radial.
  ProgressTimer* p = ProgressTimer::create(Sprite::create("bar.png"));
  p->setPosition(500, 300);
  scene()->addChild(p);
  p->setPercentage(25);
  h().step();
  // The shown helper cannot be used here, since it skips everything but quads and a radial timer
  // draws triangles.
  auto it = std::find_if(frame().commands().begin(), frame().commands().end(),
                         [](const DrawCommand& c) { return c.label == "bar.png"; });
  ASSERT_NE(it, frame().commands().end());
  EXPECT_EQ(it->type, DrawCmd::Triangles);
  // A quarter turn clockwise from twelve: the top right quarter of the picture.
  EXPECT_TRUE(near(boundsOf(frame(), *it), Rect(500, 300, 10, 50)));
  p->setReverseDirection(true);
  h().step();
  // The step above made a new draw list, so the search has to start over rather than reuse the old
  // iterator.
  it = std::find_if(frame().commands().begin(), frame().commands().end(),
                    [](const DrawCommand& c) { return c.label == "bar.png"; });
  ASSERT_NE(it, frame().commands().end());
  EXPECT_TRUE(near(boundsOf(frame(), *it), Rect(490, 300, 10, 50)));
}

// ------------------------------------------------------------------ render texture

class Stamps : public WidgetTest {
 protected:
  // A window-sized render texture centred on the window.
  RenderTexture* makeTarget() {
    // Because the texture is as large as the window and centred on it, a point in the texture has
    // the same coordinates as in the scene.
    RenderTexture* rt = RenderTexture::create(1024, 768);
    rt->setAnchorPoint({0.5f, 0.5f});
    rt->setPosition(512, 384);
    scene()->addChild(rt, 2);
    return rt;
  }
  // One dot per pixel of distance from `a` towards `b`, stopping short of b.
  void stampLine(RenderTexture* rt, Vec2 a, Vec2 b) {
    rt->begin();
    const float d = a.distance(b);
    // A distance of 10 gives k = 0..9, ten dots with the last one a pixel short of b. Equal points
    // give a distance of 0 and no dot, so the division by d is never reached.
    for (int k = 0; k < d; ++k) {
      // The dot gets no parent; it is only handed to drawNode between begin and end.
      Sprite* dot = Sprite::create("dot.png");
      dot->setPosition(a + (b - a) * (static_cast<float>(k) / d));
      dot->setColor({186, 74, 0});
      dot->setScale(0.8f);
      rt->drawNode(dot);
    }
    rt->end();
  }
};

TEST_F(Stamps, ALineOfDotsIsStampedIntoTheTargetOneDotAPixel) {
  RenderTexture* rt = makeTarget();
  h().step();
  stampLine(rt, {100, 200}, {110, 200});
  EXPECT_TRUE(h().stamps().empty()) << "drawn with the next frame";
  h().step();
  auto stamps = h().stamps();
  ASSERT_EQ(stamps.size(), 10u);
  for (size_t k = 0; k < stamps.size(); ++k) {
    EXPECT_TRUE(stamps[k].inRenderTarget);
    EXPECT_EQ(stamps[k].label, "dot.png");
    EXPECT_EQ(stamps[k].color, Color4B(186, 74, 0, 255));
    // Dot k is centred on (100 + k, 200), and an 8 pixel picture at scale 0.8 is 6.4 wide, so it
    // starts 3.2 before its centre.
    EXPECT_TRUE(near(stamps[k].rect, Rect(100.f + k - 3.2f, 196.8f, 6.4f, 6.4f), 0.01f));
  }
  // The dots were not added anywhere: they are gone, only their marks stay.
  EXPECT_TRUE(onScreen(h(), "dot.png").empty());
  // The harness keeps stamps from earlier frames, so a count that is still 10 shows that this
  // frame added none.
  h().step();
  EXPECT_EQ(h().stamps().size(), 10u) << "stamped once";
}

TEST_F(Stamps, ThePassComesBeforeTheSceneAndTheTargetShowsInTheScene) {
  Sprite* under = Sprite::create("box.png");
  under->setPosition(50, 50);
  scene()->addChild(under);
  RenderTexture* rt = makeTarget();
  // The distance is the square root of 3 * 3 + 4 * 4, exactly 5.
  stampLine(rt, {10, 10}, {13, 14});  // 5 pixels long: 5 dots
  h().step();
  const auto& c = frame().commands();
  ASSERT_GE(c.size(), 4u);
  EXPECT_EQ(c[0].type, DrawCmd::BeginTarget);
  EXPECT_EQ(c[0].target, rt->getTexture()->id);
  auto end = std::find_if(c.begin(), c.end(),
                          [](const DrawCommand& x) { return x.type == DrawCmd::EndTarget; });
  ASSERT_NE(end, c.end());
  // Past the end of the one pass, nothing may open the target again or draw a dot into the scene.
  for (auto it = end + 1; it != c.end(); ++it) {
    EXPECT_NE(it->type, DrawCmd::BeginTarget);
    EXPECT_NE(it->label, "dot.png");
  }
  EXPECT_EQ(h().stamps().size(), 5u);
  // On screen: the box, then the target's picture over the whole window.
  auto quads = h().drawn();
  std::vector<headless::DrawnQuad> screen;
  for (auto& q : quads)
    if (!q.inRenderTarget) screen.push_back(q);
  ASSERT_EQ(screen.size(), 2u);
  EXPECT_EQ(screen[0].label, "box.png");
  EXPECT_TRUE(near(screen[1].rect, Rect(0, 0, 1024, 768)));
  EXPECT_EQ(rt->getContentSize(), Size(1024, 768));
  ASSERT_NE(rt->getSprite(), nullptr);
  EXPECT_EQ(rt->getSprite()->getTexture(), rt->getTexture());
}

TEST_F(Stamps, PassesKeepWhatIsThereAndClearWipesIt) {
  RenderTexture* rt = makeTarget();
  stampLine(rt, {0, 0}, {3, 0});
  h().step();
  stampLine(rt, {0, 10}, {2, 10});
  stampLine(rt, {0, 20}, {2, 20});  // two passes in one frame
  h().step();
  // The total covers both frames: 3 dots from the earlier one, then 2 + 2 from the two passes of
  // this one.
  EXPECT_EQ(h().stamps().size(), 7u);
  size_t clears = 0;
  for (const DrawCommand& c : frame().commands()) clears += c.type == DrawCmd::ClearTarget;
  EXPECT_EQ(clears, 0u) << "begin keeps what is there";
  // Clearing waits for the next frame as stamping does, and shows up as that frame's first
  // command.
  rt->clear(0, 0, 0, 0);
  h().step();
  ASSERT_FALSE(frame().commands().empty());
  EXPECT_EQ(frame().commands()[0].type, DrawCmd::ClearTarget);
  EXPECT_EQ(frame().commands()[0].clearColor, Color4B(0, 0, 0, 0));
}

TEST_F(Stamps, APassOfARenderTextureRemovedBeforeTheFrameIsDropped) {
  RenderTexture* rt = makeTarget();
  stampLine(rt, {0, 0}, {3, 0});
  // The pass is already recorded at this point but not yet drawn, so it must go with its node. The
  // second frame below checks that it was not merely postponed.
  rt->removeFromParent();
  h().step();
  EXPECT_TRUE(h().stamps().empty());
  for (const DrawCommand& c : frame().commands()) EXPECT_NE(c.type, DrawCmd::BeginTarget);
  h().step();
  for (const DrawCommand& c : frame().commands()) EXPECT_NE(c.type, DrawCmd::BeginTarget);
}

TEST_F(Stamps, TheTargetGoesBackToTheRendererWithTheNode) {
  const size_t before = h().renderer().textureCount();
  RenderTexture* rt = makeTarget();
  // Copied out now, because rt must not be used once it has been removed.
  const TextureId id = rt->getTexture()->id;
  EXPECT_TRUE(h().renderer().isRenderTarget(id));
  EXPECT_EQ(h().renderer().textureCount(), before + 1);
  rt->removeFromParent();
  // The texture has to be gone by the end of the frame that follows the removal.
  h().step();
  EXPECT_FALSE(h().renderer().hasTexture(id));
}

TEST_F(Stamps, DrawingOutsideBeginAndEndIsRefused) {
  RenderTexture* rt = makeTarget();
  // Neither call has a matching begin, so both must be ignored and leave nothing for the next
  // frame to draw.
  rt->drawNode(Sprite::create("dot.png"));
  rt->end();
  h().step();
  EXPECT_TRUE(h().stamps().empty());
}

}  // namespace
}  // namespace cb::widget_test
