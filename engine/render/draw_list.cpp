#include "engine/render/draw_list.h"

namespace cb {

void DrawList::clear() {
  commands_.clear();
  vertices_.clear();
}

namespace {

// Several primitives of one node share a command when nothing else tells them apart, so the
// recording backend still sees which node drew which quad.
bool canMerge(const DrawCommand& last, DrawCmd type, TextureId texture, BlendFunc blend,
              const std::string& label, const Node* node) {
  return last.type == type && last.texture == texture && last.blend == blend && last.node == node &&
         last.label == label;
}

}  // namespace

void DrawList::addQuad(TextureId texture, BlendFunc blend, const Vertex (&v)[4],
                       const std::string& label, const Node* node) {
  if (!commands_.empty() &&
      canMerge(commands_.back(), DrawCmd::Quads, texture, blend, label, node) &&
      commands_.back().first + commands_.back().count == vertices_.size()) {
    commands_.back().count += 4;
  } else {
    DrawCommand c;
    c.type = DrawCmd::Quads;
    c.texture = texture;
    c.blend = blend;
    c.first = static_cast<uint32_t>(vertices_.size());
    c.count = 4;
    c.label = label;
    c.node = node;
    commands_.push_back(std::move(c));
  }
  vertices_.insert(vertices_.end(), v, v + 4);
}

void DrawList::addTriangles(TextureId texture, BlendFunc blend, const Vertex* v, uint32_t count,
                            const std::string& label, const Node* node) {
  count -= count % 3;
  if (count == 0 || !v) return;
  if (!commands_.empty() &&
      canMerge(commands_.back(), DrawCmd::Triangles, texture, blend, label, node) &&
      commands_.back().first + commands_.back().count == vertices_.size()) {
    commands_.back().count += count;
  } else {
    DrawCommand c;
    c.type = DrawCmd::Triangles;
    c.texture = texture;
    c.blend = blend;
    c.first = static_cast<uint32_t>(vertices_.size());
    c.count = count;
    c.label = label;
    c.node = node;
    commands_.push_back(std::move(c));
  }
  vertices_.insert(vertices_.end(), v, v + count);
}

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
