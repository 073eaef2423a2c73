/*
 * Holds the colours of the four animals and the drawing helpers that work in the caller's
 * coordinates. The two path helpers, eggPath and roundedTriangle, only lay down a closed path, so
 * the caller must fill or stroke it afterwards. drawPupil and drawBag paint finished shapes, later
 * layers covering earlier ones. mirrored works on whole pictures and leaves its source as it was.
 */
#include "content/characters.h"

#include <cmath>
#include <algorithm>

namespace content {

const Palette& paletteOf(Animal a) {
  // The colours fill Palette in field order, so reordering its fields would silently recolour the
  // animals.
  static const Palette kRabbit{hex(0xf6f0fa), hex(0xcdbfe0), hex(0xffffff), hex(0xffb0c8),
                               hex(0xff86ab), hex(0xffa9c2), hex(0xff5c93)};
  static const Palette kMonkey{hex(0x98623d), hex(0x6f4329), hex(0xf7d6a8), hex(0xf0b79a),
                               hex(0x4a2c1d), hex(0xff9d9d), hex(0xffcc4d)};
  static const Palette kBear{hex(0xd08a4c), hex(0xa9652f), hex(0xf8deb8), hex(0xeeb187),
                             hex(0x4a2e25), hex(0xff9c94), hex(0x6cc3ff)};
  static const Palette kCat{hex(0xffab52), hex(0xe07a22), hex(0xfff5e6), hex(0xffc0c8),
                            hex(0xff8aa0), hex(0xffa6b4), hex(0x7ad3a0)};
  return rig::byAnimal(a, kRabbit, kMonkey, kBear, kCat);
}

void eggPath(cairo_t* cr, double cx, double cy, double rx, double ry, double taper) {
  // An ellipse that narrows smoothly towards the top.
  cairo_new_sub_path(cr);
  constexpr int kSteps = 96;
  for (int i = 0; i < kSteps; ++i) {
    const double t = 2 * M_PI * i / kSteps;
    // The width factor k runs from 1 at the bottom to 1 - taper at the top. With a taper of 0.22
    // the half-width is rx at the bottom, 0.89 rx level with the centre and shrinks to the tip as
    // the cosine does.
    const double k = 1 - taper * (std::sin(t) + 1) / 2;
    const double x = cx + rx * k * std::cos(t), y = cy + ry * std::sin(t);
    if (i == 0) {
      cairo_move_to(cr, x, y);
    } else {
      cairo_line_to(cr, x, y);
    }
  }
  cairo_close_path(cr);
}

void roundedTriangle(cairo_t* cr, double x0, double y0, double x1, double y1, double x2, double y2,
                     double r) {
  const double px[3] = {x0, x1, x2}, py[3] = {y0, y1, y2};
  cairo_new_sub_path(cr);
  for (int i = 0; i < 3; ++i) {
    const int a = (i + 2) % 3, b = (i + 1) % 3;
    // points r away from corner i towards its two neighbours
    auto towards = [&](int j, double& ox, double& oy) {
      const double dx = px[j] - px[i], dy = py[j] - py[i];
      const double len = std::hypot(dx, dy);
      // The cut stops at half the side, so the cuts from both ends of a short side can't cross. A
      // side of length zero gives 0 instead of a division by zero.
      const double t = len > 0 ? std::min(r, len / 2) / len : 0;
      ox = px[i] + dx * t;
      oy = py[i] + dy * t;
    };
    double ax, ay, bx, by;
    towards(a, ax, ay);
    towards(b, bx, by);
    if (i == 0) {
      cairo_move_to(cr, ax, ay);
    } else {
      cairo_line_to(cr, ax, ay);
    }
    cairo_curve_to(cr, px[i], py[i], px[i], py[i], bx, by);
  }
  cairo_close_path(cr);
}

void drawPupil(cairo_t* cr, double cx, double cy, double rx, double ry) {
  ellipsePath(cr, cx, cy, rx, ry);
  setColor(cr, hex(0x2d2340));
  cairo_fill(cr);
  circlePath(cr, cx + rx * 0.35, cy + ry * 0.38, rx * 0.38);
  setColor(cr, kWhite);
  cairo_fill(cr);
  circlePath(cr, cx - rx * 0.35, cy - ry * 0.4, rx * 0.18);
  cairo_fill(cr);
}

void drawBag(cairo_t* cr, double x, double y, double w, double h, Rgb body, Rgb trim) {
  // A paper shopping bag: slightly wider at the top, a folded rim and a heart.
  polygonPath(cr, {{x + w * 0.06, y}, {x + w * 0.94, y}, {x + w, y + h}, {x, y + h}});
  fillOutlined(cr, body, std::max(3.0, w * 0.05));
  cairo_rectangle(cr, x + w * 0.03, y + h * 0.82, w * 0.94, h * 0.14);
  setColor(cr, lighter(body, 0.35));
  cairo_fill(cr);
  const double hx = x + w / 2, hy = y + h * 0.42, s = w * 0.16;
  cairo_move_to(cr, hx, hy - s);
  cairo_curve_to(cr, hx - s * 2.2, hy + s * 0.4, hx - s * 0.8, hy + s * 1.8, hx, hy + s * 0.7);
  cairo_curve_to(cr, hx + s * 0.8, hy + s * 1.8, hx + s * 2.2, hy + s * 0.4, hx, hy - s);
  cairo_close_path(cr);
  fillOutlined(cr, trim, std::max(2.0, w * 0.03));
}

Picture mirrored(const Picture& p) {
  Picture out(p.width(), p.height());
  cairo_surface_flush(p.surface());
  cairo_t* cr = cairo_create(out.surface());
  // Together with the flip below this sends x to width - x. Without the shift the flipped picture
  // would land left of the surface.
  cairo_translate(cr, p.width(), 0);
  cairo_scale(cr, -1, 1);
  cairo_set_source_surface(cr, p.surface(), 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_mark_dirty(out.surface());
  return out;
}

}  // namespace content
