#include "engine/render/draw_list.h"

#include <algorithm>

namespace cb {

Rect vertexBounds(const Vertex* v, uint32_t count) {
  // Starting from the first vertex instead of zero keeps the origin out of the box, and is why at
  // least one vertex is needed.
  float x0 = v[0].x, x1 = x0, y0 = v[0].y, y1 = y0;
  for (uint32_t i = 1; i < count; ++i) {
    x0 = std::min(x0, v[i].x);
    x1 = std::max(x1, v[i].x);
    y0 = std::min(y0, v[i].y);
    y1 = std::max(y1, v[i].y);
  }
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

void DrawList::clear() {
  commands_.clear();
  vertices_.clear();
}

namespace {

// Several primitives of one node share a command when nothing else tells them apart, so the
// recording backend still sees which node drew which quad.
bool canMerge(const DrawCommand& last, DrawCmd type, TextureId texture, BlendFunc blend,
              const Name& label, const Node* node, bool opaque) {
  return last.type == type && last.texture == texture && last.blend == blend && last.node == node &&
         last.opaque == opaque && last.label.sameAs(label);
}

}  // namespace

void DrawList::append(DrawCmd type, TextureId texture, BlendFunc blend, const Vertex* v,
                      uint32_t count, const Name& label, const Node* node, bool opaque) {
  if (!commands_.empty() && canMerge(commands_.back(), type, texture, blend, label, node, opaque) &&
      commands_.back().first + commands_.back().count == vertices_.size()) {
    commands_.back().count += count;
  } else {
    DrawCommand& c = commands_.emplace_back();
    c.type = type;
    c.texture = texture;
    c.blend = blend;
    c.first = static_cast<uint32_t>(vertices_.size());
    c.count = count;
    c.opaque = opaque;
    c.label = label;
    c.node = node;
  }
  if (count == 4) {
    // One quad, the common case: a fixed-size copy the compiler writes out in place.
    vertices_.insert(vertices_.end(), v, v + 4);
  } else {
    vertices_.insert(vertices_.end(), v, v + count);
  }
}

void DrawList::addQuad(TextureId texture, BlendFunc blend, const Vertex (&v)[4], const Name& label,
                       const Node* node, bool opaquePicture) {
  // Alpha is interpolated between the corners, so a single corner at 254 is enough to make the
  // quad a blended one.
  const bool opaque = opaquePicture && blend == BlendFunc::normal() && v[0].color.a == 255 &&
                      v[1].color.a == 255 && v[2].color.a == 255 && v[3].color.a == 255;
  append(DrawCmd::Quads, texture, blend, v, 4, label, node, opaque);
}

void DrawList::addTriangles(TextureId texture, BlendFunc blend, const Vertex* v, uint32_t count,
                            const Name& label, const Node* node) {
  // Drops an incomplete last triangle: 8 vertices become 6, and 2 become none.
  count -= count % 3;
  if (count == 0 || !v) return;
  append(DrawCmd::Triangles, texture, blend, v, count, label, node, false);
}

// The reference points into commands_ and may dangle once another command is added, so callers
// fill in their fields at once.
DrawCommand& DrawList::addMarker(DrawCmd type) {
  DrawCommand& c = commands_.emplace_back();
  c.type = type;
  return c;
}

void DrawList::pushClip(const Rect& rect) {
  addMarker(DrawCmd::PushClip).rect = rect;
}
void DrawList::popClip() {
  addMarker(DrawCmd::PopClip);
}
void DrawList::beginMask(float alphaThreshold) {
  addMarker(DrawCmd::BeginMask).alphaThreshold = alphaThreshold;
}
void DrawList::applyMask() {
  addMarker(DrawCmd::ApplyMask);
}
void DrawList::endMask() {
  addMarker(DrawCmd::EndMask);
}
void DrawList::beginTarget(TextureId target) {
  addMarker(DrawCmd::BeginTarget).target = target;
}
void DrawList::endTarget(TextureId target) {
  addMarker(DrawCmd::EndTarget).target = target;
}
void DrawList::clearTarget(TextureId target, Color4B color) {
  DrawCommand& c = addMarker(DrawCmd::ClearTarget);
  c.target = target;
  c.clearColor = color;
}

}  // namespace cb
