/*
 * Works out the bounds of two rectangles together, and composes, inverts and applies affine
 * transforms. A point taken through a transform and then through its inverse comes back, up to
 * float rounding, unless the determinant is zero or not finite.
 */
#include "engine/core/geometry.h"

#include <algorithm>
#include <limits>

namespace cb {

Rect Rect::unionWith(const Rect& r) const {
  float minX = std::min(getMinX(), r.getMinX());
  float minY = std::min(getMinY(), r.getMinY());
  float maxX = std::max(getMaxX(), r.getMaxX());
  float maxY = std::max(getMaxY(), r.getMaxY());
  return Rect(minX, minY, maxX - minX, maxY - minY);
}

Affine Affine::operator*(const Affine& o) const {
  Affine r;
  r.a = a * o.a + c * o.b;
  r.b = b * o.a + d * o.b;
  r.c = a * o.c + c * o.d;
  r.d = b * o.c + d * o.d;
  r.tx = a * o.tx + c * o.ty + tx;
  r.ty = b * o.tx + d * o.ty + ty;
  return r;
}

Affine Affine::inverse() const {
  float det = a * d - b * c;
  if (det == 0.f || !std::isfinite(det)) {
    // A node scaled to nothing has no inside: every point maps to NaN, so no hit test passes.
    float nan = std::numeric_limits<float>::quiet_NaN();
    // The zeroed linear part does not hide the NaN: 0 * x + NaN is still NaN for both coordinates.
    Affine r;
    r.a = r.b = r.c = r.d = 0.f;
    r.tx = r.ty = nan;
    return r;
  }
  float inv = 1.f / det;
  Affine r;
  r.a = d * inv;
  r.b = -b * inv;
  r.c = -c * inv;
  r.d = a * inv;
  // The translation is undone after the linear part, so it is the inverse matrix applied to (-tx,
  // -ty).
  r.tx = (c * ty - d * tx) * inv;
  r.ty = (b * tx - a * ty) * inv;
  return r;
}

// All four corners are mapped, because a rotation or a negative scale can make a different corner
// the smallest or largest.
Rect Affine::applyRect(const Rect& r) const {
  Vec2 p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
               apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
  float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
  for (int i = 1; i < 4; ++i) {
    minX = std::min(minX, p[i].x);
    maxX = std::max(maxX, p[i].x);
    minY = std::min(minY, p[i].y);
    maxY = std::max(maxY, p[i].y);
  }
  return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace cb
