#include "content/workshop_art.h"

#include "content/clothes_layout.h"
#include "content/scene_art.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

namespace content {
namespace {

constexpr double kLine = 5.0;

constexpr Rgb kWood = hex(0xe9b57a);
constexpr Rgb kWoodDark = hex(0xc98a55);
constexpr Rgb kPost = hex(0xd9976a);

Frame frame(const std::string& name, int w, int h, const std::function<void(cairo_t*)>& art) {
  Frame f{name, Picture(w, h)};
  art(f.picture.cr());
  return f;
}

// A rounded board; `x0` may lie left of the picture (a shelf running off the window's edge).
void board(cairo_t* cr, double x0, double x1, double y, double thickness, Rgb colour) {
  roundRectPath(cr, x0, y, x1 - x0, thickness, 6);
  fillOutlined(cr, colour, 4);
  cairo_move_to(cr, x0 + 6, y + thickness - 5);
  cairo_line_to(cr, x1 - 8, y + thickness - 5);
  strokeLine(cr, lighter(colour, 0.3), 3);
}

// A roll of cloth seen end on: a disc with the spiral of the wound cloth.
void clothRoll(cairo_t* cr, double cx, double cy, double r, Rgb colour) {
  circlePath(cr, cx, cy, r);
  fillOutlined(cr, colour, 4);
  cairo_new_sub_path(cr);
  for (int i = 0; i <= 48; ++i) {
    const double t = i / 48.0, a = t * 4 * M_PI, rr = r * (0.2 + 0.62 * t);
    cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
  }
  strokeLine(cr, mix(colour, kInk, 0.3), 3);
  circlePath(cr, cx, cy, r * 0.16);
  fillOutlined(cr, hex(0xfff3d6), 2.5);
}

// A spool of thread standing up: wooden ends, the thread wound between them.
void spool(cairo_t* cr, double cx, double base, double w, double h, Rgb thread) {
  const double cap = 12;
  roundRectPath(cr, cx - w / 2 + 6, base + cap - 2, w - 12, h - 2 * cap + 4, 4);
  fillOutlined(cr, thread, 4);
  for (double y = base + cap + 8; y < base + h - cap - 4; y += 11) {
    cairo_move_to(cr, cx - w / 2 + 9, y);
    cairo_line_to(cr, cx + w / 2 - 9, y + 6);
  }
  strokeLine(cr, mix(thread, kInk, 0.25), 2.5);
  shine(cr, cx - w * 0.22, base + h / 2, 4, (h - 2 * cap) * 0.3, 0.5);
  for (double y : {base, base + h - cap}) {
    roundRectPath(cr, cx - w / 2, y, w, cap, 5);
    fillOutlined(cr, hex(0xf3cf9a), 4);
  }
}

// ---------------------------------------------------------------- the clothes workshop

// The tall shelf at the left edge: rolls of cloth, spools, a basket of yarn, a hanging tape.
Frame clothesShelf() {
  return frame("TableDeco_1.png", 180, 768, [](cairo_t* cr) {
    // the back of the shelf, the right-hand post and the boards
    cairo_rectangle(cr, -10, 10, 166, 728);
    fillOutlined(cr, hex(0xf6dcc0), 4);
    board(cr, -20, 172, 728, 24, kPost);
    for (double y : {96.0, 316.0, 526.0}) board(cr, -20, 164, y, 20, kPost);
    roundRectPath(cr, 144, 0, 30, 752, 10);
    fillOutlined(cr, kPost, kLine);
    shine(cr, 154, 420, 4, 260, 0.35);

    // top shelf: folded cloth in a pile
    const Rgb folds[] = {hex(0x7ad3a0), hex(0xffd23f), hex(0xff8fb1), hex(0x8fc9ff)};
    for (int i = 0; i < 4; ++i) {
      roundRectPath(cr, 8 + (i % 2) * 6, 548 + i * 30, 118, 28, 10);
      fillOutlined(cr, folds[i], 4);
      for (double x = 26 + (i % 2) * 6; x < 118; x += 26) {
        circlePath(cr, x, 562 + i * 30, 3.5);
      }
      setColor(cr, kWhite, 0.75);
      cairo_fill(cr);
    }

    // middle shelf: three rolls of cloth
    clothRoll(cr, 38, 376, 38, hex(0xff7eb3));
    clothRoll(cr, 110, 376, 34, hex(0x4dd0e1));
    clothRoll(cr, 74, 452, 36, hex(0xb57bff));

    // lower shelf: spools of thread
    spool(cr, 28, 116, 44, 96, hex(0xff6b6b));
    spool(cr, 76, 116, 44, 120, hex(0xffd23f));
    spool(cr, 122, 116, 40, 84, hex(0x59c16b));

    // on the floor: a wicker basket of yarn
    circlePath(cr, 48, 76, 26);
    fillOutlined(cr, hex(0xff9f40), 4);
    circlePath(cr, 94, 72, 22);
    fillOutlined(cr, hex(0x6cc3ff), 4);
    for (int k = -1; k <= 1; ++k) {
      cairo_move_to(cr, 30 + k * 8, 62);
      cairo_curve_to(cr, 40, 84 + k * 8, 58, 92, 66, 74 + k * 6);
    }
    strokeLine(cr, hex(0xd2721b), 2.5);
    polygonPath(cr, {{4, 66}, {132, 66}, {122, 12}, {14, 12}});
    fillOutlined(cr, hex(0xdca066), kLine);
    for (double y = 24; y < 62; y += 12) {
      cairo_move_to(cr, 12, y);
      cairo_line_to(cr, 126, y);
    }
    strokeLine(cr, hex(0xb97a3e), 3);

    // a yellow tape measure hanging from a nail on the post
    roundRectPath(cr, 153, 470, 18, 232, 3);
    fillOutlined(cr, hex(0xffe066), 3.5);
    for (double y = 480; y < 700; y += 12) {
      cairo_move_to(cr, 153, y);
      cairo_line_to(cr, static_cast<int>(y) % 24 == 0 ? 163 : 158, y);
    }
    strokeLine(cr, kInk, 2);
    roundRectPath(cr, 151, 458, 22, 16, 3);
    fillOutlined(cr, hex(0xc0c6cf), 3);
    circlePath(cr, 162, 698, 6);
    fillOutlined(cr, hex(0x9aa7b8), 3);
  });
}

// A frame of one of the desk's decorations: drawn round (0, 0), where clothes_layout.h puts it in
// its frame, within its w x h.
Frame deskThing(const std::string& name, const DeskThing& t, const std::function<void(cairo_t*)>& art) {
  const int w = static_cast<int>(std::ceil(2 * (std::fabs(t.dx) + t.w / 2)));
  const int h = static_cast<int>(std::ceil(2 * (std::fabs(t.dy) + t.h / 2)));
  return frame(name, w, h, [&](cairo_t* cr) {
    cairo_translate(cr, w / 2.0 + t.dx, h / 2.0 + t.dy);
    art(cr);
  });
}

// A tomato pin cushion bristling with pins.
Frame pinCushion() {
  return deskThing("G1L1_Deco1.png", kPinCushion, [](cairo_t* cr) {
    cairo_translate(cr, -75, -74);
    const Rgb heads[] = {hex(0xffd23f), hex(0x4dd0e1), hex(0xb57bff), hex(0x7ad36b), hex(0xff9f40)};
    const double pins[][2] = {{-0.9, 44}, {-0.45, 48}, {0.0, 50}, {0.45, 48}, {0.9, 44}};
    for (int i = 0; i < 5; ++i) {
      const double a = M_PI / 2 - pins[i][0] * 0.7;
      const double x0 = 75 + 30 * std::cos(a), y0 = 70 + 24 * std::sin(a);
      const double x1 = 75 + (30 + pins[i][1]) * std::cos(a) * 0.9,
                   y1 = 70 + (24 + pins[i][1]) * std::sin(a) * 0.85;
      cairo_move_to(cr, x0, y0);
      cairo_line_to(cr, x1, y1);
      strokeLine(cr, hex(0x8a8f99), 3.5);
      circlePath(cr, x1, y1, 8);
      fillOutlined(cr, heads[i], 3);
    }
    ellipsePath(cr, 75, 58, 64, 48);
    fillOutlined(cr, hex(0xff5a5f), kLine);
    for (int k = -1; k <= 1; k += 2) {
      cairo_move_to(cr, 75 + k * 18, 104);
      cairo_curve_to(cr, 75 + k * 34, 82, 75 + k * 34, 34, 75 + k * 20, 12);
    }
    strokeLine(cr, hex(0xd93a44), 3);
    shine(cr, 44, 76, 14, 9, 0.5);
    // the leaves on top
    cairo_new_sub_path(cr);
    for (int k = 0; k < 10; ++k) {
      const double a = M_PI / 2 + k * M_PI / 5, r = k % 2 == 0 ? 26 : 9;
      cairo_line_to(cr, 75 + r * std::cos(a), 102 + r * 0.55 * std::sin(a));
    }
    cairo_close_path(cr);
    fillOutlined(cr, hex(0x59c16b), 3);
  });
}

// Three spools of thread standing in a row.
Frame threadSpools() {
  return deskThing("G1L1_Deco2.png", kSpools, [](cairo_t* cr) {
    spool(cr, -42, -60, 42, 104, hex(0x4dd0e1));
    spool(cr, 42, -60, 42, 92, hex(0xffd23f));
    spool(cr, 0, -62, 44, 120, hex(0xff7eb3));
    // a loose end of the pink thread
    cairo_move_to(cr, 14, 30);
    cairo_curve_to(cr, 30, 44, 44, 50, 58, 52);
    strokeLine(cr, hex(0xff7eb3), 3);
  });
}

// A round tape measure with its tape pulled out a little.
Frame tapeMeasure() {
  return deskThing("G1L1_Deco3.png", kTapeMeasure, [](cairo_t* cr) {
    cairo_translate(cr, -56, -64);
    cairo_move_to(cr, 60, 30);
    cairo_curve_to(cr, 96, 22, 104, 22, 110, 30);
    strokeLine(cr, kInk, 20);
    cairo_move_to(cr, 60, 30);
    cairo_curve_to(cr, 96, 22, 104, 22, 110, 30);
    strokeLine(cr, hex(0xffe066), 13);
    for (double x = 74; x < 106; x += 10) {
      cairo_move_to(cr, x, 26 + (x - 100) * (x - 100) * 0.0006);
      cairo_line_to(cr, x, 33 + (x - 100) * (x - 100) * 0.0006);
    }
    strokeLine(cr, kInk, 2);
    circlePath(cr, 56, 64, 46);
    fillOutlined(cr, hex(0xff9f40), kLine);
    circlePath(cr, 56, 64, 29);
    fillStroked(cr, hex(0xffc27a), mix(hex(0xff9f40), kInk, 0.4), 3);
    circlePath(cr, 56, 64, 10);
    fillOutlined(cr, hex(0xfff3d6), 3);
    shine(cr, 36, 88, 12, 6, 0.55);
  });
}

// The cutting desk: a big wooden top with a pale cutting mat where the cloth is laid (pale, so
// that every colour of cloth, and the mat showing where a scrap has gone, stand out).
// The cloth lies at (0.6 w, 0.5 h); the decorations at (330, 325), (1115, 300), (1115, 100).
Picture cuttingDesk() {
  constexpr int kW = kDeskW, kH = kDeskH;
  Picture p(kW, kH);
  cairo_t* cr = p.cr();
  // the front edge of the top, then the top itself
  roundRectPath(cr, 4, 4, kW - 8, 70, 30);
  fillOutlined(cr, kWoodDark, kLine);
  roundRectPath(cr, 4, 34, kW - 8, kH - 38, 36);
  fillOutlined(cr, kWood, kLine);
  cairo_save(cr);
  roundRectPath(cr, 4, 34, kW - 8, kH - 38, 36);
  cairo_clip(cr);
  for (double y = 120; y < kH; y += 96) {
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, kW, y);
  }
  strokeLine(cr, mix(kWood, kWoodDark, 0.45), 3);
  for (int i = 0; i < 14; ++i) {
    const double x = 60 + (i * 389) % 1180, y = 150 + (i * 173) % 470;
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + 20, y + 10, x + 40, y - 6, x + 64, y + 2);
  }
  strokeLine(cr, mix(kWood, kWoodDark, 0.3), 2.5);
  cairo_restore(cr);
  shine(cr, 160, kH - 44, 110, 10, 0.3);

  // the mat, centred under the cloth and a little larger
  const double mw = kClothW + 2 * kCuttingMatMargin, mh = kClothH + 2 * kCuttingMatMargin;
  const double mx = kClothOnDeskX - mw / 2, my = kClothOnDeskY - mh / 2;
  roundRectPath(cr, mx + 8, my - 8, mw, mh, 26);
  setColor(cr, kInk, 0.18);
  cairo_fill(cr);
  roundRectPath(cr, mx, my, mw, mh, 26);
  fillOutlined(cr, hex(0xd9e6ec), kLine);
  cairo_save(cr);
  roundRectPath(cr, mx + 20, my + 20, mw - 40, mh - 40, 12);
  cairo_clip(cr);
  // a fine grid, and a bold one every fourth line
  auto grid = [&](double step) {
    for (int i = 0; i * step <= mw; ++i) {
      cairo_move_to(cr, mx + 20 + i * step, my);
      cairo_line_to(cr, mx + 20 + i * step, my + mh);
    }
    for (int j = 0; j * step <= mh; ++j) {
      cairo_move_to(cr, mx, my + 20 + j * step);
      cairo_line_to(cr, mx + mw, my + 20 + j * step);
    }
  };
  grid(30);
  strokeLine(cr, hex(0xeaf2f6), 2);
  grid(120);
  strokeLine(cr, hex(0xffffff), 3);
  cairo_move_to(cr, mx + 20, my + 20);
  cairo_line_to(cr, mx + mw - 20, my + mh - 20);
  strokeLine(cr, hex(0xffffff), 2);
  cairo_restore(cr);
  // ruler marks along the mat's top and left edges
  for (int i = 0; i * 15.0 <= mw - 40; ++i) {
    const double x = mx + 20 + i * 15, len = i % 4 == 0 ? 12 : 6;
    cairo_move_to(cr, x, my + mh - 4);
    cairo_line_to(cr, x, my + mh - 4 - len);
  }
  for (int j = 0; j * 15.0 <= mh - 40; ++j) {
    const double y = my + 20 + j * 15, len = j % 4 == 0 ? 12 : 6;
    cairo_move_to(cr, mx + 4, y);
    cairo_line_to(cr, mx + 4 + len, y);
  }
  strokeLine(cr, hex(0x8aa3b3), 2);
  return p;
}

// ---------------------------------------------------------------- the shoe workshop

// A shoe last: the wooden foot a shoe is shaped on, seen from the side.
void shoeLast(cairo_t* cr, double x, double y, double s) {
  cairo_move_to(cr, x, y);
  cairo_curve_to(cr, x - 4 * s, y + 40 * s, x + 10 * s, y + 66 * s, x + 30 * s, y + 70 * s);
  cairo_curve_to(cr, x + 44 * s, y + 72 * s, x + 46 * s, y + 46 * s, x + 66 * s, y + 34 * s);
  cairo_curve_to(cr, x + 96 * s, y + 20 * s, x + 112 * s, y + 14 * s, x + 112 * s, y + 2 * s);
  cairo_curve_to(cr, x + 112 * s, y - 6 * s, x + 60 * s, y - 4 * s, x, y);
  cairo_close_path(cr);
  fillOutlined(cr, hex(0xe0a060), 4);
  shine(cr, x + 22 * s, y + 40 * s, 6 * s, 14 * s, 0.4);
  circlePath(cr, x + 30 * s, y + 60 * s, 5 * s);
  fillOutlined(cr, hex(0xc0c6cf), 2);
}

// A hammer, head up, its handle's end at (cx, y).
void hammer(cairo_t* cr, double cx, double y) {
  roundRectPath(cr, cx - 8, y, 16, 110, 7);
  fillOutlined(cr, hex(0xe0a060), 4);
  roundRectPath(cr, cx - 34, y + 104, 68, 30, 8);
  fillOutlined(cr, hex(0x9aa7b8), 4);
  shine(cr, cx - 16, y + 124, 10, 4, 0.6);
}

// The pegboard at the left edge with the shoemaker's tools, and shoe boxes on the floor.
Frame shoeToolRack() {
  return frame("TableDeco_3.png", 180, 768, [](cairo_t* cr) {
    // the pegboard in its frame
    roundRectPath(cr, -20, 190, 188, 550, 14);
    fillOutlined(cr, kPost, kLine);
    cairo_rectangle(cr, -10, 204, 164, 522);
    fillStroked(cr, hex(0xf6d8b0), mix(kPost, kInk, 0.35), 3);
    for (double y = 222; y < 720; y += 26) {
      for (double x = 10; x < 150; x += 26) circlePath(cr, x, y, 3);
    }
    setColor(cr, mix(hex(0xf6d8b0), kInk, 0.3));
    cairo_fill(cr);
    // pegs and tools
    // (the top of the board stays plain: the back button sits there)
    hammer(cr, 44, 476);
    for (double x : {44.0, 116.0}) {
      circlePath(cr, x, 642, 6);
      fillOutlined(cr, hex(0x9aa7b8), 3);
    }
    // a reel of laces
    circlePath(cr, 116, 600, 34);
    fillOutlined(cr, hex(0xff7eb3), 4);
    circlePath(cr, 116, 600, 12);
    fillOutlined(cr, hex(0xfff3d6), 3);
    cairo_move_to(cr, 136, 574);
    cairo_curve_to(cr, 150, 550, 126, 536, 140, 506);
    strokeLine(cr, kInk, 9);
    cairo_move_to(cr, 136, 574);
    cairo_curve_to(cr, 150, 550, 126, 536, 140, 506);
    strokeLine(cr, hex(0xff7eb3), 5);
    roundRectPath(cr, 133, 490, 12, 20, 4);
    fillOutlined(cr, hex(0xe6e9ef), 2.5);
    // two shoe lasts on a little shelf
    board(cr, -20, 160, 396, 18, kWoodDark);
    shoeLast(cr, 8, 414, 0.62);
    shoeLast(cr, 80, 414, 0.62);
    // a ruler and an awl
    roundRectPath(cr, 12, 226, 128, 26, 5);
    fillOutlined(cr, hex(0xffe066), 3.5);
    for (double x = 20; x < 136; x += 10) {
      cairo_move_to(cr, x, 252);
      cairo_line_to(cr, x, static_cast<int>(x) % 20 == 0 ? 238 : 244);
    }
    strokeLine(cr, kInk, 2);
    cairo_move_to(cr, 116, 282);
    cairo_line_to(cr, 116, 330);
    strokeLine(cr, hex(0x9aa7b8), 5);
    roundRectPath(cr, 104, 330, 24, 46, 10);
    fillOutlined(cr, hex(0x4dd0e1), 3.5);
    // two shoe boxes stacked on the floor, each with its lid and a label
    const Rgb boxes[] = {hex(0x8fc9ff), hex(0xffb0c8)};
    for (int i = 0; i < 2; ++i) {
      const double x = -10, y = i == 0 ? 8 : 104, w = i == 0 ? 160 : 144;
      roundRectPath(cr, x, y, w, 72, 8);
      fillOutlined(cr, boxes[i], kLine);
      roundRectPath(cr, x - 6, y + 66, w + 12, 22, 6);
      fillOutlined(cr, mix(boxes[i], kInk, 0.12), 4);
      roundRectPath(cr, x + w / 2 - 26, y + 20, 52, 24, 8);
      fillStroked(cr, kWhite, mix(boxes[i], kInk, 0.4), 3);
    }
  });
}

const RoomLook kCuttingRoom{hex(0xf3e8ff), hex(0xeadcfb), hex(0xdcc8f3),
                            hex(0xa98bd0), hex(0xf3cf9a), hex(0xe0b47c)};
const RoomLook kShoeRoom{hex(0xe3f6f1), hex(0xd3eee7), hex(0xb8dfd4),
                         hex(0x6fb3a6), hex(0xf0c48e), hex(0xdca873)};

// Swatches of cloth pegged to a line.
void swatchLine(cairo_t* cr, double x0, double x1, double y) {
  const Rgb colours[] = {hex(0xff8fb1), hex(0x8fc9ff), hex(0xffd23f),
                         hex(0x7ad3a0), hex(0xb57bff), hex(0xff9f40)};
  cairo_move_to(cr, x0, y);
  cairo_curve_to(cr, x0 + (x1 - x0) / 3, y - 30, x0 + 2 * (x1 - x0) / 3, y - 30, x1, y);
  strokeLine(cr, hex(0x8a6a5a), 3);
  const int n = static_cast<int>((x1 - x0) / 70);
  for (int i = 0; i < n; ++i) {
    const double t = (i + 0.5) / n, x = x0 + (x1 - x0) * t, yy = y - 30 * 3 * t * (1 - t) * 0.75;
    roundRectPath(cr, x - 22, yy - 50, 44, 48, 6);
    fillOutlined(cr, colours[i % 6], 3.5);
    for (int k = 0; k < 3; ++k) circlePath(cr, x - 10 + k * 10, yy - 24 - (k % 2) * 10, 3.5);
    setColor(cr, kWhite, 0.8);
    cairo_fill(cr);
    roundRectPath(cr, x - 4, yy - 8, 8, 14, 3);
    fillOutlined(cr, hex(0xf3cf9a), 2.5);
  }
}

// The cutting room: lilac walls, swatches of cloth on a line, a shelf of cloth rolls.
Picture cuttingRoom() {
  Picture p = roomPicture(kCuttingRoom, false);
  cairo_t* cr = p.cr();
  swatchLine(cr, -20, 700, 752);
  swatchLine(cr, 690, 1405, 752);
  // a shelf with rolls of cloth on the right-hand wall
  board(cr, 1170, 1400, 520, 18, kPost);
  clothRoll(cr, 1220, 572, 34, hex(0x4dd0e1));
  clothRoll(cr, 1290, 572, 34, hex(0xffd23f));
  clothRoll(cr, 1358, 572, 34, hex(0xff7eb3));
  return p;
}

// The shoe workshop: a big workbench across the window where the leather is laid, the wall
// above it with a window and a shelf of finished shoes.
Picture shoeWorkshop() {
  Picture p = roomPicture(kShoeRoom, false);
  cairo_t* cr = p.cr();
  bunting(cr, 180, 700, 752, 36, 8);
  bunting(cr, 690, 1210, 752, 36, 8);
  // a window on the wall (square-cornered shapes keep their look when the picture is squeezed)
  roundRectPath(cr, 1214, 598, 140, 124, 22);
  fillStroked(cr, hex(0xbfe8ff), kPost, 12);
  cairo_move_to(cr, 1284, 598);
  cairo_line_to(cr, 1284, 722);
  cairo_move_to(cr, 1214, 660);
  cairo_line_to(cr, 1354, 660);
  strokeLine(cr, kPost, 7);
  shine(cr, 1246, 698, 18, 8, 0.7);
  // the workbench: its top from the window's bottom up to 570, the front edge below
  constexpr double kTop = 570;
  cairo_rectangle(cr, -10, 60, kWindowW + 20, kTop - 60);
  fillOutlined(cr, kWood, kLine);
  // planks 86 px wide, their joints staggered row by row
  for (int row = 0; row < 6; ++row) {
    const double y0 = row == 0 ? 60 : 140 + (row - 1) * 86.0, y1 = std::min(kTop, 140 + row * 86.0);
    if (row > 0) {
      cairo_move_to(cr, 0, y0);
      cairo_line_to(cr, kWindowW, y0);
    }
    for (double x = 120 + (row % 2) * 230; x < kWindowW; x += 460) {
      cairo_move_to(cr, x, y0);
      cairo_line_to(cr, x, y1);
    }
  }
  strokeLine(cr, mix(kWood, kWoodDark, 0.45), 3);
  cairo_rectangle(cr, -10, kTop - 4, kWindowW + 20, 16);
  fillOutlined(cr, kWoodDark, 4);
  cairo_rectangle(cr, -10, -10, kWindowW + 20, 72);
  fillOutlined(cr, kWoodDark, kLine);
  for (double x = 60; x < kWindowW; x += 280) {
    roundRectPath(cr, x, 14, 200, 30, 10);
  }
  fillStroked(cr, lighter(kWoodDark, 0.2), mix(kWoodDark, kInk, 0.3), 3);
  // a few nails and a little hammer lying on the bench, away from the middle
  cairo_save(cr);
  cairo_translate(cr, 1230, 150);
  cairo_rotate(cr, -M_PI / 2 + 0.2);
  hammer(cr, 0, 0);
  cairo_restore(cr);
  for (int i = 0; i < 5; ++i) {
    const double x = 1180 + i * 22, y = 100 + (i % 2) * 14;
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + 14, y + 4);
    strokeLine(cr, hex(0x8a8f99), 4);
    circlePath(cr, x, y, 4);
    fillOutlined(cr, hex(0xc0c6cf), 2);
  }
  return p;
}

}  // namespace

std::vector<Frame> clothesWorkshopFrames() {
  std::vector<Frame> out;
  out.push_back(clothesShelf());
  out.push_back(pinCushion());
  out.push_back(threadSpools());
  out.push_back(tapeMeasure());
  return out;
}

std::vector<Frame> shoeWorkshopFrames() {
  std::vector<Frame> out;
  out.push_back(shoeToolRack());
  return out;
}

std::vector<std::string> workshopPictureFileNames() {
  return {"BG_A1.png", "BG_B1.png", "G1L1_Desk.png"};
}

Picture drawWorkshopPicture(const std::string& file) {
  if (file == "BG_A1.png") return cuttingRoom();
  if (file == "BG_B1.png") return shoeWorkshop();
  if (file == "G1L1_Desk.png") return cuttingDesk();
  throw std::runtime_error("no workshop picture named " + file);
}

}  // namespace content
