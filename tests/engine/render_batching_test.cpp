// How a frame's draw list becomes batches: quads of one texture, blend and opacity merge across
// others only where nothing they would pass over overlaps them; clips, masks and targets are
// walls; the vertices come out in batch order. And which quads count as opaque.

#include <gtest/gtest.h>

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
