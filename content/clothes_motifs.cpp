/*
 * Draws the decoration stickers with cairo. drawMotif moves and scales the canvas so that a fixed
 * design box fills the wanted square, then picks a drawing function from a table by motif number.
 * Each of those functions first passes its outline shapes to sticker, which lays down the dark
 * edge and white border, and then paints the coloured details over that base from back to front.
 * Shapes are mostly kept as small path functions so one outline can serve both the backing and the
 * painting. The drawing functions rely on the scale, round joins and round caps that drawMotif
 * sets, and on y pointing up.
 */
#include "content/clothes_motifs.h"

#include <cmath>
#include <functional>
#include <tuple>
#include <vector>

namespace content {
namespace {

// Everything is drawn in a 100 x 100 box centred on the origin, then scaled.
constexpr double kBorder = 7;  // the white sticker border around the shapes
// Both widths are in box units, so they grow and shrink with the sticker. Together they add 9.6 on
// each side of a shape, which drawMotif allows for when it works out the scale.
constexpr double kLine = 2.6;  // the soft dark line around the border and inside

// Runs from the bottom tip at cy - 0.9 s up the left side to the notch at cy + 0.45 s, then down
// the right side with mirrored control points. A change to one half needs the same change in the
// other.
void heartPath(cairo_t* cr, double cx, double cy, double s) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx, cy - 0.9 * s);
  cairo_curve_to(cr, cx - 0.35 * s, cy - 0.55 * s, cx - 1.0 * s, cy - 0.15 * s, cx - 0.95 * s,
                 cy + 0.3 * s);
  cairo_curve_to(cr, cx - 0.9 * s, cy + 0.85 * s, cx - 0.2 * s, cy + 0.95 * s, cx, cy + 0.45 * s);
  cairo_curve_to(cr, cx + 0.2 * s, cy + 0.95 * s, cx + 0.9 * s, cy + 0.85 * s, cx + 0.95 * s,
                 cy + 0.3 * s);
  cairo_curve_to(cr, cx + 1.0 * s, cy - 0.15 * s, cx + 0.35 * s, cy - 0.55 * s, cx, cy - 0.9 * s);
  cairo_close_path(cr);
}

// The sticker: the union of the shapes with a white border and a soft dark edge around it.
void sticker(cairo_t* cr, const std::vector<PathFn>& shapes) {
  // Drops any path left by the caller, which would otherwise get a border too. The shape functions
  // must only add to the path, since they are joined into one outline here.
  cairo_new_path(cr);
  for (const auto& s : shapes) s(cr);
  // A stroke is centred on its path, so only half of it shows outside the shape. A width of 2 * (7
  // + 2.6) = 19.2 therefore reaches 9.6 outwards.
  cairo_set_line_width(cr, 2 * (kBorder + kLine));
  setColor(cr, kInk);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  // The fill above used up the path, so the shapes are added again. The white stroke reaches only
  // 7 outwards and leaves a dark rim of 2.6 showing.
  for (const auto& s : shapes) s(cr);
  cairo_set_line_width(cr, 2 * kBorder);
  setColor(cr, kWhite);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
}

// Works on the current path. The outline is mixed from the fill and the ink, so each colour gets a
// line of its own shade.
void fillLined(cairo_t* cr, Rgb fill) {
  fillStroked(cr, fill, mix(fill, kInk, 0.7), kLine);
}

// All offsets are fractions of s, measured from the middle of the face, so the same face fits the
// sun at 24 and the smiley at 40.
void eyesAndSmile(cairo_t* cr, double cx, double cy, double s) {
  for (int side = -1; side <= 1; side += 2) {
    ellipsePath(cr, cx + side * 0.3 * s, cy + 0.12 * s, 0.09 * s, 0.13 * s);
    setColor(cr, kInk);
    cairo_fill(cr);
    circlePath(cr, cx + side * 0.3 * s - 0.03 * s, cy + 0.17 * s, 0.035 * s);
    setColor(cr, kWhite);
    cairo_fill(cr);
  }
  cairo_new_sub_path(cr);
  // The arc runs backwards from just below the right side, through straight down, to just below
  // the left side. With y up that is the lower part of the circle, a smile; cairo_arc with the
  // same angles would go round over the top.
  cairo_arc_negative(cr, cx, cy - 0.05 * s, 0.32 * s, -0.25, -M_PI + 0.25);
  strokeLine(cr, kInk, 0.07 * s);
  for (int side = -1; side <= 1; side += 2) {
    ellipsePath(cr, cx + side * 0.52 * s, cy - 0.18 * s, 0.1 * s, 0.06 * s);
    // The cheeks are partly transparent, so the face colour shows through them.
    setColor(cr, hex(0xff7a9a), 0.6);
    cairo_fill(cr);
  }
}

void star(cairo_t* cr) {
  sticker(cr, {[](cairo_t* c) { starPath(c, 0, -2, 44, 0.5); }});
  starPath(cr, 0, -2, 44, 0.5);
  fillLined(cr, hex(0xffd23f));
  starPath(cr, 0, -2, 26, 0.5);
  setColor(cr, hex(0xffe98a));
  cairo_fill(cr);
  shine(cr, -12, 12, 7, 4, 0.7);
}

void heart(cairo_t* cr) {
  sticker(cr, {[](cairo_t* c) { heartPath(c, 0, -2, 46); }});
  heartPath(cr, 0, -2, 46);
  fillLined(cr, hex(0xff4f7b));
  heartPath(cr, 0, 2, 28);
  setColor(cr, hex(0xff86a6));
  cairo_fill(cr);
  shine(cr, -22, 16, 9, 5, 0.7);
}

void rocket(cairo_t* cr) {
  auto body = [](cairo_t* c) {
    cairo_new_sub_path(c);
    cairo_move_to(c, 0, 46);
    cairo_curve_to(c, 22, 30, 22, -6, 14, -26);
    cairo_line_to(c, -14, -26);
    cairo_curve_to(c, -22, -6, -22, 30, 0, 46);
    cairo_close_path(c);
  };
  auto fins = [](cairo_t* c) {
    for (const double side : {-1.0, 1.0}) {
      polygonPath(c, {{side * 14, -4}, {side * 32, -28}, {side * 14, -24}});
    }
  };
  auto flame = [](cairo_t* c) {
    cairo_new_sub_path(c);
    cairo_move_to(c, -10, -26);
    cairo_curve_to(c, -10, -38, -2, -40, 0, -48);
    cairo_curve_to(c, 2, -40, 10, -38, 10, -26);
    cairo_close_path(c);
  };
  sticker(cr, {body, fins, flame});
  // Painted from back to front: the body comes after the flame and fins and hides their inner
  // edges.
  flame(cr);
  fillLined(cr, hex(0xff9f40));
  fins(cr);
  fillLined(cr, hex(0xff5a5f));
  body(cr);
  fillLined(cr, hex(0xf4f6fb));
  cairo_save(cr);
  body(cr);
  // The clip trims the plain rectangle to the body's curve, so only the nose above y = 28 turns
  // red. The restore below lifts the clip again; without it the later details would be cut off
  // too.
  cairo_clip(cr);
  cairo_rectangle(cr, -30, 28, 60, 30);
  setColor(cr, hex(0xff5a5f));
  cairo_fill(cr);
  cairo_restore(cr);
  // The red nose has covered the inner half of the body's outline, so the line is drawn once more.
  body(cr);
  strokeLine(cr, mix(hex(0xf4f6fb), kInk, 0.7), kLine);
  circlePath(cr, 0, 10, 9);
  fillStroked(cr, hex(0x6cc3ff), kInk, kLine);
  shine(cr, -3, 13, 3, 2, 0.8);
}

void butterfly(cairo_t* cr) {
  auto wings = [](cairo_t* c) {
    for (int side = -1; side <= 1; side += 2) {
      ellipsePath(c, side * 24, 14, 23, 25);
      ellipsePath(c, side * 20, -20, 16, 17);
    }
  };
  auto body = [](cairo_t* c) { ellipsePath(c, 0, -2, 7, 30); };
  sticker(cr, {wings, body});
  // The wings are repeated here because each pair has its own colour. Their sizes must match the
  // wings path above, or the border no longer fits them.
  for (int side = -1; side <= 1; side += 2) {
    ellipsePath(cr, side * 24, 14, 23, 25);
    fillLined(cr, hex(0xb57bff));
    ellipsePath(cr, side * 20, -20, 16, 17);
    fillLined(cr, hex(0x4dd0e1));
    circlePath(cr, side * 26, 18, 8);
    setColor(cr, hex(0xffe066));
    cairo_fill(cr);
    circlePath(cr, side * 20, -20, 5);
    setColor(cr, kWhite, 0.85);
    cairo_fill(cr);
  }
  body(cr);
  fillLined(cr, hex(0x5a3b62));
  // The feelers are not among the shapes given to the sticker. Their tips at (16, 40) and (-16,
  // 40) lie on the white border around the upper wings, so moving them outwards would take them
  // off the sticker.
  for (int side = -1; side <= 1; side += 2) {
    cairo_move_to(cr, side * 2, 26);
    cairo_curve_to(cr, side * 6, 36, side * 12, 40, side * 16, 40);
    strokeLine(cr, hex(0x5a3b62), 2.5);
    circlePath(cr, side * 16, 40, 3);
    setColor(cr, hex(0x5a3b62));
    cairo_fill(cr);
  }
}

void flower(cairo_t* cr) {
  auto petals = [](cairo_t* c) {
    for (int i = 0; i < 5; ++i) {
      // The first petal points straight up and the others follow at steps of 72 degrees.
      // Neighbouring centres are about 28 apart, less than two radii of 19, so the petals overlap
      // and the border has no gaps between them.
      const double a = M_PI / 2 + i * 2 * M_PI / 5;
      circlePath(c, 24 * std::cos(a), 24 * std::sin(a) + 2, 19);
    }
  };
  sticker(cr, {petals});
  for (int i = 0; i < 5; ++i) {
    const double a = M_PI / 2 + i * 2 * M_PI / 5;
    circlePath(cr, 24 * std::cos(a), 24 * std::sin(a) + 2, 19);
    fillLined(cr, hex(0xff8fc8));
  }
  for (int i = 0; i < 5; ++i) {
    const double a = M_PI / 2 + i * 2 * M_PI / 5;
    circlePath(cr, 26 * std::cos(a), 26 * std::sin(a) + 2, 8);
    setColor(cr, hex(0xffc2e0));
    cairo_fill(cr);
  }
  circlePath(cr, 0, 2, 14);
  fillLined(cr, hex(0xffd23f));
  shine(cr, -5, 7, 5, 3, 0.7);
}

void crown(cairo_t* cr) {
  auto shape = [](cairo_t* c) {
    polygonPath(c, {{-40, -28}, {-44, 22}, {-20, 2}, {0, 34}, {20, 2}, {44, 22}, {40, -28}});
  };
  auto balls = [](cairo_t* c) {
    circlePath(c, -44, 26, 7);
    circlePath(c, 0, 38, 7);
    circlePath(c, 44, 26, 7);
  };
  sticker(cr, {shape, balls});
  shape(cr);
  fillLined(cr, hex(0xffcc33));
  roundRectPath(cr, -42, -32, 84, 16, 5);
  fillLined(cr, hex(0xffa81f));
  balls(cr);
  fillLined(cr, hex(0xffe066));
  const Rgb gems[] = {hex(0x4dd0e1), hex(0xff4f7b), hex(0x7ad36b)};
  // The gems are diamonds 12 wide and 14 high at x = -22, 0 and 22. They reach from y = -24 to -10
  // and so cross the top edge of the band at -16.
  for (int i = 0; i < 3; ++i) {
    cairo_new_sub_path(cr);
    const double x = -22 + i * 22;
    polygonPath(cr, {{x, -24 + 14}, {x + 6, -24 + 7}, {x, -24}, {x - 6, -24 + 7}});
    fillLined(cr, gems[i]);
  }
  shine(cr, -24, 6, 5, 8, 0.5);
}

void rainbow(cairo_t* cr) {
  auto arch = [](cairo_t* c) {
    cairo_new_sub_path(c);
    // The outer arc goes from right to left and the inner one comes back from left to right, so
    // closing the path gives a half ring.
    cairo_arc(c, 0, -14, 44, 0, M_PI);
    cairo_arc_negative(c, 0, -14, 14, M_PI, 0);
    cairo_close_path(c);
  };
  auto clouds = [](cairo_t* c) {
    for (int side = -1; side <= 1; side += 2) {
      circlePath(c, side * 30, -22, 13);
      circlePath(c, side * 42, -20, 11);
      circlePath(c, side * 20, -26, 10);
    }
  };
  sticker(cr, {arch, clouds});
  const Rgb bands[] = {hex(0xff5a5f), hex(0xff9f40), hex(0xffd23f), hex(0x59c16b), hex(0x4d9de0)};
  for (int i = 0; i < 5; ++i) {
    // Each band is 6 wide and starts where the last one ended: 44 to 38, 38 to 32, and so on to 20
    // to 14. The last radius meets the inside of the arch, so a change in band count or width must
    // keep that sum.
    const double r0 = 44 - i * 6, r1 = r0 - 6;
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, -14, r0, 0, M_PI);
    cairo_arc_negative(cr, 0, -14, r1, M_PI, 0);
    cairo_close_path(cr);
    setColor(cr, bands[i]);
    cairo_fill(cr);
  }
  arch(cr);
  strokeLine(cr, kInk, kLine);
  for (int side = -1; side <= 1; side += 2) {
    cairo_new_path(cr);
    circlePath(cr, side * 30, -22, 13);
    circlePath(cr, side * 42, -20, 11);
    circlePath(cr, side * 20, -26, 10);
    // The three circles share one path and are stroked before they are filled. The white fill then
    // hides the inner half of the stroke and the lines where the circles cross, leaving one cloud
    // with a rim of 2.6.
    cairo_set_line_width(cr, 2 * kLine);
    setColor(cr, mix(kWhite, kInk, 0.45));
    cairo_stroke_preserve(cr);
    setColor(cr, kWhite);
    cairo_fill(cr);
  }
}

void cherries(cairo_t* cr) {
  auto fruit = [](cairo_t* c) {
    circlePath(c, -18, -20, 20);
    circlePath(c, 20, -14, 20);
  };
  auto stems = [](cairo_t* c) {
    cairo_new_sub_path(c);
    cairo_move_to(c, -16, 0);
    cairo_curve_to(c, -12, 20, 0, 34, 8, 40);
    cairo_curve_to(c, 12, 28, 18, 16, 20, 6);
    cairo_line_to(c, 24, 6);
    cairo_curve_to(c, 20, 22, 14, 34, 10, 44);
    cairo_line_to(c, 4, 44);
    cairo_curve_to(c, -6, 36, -18, 22, -20, 0);
    cairo_close_path(c);
  };
  auto leaf = [](cairo_t* c) {
    cairo_new_sub_path(c);
    cairo_move_to(c, 8, 42);
    cairo_curve_to(c, 20, 52, 36, 48, 42, 38);
    cairo_curve_to(c, 30, 30, 16, 32, 8, 42);
    cairo_close_path(c);
  };
  sticker(cr, {fruit, stems, leaf});
  stems(cr);
  fillLined(cr, hex(0x6b9a3a));
  leaf(cr);
  fillLined(cr, hex(0x7ad36b));
  // The fruit comes last to cover the stem ends. The stems stop at y = 0 and 6, which are the tops
  // of the cherries: -20 + 20 and -14 + 20.
  for (const auto& [x, y] : {std::pair{-18.0, -20.0}, std::pair{20.0, -14.0}}) {
    circlePath(cr, x, y, 20);
    fillLined(cr, hex(0xe8344e));
    shine(cr, x - 7, y + 7, 6, 4, 0.75);
  }
}

void paw(cairo_t* cr) {
  auto shape = [](cairo_t* c) {
    ellipsePath(c, 0, -14, 27, 23);
    ellipsePath(c, -31, 12, 10, 13);
    ellipsePath(c, -12, 30, 10, 13);
    ellipsePath(c, 12, 30, 10, 13);
    ellipsePath(c, 31, 12, 10, 13);
  };
  sticker(cr, {shape});
  ellipsePath(cr, 0, -14, 27, 23);
  fillLined(cr, hex(0x9a6a4f));
  ellipsePath(cr, 0, -16, 16, 12);
  setColor(cr, hex(0xffa8b8));
  cairo_fill(cr);
  // These are the four toe ellipses of the shape above, repeated for painting; move both together
  // to keep the border even.
  const double toes[][2] = {{-31, 12}, {-12, 30}, {12, 30}, {31, 12}};
  for (const auto& t : toes) {
    ellipsePath(cr, t[0], t[1], 10, 13);
    fillLined(cr, hex(0x9a6a4f));
    ellipsePath(cr, t[0], t[1] - 1, 5, 6);
    setColor(cr, hex(0xffa8b8));
    cairo_fill(cr);
  }
}

void ladybird(cairo_t* cr) {
  auto shape = [](cairo_t* c) {
    circlePath(c, 0, 26, 15);
    ellipsePath(c, 0, -6, 36, 34);
  };
  sticker(cr, {shape});
  circlePath(cr, 0, 26, 15);
  fillLined(cr, hex(0x3b2640));
  // The body reaches up to y = 28 and is painted over the lower part of the head, so the head
  // seems to peep out from behind it.
  ellipsePath(cr, 0, -6, 36, 34);
  fillLined(cr, hex(0xff4040));
  cairo_move_to(cr, 0, 26);
  cairo_line_to(cr, 0, -40);
  strokeLine(cr, kInk, kLine);
  const double spots[][3] = {{-18, 6, 7}, {17, 8, 6}, {-14, -20, 6}, {16, -18, 7}, {0, -30, 4}};
  for (const auto& s : spots) {
    circlePath(cr, s[0], s[1], s[2]);
    setColor(cr, kInk);
    cairo_fill(cr);
  }
  for (int side = -1; side <= 1; side += 2) {
    circlePath(cr, side * 6, 30, 3.5);
    setColor(cr, kWhite);
    cairo_fill(cr);
  }
  shine(cr, -16, 16, 8, 4, 0.6);
}

void sun(cairo_t* cr) {
  auto rays = [](cairo_t* c) { starPath(c, 0, 0, 46, 0.66, 5, M_PI / 10); };
  sticker(cr, {rays});
  rays(cr);
  fillLined(cr, hex(0xff9f40));
  circlePath(cr, 0, 0, 28);
  fillLined(cr, hex(0xffd23f));
  eyesAndSmile(cr, 0, 0, 24);
}

void smiley(cairo_t* cr) {
  sticker(cr, {[](cairo_t* c) { circlePath(c, 0, 0, 42); }});
  circlePath(cr, 0, 0, 42);
  fillLined(cr, hex(0xffd23f));
  eyesAndSmile(cr, 0, 0, 40);
  shine(cr, -20, 22, 9, 5, 0.55);
}

void moon(cairo_t* cr) {
  auto crescent = [](cairo_t* c) {
    cairo_new_sub_path(c);
    // The outer arc sweeps round the left side from about 58 to 302 degrees. The inner arc returns
    // the same way round a centre further right, from 270 back to about 104 degrees, and short
    // straight lines join the two at the horns.
    cairo_arc(c, -4, 0, 40, M_PI * 0.32, M_PI * 1.68);
    cairo_arc_negative(c, 14, 4, 30, M_PI * 1.5, M_PI * 0.58);
    cairo_close_path(c);
  };
  auto little = [](cairo_t* c) { starPath(c, 30, 22, 15, 0.45); };
  sticker(cr, {crescent, little});
  crescent(cr);
  fillLined(cr, hex(0xffe066));
  for (const auto& [x, y, r] : {std::tuple{-22.0, 8.0, 5.0}, std::tuple{-14.0, -16.0, 4.0}}) {
    circlePath(cr, x, y, r);
    setColor(cr, hex(0xf5c542));
    cairo_fill(cr);
  }
  little(cr);
  fillLined(cr, hex(0x8fd3ff));
}

}  // namespace

// The motif indexes the table directly, so it must lie from 0 to kMotifCount - 1. Canvas settings
// are restored at the end, but a path the caller has begun is lost, because cairo does not save
// the path and sticker clears it.
void drawMotif(cairo_t* cr, int motif, double cx, double cy, double size) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // The box is 100 plus 9.6 on each side, 119.2 in all, so the border also fits into the square. A
  // size of 149 gives a scale of 1.25.
  const double s = size / (100 + 2 * (kBorder + kLine));
  cairo_scale(cr, s, s);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // The order must follow the Motif enum. The assertion below checks only the number of entries,
  // so two swapped drawings would still compile.
  static const std::function<void(cairo_t*)> kDraw[] = {
      star,     heart, rocket,   butterfly, flower, crown, rainbow,
      cherries, paw,   ladybird, sun,       smiley, moon};
  static_assert(std::size(kDraw) == kMotifCount);
  kDraw[motif](cr);
  cairo_restore(cr);
}

}  // namespace content
