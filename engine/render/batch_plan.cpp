/*
 * Turns a draw list into steps in one pass over its commands. Each quad, and each Triangles
 * command as a whole, becomes a unit that place() puts into an open batch. A command of another
 * type closes the segment first: the open batches are written out as vertices and steps, then the
 * command gets its own step. No unit can therefore move across a clip, mask or target change.
 */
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

Rect unite(const Rect& a, const Rect& b) {
  const float x0 = std::min(a.getMinX(), b.getMinX()), y0 = std::min(a.getMinY(), b.getMinY());
  const float x1 = std::max(a.getMaxX(), b.getMaxX()), y1 = std::max(a.getMaxY(), b.getMaxY());
  return Rect(x0, y0, x1 - x0, y1 - y0);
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

  // The latest batch of the same kind this unit can join without passing over anything it
  // overlaps.
  size_t target = openCount_;
  // Goes from the newest batch to older ones. The key is tested before the overlap, since a unit
  // added to a batch is drawn after the units already in it. With open batches A (texture 1) and B
  // (texture 2), a quad of texture 1 joins A if it overlaps nothing in B; otherwise it starts a
  // third batch.
  for (size_t back = 0; back < std::min(openCount_, kLookBack); ++back) {
    const size_t b = openCount_ - 1 - back;
    Open& open = open_[b];
    if (sameKey(open.key, key)) {
      target = b;
      break;
    }
    // Missing the box around all units means missing each of them. Hitting it proves nothing, as
    // the box also spans the gaps between units, so they are then tested one by one.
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
    // The entry may be left over from an earlier segment; clearing drops its old unit numbers but
    // keeps the allocated memory.
    fresh.units.clear();
  }
  Open& open = open_[target];
  open.bounds = open.units.empty() ? unit.bounds : unite(open.bounds, unit.bounds);
  open.units.push_back(u);
}

void BatchPlan::closeSegment(const DrawList& list) {
  const std::vector<Vertex>& in = list.vertices();
  for (size_t b = 0; b < openCount_; ++b) {
    Open& open = open_[b];
    Batch batch = open.key;
    batch.first = static_cast<uint32_t>(vertices_.size());
    for (uint32_t u : open.units) {
      const Unit& unit = units_[u];
      vertices_.insert(vertices_.end(), in.begin() + unit.firstVertex,
                       in.begin() + unit.firstVertex + unit.count);
    }
    batch.count = static_cast<uint32_t>(vertices_.size()) - batch.first;
    const uint32_t quads = batch.count / 4;
    // Rounds up: 16384 quads take one draw call, 16385 take two.
    drawCalls_ +=
        batch.triangles ? 1 : static_cast<int>((quads + kMaxQuadsPerDraw - 1) / kMaxQuadsPerDraw);
    steps_.push_back(Step{true, static_cast<uint32_t>(batches_.size())});
    batches_.push_back(batch);
  }
  // Unit numbers start again at 0 in the next segment, so units_ and the open batches must be
  // reset together.
  openCount_ = 0;
  units_.clear();
}

void BatchPlan::build(const DrawList& list) {
  steps_.clear();
  batches_.clear();
  vertices_.clear();
  units_.clear();
  openCount_ = 0;
  drawCalls_ = 0;
  const std::vector<Vertex>& v = list.vertices();
  const uint32_t vertexCount = static_cast<uint32_t>(v.size());
  vertices_.reserve(v.size());
  int maskDepth = 0;
  const std::vector<DrawCommand>& commands = list.commands();
  for (uint32_t i = 0; i < commands.size(); ++i) {
    const DrawCommand& c = commands[i];
    switch (c.type) {
      case DrawCmd::Quads:
      case DrawCmd::Triangles: {
        // Compared by subtraction because first + count could wrap around in 32 bits. The break
        // leaves only the switch, so the command is skipped and the loop goes on.
        if (c.first > vertexCount || c.count > vertexCount - c.first) break;  // broken
        const bool quads = c.type == DrawCmd::Quads;
        // Drops an incomplete last group: 10 quad vertices count as 8.
        const uint32_t count = quads ? c.count / 4 * 4 : c.count / 3 * 3;
        if (count == 0) break;
        if (quads) {
          for (uint32_t q = c.first; q < c.first + count; q += 4)
            place(c, Unit{q, 4, vertexBounds(v.data() + q, 4)});
        } else {
          place(c, Unit{c.first, count, vertexBounds(v.data() + c.first, count)});
        }
        break;
      }
      default:
        closeSegment(list);
        if (c.type == DrawCmd::BeginMask) ++maskDepth;
        // An EndMask without an open mask still becomes a step but adds no draw call.
        if (c.type == DrawCmd::EndMask && maskDepth > 0) {
          --maskDepth;
          ++drawCalls_;
        }
        steps_.push_back(Step{false, i});
        break;
    }
  }
  // No command follows the last segment to close it.
  closeSegment(list);
}

}  // namespace cb
