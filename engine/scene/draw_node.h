#pragma once
// A node that draws solid shapes in its own space: line segments with round ends, and dots. They
// move, turn and scale with the node; the node's opacity multiplies their alpha.

#include <vector>

#include "engine/core/color.h"
#include "engine/render/draw_list.h"
#include "engine/scene/node.h"

namespace cb {

class DrawNode : public Node {
 public:
  // `defaultLineWidth` is the width drawLine uses.
  static DrawNode* create(float defaultLineWidth = 2.0f);
  DrawNode();

  // A segment from `from` to `to`, `radius` wide on each side of the line, with round ends.
  // A segment of zero length is a dot.
  void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
  // A segment of the default line width.
  void drawLine(const Vec2& from, const Vec2& to, const Color4F& color);
  void drawDot(const Vec2& pos, float radius, const Color4F& color);
  // Forgets everything drawn so far.
  void clear();

  void setLineWidth(float width) { lineWidth_ = width; }
  float getLineWidth() const { return lineWidth_; }

  void draw(DrawList& list, const Affine& nodeToWorld) override;

 private:
  void addTriangle(Vec2 a, Vec2 b, Vec2 c, Color4B color);
  void addFan(Vec2 centre, float radius, float fromAngle, float sweep, int slices, Color4B color);

  std::vector<Vertex> vertices_;  // node space, groups of 3
  float lineWidth_ = 2.0f;
};

}  // namespace cb
