// Outlines of drawn shapes: the contour of a picture's coverage as a polyline, grown or shrunk,
// measured and walked along. The clothes workshop derives its cut lines, pattern parts and seams
// from the outline of the garment it draws, so the pictures and the level data agree.
//
// Coordinates are those of a Picture: y up, origin at the bottom-left corner, in pixels.
#pragma once

#include "content/canvas.h"

#include <vector>

namespace content {

double distance(Pt a, Pt b);

using Polyline = std::vector<Pt>;

struct Bounds {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  double width() const { return x1 - x0; }
  double height() const { return y1 - y0; }
  Pt centre() const { return {(x0 + x1) / 2, (y0 + y1) / 2}; }
};
Bounds boundsOf(const Polyline& points);

// Coverage (alpha, 0..1) of a picture's pixels, rows from the bottom.
struct AlphaMask {
  int width = 0, height = 0;
  std::vector<float> a;
};
AlphaMask alphaOf(const Picture& picture);

// The closed contour at half coverage that encloses the largest area, clockwise, with points
// about a pixel apart. Empty when nothing is covered.
Polyline outerContour(const AlphaMask& mask);

// The outline of a closed shape grown by `grow` and then shrunk by `shrinkBack` (both >= 0): a
// grow fills gaps narrower than twice its size, the shrink gives back all but grow - shrinkBack.
// A negative `grow` shrinks the shape instead. Worked out on a w x h canvas.
Polyline reshaped(const Polyline& outline, double grow, double shrinkBack, int w, int h);

// Adds the polyline to the current path as one sub-path.
void addPolyline(cairo_t* cr, const Polyline& points, bool closed);

// Positive for an anticlockwise loop (y up).
double signedArea(const Polyline& loop);
double pathLength(const Polyline& path, bool closed);
// Points evenly spaced along the path, as near `step` apart as a whole number of steps allows,
// from its first point. An open path ends on its last point; a closed one does not repeat its
// first.
Polyline resampled(const Polyline& path, double step, bool closed);
// The part of a closed loop from index `from` to index `to` going forward (both included).
Polyline loopPart(const Polyline& loop, size_t from, size_t to);
// The index of the loop's point nearest to p.
size_t nearestIndex(const Polyline& loop, Pt p);

}  // namespace content
