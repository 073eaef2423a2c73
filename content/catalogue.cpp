#include "content/catalogue.h"

#include "content/shoe_finished.h"

#include <array>
#include <cmath>
#include <span>

#include "game/core/catalogue.h"

namespace content {
namespace {

Rgb shadeOf(Rgb c) {
  return mix(c, kInk, 0.18);
}

void dot(cairo_t* cr, double x, double y, double r, Rgb c, double lw) {
  circlePath(cr, x, y, r);
  fillOutlined(cr, c, lw * 0.6);
}

void star(cairo_t* cr, double cx, double cy, double r, Rgb c, double lw) {
  starPath(cr, cx, cy, r, 0.45);
  fillOutlined(cr, c, lw * 0.7);
}

void flower(cairo_t* cr, double cx, double cy, double r, Rgb petals, Rgb middle, double lw) {
  for (int i = 0; i < 5; ++i) {
    const double a = M_PI / 2 + i * 2 * M_PI / 5;
    // Neighbouring centres lie about 1.18r apart, less than two radii of 0.7r, so the petals
    // overlap. Their outlines also run inwards to 0.3r from the centre, where the middle dot of
    // 0.55r covers them.
    circlePath(cr, cx + r * std::cos(a), cy + r * std::sin(a), r * 0.7);
  }
  fillOutlined(cr, petals, lw * 0.5);
  dot(cr, cx, cy, r * 0.55, middle, lw);
}

// Paints `paint` clipped to the shape made by `shape` (stripes and bands inside a garment).
template <typename Shape, typename Paint>
void inside(cairo_t* cr, Shape shape, Paint paint) {
  cairo_save(cr);
  shape(cr);
  // cairo_clip uses up the path, and the restore lifts the clip. The clip follows the path itself,
  // so paint laid on the edge also covers the inner half of an outline drawn there earlier.
  cairo_clip(cr);
  paint(cr);
  cairo_restore(cr);
}

void band(cairo_t* cr, double y0, double y1, Rgb c) {
  // Runs from x -1 to 2, wider than the unit square, so it relies on the clip set by inside() to
  // get the garment's width.
  cairo_rectangle(cr, -1, y0, 3, y1 - y0);
  setColor(cr, c);
  cairo_fill(cr);
}

// ---------------------------------------------------------------- line 1

void tshirtPath(cairo_t* cr) {
  cairo_move_to(cr, 0.30, 0.10);
  cairo_line_to(cr, 0.70, 0.10);
  cairo_line_to(cr, 0.70, 0.60);
  cairo_line_to(cr, 0.84, 0.52);
  cairo_line_to(cr, 0.96, 0.70);
  cairo_line_to(cr, 0.70, 0.88);
  cairo_line_to(cr, 0.61, 0.88);
  cairo_curve_to(cr, 0.57, 0.76, 0.43, 0.76, 0.39, 0.88);
  cairo_line_to(cr, 0.30, 0.88);
  cairo_line_to(cr, 0.04, 0.70);
  cairo_line_to(cr, 0.16, 0.52);
  cairo_line_to(cr, 0.30, 0.60);
  cairo_close_path(cr);
}

void tshirtPlain(cairo_t* cr, Rgb main, Rgb trim, double lw) {
  tshirtPath(cr);
  fillOutlined(cr, main, lw);
  inside(cr, tshirtPath, [&](cairo_t* c) {
    // These lines lie on the sleeve ends themselves, so the clip keeps only the inner half, 0.045
    // of the 0.09 width, and cuts off the round caps outside.
    cairo_move_to(c, 0.84, 0.52);
    cairo_line_to(c, 0.96, 0.70);
    cairo_move_to(c, 0.16, 0.52);
    cairo_line_to(c, 0.04, 0.70);
    strokeLine(c, trim, 0.09);
    band(c, 0.10, 0.15, shadeOf(main));
  });
  // Repeats the neck curve of tshirtPath and must change with it. Stroked outside the clip, so the
  // trim shows at full width on both sides of the edge.
  cairo_move_to(cr, 0.61, 0.88);
  cairo_curve_to(cr, 0.57, 0.76, 0.43, 0.76, 0.39, 0.88);
  strokeLine(cr, trim, lw * 1.4);
}

void tshirt(cairo_t* cr, Rgb main, Rgb trim, double lw) {
  tshirtPlain(cr, main, trim, lw);
  star(cr, 0.5, 0.44, 0.13, trim, lw);
}

void dressPath(cairo_t* cr) {
  cairo_move_to(cr, 0.38, 0.90);
  cairo_curve_to(cr, 0.45, 0.80, 0.55, 0.80, 0.62, 0.90);
  cairo_line_to(cr, 0.67, 0.80);
  cairo_line_to(cr, 0.62, 0.56);
  cairo_line_to(cr, 0.88, 0.12);
  for (int i = 0; i < 4; ++i) {  // a scalloped hem
    // Four scallops of 0.19 cover 0.76, taking the hem from 0.88 to its mirror point 0.12; the
    // count and the width have to change together or the sides become uneven.
    const double x0 = 0.88 - i * 0.19, x1 = x0 - 0.19;
    cairo_curve_to(cr, x0 - 0.04, 0.05, x1 + 0.04, 0.05, x1, 0.12);
  }
  cairo_line_to(cr, 0.38, 0.56);
  cairo_line_to(cr, 0.33, 0.80);
  cairo_close_path(cr);
}

void dress(cairo_t* cr, Rgb main, Rgb trim, double lw) {
  dressPath(cr);
  fillOutlined(cr, main, lw);
  inside(cr, dressPath, [&](cairo_t* c) {
    for (double y : {0.40, 0.26}) {
      // The rows are staggered by half a step of 0.18: y 0.40 gets dots at x 0.31, 0.49 and 0.67,
      // y 0.26 at 0.22, 0.40, 0.58 and 0.76.
      for (double x = 0.22 + (y < 0.3 ? 0.0 : 0.09); x < 0.82; x += 0.18)
        dot(c, x, y, 0.035, trim, lw);
    }
    band(c, 0.53, 0.60, trim);
  });
  // the bow at the waist
  for (int side = -1; side <= 1; side += 2) {
    polygonPath(cr, {{0.5, 0.565}, {0.5 + side * 0.1, 0.62}, {0.5 + side * 0.1, 0.51}});
    fillOutlined(cr, trim, lw * 0.7);
  }
  dot(cr, 0.5, 0.565, 0.03, trim, lw);
}

void skirtPath(cairo_t* cr) {
  cairo_move_to(cr, 0.30, 0.74);
  cairo_line_to(cr, 0.70, 0.74);
  cairo_line_to(cr, 0.90, 0.16);
  cairo_curve_to(cr, 0.64, 0.10, 0.36, 0.10, 0.10, 0.16);
  cairo_close_path(cr);
}

void skirt(cairo_t* cr, Rgb main, Rgb trim, double lw) {
  skirtPath(cr);
  fillOutlined(cr, main, lw);
  inside(cr, skirtPath, [&](cairo_t* c) {
    for (double x : {0.40, 0.5, 0.60}) {
      cairo_move_to(c, x, 0.74);
      // Pleats spread 2.2 times from the middle: the one at 0.40 ends at 0.28, the middle one
      // stays upright. The trim band comes afterwards and covers part of them near the hem.
      cairo_line_to(c, 0.5 + (x - 0.5) * 2.2, 0.1);
    }
    strokeLine(c, shadeOf(main), lw * 0.8);
    band(c, 0.13, 0.22, trim);
  });
  roundRectPath(cr, 0.27, 0.72, 0.46, 0.11, 0.03);
  fillOutlined(cr, shadeOf(main), lw);
  dot(cr, 0.5, 0.775, 0.03, trim, lw);
}

void trousersPath(cairo_t* cr) {
  polygonPath(cr, {{0.28, 0.80},
                   {0.72, 0.80},
                   {0.80, 0.06},
                   {0.585, 0.06},
                   {0.50, 0.58},
                   {0.415, 0.06},
                   {0.20, 0.06}});
}

void trousers(cairo_t* cr, Rgb main, Rgb trim, double lw) {
  trousersPath(cr);
  fillOutlined(cr, main, lw);
  inside(cr, trousersPath, [&](cairo_t* c) {
    band(c, 0.06, 0.13, trim);
    cairo_move_to(c, 0.30, 0.74);
    cairo_curve_to(c, 0.38, 0.72, 0.40, 0.66, 0.40, 0.62);
    cairo_move_to(c, 0.70, 0.74);
    cairo_curve_to(c, 0.62, 0.72, 0.60, 0.66, 0.60, 0.62);
    strokeLine(c, shadeOf(main), lw * 0.8);
  });
  roundRectPath(cr, 0.27, 0.78, 0.46, 0.09, 0.03);
  fillOutlined(cr, shadeOf(main), lw);
  dot(cr, 0.5, 0.825, 0.028, trim, lw);
}

// The body and long sleeves of a top, hem at 0.10 and shoulders at `shoulder`; `neck` carries the
// outline on from the right shoulder (0.72, shoulder) to the left one.
void longSleevedPath(cairo_t* cr, double shoulder, const PathFn& neck) {
  // The fixed corners mirror each other about x 0.5. `neck` has to go on from the current point
  // with lines or curves; a cairo_move_to in it would split the outline in two. If it adds
  // nothing, a straight line joins the shoulders.
  cairo_new_sub_path(cr);
  for (const Pt& p : {Pt{0.28, 0.10}, Pt{0.72, 0.10}, Pt{0.72, 0.56}, Pt{0.78, 0.50},
                      Pt{0.80, 0.18}, Pt{0.95, 0.20}, Pt{0.90, 0.66}, Pt{0.72, shoulder}}) {
    cairo_line_to(cr, p.x, p.y);
  }
  neck(cr);
  for (const Pt& p : {Pt{0.28, shoulder}, Pt{0.10, 0.66}, Pt{0.05, 0.20}, Pt{0.20, 0.18},
                      Pt{0.22, 0.50}, Pt{0.28, 0.56}}) {
    cairo_line_to(cr, p.x, p.y);
  }
  cairo_close_path(cr);
}

void jacketPath(cairo_t* cr) {
  longSleevedPath(cr, 0.88, [](cairo_t* c) {  // the collar's V
    cairo_line_to(c, 0.61, 0.88);
    cairo_line_to(c, 0.50, 0.70);
    cairo_line_to(c, 0.39, 0.88);
  });
}

void jacket(cairo_t* cr, Rgb main, Rgb trim, double lw) {
  jacketPath(cr);
  fillOutlined(cr, main, lw);
  inside(cr, jacketPath, [&](cairo_t* c) {
    // Stripes just above the sleeve ends: they lie about 0.06 higher and are 0.07 wide, leaving
    // some 0.025 of the main colour below. The round caps stick out past the sleeve and the clip
    // trims them.
    cairo_move_to(c, 0.805, 0.24);
    cairo_line_to(c, 0.945, 0.26);
    cairo_move_to(c, 0.055, 0.26);
    cairo_line_to(c, 0.195, 0.24);
    strokeLine(c, trim, 0.07);
    cairo_move_to(c, 0.5, 0.70);
    cairo_line_to(c, 0.5, 0.10);
    strokeLine(c, shadeOf(main), lw);
  });
  // The collar halves meet at the bottom of the V, (0.50, 0.70), and share corners with the neck
  // in jacketPath, so both have to move together.
  polygonPath(cr, {{0.39, 0.88}, {0.50, 0.70}, {0.42, 0.60}, {0.34, 0.82}});
  fillOutlined(cr, shadeOf(main), lw * 0.8);
  polygonPath(cr, {{0.61, 0.88}, {0.50, 0.70}, {0.58, 0.60}, {0.66, 0.82}});
  fillOutlined(cr, shadeOf(main), lw * 0.8);
  for (double y : {0.52, 0.36, 0.20}) dot(cr, 0.56, y, 0.032, trim, lw);
}

void hoodiePath(cairo_t* cr) {
  longSleevedPath(cr, 0.86, [](cairo_t*) {});  // straight across: the hood covers the neck
}

void hoodie(cairo_t* cr, Rgb main, Rgb trim, double lw) {
  ellipsePath(cr, 0.5, 0.86, 0.2, 0.1);  // the hood lies behind the neck
  fillOutlined(cr, shadeOf(main), lw);
  // The body hides the lower half of the hood, since the shoulder line runs through the ellipse's
  // centre at 0.86.
  hoodiePath(cr);
  fillOutlined(cr, main, lw);
  inside(cr, hoodiePath, [&](cairo_t* c) {
    band(c, 0.10, 0.16, trim);
    cairo_move_to(c, 0.805, 0.23);
    cairo_line_to(c, 0.945, 0.25);
    cairo_move_to(c, 0.055, 0.25);
    cairo_line_to(c, 0.195, 0.23);
    strokeLine(c, trim, 0.06);
  });
  ellipsePath(cr, 0.5, 0.84, 0.11, 0.05);
  fillOutlined(cr, mix(main, kInk, 0.35), lw * 0.7);
  polygonPath(cr, {{0.36, 0.20}, {0.64, 0.20}, {0.60, 0.38}, {0.40, 0.38}});
  fillOutlined(cr, shadeOf(main), lw * 0.8);
  for (double x : {0.45, 0.55}) {
    cairo_move_to(cr, x, 0.81);
    cairo_line_to(cr, x, 0.64);
    strokeLine(cr, trim, lw * 0.9);
    dot(cr, x, 0.63, 0.018, trim, lw * 0.6);
  }
}

// ---------------------------------------------------------------- line 2

void tankPath(cairo_t* cr) {
  cairo_move_to(cr, 0.28, 0.10);
  cairo_line_to(cr, 0.72, 0.10);
  cairo_line_to(cr, 0.72, 0.58);
  cairo_curve_to(cr, 0.64, 0.64, 0.62, 0.78, 0.63, 0.90);
  cairo_line_to(cr, 0.56, 0.90);
  cairo_curve_to(cr, 0.55, 0.74, 0.45, 0.74, 0.44, 0.90);
  cairo_line_to(cr, 0.37, 0.90);
  cairo_curve_to(cr, 0.38, 0.78, 0.36, 0.64, 0.28, 0.58);
  cairo_close_path(cr);
}

void tankTop(cairo_t* cr, Rgb main, Rgb trim, double lw) {
  tankPath(cr);
  fillOutlined(cr, main, lw);
  inside(cr, tankPath, [&](cairo_t* c) {
    band(c, 0.42, 0.50, trim);
    band(c, 0.26, 0.34, trim);
  });
}

void sundressPath(cairo_t* cr) {
  cairo_move_to(cr, 0.36, 0.78);
  cairo_line_to(cr, 0.64, 0.78);
  cairo_line_to(cr, 0.62, 0.56);
  cairo_line_to(cr, 0.90, 0.10);
  cairo_curve_to(cr, 0.64, 0.04, 0.36, 0.04, 0.10, 0.10);
  cairo_line_to(cr, 0.38, 0.56);
  cairo_close_path(cr);
}

void sundress(cairo_t* cr, Rgb main, Rgb trim, double lw) {
  for (double x : {0.40, 0.60}) {
    cairo_move_to(cr, x, 0.94);
    cairo_line_to(cr, x, 0.76);
    // Each strap is stroked twice along one line: 2.2 lw in the outline colour leaves 0.6 lw
    // showing on each side of the lw stroke. The straps reach down to 0.76, below the top edge at
    // 0.78, so the dress drawn next hides their ends.
    strokeLine(cr, outlineOf(main), lw * 2.2);
    cairo_move_to(cr, x, 0.94);
    cairo_line_to(cr, x, 0.76);
    strokeLine(cr, main, lw);
  }
  sundressPath(cr);
  fillOutlined(cr, main, lw);
  inside(cr, sundressPath, [&](cairo_t* c) {
    band(c, 0.53, 0.59, trim);
    flower(c, 0.34, 0.30, 0.05, trim, kWhite, lw);
    flower(c, 0.62, 0.20, 0.05, trim, kWhite, lw);
    flower(c, 0.58, 0.40, 0.04, trim, kWhite, lw);
  });
}

void shortsPath(cairo_t* cr) {
  polygonPath(cr, {{0.26, 0.76},
                   {0.74, 0.76},
                   {0.84, 0.28},
                   {0.56, 0.24},
                   {0.50, 0.50},
                   {0.44, 0.24},
                   {0.16, 0.28}});
}

void shorts(cairo_t* cr, Rgb main, Rgb trim, double lw) {
  shortsPath(cr);
  fillOutlined(cr, main, lw);
  inside(cr, shortsPath, [&](cairo_t* c) {
    cairo_move_to(c, 0.16, 0.33);
    cairo_line_to(c, 0.46, 0.29);
    cairo_move_to(c, 0.54, 0.29);
    cairo_line_to(c, 0.84, 0.33);
    strokeLine(c, trim, 0.06);
  });
  roundRectPath(cr, 0.25, 0.74, 0.5, 0.1, 0.03);
  fillOutlined(cr, shadeOf(main), lw);
  for (int side = -1; side <= 1; side += 2) {
    cairo_move_to(cr, 0.5, 0.77);
    cairo_curve_to(cr, 0.5 + side * 0.04, 0.72, 0.5 + side * 0.06, 0.66, 0.5 + side * 0.05, 0.62);
    strokeLine(cr, trim, lw * 0.9);
  }
}

// Two legs, well apart below the crotch, so the dungarees never read as a pinafore dress.
void dungareesLegs(cairo_t* cr) {
  polygonPath(cr, {{0.27, 0.52},
                   {0.73, 0.52},
                   {0.80, 0.06},
                   {0.60, 0.06},
                   {0.50, 0.42},
                   {0.40, 0.06},
                   {0.20, 0.06}});
}

void dungarees(cairo_t* cr, Rgb main, Rgb trim, double lw) {
  for (int side = -1; side <= 1; side += 2) {
    cairo_move_to(cr, 0.5 + side * 0.12, 0.76);
    cairo_line_to(cr, 0.5 + side * 0.2, 0.94);
    strokeLine(cr, outlineOf(main), lw * 3.2);
    cairo_move_to(cr, 0.5 + side * 0.12, 0.76);
    cairo_line_to(cr, 0.5 + side * 0.2, 0.94);
    strokeLine(cr, shadeOf(main), lw * 1.8);
  }
  dungareesLegs(cr);
  fillOutlined(cr, main, lw);
  inside(cr, dungareesLegs, [&](cairo_t* c) {
    band(c, 0.06, 0.12, shadeOf(main));
    // the seam down each leg
    cairo_move_to(c, 0.35, 0.50);
    cairo_line_to(c, 0.30, 0.12);
    cairo_move_to(c, 0.65, 0.50);
    cairo_line_to(c, 0.70, 0.12);
    strokeLine(c, shadeOf(main), lw * 0.8);
  });
  roundRectPath(cr, 0.34, 0.48, 0.32, 0.30, 0.04);
  fillOutlined(cr, main, lw);
  roundRectPath(cr, 0.42, 0.54, 0.16, 0.12, 0.02);
  fillOutlined(cr, shadeOf(main), lw * 0.7);
  dot(cr, 0.39, 0.73, 0.03, trim, lw);
  dot(cr, 0.61, 0.73, 0.03, trim, lw);
}

void coatPath(cairo_t* cr) {
  // Has its own corners instead of longSleevedPath's: the hem is lower and wider, 0.24 to 0.76 at
  // y 0.04, and the body narrows to 0.29 and 0.71 under the arms.
  polygonPath(cr, {{0.24, 0.04},
                   {0.76, 0.04},
                   {0.71, 0.56},
                   {0.78, 0.50},
                   {0.80, 0.20},
                   {0.95, 0.22},
                   {0.90, 0.66},
                   {0.72, 0.88},
                   {0.61, 0.88},
                   {0.50, 0.76},
                   {0.39, 0.88},
                   {0.28, 0.88},
                   {0.10, 0.66},
                   {0.05, 0.22},
                   {0.20, 0.20},
                   {0.22, 0.50},
                   {0.29, 0.56}});
}

void coat(cairo_t* cr, Rgb main, Rgb trim, double lw) {
  coatPath(cr);
  fillOutlined(cr, main, lw);
  inside(cr, coatPath, [&](cairo_t* c) {
    cairo_move_to(c, 0.805, 0.26);
    cairo_line_to(c, 0.945, 0.28);
    cairo_move_to(c, 0.055, 0.28);
    cairo_line_to(c, 0.195, 0.26);
    strokeLine(c, shadeOf(main), 0.07);
  });
  polygonPath(cr, {{0.39, 0.88}, {0.50, 0.76}, {0.40, 0.68}, {0.30, 0.84}});
  fillOutlined(cr, trim, lw * 0.8);
  polygonPath(cr, {{0.61, 0.88}, {0.50, 0.76}, {0.60, 0.68}, {0.70, 0.84}});
  fillOutlined(cr, trim, lw * 0.8);
  // The belt covers 0.42 to 0.49, and the button rows at 0.62, 0.30 and 0.16 keep clear of it. The
  // slightly taller buckle is drawn after it to lie on top.
  roundRectPath(cr, 0.27, 0.42, 0.46, 0.07, 0.02);
  fillOutlined(cr, shadeOf(main), lw * 0.8);
  roundRectPath(cr, 0.45, 0.41, 0.10, 0.09, 0.015);
  fillOutlined(cr, trim, lw * 0.7);
  for (double y : {0.62, 0.30, 0.16}) {
    dot(cr, 0.42, y, 0.026, trim, lw);
    dot(cr, 0.58, y, 0.026, trim, lw);
  }
}

void sweaterPath(cairo_t* cr) {
  longSleevedPath(cr, 0.88, [](cairo_t* c) {  // a round neck
    cairo_line_to(c, 0.60, 0.88);
    cairo_curve_to(c, 0.56, 0.80, 0.44, 0.80, 0.40, 0.88);
  });
}

void sweater(cairo_t* cr, Rgb main, Rgb trim, double lw) {
  sweaterPath(cr);
  fillOutlined(cr, main, lw);
  inside(cr, sweaterPath, [&](cairo_t* c) {
    band(c, 0.10, 0.17, trim);
    cairo_move_to(c, 0.805, 0.24);
    cairo_line_to(c, 0.945, 0.26);
    cairo_move_to(c, 0.055, 0.26);
    cairo_line_to(c, 0.195, 0.24);
    strokeLine(c, trim, 0.07);
    // a zigzag band across the chest
    cairo_move_to(c, 0.0, 0.50);
    // Even steps go down to 0.42 and odd ones back to 0.50, ending at (1.0, 0.50). The line spans
    // the whole square; the clip cuts it to body and sleeves.
    for (int i = 0; i < 10; ++i) cairo_line_to(c, 0.1 * (i + 1), i % 2 == 0 ? 0.42 : 0.50);
    strokeLine(c, trim, 0.045);
  });
  // Retraces the neck curve of sweaterPath, so the two must be changed together.
  cairo_move_to(cr, 0.60, 0.88);
  cairo_curve_to(cr, 0.56, 0.80, 0.44, 0.80, 0.40, 0.88);
  strokeLine(cr, trim, lw * 1.6);
}

// ---------------------------------------------------------------- line 3: one shoe, toe right

// The shoe the workshop makes, finished in the item's colour.
template <int Item>
void workshopShoe(cairo_t* cr, Rgb main, Rgb trim, double lw) {
  (void)trim;
  (void)lw;
  // Only the main colour is passed on. trim and lw are taken because the signature must match
  // ItemShape for the function to serve as pair's template argument.
  drawFinishedShoeInSquare(cr, Item, main);
}

// A pair: the far shoe a little behind and darker, the near one in front.
template <ItemShape Shoe>
void pair(cairo_t* cr, Rgb main, Rgb trim, double lw) {
  cairo_save(cr);
  // The far shoe is raised by 0.2 and drawn first, so the near one overlaps it.
  cairo_translate(cr, 0.0, 0.2);
  cairo_scale(cr, 0.84, 0.84);
  // The context scales line widths too, so dividing by 0.84 cancels that for a shape that uses lw:
  // 0.026 becomes about 0.031 and is drawn as 0.026 again.
  Shoe(cr, mix(main, kInk, 0.15), mix(trim, kInk, 0.1), lw / 0.84);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, 0.16, 0.0);
  cairo_scale(cr, 0.84, 0.84);
  Shoe(cr, main, trim, lw / 0.84);
  cairo_restore(cr);
}

// The look of every item, line by line in the catalogue's order (game/core/catalogue.h names
// them): a shape and its two colours, and the shape without its motif where it has one.
struct ItemArt {
  ItemShape shape;
  Rgb main;
  Rgb trim;
  // Null where there is no motif to leave out; drawPlainItem then uses `shape`.
  ItemShape plain = nullptr;
};

// The position is the item's index: the first row is index 1 of its line. No row names its item,
// so moving one gives its art to another.
const ItemArt kLine1Art[] = {
    {tshirt, hex(0xff6b6b), hex(0xffe066), tshirtPlain},
    {dress, hex(0xb57bff), hex(0xffd1f0)},
    {skirt, hex(0xff7eb6), hex(0xffffff)},
    {trousers, hex(0x4d9de0), hex(0xffd166)},
    {jacket, hex(0x3fbf7f), hex(0xfff3b0)},
    {hoodie, hex(0xff9f40), hex(0xffffff)},
};
const ItemArt kLine2Art[] = {
    {tankTop, hex(0x2ec4b6), hex(0xffef8a)}, {sundress, hex(0xffd23f), hex(0xff6f91)},
    {shorts, hex(0x5b6cff), hex(0xffffff)},  {dungarees, hex(0x4a7bd0), hex(0xffcf56)},
    {coat, hex(0xe84a5f), hex(0xffd6a5)},    {sweater, hex(0x9d7bea), hex(0xffffff)},
};
const ItemArt kLine3Art[] = {
    {pair<workshopShoe<1>>, hex(0xff5e7e), hex(0x4dd0e1)},
    {pair<workshopShoe<2>>, hex(0xc8743a), hex(0xfff1d6)},
    {pair<workshopShoe<3>>, hex(0xffb84d), hex(0x7ad3a0)},
    {pair<workshopShoe<4>>, hex(0x9b5de5), hex(0xffd1f0)},
};
const std::array<std::span<const ItemArt>, PRODUCT_LINE_COUNT> kArt = {kLine1Art, kLine2Art,
                                                                       kLine3Art};
// Compares lengths only, so swapped rows still compile. An item added to a LINE_ list needs a row
// above before the build passes.
static_assert(std::size(kLine1Art) == std::size(LINE_1_ITEMS) &&
                  std::size(kLine2Art) == std::size(LINE_2_ITEMS) &&
                  std::size(kLine3Art) == std::size(LINE_3_ITEMS),
              "every item of the catalogue has its art");

}  // namespace

const std::vector<CatalogueItem>& catalogue() {
  // Built on the first call and kept until the program ends, so references to the items stay
  // valid.
  static const std::vector<CatalogueItem> items = [] {
    std::vector<CatalogueItem> out;
    for (int line = 1; line <= PRODUCT_LINE_COUNT; ++line) {
      for (int i = 1; i <= lineItemCount(line); ++i) {
        const ItemArt& art = kArt[line - 1][i - 1];
        out.push_back({line, i, itemName(line, i), art.shape, art.main, art.trim, art.plain});
      }
    }
    return out;
  }();
  return items;
}

const CatalogueItem& catalogueItem(int line, int index) {
  for (const CatalogueItem& item : catalogue()) {
    if (item.line == line && item.index == index) return item;
  }
  return catalogue().front();  // the generator asks only for items that exist
}

std::string iconName(const CatalogueItem& item) {
  return itemIconName(item.line, item.index);
}

void drawItem(cairo_t* cr, const CatalogueItem& item, double x, double y, double size) {
  drawItem(cr, item, x, y, size, item.main, item.trim);
}

namespace {

void drawShape(cairo_t* cr, ItemShape shape, double x, double y, double size, Rgb main, Rgb trim) {
  cairo_save(cr);
  // Maps the unit square to one of side `size` whose corner (0, 0) is at (x, y), the lower left
  // when y points up. The restore gives the caller back its own transform, joins and caps.
  cairo_translate(cr, x, y);
  cairo_scale(cr, size, size);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // The line width is in unit-square terms, so outlines grow with the item: size 200 gives 5.2.
  shape(cr, main, trim, 0.026);
  cairo_restore(cr);
}

}  // namespace

void drawItem(cairo_t* cr, const CatalogueItem& item, double x, double y, double size, Rgb main,
              Rgb trim) {
  drawShape(cr, item.shape, x, y, size, main, trim);
}

void drawPlainItem(cairo_t* cr, const CatalogueItem& item, double x, double y, double size) {
  // Falls back to the full shape, so callers need not check whether an item has a plain version.
  drawShape(cr, item.plain ? item.plain : item.shape, x, y, size, item.main, item.trim);
}

}  // namespace content
