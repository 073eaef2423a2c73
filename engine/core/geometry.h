/*
 * Small value types that carry positions, extents and transforms, with plain public fields and no
 * shared state. A Rect is an origin with a Size, and its far edges are worked out on each call, so
 * moving the origin moves the whole rectangle. An Affine maps points one at a time, and its
 * product and inverse let a chain of transforms be collapsed or undone before points go through
 * it. Equality is exact on the floats throughout, with no tolerance.
 */
#pragma once
// Plain geometry for the engine: points, sizes, rectangles and 2D affine transforms.
// y points up; units are window pixels.

#include <cmath>

namespace cb {

struct Vec2 {
  float x = 0.f;
  float y = 0.f;

  constexpr Vec2() = default;
  constexpr Vec2(float ax, float ay) : x(ax), y(ay) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vec2& operator-=(Vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  Vec2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  constexpr bool operator==(const Vec2&) const = default;

  float length() const { return std::sqrt(x * x + y * y); }
  float distance(Vec2 o) const { return (*this - o).length(); }
  float dot(Vec2 o) const { return x * o.x + y * o.y; }
};

struct Size {
  float width = 0.f;
  float height = 0.f;

  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}
  constexpr Size operator*(float s) const { return {width * s, height * s}; }
  constexpr bool operator==(const Size&) const = default;
};

struct Rect {
  Vec2 origin;
  Size size;

  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}

  constexpr float getMinX() const { return origin.x; }
  constexpr float getMaxX() const { return origin.x + size.width; }
  constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
  constexpr float getMinY() const { return origin.y; }
  constexpr float getMaxY() const { return origin.y + size.height; }
  constexpr float getMidY() const { return origin.y + size.height * 0.5f; }
  constexpr Vec2 center() const { return {getMidX(), getMidY()}; }

  // Both tests include the edges; a zero-size rectangle is a point.
  constexpr bool containsPoint(Vec2 p) const {
    // A NaN coordinate fails these comparisons, so a point mapped through the inverse of a
    // collapsed transform is outside.
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
  }
  constexpr bool intersectsRect(const Rect& r) const {
    // Two rectangles are apart only when a gap separates them on some axis. Spans 0 to 10 and 10
    // to 20 share an edge, so they still intersect.
    return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
             r.getMaxY() < getMinY());
  }
  // An empty rectangle is not skipped: joining with a default Rect stretches the result to take in
  // (0, 0).
  Rect unionWith(const Rect& r) const;
  constexpr bool operator==(const Rect&) const = default;
};

// x' = a*x + c*y + tx ; y' = b*x + d*y + ty
struct Affine {
  // The defaults are the identity, which identity() and translation() rely on.
  float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;

  static constexpr Affine identity() { return {}; }
  static Affine translation(float x, float y) {
    Affine t;
    t.tx = x;
    t.ty = y;
    return t;
  }

  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // (this * o): apply o first, then this.
  Affine operator*(const Affine& o) const;
  // With a zero or non-finite determinant the result sends points to NaN, and it does not compare
  // equal even to itself.
  Affine inverse() const;
  // The axis-aligned bounds of a rectangle after this transform.
  Rect applyRect(const Rect& r) const;
  bool operator==(const Affine&) const = default;
};

}  // namespace cb
