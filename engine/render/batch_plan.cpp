#include "engine/render/batch_plan.h"

#include <algorithm>

namespace cb {

namespace {

bool sameKey(const Batch& a, const Batch& b) {
  return a.triangles == b.triangles && a.texture == b.texture && a.blend == b.blend &&
         a.opaque == b.opaque;
}

// Interiors overlap (boxes that only touch along an edge share no pixel).
bool overlaps(const Rect& a, const Rect& b) {
  return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
         b.getMinY() < a.getMaxY();
}

// vertexBounds of one quad, unrolled.
inline Rect quadBounds(const Vertex* q) {
  const float x0 = std::min(std::min(q[0].x, q[1].x), std::min(q[2].x, q[3].x));
  const float x1 = std::max(std::max(q[0].x, q[1].x), std::max(q[2].x, q[3].x));
  const float y0 = std::min(std::min(q[0].y, q[1].y), std::min(q[2].y, q[3].y));
  const float y1 = std::max(std::max(q[0].y, q[1].y), std::max(q[2].y, q[3].y));
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

inline Rect unite(const Rect& a, const Rect& b) {
  const float x0 = std::min(a.getMinX(), b.getMinX()), y0 = std::min(a.getMinY(), b.getMinY());
  const float x1 = std::max(a.getMaxX(), b.getMaxX()), y1 = std::max(a.getMaxY(), b.getMaxY());
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

// Blends under which a source of alpha 0 (premultiplied: colour 0 too) leaves the window as it
// is, whatever the source factor.
bool addsNothingAtZero(BlendFunc b) {
  constexpr uint32_t kOne = 1, kOneMinusSrcAlpha = 771;
  return b.dst == kOne || b.dst == kOneMinusSrcAlpha;
}

bool invisible(const DrawCommand& c, const Vertex* v, uint32_t count) {
  if (!addsNothingAtZero(c.blend)) return false;
  for (uint32_t i = 0; i < count; ++i) {
    if (v[i].color.a != 0) return false;
  }
  return true;
}

// An upright quad whose corners are exactly those of its box.
bool upright(const Vertex* q) {
  return q[0].y == q[1].y && q[2].y == q[3].y && q[0].x == q[2].x && q[1].x == q[3].x;
}

}  // namespace

void BatchPlan::place(const DrawCommand& c, const Unit& unit) {
  Batch key;
  key.triangles = c.type == DrawCmd::Triangles;
  key.texture = c.texture;
  key.blend = c.blend;
  key.opaque = c.opaque;
  const uint32_t u = static_cast<uint32_t>(units_.size());
  units_.push_back(unit);

  // Most quads join the batch the one before them went to: nothing lies between.
  if (openCount_ > 0 && sameKey(open_[openCount_ - 1].key, key)) {
    Open& last = open_[openCount_ - 1];
    last.bounds = unite(last.bounds, unit.bounds);
    last.units.push_back(u);
    return;
  }
  // The latest batch of the same kind this unit can join without passing over anything it
  // overlaps.
  size_t target = openCount_;
  for (size_t back = 0; back < std::min(openCount_, kLookBack); ++back) {
    const size_t b = openCount_ - 1 - back;
    Open& open = open_[b];
    if (sameKey(open.key, key)) {
      target = b;
      break;
    }
    if (!overlaps(open.bounds, unit.bounds)) continue;
    bool blocked = false;
    for (uint32_t other : open.units) {
      if (overlaps(units_[other].bounds, unit.bounds)) {
        blocked = true;
        break;
      }
    }
    if (blocked) break;
  }
  if (target == openCount_) {
    if (open_.size() == openCount_) open_.emplace_back();
    Open& fresh = open_[openCount_++];
    fresh.key = key;
    fresh.bounds = unit.bounds;
    fresh.units.clear();
  }
  Open& open = open_[target];
  open.bounds = open.units.empty() ? unit.bounds : unite(open.bounds, unit.bounds);
  open.units.push_back(u);
}

void BatchPlan::closeSegment() {
  for (size_t b = 0; b < openCount_; ++b) {
    Open& open = open_[b];
    order_.insert(order_.end(), open.units.begin(), open.units.end());
    batchUnitsEnd_.push_back(static_cast<uint32_t>(order_.size()));
    steps_.push_back(Step{true, static_cast<uint32_t>(batches_.size()), Rect()});
    batches_.push_back(open.key);
  }
  openCount_ = 0;
}

// Each batch's vertices, batch after batch. While every unit is the list's next run of vertices
// and none is trimmed, nothing is copied: the plan's vertices are the list's. From the first unit
// that breaks that, what came before is copied once and so is everything after.
void BatchPlan::layOutVertices(const DrawList& list) {
  const std::vector<Vertex>& in = list.vertices();
  vertices_.clear();
  uint32_t size = 0;  // vertices laid out so far
  bool direct = true;
  auto leaveTheList = [&] {
    if (!direct) return;
    direct = false;
    vertices_.assign(in.begin(), in.begin() + size);
  };
  uint32_t u = 0;
  for (size_t b = 0; b < batches_.size(); ++b) {
    Batch& batch = batches_[b];
    batch.first = size;
    for (; u < batchUnitsEnd_[b]; ++u) {
      const Unit& unit = units_[order_[u]];
      pieces_.clear();
      if (unit.tiles && unit.tiles->trim(&in[unit.firstVertex], pieces_)) {
        leaveTheList();
        vertices_.insert(vertices_.end(), pieces_.begin(), pieces_.end());
        size += static_cast<uint32_t>(pieces_.size());
        continue;
      }
      if (direct && unit.firstVertex != size) leaveTheList();
      if (!direct) {
        vertices_.insert(vertices_.end(), in.begin() + unit.firstVertex,
                         in.begin() + unit.firstVertex + unit.count);
      }
      size += unit.count;
    }
    batch.count = size - batch.first;
    const uint32_t quads = batch.count / 4;
    drawCalls_ +=
        batch.triangles ? 1 : static_cast<int>((quads + kMaxQuadsPerDraw - 1) / kMaxQuadsPerDraw);
  }
  out_ = direct ? std::span<const Vertex>(in.data(), size) : std::span<const Vertex>(vertices_);
}

// The window needs no clear when the first quad drawn on it is opaque and covers all of it: with
// blending off it sets every pixel whatever was there.
void BatchPlan::noteWindowCover(const DrawCommand& c, const Vertex* q, Size viewport,
                                bool clipped) {
  if (drewOnWindow_) return;
  drewOnWindow_ = true;
  if (clipped || !c.opaque || c.type != DrawCmd::Quads || viewport.width <= 0 || !upright(q)) return;
  const Rect r = vertexBounds(q, 4);
  if (r.getMinX() <= 0 && r.getMinY() <= 0 && r.getMaxX() >= viewport.width &&
      r.getMaxY() >= viewport.height)
    clearsWindow_ = false;
}

void BatchPlan::build(const DrawList& list, Size viewport, const Renderer* tiles) {
  steps_.clear();
  batches_.clear();
  units_.clear();
  order_.clear();
  batchUnitsEnd_.clear();
  maskBoxes_.clear();
  openCount_ = 0;
  drawCalls_ = 0;
  clearsWindow_ = true;
  usesWindowStencil_ = false;
  drewOnWindow_ = false;
  const std::vector<Vertex>& v = list.vertices();
  const uint32_t vertexCount = static_cast<uint32_t>(v.size());
  int targets = 0, clips = 0;
  bool writingMask = false;
  // The renderer's tiles of the texture the last commands drew from (runs of one texture are
  // the rule).
  TextureId tilesOf = 0;
  bool tilesKnown = false;
  const VisibleTiles* tilesOfTexture = nullptr;
  const std::vector<DrawCommand>& commands = list.commands();
  for (uint32_t i = 0; i < commands.size(); ++i) {
    const DrawCommand& c = commands[i];
    switch (c.type) {
      case DrawCmd::Quads:
      case DrawCmd::Triangles: {
        if (c.first > vertexCount || c.count > vertexCount - c.first) break;  // broken
        const bool quads = c.type == DrawCmd::Quads;
        const uint32_t group = quads ? 4 : 3;
        const uint32_t count = c.count / group * group;
        if (count == 0) break;
        // The stencil picture of a mask writes the stencil whatever its colour: never left out.
        if (quads && tiles && !writingMask && (c.texture != tilesOf || !tilesKnown)) {
          tilesOf = c.texture;
          tilesKnown = true;
          tilesOfTexture = tiles->visibleTiles(c.texture);
        }
        const VisibleTiles* pieces = quads && tiles && !writingMask ? tilesOfTexture : nullptr;
        for (uint32_t q = c.first; q < c.first + count; q += quads ? 4 : count) {
          const uint32_t n = quads ? 4 : count;
          if (!writingMask && invisible(c, v.data() + q, n)) continue;
          if (targets == 0)
            noteWindowCover(c, v.data() + q, viewport, clips > 0 || !maskBoxes_.empty());
          const Unit unit{q, n, quads ? quadBounds(v.data() + q) : vertexBounds(v.data() + q, n),
                          pieces};
          if (writingMask) {
            MaskBox& m = maskBoxes_.back();
            m.box = m.any ? unite(m.box, unit.bounds) : unit.bounds;
            m.any = true;
          }
          place(c, unit);
        }
        break;
      }
      default: {
        closeSegment();
        Step step{false, i, Rect()};
        switch (c.type) {
          case DrawCmd::BeginMask:
            if (targets == 0) usesWindowStencil_ = true;
            maskBoxes_.emplace_back();
            writingMask = true;
            break;
          case DrawCmd::ApplyMask:
            writingMask = false;
            break;
          case DrawCmd::EndMask:
            writingMask = false;
            if (!maskBoxes_.empty()) {
              // A stencil picture that drew nothing wrote nothing to take out.
              if (maskBoxes_.back().any) {
                step.box = maskBoxes_.back().box;
                ++drawCalls_;
              }
              maskBoxes_.pop_back();
            }
            break;
          case DrawCmd::PushClip:
            ++clips;
            break;
          case DrawCmd::PopClip:
            clips = std::max(0, clips - 1);
            break;
          case DrawCmd::BeginTarget:
            ++targets;
            break;
          case DrawCmd::EndTarget:
            targets = std::max(0, targets - 1);
            break;
          default:
            break;
        }
        steps_.push_back(step);
        break;
      }
    }
  }
  closeSegment();
  layOutVertices(list);
}

}  // namespace cb
