/*
 * Turns the alpha of a drawn picture into outlines and works on the polylines that result. alphaOf
 * copies the pixels into a bottom-up mask, Contours traces the border at a given level through it,
 * and outerContour keeps the largest loop and settles its direction. reshaped sends an outline
 * round the same path again: it draws it on a fresh canvas, thickens or erases the edge with
 * strokes, and traces what is left. The other functions measure, resample, cut and search
 * polylines, and nothing is kept between calls.
 */
#include "content/shape_outline.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace content {

double distance(Pt a, Pt b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

Bounds boundsOf(const Polyline& points) {
  Bounds b;
  // No points give the zero box rather than an inverted one.
  if (points.empty()) return b;
  b.x0 = b.x1 = points[0].x;
  b.y0 = b.y1 = points[0].y;
  for (const Pt& p : points) {
    b.x0 = std::min(b.x0, p.x);
    b.x1 = std::max(b.x1, p.x);
    b.y0 = std::min(b.y0, p.y);
    b.y1 = std::max(b.y1, p.y);
  }
  return b;
}

AlphaMask alphaOf(const Picture& picture) {
  cairo_surface_t* surface = picture.surface();
  // Cairo may still hold back drawing; without the flush the raw bytes could be out of date.
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  AlphaMask m;
  m.width = picture.width();
  m.height = picture.height();
  m.a.resize(static_cast<size_t>(m.width) * m.height);
  for (int row = 0; row < m.height; ++row) {
    const auto* src = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(row) * stride);
    // Cairo stores the top row first, the mask the bottom row first: in a picture 4 high, source
    // row 0 lands in mask row 3.
    float* dst = m.a.data() + static_cast<size_t>(m.height - 1 - row) * m.width;
    for (int x = 0; x < m.width; ++x) dst[x] = (src[x] >> 24) / 255.f;
  }
  return m;
}

namespace {

// Marching squares over the grid of pixel centres, with the picture padded by one empty pixel
// all round so that every contour closes. An edge of the grid is named by a number; every edge
// that the contour crosses is shared by exactly two cells, which links the pieces into loops.
struct Contours {
  // Only a reference, so the mask must outlive this object.
  const AlphaMask& m;
  float level;
  std::vector<float> padded;  // the mask with an empty pixel all round, for quick reads
  std::vector<std::pair<long, long>> segments;  // the two crossed edges of each piece
  // Where the contour meets each crossed edge, by edge number; filled through cell() and read back
  // by loops().
  std::unordered_map<long, Pt> crossing;

  int x0 = 0, x1 = -1, y0 = 0, y1 = -1;  // the covered pixels' box

  Contours(const AlphaMask& mask, float lvl) : m(mask), level(lvl) {
    padded.assign(static_cast<size_t>(m.width + 2) * (m.height + 2), 0.f);
    x0 = m.width;
    y0 = m.height;
    for (int y = 0; y < m.height; ++y) {
      const float* row = m.a.data() + static_cast<size_t>(y) * m.width;
      std::copy(row, row + m.width, padded.begin() + (y + 1L) * stride() + 1);
      for (int x = 0; x < m.width; ++x) {
        // Even the faintest pixel widens the box. Cells beyond it have four empty corners and
        // cannot be crossed at a level above zero.
        if (row[x] <= 0) continue;
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
    }
  }

  long stride() const { return m.width + 2; }
  // Valid from -1 to width and from -1 to height, thanks to the padding.
  float at(int i, int j) const { return padded[static_cast<size_t>((j + 1L) * stride() + i + 1)]; }
  // Horizontal edge from node (i, j) to (i + 1, j); vertical from (i, j) to (i, j + 1).
  long hEdge(int i, int j) const { return ((j + 1L) * stride() + (i + 1L)) * 2; }
  // Horizontal edges get even numbers and vertical ones odd, so they never clash. With a width of
  // 4 the stride is 6, and the two edges starting at node (0, 0) are 14 and 15.
  long vEdge(int i, int j) const { return ((j + 1L) * stride() + (i + 1L)) * 2 + 1; }

  Pt node(int i, int j) const { return {i + 0.5, j + 0.5}; }

  // Places the crossing by linear interpolation between the two nodes. With level 0.5, values 0.25
  // and 1 give t = 1/3, so between centres 3.5 and 4.5 the point is at about 3.83. The caller
  // passes only edges with one end below the level and one at or above it, so the divisor is not
  // zero.
  void cross(long key, int i0, int j0, int i1, int j1) {
    if (crossing.count(key)) return;
    const float a0 = at(i0, j0), a1 = at(i1, j1);
    const double t = std::clamp((level - a0) / double(a1 - a0), 0.0, 1.0);
    const Pt p0 = node(i0, j0), p1 = node(i1, j1);
    crossing[key] = p0 + (p1 - p0) * t;
  }

  void cell(int i, int j) {
    const float vbl = at(i, j), vbr = at(i + 1, j), vtr = at(i + 1, j + 1), vtl = at(i, j + 1);
    // One bit per covered corner, anticlockwise from the bottom-left. Code 3 means both bottom
    // corners are covered, so the contour runs from the left edge to the right one. A code and its
    // complement share the same piece because pieces carry no direction.
    const int code = (vbl >= level ? 1 : 0) | (vbr >= level ? 2 : 0) | (vtr >= level ? 4 : 0) |
                     (vtl >= level ? 8 : 0);
    if (code == 0 || code == 15) return;
    const long bottom = hEdge(i, j), top = hEdge(i, j + 1), left = vEdge(i, j),
               right = vEdge(i + 1, j);
    auto seg = [&](long a, long b) {
      auto endPoints = [&](long key) {
        if (key == bottom) cross(key, i, j, i + 1, j);
        if (key == top) cross(key, i, j + 1, i + 1, j + 1);
        if (key == left) cross(key, i, j, i, j + 1);
        if (key == right) cross(key, i + 1, j, i + 1, j + 1);
      };
      endPoints(a);
      endPoints(b);
      segments.emplace_back(a, b);
    };
    const float centre = (vbl + vbr + vtr + vtl) / 4.f;
    switch (code) {
      case 1:
      case 14:
        seg(left, bottom);
        break;
      case 2:
      case 13:
        seg(bottom, right);
        break;
      case 3:
      case 12:
        seg(left, right);
        break;
      case 4:
      case 11:
        seg(top, right);
        break;
      case 6:
      case 9:
        seg(bottom, top);
        break;
      case 7:
      case 8:
        seg(left, top);
        break;
      case 5:  // bottom-left and top-right covered
        // Two opposite corners alone are ambiguous, so the mean of the four decides. A covered
        // centre joins them, and the pieces cut off the two empty corners; otherwise each covered
        // corner is cut off by itself.
        if (centre >= level) {
          seg(left, top);
          seg(bottom, right);
        } else {
          seg(left, bottom);
          seg(top, right);
        }
        break;
      case 10:  // bottom-right and top-left covered
        if (centre >= level) {
          seg(left, bottom);
          seg(top, right);
        } else {
          seg(left, top);
          seg(bottom, right);
        }
        break;
      default:
        break;
    }
  }

  std::vector<Polyline> loops() {
    // Only the cells round the covered pixels can be crossed.
    for (int j = y0 - 1; j <= y1; ++j) {
      for (int i = x0 - 1; i <= x1; ++i) cell(i, j);
    }
    std::unordered_map<long, std::vector<size_t>> atEdge;
    for (size_t s = 0; s < segments.size(); ++s) {
      atEdge[segments[s].first].push_back(s);
      atEdge[segments[s].second].push_back(s);
    }
    std::vector<bool> used(segments.size(), false);
    std::vector<Polyline> out;
    for (size_t start = 0; start < segments.size(); ++start) {
      if (used[start]) continue;
      Polyline loop;
      size_t cur = start;
      long key = segments[start].first;
      for (;;) {
        used[cur] = true;
        loop.push_back(crossing.at(key));
        const long next = segments[cur].first == key ? segments[cur].second : segments[cur].first;
        const auto& pair = atEdge.at(next);
        // Stays equal to cur when the edge has no second piece, which ends the walk below.
        size_t other = cur;
        for (size_t s : pair) {
          if (s != cur) other = s;
        }
        // Reaching a used piece means the loop is closed. Only the entry point of each piece was
        // stored, so the first point is not repeated at the end.
        if (other == cur || used[other]) break;
        cur = other;
        key = next;
      }
      if (loop.size() >= 3) out.push_back(std::move(loop));
    }
    return out;
  }
};

}  // namespace

Polyline outerContour(const AlphaMask& mask) {
  Contours c(mask, 0.5f);
  std::vector<Polyline> loops = c.loops();
  Polyline best;
  double bestArea = 0;
  // Holes are traced as loops too, but each is smaller than the contour around it. The area is
  // taken without its sign because the direction of a traced loop is arbitrary.
  for (Polyline& loop : loops) {
    const double area = std::fabs(signedArea(loop));
    if (area > bestArea) {
      bestArea = area;
      best = std::move(loop);
    }
  }
  // With y up a positive area is anticlockwise, so reversing makes the result clockwise. An empty
  // result has area 0 and passes through.
  if (signedArea(best) > 0) std::reverse(best.begin(), best.end());
  // Drop points closer than a tenth of a pixel to the one before (the crossings at grid nodes).
  Polyline clean;
  for (const Pt& p : best) {
    if (clean.empty() || distance(clean.back(), p) > 0.1) clean.push_back(p);
  }
  return clean;
}

// Strokes are centred on the path, so a width of 2 * grow adds grow outside. Growing by 6 and
// shrinking back by 4 leaves the edge 2 px further out, with gaps under 12 px closed. Coverage
// beyond the canvas is lost, so w and h must leave room for the growth.
Polyline reshaped(const Polyline& outline, double grow, double shrinkBack, int w, int h) {
  Picture pic(w, h);
  cairo_t* cr = pic.cr();
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  addPolyline(cr, outline, true);
  setColor(cr, kWhite);
  if (grow >= 0) {
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2 * grow);
    cairo_stroke(cr);
    if (shrinkBack > 0) {
      // The grown shape's own outline, shrunk back from outside.
      const Polyline grown = outerContour(alphaOf(pic));
      // CLEAR erases under the stroke; its outer half falls on empty canvas, so only the inner
      // half takes effect.
      cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
      addPolyline(cr, grown, true);
      cairo_set_line_width(cr, 2 * shrinkBack);
      cairo_stroke(cr);
      cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    }
  } else {
    cairo_fill_preserve(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    // grow is negative here, so the width is positive: -3 gives a 6 px stroke that eats 3 px
    // inwards. shrinkBack is not used in this branch.
    cairo_set_line_width(cr, -2 * grow);
    cairo_stroke(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  }
  return outerContour(alphaOf(pic));
}

// Adds to the path without clearing it; reshaped relies on cairo_stroke having emptied the path
// before it adds a second outline.
void addPolyline(cairo_t* cr, const Polyline& points, bool closed) {
  if (points.empty()) return;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, points[0].x, points[0].y);
  for (size_t i = 1; i < points.size(); ++i) cairo_line_to(cr, points[i].x, points[i].y);
  if (closed) cairo_close_path(cr);
}

// Shoelace sum, with the modulo joining the last point to the first. The unit square (0,0), (1,0),
// (1,1), (0,1) sums to 2, giving area 1.
double signedArea(const Polyline& loop) {
  double twice = 0;
  for (size_t i = 0; i < loop.size(); ++i) {
    const Pt& a = loop[i];
    const Pt& b = loop[(i + 1) % loop.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return twice / 2;
}

double pathLength(const Polyline& path, bool closed) {
  double len = 0;
  for (size_t i = 1; i < path.size(); ++i) len += distance(path[i - 1], path[i]);
  if (closed && path.size() > 1) len += distance(path.back(), path.front());
  return len;
}

Polyline resampled(const Polyline& path, double step, bool closed) {
  Polyline out;
  if (path.empty()) return out;
  Polyline pts = path;
  // Repeating the first point turns the closing side into an ordinary segment.
  if (closed) pts.push_back(path.front());
  const double total = pathLength(pts, false);
  out.push_back(pts.front());
  if (total <= 0) return out;
  // Whole steps, evened out so that an open path ends on a full step.
  int steps = std::max(1, static_cast<int>(std::lround(total / step)));
  // A length of 100 with step 30 gives 3 steps of about 33.3: four points on an open path, three
  // on a closed one. step must be above zero.
  const double d = total / steps;
  size_t seg = 0;
  double segStart = 0;
  for (int k = 1; k < steps; ++k) {
    const double at = k * d;
    // The distance only rises with k, so seg and segStart carry on from the last point instead of
    // starting over.
    while (seg + 1 < pts.size() && segStart + distance(pts[seg], pts[seg + 1]) < at) {
      segStart += distance(pts[seg], pts[seg + 1]);
      ++seg;
    }
    const double len = distance(pts[seg], pts[seg + 1]);
    const double t = len > 0 ? (at - segStart) / len : 0;
    out.push_back(pts[seg] + (pts[seg + 1] - pts[seg]) * t);
  }
  // The exact end point is copied, free of rounding; on a closed path it would duplicate the
  // first.
  if (!closed) out.push_back(pts.back());
  return out;
}

// Wraps past the end: in a loop of 10, from 8 to 1 gives points 8, 9, 0, 1, and equal indices give
// one point. Both must be valid indices, as the walk stops only on reaching `to`.
Polyline loopPart(const Polyline& loop, size_t from, size_t to) {
  Polyline out;
  const size_t n = loop.size();
  for (size_t i = from;; i = (i + 1) % n) {
    out.push_back(loop[i]);
    if (i == to) break;
  }
  return out;
}

// Ties go to the lowest index. An empty loop also returns 0, so check for points before using the
// result.
size_t nearestIndex(const Polyline& loop, Pt p) {
  size_t best = 0;
  double bestD = 1e300;
  for (size_t i = 0; i < loop.size(); ++i) {
    const double d = distance(loop[i], p);
    if (d < bestD) {
      bestD = d;
      best = i;
    }
  }
  return best;
}

}  // namespace content
