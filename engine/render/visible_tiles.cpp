#include "engine/render/visible_tiles.h"

#include <algorithm>
#include <cmath>

namespace cb {

namespace {

constexpr int T = VisibleTiles::kTile;

bool anyAlpha(const uint8_t* rgba, int width, int x0, int x1, int y0, int y1) {
  for (int y = y0; y < y1; ++y) {
    const uint8_t* a = rgba + (static_cast<size_t>(y) * width + x0) * 4 + 3;
    for (int x = x0; x < x1; ++x, a += 4) {
      if (*a) return true;
    }
  }
  return false;
}

// a + (b - a) * f, exactly a at 0 and exactly b at 1.
float lerp(float a, float b, float f) {
  if (f <= 0.f) return a;
  if (f >= 1.f) return b;
  return a + (b - a) * f;
}

Vertex pointAt(const Vertex* q, float s, float t) {
  auto mix = [&](float Vertex::*field) {
    return lerp(lerp(q[0].*field, q[1].*field, s), lerp(q[2].*field, q[3].*field, s), t);
  };
  Vertex v;
  v.x = mix(&Vertex::x);
  v.y = mix(&Vertex::y);
  v.u = mix(&Vertex::u);
  v.v = mix(&Vertex::v);
  v.color = q[0].color;
  return v;
}

// Where along [from, to] (0 at from, 1 at to) the texel coordinate x lies.
float paramOf(float x, float from, float to) {
  if (x == from) return 0.f;
  if (x == to) return 1.f;
  return std::clamp((x - from) / (to - from), 0.f, 1.f);
}

bool sameColor(const Color4B& a, const Color4B& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

}  // namespace

VisibleTiles VisibleTiles::of(const uint8_t* rgba, int width, int height) {
  VisibleTiles tiles;
  if (!rgba || width < kMinSide || height < kMinSide) return tiles;
  const int columns = (width + T - 1) / T, rows = (height + T - 1) / T;
  // Tiles with a visible texel of their own: a row of texels at a time, skipping the tiles of
  // the row already known.
  std::vector<uint8_t> own(static_cast<size_t>(columns) * rows, 0);
  for (int r = 0; r < rows; ++r) {
    uint8_t* band = &own[static_cast<size_t>(r) * columns];
    const int y1 = std::min(height, (r + 1) * T);
    for (int y = r * T; y < y1; ++y) {
      for (int c = 0; c < columns; ++c) {
        if (!band[c] && anyAlpha(rgba, width, c * T, std::min(width, (c + 1) * T), y, y + 1))
          band[c] = 1;
      }
    }
  }
  // And those a visible texel touches from just outside (filtering reaches one texel over).
  tiles.visible_ = own;
  size_t shown = 0;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      uint8_t& v = tiles.visible_[static_cast<size_t>(r) * columns + c];
      if (!v) {
        const int x0 = std::max(0, c * T - 1), x1 = std::min(width, (c + 1) * T + 1);
        const int y0 = std::max(0, r * T - 1), y1 = std::min(height, (r + 1) * T + 1);
        const int ix0 = c * T, ix1 = std::min(width, (c + 1) * T);
        v = (y0 < r * T && anyAlpha(rgba, width, x0, x1, y0, y0 + 1)) ||
            (y1 > std::min(height, (r + 1) * T) && anyAlpha(rgba, width, x0, x1, y1 - 1, y1)) ||
            (x0 < ix0 && anyAlpha(rgba, width, x0, x0 + 1, y0, y1)) ||
            (x1 > ix1 && anyAlpha(rgba, width, x1 - 1, x1, y0, y1));
      }
      shown += v;
    }
  }
  if (shown == tiles.visible_.size()) {
    tiles.visible_.clear();
    return tiles;
  }
  tiles.width_ = width;
  tiles.height_ = height;
  tiles.columns_ = columns;
  tiles.rows_ = rows;
  return tiles;
}

bool VisibleTiles::trim(const Vertex* q, std::vector<Vertex>& out) const {
  if (empty()) return false;
  for (int k = 1; k < 4; ++k) {
    if (!sameColor(q[k].color, q[0].color)) return false;
  }
  // Upright or turned by quarter turns only, so every piece's edges are exactly the window's
  // lines the whole quad's are (no crack, no pixel drawn twice).
  const bool sAlongX = q[0].y == q[1].y && q[2].y == q[3].y && q[0].x == q[2].x && q[1].x == q[3].x;
  const bool sAlongY = q[0].x == q[1].x && q[2].x == q[3].x && q[0].y == q[2].y && q[1].y == q[3].y;
  if (!sAlongX && !sAlongY) return false;
  // The texture must run along the quad's sides too: u along one, v along the other.
  const float W = float(width_), H = float(height_);
  float u0, u1, v0, v1;  // texel coordinates at parameter 0 and 1
  bool uAlongS;
  if (q[0].v == q[1].v && q[2].v == q[3].v && q[0].u == q[2].u && q[1].u == q[3].u) {
    uAlongS = true;
    u0 = q[0].u * W, u1 = q[1].u * W, v0 = q[0].v * H, v1 = q[2].v * H;
  } else if (q[0].u == q[1].u && q[2].u == q[3].u && q[0].v == q[2].v && q[1].v == q[3].v) {
    uAlongS = false;
    u0 = q[0].u * W, u1 = q[2].u * W, v0 = q[0].v * H, v1 = q[1].v * H;
  } else {
    return false;
  }
  const float uMin = std::max(0.f, std::min(u0, u1)), uMax = std::min(W, std::max(u0, u1));
  const float vMin = std::max(0.f, std::min(v0, v1)), vMax = std::min(H, std::max(v0, v1));
  if (uMax <= uMin || vMax <= vMin) return false;
  const int c0 = int(uMin) / T, c1 = std::min(columns_ - 1, (int(std::ceil(uMax)) - 1) / T);
  const int r0 = int(vMin) / T, r1 = std::min(rows_ - 1, (int(std::ceil(vMax)) - 1) / T);
  // A few tiles a side gain nothing worth the extra quads.
  if (c1 - c0 < 3 || r1 - r0 < 3) return false;

  // Runs of visible tiles row by row; a run that continues the same columns in the next row
  // grows downwards instead of starting a new piece.
  struct Piece {
    int c0, c1, r0, r1;
  };
  std::vector<Piece> pieces, open, next;
  size_t shown = 0;
  for (int r = r0; r <= r1; ++r) {
    next.clear();
    for (int c = c0; c <= c1;) {
      if (!visible(c, r)) {
        ++c;
        continue;
      }
      int e = c;
      while (e + 1 <= c1 && visible(e + 1, r)) ++e;
      shown += size_t(e - c + 1);
      auto it = std::find_if(open.begin(), open.end(),
                             [&](const Piece& p) { return p.c0 == c && p.c1 == e; });
      if (it != open.end()) {
        it->r1 = r;
        next.push_back(*it);
        open.erase(it);
      } else {
        next.push_back({c, e, r, r});
      }
      c = e + 1;
    }
    pieces.insert(pieces.end(), open.begin(), open.end());
    open.swap(next);
  }
  pieces.insert(pieces.end(), open.begin(), open.end());
  const size_t all = size_t(c1 - c0 + 1) * size_t(r1 - r0 + 1);
  // Mostly visible: one whole quad is cheaper than many pieces.
  if (shown * 10 > all * 8) return false;

  for (const Piece& p : pieces) {
    const float pu0 = paramOf(std::max(uMin, float(p.c0 * T)), u0, u1);
    const float pu1 = paramOf(std::min(uMax, float((p.c1 + 1) * T)), u0, u1);
    const float pv0 = paramOf(std::max(vMin, float(p.r0 * T)), v0, v1);
    const float pv1 = paramOf(std::min(vMax, float((p.r1 + 1) * T)), v0, v1);
    float s0 = uAlongS ? pu0 : pv0, s1 = uAlongS ? pu1 : pv1;
    float t0 = uAlongS ? pv0 : pu0, t1 = uAlongS ? pv1 : pu1;
    if (s0 > s1) std::swap(s0, s1);
    if (t0 > t1) std::swap(t0, t1);
    out.push_back(pointAt(q, s0, t0));
    out.push_back(pointAt(q, s1, t0));
    out.push_back(pointAt(q, s0, t1));
    out.push_back(pointAt(q, s1, t1));
  }
  return true;
}

}  // namespace cb
