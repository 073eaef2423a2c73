/*
 * Turns segments and dots into coloured triangles kept in node space until clear(). Shapes are
 * built from two helpers, for single triangles and for fans, which append to vertices_. Each draw
 * transforms a copy into world space, scales its alpha by the node's opacity and hands the batch
 * to the draw list, so the stored shapes can be drawn again next frame.
 */
#include "engine/scene/draw_node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cb {

namespace {

constexpr int kCapSlices = 8;  // triangles per round end (half a circle)

uint8_t toByte(float f) {
  return static_cast<uint8_t>(std::lround(std::clamp(f, 0.f, 1.f) * 255.f));
}

Color4B toColor4B(const Color4F& c) {
  return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
}

}  // namespace

DrawNode* DrawNode::create(float defaultLineWidth) {
  DrawNode* d = createNode<DrawNode>();
  if (d) d->setLineWidth(defaultLineWidth);
  return d;
}

DrawNode::DrawNode() = default;

void DrawNode::addTriangle(Vec2 a, Vec2 b, Vec2 c, Color4B color) {
  for (Vec2 p : {a, b, c}) {
    Vertex v;
    v.x = p.x;
    v.y = p.y;
    v.color = color;
    vertices_.push_back(v);
  }
}

// A fan of `slices` triangles around `centre`, from `fromAngle` over `sweep` radians
// (angles anticlockwise from +x).
void DrawNode::addFan(Vec2 centre, float radius, float fromAngle, float sweep, int slices,
                      Color4B color) {
  Vec2 prev = centre + Vec2(std::cos(fromAngle), std::sin(fromAngle)) * radius;
  for (int i = 1; i <= slices; ++i) {
    const float a = fromAngle + sweep * static_cast<float>(i) / static_cast<float>(slices);
    const Vec2 next = centre + Vec2(std::cos(a), std::sin(a)) * radius;
    addTriangle(centre, prev, next, color);
    prev = next;
  }
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
  // The negated test also drops a NaN radius.
  if (!(radius > 0.f)) return;
  const Color4B c = toColor4B(color);
  const Vec2 d = to - from;
  const float len = d.length();
  constexpr float pi = std::numbers::pi_v<float>;
  // Returning here also keeps the division by len below from dividing by zero.
  if (len <= 0.f) {
    addFan(from, radius, 0.f, 2.f * pi, 2 * kCapSlices, c);
    return;
  }
  const Vec2 dir = d / len;
  // For (0,0) to (10,0) with radius 2, dir is (1,0) and n is (0,2), so the body spans y from -2 to
  // 2.
  const Vec2 n(-dir.y * radius, dir.x * radius);  // left of the line
  // The body: a rectangle of two triangles.
  addTriangle(from + n, from - n, to - n, c);
  addTriangle(from + n, to - n, to + n, c);
  // Round ends: half circles facing away from the segment.
  const float angle = std::atan2(dir.y, dir.x);
  // In that example angle is 0: this cap sweeps from -90 to 90 degrees around `to`, the next from
  // 90 to 270 around `from`, each meeting the body's corners.
  addFan(to, radius, angle - pi / 2.f, pi, kCapSlices, c);
  addFan(from, radius, angle + pi / 2.f, pi, kCapSlices, c);
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color) {
  drawSegment(from, to, lineWidth_ / 2.f, color);
}

void DrawNode::drawDot(const Vec2& pos, float radius, const Color4F& color) {
  if (!(radius > 0.f)) return;
  addFan(pos, radius, 0.f, 2.f * std::numbers::pi_v<float>, 2 * kCapSlices, toColor4B(color));
}

void DrawNode::clear() {
  vertices_.clear();
}

void DrawNode::draw(DrawList& list, const Affine& nodeToWorld) {
  if (vertices_.empty() || getOpacity() == 0) return;
  std::vector<Vertex> out(vertices_);
  const int opacity = getOpacity();
  for (Vertex& v : out) {
    const Vec2 p = nodeToWorld.apply({v.x, v.y});
    v.x = p.x;
    v.y = p.y;
    // Adding 127 rounds to nearest: alpha 101 at opacity 128 gives 13055 / 255 = 51, where plain
    // division would give 50.
    v.color.a = static_cast<uint8_t>((v.color.a * opacity + 127) / 255);
  }
  list.addTriangles(0, BlendFunc::normal(), out.data(), static_cast<uint32_t>(out.size()), Name(),
                    this);
}

}  // namespace cb
