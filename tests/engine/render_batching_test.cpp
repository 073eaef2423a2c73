// How a frame's draw list becomes batches: quads of one texture, blend and opacity merge across
// others only where nothing they would pass over overlaps them; clips, masks and targets are
// walls; the vertices come out in batch order. And which quads count as opaque.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/batch_plan.h"
#include "engine/render/draw_list.h"
#include "engine/render/frame_stats.h"

using namespace cb;

namespace {

struct Q {
  TextureId texture;
  Rect rect;
  bool opaque = false;
};

void add(DrawList& list, const Q& q, uint8_t alpha = 255, BlendFunc blend = BlendFunc::normal()) {
  const Rect& r = q.rect;
  const Color4B c(255, 255, 255, alpha);
  const Vertex v[4] = {{r.getMinX(), r.getMinY(), 0, 1, c},
                       {r.getMaxX(), r.getMinY(), 1, 1, c},
                       {r.getMinX(), r.getMaxY(), 0, 0, c},
                       {r.getMaxX(), r.getMaxY(), 1, 0, c}};
  list.addQuad(q.texture, blend, v, "q", nullptr, q.opaque);
}

// The textures of the batches, in drawing order, with the quads of each ("1x2 2x1").
std::string batches(const DrawList& list) {
  BatchPlan plan;
  plan.build(list);
  std::string out;
  for (const Batch& b : plan.batches()) {
    if (!out.empty()) out += ' ';
    out += std::to_string(b.texture) + "x" + std::to_string(b.count / 4);
  }
  return out;
}

}  // namespace

TEST(RenderBatching, QuadsMergeAcrossOthersOnlyWhereNothingOverlaps) {
  const Rect a(0, 0, 10, 10), b(20, 0, 10, 10), c(40, 0, 10, 10), over(5, 5, 10, 10);
  struct Case {
    const char* what;
    std::vector<Q> quads;
    const char* expect;
  } cases[] = {
      {"one texture", {{1, a}, {1, b}, {1, c}}, "1x3"},
      {"two textures side by side", {{1, a}, {2, b}, {1, c}}, "1x2 2x1"},
      {"the third lies over the second", {{1, a}, {2, over}, {1, b}, {1, over}}, "1x2 2x1 1x1"},
      {"edges that only touch do not overlap",
       {{1, a}, {2, Rect(10, 0, 10, 10)}, {1, b}},
       "1x2 2x1"},
      {"an opaque quad goes apart from blended ones", {{1, a}, {1, b, true}, {1, c}}, "1x2 1x1"},
      {"the latest batch of its kind is joined",
       {{1, a}, {2, b}, {1, c}, {2, Rect(60, 0, 10, 10)}},
       "1x2 2x2"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    DrawList list;
    for (const Q& q : k.quads) add(list, q);
    EXPECT_EQ(batches(list), k.expect);
  }
}

TEST(RenderBatching, ClipsMasksAndTargetsAreWallsAndVerticesFollowTheBatches) {
  DrawList list;
  add(list, {1, Rect(0, 0, 10, 10)});
  add(list, {2, Rect(20, 0, 10, 10)});
  add(list, {1, Rect(40, 0, 10, 10)});
  list.pushClip(Rect(0, 0, 100, 100));
  add(list, {1, Rect(60, 0, 10, 10)});
  list.popClip();
  list.beginMask(0.5f);
  add(list, {1, Rect(0, 0, 5, 5)});
  list.applyMask();
  add(list, {1, Rect(0, 0, 5, 5)});
  list.endMask();

  BatchPlan plan;
  plan.build(list);
  EXPECT_EQ(batches(list), "1x2 2x1 1x1 1x1 1x1");
  std::vector<DrawCmd> markers;
  for (const BatchPlan::Step& s : plan.steps())
    if (!s.batch) markers.push_back(list.commands()[s.index].type);
  EXPECT_EQ(markers, (std::vector<DrawCmd>{DrawCmd::PushClip, DrawCmd::PopClip, DrawCmd::BeginMask,
                                           DrawCmd::ApplyMask, DrawCmd::EndMask}));
  // Five batches and the mask level taken out again.
  EXPECT_EQ(plan.drawCalls(), 6);
  // The first batch's quads are next to each other: the one at x = 0, then the one at x = 40.
  ASSERT_EQ(plan.vertices().size(), 6u * 4u);
  EXPECT_FLOAT_EQ(plan.vertices()[0].x, 0.f);
  EXPECT_FLOAT_EQ(plan.vertices()[4].x, 40.f);
  EXPECT_FLOAT_EQ(plan.vertices()[8].x, 20.f);
}

TEST(RenderBatching, AQuadIsOpaqueOnlyAtFullOpacityWithTheNormalBlend) {
  DrawList list;
  add(list, {1, Rect(0, 0, 10, 10), true});
  add(list, {1, Rect(0, 0, 10, 10), true}, 254);
  add(list, {1, Rect(0, 0, 10, 10), true}, 255, BlendFunc::additive());
  add(list, {1, Rect(0, 0, 10, 10), false});
  std::vector<bool> opaque;
  for (const DrawCommand& c : list.commands()) opaque.push_back(c.opaque);
  EXPECT_EQ(opaque, (std::vector<bool>{true, false, false, false}));
}

TEST(RenderBatching, FrameStatsCountCallsQuadsAndOverdraw) {
  DrawList list;
  add(list, {1, Rect(0, 0, 100, 100), true});   // the whole window, opaque
  add(list, {2, Rect(0, 0, 50, 100)});          // half of it again, blended
  add(list, {1, Rect(40, 0, 100, 100), true});  // over the half, 40 % outside the window
  const FrameStats s = measureFrame(list, Size(100, 100));
  EXPECT_EQ(s.drawCalls, 3);
  EXPECT_EQ(s.quads, 3u);
  EXPECT_EQ(s.textures, 2u);
  EXPECT_NEAR(s.overdraw, 2.1, 1e-6);
  EXPECT_NEAR(s.blended, 0.5, 1e-6);
}

TEST(RenderBatching, WhatChangesNoPixelIsLeftOut) {
  const Rect whole(0, 0, 100, 100), part(10, 10, 20, 20);
  // Invisible quads go (under a blend that adds nothing at alpha 0), except as a mask's stencil
  // picture, which writes the stencil whatever its colour.
  {
    DrawList list;
    add(list, {1, part}, 0);
    add(list, {2, part}, 0, BlendFunc::additive());
    add(list, {3, part}, 0, BlendFunc{0, 768});  // ZERO, SRC_COLOR: darkens whatever it covers
    list.beginMask(0.5f);
    add(list, {4, part}, 0);
    list.applyMask();
    add(list, {5, part}, 0);
    list.endMask();
    EXPECT_EQ(batches(list), "3x1 4x1");
  }
  // The window's clear goes when the first quad on it is an opaque picture over all of it.
  struct Case {
    const char* what;
    std::function<void(DrawList&)> draw;
    bool clears;
  } cases[] = {
      {"an opaque picture over the window first", [&](DrawList& l) { add(l, {1, whole, true}); },
       false},
      {"larger than the window", [&](DrawList& l) { add(l, {1, Rect(-5, -5, 120, 110), true}); },
       false},
      {"a render texture's pass before it",
       [&](DrawList& l) {
         l.beginTarget(9);
         add(l, {2, part});
         l.endTarget(9);
         add(l, {1, whole, true});
       },
       false},
      {"blended", [&](DrawList& l) { add(l, {1, whole}); }, true},
      {"not over all of it", [&](DrawList& l) { add(l, {1, Rect(0, 0, 100, 99), true}); }, true},
      {"something drawn before it",
       [&](DrawList& l) {
         add(l, {2, part});
         add(l, {1, whole, true});
       },
       true},
      {"inside a clip",
       [&](DrawList& l) {
         l.pushClip(whole);
         add(l, {1, whole, true});
         l.popClip();
       },
       true},
      {"an empty frame", [](DrawList&) {}, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    DrawList list;
    k.draw(list);
    BatchPlan plan;
    plan.build(list, Size(100, 100));
    EXPECT_EQ(plan.clearsWindow(), k.clears);
    EXPECT_FALSE(plan.usesWindowStencil());
  }
}

TEST(RenderBatching, AMaskIsTakenOutOverItsPicturesBoxOnly) {
  DrawList list;
  list.beginMask(0.5f);
  add(list, {1, Rect(10, 10, 20, 20)});
  add(list, {1, Rect(40, 10, 10, 30)});
  list.applyMask();
  add(list, {2, Rect(0, 0, 100, 100)});
  list.beginMask(0.5f);  // nested, drawing nothing: nothing to take out
  list.applyMask();
  list.endMask();
  list.endMask();
  BatchPlan plan;
  plan.build(list, Size(100, 100));
  EXPECT_TRUE(plan.usesWindowStencil());
  std::vector<Rect> boxes;
  for (const BatchPlan::Step& s : plan.steps())
    if (!s.batch && list.commands()[s.index].type == DrawCmd::EndMask) boxes.push_back(s.box);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0], Rect());
  EXPECT_EQ(boxes[1], Rect(10, 10, 40, 30));
  EXPECT_EQ(plan.drawCalls(), 3);  // two batches, one level taken out
}

TEST(RenderBatching, OverdrawCountsTheClearAMasksClearAndAClippedQuadAsDrawn) {
  DrawList list;
  add(list, {1, Rect(0, 0, 100, 50)});  // half the window, blended; the window is cleared first
  list.pushClip(Rect(0, 0, 25, 100));
  add(list, {1, Rect(0, 0, 50, 100)});  // half the window, a quarter of it inside the clip
  list.popClip();
  list.beginMask(0.5f);
  add(list, {2, Rect(60, 60, 20, 20)});  // the stencil picture, 4 % of the window
  list.applyMask();
  add(list, {1, Rect(50, 50, 50, 50)});  // a quarter
  list.endMask();                        // taken out again over the picture's 4 %
  const FrameStats s = measureFrame(list, Size(100, 100));
  EXPECT_NEAR(s.overdraw, 1 + 0.5 + 0.25 + 0.04 + 0.25 + 0.04, 1e-6);
  EXPECT_NEAR(s.blended, 0.5 + 0.25 + 0.04 + 0.25, 1e-6);
  EXPECT_EQ(s.walls, 2u);
}
