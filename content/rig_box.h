// Frame boxes for rigged pictures.
//
// A character part is a frame placed in its parent at (fx W, fy H) of the parent's size with its
// own anchor (ax, ay), as the game's rig tables say (game/characters/rig.h). Working out where
// each frame's box lands in the animal's layout box ("Demo") lets every part be drawn in one
// shared coordinate space: a frame is just a window onto the whole animal, so the parts meet where
// they should once the game assembles them.
#pragma once

#include "content/atlas.h"
#include "content/canvas.h"
#include "game/characters/rig.h"

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace content {

struct Box {
  double x = 0, y = 0, w = 0, h = 0;  // bottom-left corner and size, y up
  double cx() const { return x + w / 2; }
  double cy() const { return y + h / 2; }
  double at(double fx) const { return x + fx * w; }  // a point across the box
  double up(double fy) const { return y + fy * h; }  // a point up the box
};

// The box of a frame of size w x h, anchored at (ax, ay), placed at (fx, fy) of its parent.
inline Box place(const Box& parent, double w, double h, double ax, double ay, double fx,
                 double fy) {
  return Box{parent.x + fx * parent.w - ax * w, parent.y + fy * parent.h - ay * h, w, h};
}

// The same with the anchor and the fractions of a rig table's row or picture change.
inline Box place(const Box& parent, double w, double h, cb::Vec2 anchor, cb::Vec2 at) {
  return place(parent, w, h, anchor.x, anchor.y, at.x, at.y);
}

// The frame size of a part, in points.
struct FrameSize {
  double w = 0, h = 0;
};

// Where every part of a still rig lies: the game's rows in creation order, each part's frame of
// the size `sizeOf(row)` gives placed in its parent's box by the row, as the game's builder places
// the sprites. The part whose parent is the holder ("Demo") is the layout box itself, at (0, 0).
template <typename SizeOf>
std::map<rig::Part, Box> layOut(const std::vector<rig::Row>& rows, SizeOf&& sizeOf) {
  std::map<rig::Part, Box> boxes;
  for (const rig::Row& row : rows) {
    const FrameSize size = sizeOf(row);
    if (row.parent == rig::Part::Holder) {
      boxes[row.part] = Box{0, 0, size.w, size.h};
      continue;
    }
    const auto parent = boxes.find(row.parent);
    if (parent != boxes.end())
      boxes[row.part] = place(parent->second, size.w, size.h, row.anchor, row.at);
  }
  return boxes;
}

// Draws a frame: `art` paints in the shared coordinate space, the frame keeps what its box shows.
template <typename Art>
Frame framed(std::string name, const Box& b, Art&& art) {
  Frame f{std::move(name),
          Picture(static_cast<int>(std::lround(b.w)), static_cast<int>(std::lround(b.h)))};
  cairo_t* cr = f.picture.cr();
  cairo_save(cr);
  cairo_translate(cr, -b.x, -b.y);
  art(cr);
  cairo_restore(cr);
  return f;
}

// The same picture mirrored left to right (a frame for the other side of the body).
Picture mirrored(const Picture& p);

}  // namespace content
