#include "engine/render/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <span>
#include <vector>

#include "engine/render/batch_plan.h"

namespace cb {

namespace {

// The area of `r` inside `within`.
double areaInside(const Rect& r, const Rect& within) {
  const double cx = std::max(0.0, double(std::min(r.getMaxX(), within.getMaxX())) -
                                      std::max(r.getMinX(), within.getMinX()));
  const double cy = std::max(0.0, double(std::min(r.getMaxY(), within.getMaxY())) -
                                      std::max(r.getMinY(), within.getMinY()));
  return cx * cy;
}

Rect intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.getMinX(), b.getMinX()), y0 = std::max(a.getMinY(), b.getMinY());
  const float x1 = std::min(a.getMaxX(), b.getMaxX()), y1 = std::min(a.getMaxY(), b.getMaxY());
  return Rect(x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0));
}

// The window pixels a run of vertices covers: each quad's (or triangle's) area, cut to what the
// GPU fills (the window, within the clip) by the share of its bounds that lies inside.
double coveredArea(std::span<const Vertex> v, uint32_t first, uint32_t count, bool triangles,
                   const Rect& within) {
  const uint32_t group = triangles ? 3 : 4;
  double total = 0;
  for (uint32_t i = first; i + group <= first + count; i += group) {
    const Vertex* p = &v[i];
    double area;
    if (triangles) {
      area =
          std::fabs((p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y)) *
          0.5;
    } else {
      // Corners bottom-left, bottom-right, top-left, top-right: the outline goes 0, 1, 3, 2.
      const Vertex* o[4] = {&p[0], &p[1], &p[3], &p[2]};
      double twice = 0;
      for (int k = 0; k < 4; ++k) {
        const Vertex* a = o[k];
        const Vertex* b = o[(k + 1) % 4];
        twice += double(a->x) * b->y - double(b->x) * a->y;
      }
      area = std::fabs(twice) * 0.5;
    }
    const Rect r = vertexBounds(p, group);
    const double box = double(r.size.width) * r.size.height;
    if (box <= 0) continue;
    total += area * (areaInside(r, within) / box);
  }
  return total;
}

}  // namespace

FrameStats measureFrame(const DrawList& list, Size viewport, const Renderer* tiles) {
  FrameStats s;
  BatchPlan plan;
  plan.build(list, viewport, tiles);
  s.drawCalls = plan.drawCalls();
  const Rect windowRect(0, 0, viewport.width, viewport.height);
  const double window = double(viewport.width) * viewport.height;
  std::set<TextureId> textures;
  int targets = 0;  // inside BeginTarget/EndTarget: not the window
  std::vector<Rect> clips;
  // The clear fills the whole window, as a picture over all of it would.
  double filled = plan.clearsWindow() ? window : 0, blended = 0;
  for (const BatchPlan::Step& step : plan.steps()) {
    if (!step.batch) {
      const DrawCommand& c = list.commands()[step.index];
      switch (c.type) {
        case DrawCmd::PushClip:
          ++s.walls;
          clips.push_back(intersect(clips.empty() ? c.rect : clips.back(), c.rect));
          break;
        case DrawCmd::PopClip:
          if (!clips.empty()) clips.pop_back();
          break;
        case DrawCmd::BeginMask:
          ++s.walls;
          break;
        case DrawCmd::EndMask:
          // Taking the level out again draws over the box of the mask's picture.
          if (targets == 0) filled += areaInside(step.box, windowRect);
          break;
        case DrawCmd::BeginTarget:
          ++s.walls;
          ++targets;
          break;
        case DrawCmd::EndTarget:
          if (targets > 0) --targets;
          break;
        default:
          break;
      }
      continue;
    }
    const Batch& b = plan.batches()[step.index];
    textures.insert(b.texture);
    s.quads += b.triangles ? b.count / 3 : b.count / 4;
    if (targets > 0) continue;
    const Rect within = clips.empty() ? windowRect : intersect(clips.back(), windowRect);
    const double area = coveredArea(plan.vertices(), b.first, b.count, b.triangles, within);
    filled += area;
    if (!b.opaque) blended += area;
  }
  s.textures = textures.size();
  if (window > 0) {
    s.overdraw = filled / window;
    s.blended = blended / window;
  }
  return s;
}

}  // namespace cb
