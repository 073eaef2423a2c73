/*
 * Measures a frame by planning its batches and walking the steps in order. Command steps count
 * walls and track whether drawing goes to a render target; batch steps add quads, textures and,
 * for the window only, covered area. Areas are summed without regard to overlap, so a pixel drawn
 * twice counts twice, which is what makes the result overdraw.
 */
#include "engine/render/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/render/batch_plan.h"

namespace cb {

namespace {

// The window pixels a run of vertices covers: each quad's (or triangle's) area, cut to the
// window by the share of its bounds that lies inside.
double coveredArea(const std::vector<Vertex>& v, uint32_t first, uint32_t count, bool triangles,
                   Size viewport) {
  const uint32_t group = triangles ? 3 : 4;
  double total = 0;
  for (uint32_t i = first; i + group <= first + count; i += group) {
    const Vertex* p = &v[i];
    double area;
    if (triangles) {
      // Half the cross product of two edges; its sign depends on the winding, hence the fabs.
      area =
          std::fabs((p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y)) *
          0.5;
    } else {
      // Corners bottom-left, bottom-right, top-left, top-right: the outline goes 0, 1, 3, 2.
      const Vertex* o[4] = {&p[0], &p[1], &p[3], &p[2]};
      // Shoelace sum around the outline. A 2 by 3 rectangle at the origin gives 12, so an area of
      // 6.
      double twice = 0;
      for (int k = 0; k < 4; ++k) {
        const Vertex* a = o[k];
        const Vertex* b = o[(k + 1) % 4];
        twice += double(a->x) * b->y - double(b->x) * a->y;
      }
      area = std::fabs(twice) * 0.5;
    }
    const Rect r = vertexBounds(p, group);
    const float x0 = r.getMinX(), x1 = r.getMaxX(), y0 = r.getMinY(), y1 = r.getMaxY();
    const double box = double(x1 - x0) * (y1 - y0);
    // A group with no width or no height covers nothing and would divide by zero below.
    if (box <= 0) continue;
    // A quad from x = -50 to 150 in a window 100 wide has 100 of its 200 pixels inside, so half
    // its area counts. A box wholly outside gives a negative difference, raised to 0.
    const double cx = std::max(0.0, std::min<double>(x1, viewport.width) - std::max(0.f, x0));
    const double cy = std::max(0.0, std::min<double>(y1, viewport.height) - std::max(0.f, y0));
    total += area * (cx * cy / box);
  }
  return total;
}

}  // namespace

FrameStats measureFrame(const DrawList& list, Size viewport) {
  FrameStats s;
  BatchPlan plan;
  plan.build(list);
  s.drawCalls = plan.drawCalls();
  const double window = double(viewport.width) * viewport.height;
  std::set<TextureId> textures;
  int targets = 0;  // inside BeginTarget/EndTarget: not the window
  double filled = 0, blended = 0;
  for (const BatchPlan::Step& step : plan.steps()) {
    if (!step.batch) {
      const DrawCmd type = list.commands()[step.index].type;
      if (type == DrawCmd::PushClip || type == DrawCmd::BeginMask || type == DrawCmd::BeginTarget)
        ++s.walls;
      if (type == DrawCmd::BeginTarget) ++targets;
      // An EndTarget without a matching begin must not push the depth below zero.
      if (type == DrawCmd::EndTarget && targets > 0) --targets;
      continue;
    }
    const Batch& b = plan.batches()[step.index];
    textures.insert(b.texture);
    s.quads += b.triangles ? b.count / 3 : b.count / 4;
    if (targets > 0) continue;
    const double area = coveredArea(plan.vertices(), b.first, b.count, b.triangles, viewport);
    filled += area;
    if (!b.opaque) blended += area;
  }
  s.textures = textures.size();
  // With an empty window both ratios stay 0.
  if (window > 0) {
    s.overdraw = filled / window;
    s.blended = blended / window;
  }
  return s;
}

}  // namespace cb
