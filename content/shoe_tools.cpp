#include "content/shoe_tools.h"

#include "content/shoe_geometry.h"

#include <cmath>
#include <string>

namespace content {
namespace {

constexpr Rgb kMetal = hex(0xc9d1dc);
constexpr Rgb kMetalDark = hex(0x8d99ab);

Rgb fromBytes(Rgb8 c) {
  return Rgb{c.r / 255.0, c.g / 255.0, c.b / 255.0};
}

// A round display stand: its top seen a little from above, straight sides with a ribbon round
// them, on a wider foot standing on the floor.
void stand(cairo_t* cr, double w, double topY, double height, Rgb colour, Rgb band) {
  const double cx = w / 2, rx = w / 2 - 22, ry = 16;
  const double bottom = topY - height + ry + 8;
  // the foot
  roundRectPath(cr, cx - rx - 14, bottom - ry - 6, 2 * rx + 28, 28, 14);
  fillOutlined(cr, mix(colour, kInk, 0.22), 5);
  auto side = [&](cairo_t* c) {
    cairo_move_to(c, cx - rx, topY);
    cairo_line_to(c, cx - rx, bottom);
    cairo_curve_to(c, cx - rx, bottom - ry * 1.3, cx + rx, bottom - ry * 1.3, cx + rx, bottom);
    cairo_line_to(c, cx + rx, topY);
    cairo_close_path(c);
  };
  side(cr);
  fillOutlined(cr, colour, 5);
  cairo_save(cr);
  side(cr);
  cairo_clip(cr);
  // the ribbon with its dots, a soft shine down the side
  const double by0 = topY - height * 0.45;
  cairo_move_to(cr, 0, by0 + 8);
  cairo_curve_to(cr, w * 0.3, by0 - 10, w * 0.7, by0 - 10, w, by0 + 8);
  strokeLine(cr, band, 18);
  for (int i = 0; i < 9; ++i) {
    const double x = w * (0.1 + i * 0.1);
    circlePath(cr, x, by0 - 4 + std::fabs(i - 4) * 2.2, 3.5);
  }
  setColor(cr, kWhite, 0.9);
  cairo_fill(cr);
  shine(cr, cx - rx * 0.7, topY - height * 0.45, 10, height * 0.3, 0.3);
  cairo_restore(cr);
  // the top
  ellipsePath(cr, cx, topY, rx + 6, ry);
  fillOutlined(cr, lighter(colour, 0.35), 5);
  ellipsePath(cr, cx, topY + 2, rx * 0.8, ry * 0.55);
  setColor(cr, kWhite, 0.35);
  cairo_fill(cr);
}

// A paint tin, open, brimming: the paint runs over the rim and down the front in thick drips,
// and a round label on the tin shows the colour again. The paint is the exact colour.
void paintPot(cairo_t* cr, Rgb paint) {
  const double l = 22, r = 118, base = 8, top = 116;
  auto tinPath = [&](cairo_t* c) {
    cairo_move_to(c, l, top);
    cairo_line_to(c, l + 3, base + 8);
    cairo_curve_to(c, l + 3, base - 6, r - 3, base - 6, r - 3, base + 8);
    cairo_line_to(c, r, top);
    cairo_close_path(c);
  };
  tinPath(cr);
  fillStroked(cr, kMetal, kInk, 4.5);
  cairo_save(cr);
  tinPath(cr);
  cairo_clip(cr);
  // the drips, hanging from the rim
  cairo_move_to(cr, 0, top + 4);
  const double drips[][3] = {{l, 84, 0}, {44, 52, 9}, {70, 74, 8}, {96, 46, 10}, {r, 80, 0}};
  cairo_line_to(cr, 0, 84);
  for (const auto& d : drips) {
    if (d[2] > 0) {
      cairo_line_to(cr, d[0] - d[2], 84);
      cairo_line_to(cr, d[0] - d[2], d[1]);
      cairo_arc_negative(cr, d[0], d[1], d[2], M_PI, 0);
      cairo_line_to(cr, d[0] + d[2], 84);
    }
  }
  cairo_line_to(cr, 140, 84);
  cairo_line_to(cr, 140, top + 4);
  cairo_close_path(cr);
  fillStroked(cr, paint, outlineOf(paint), 3);
  cairo_restore(cr);
  // the label
  circlePath(cr, 70, 40, 22);
  fillStroked(cr, paint, kInk, 3.5);
  shine(cr, 62, 48, 7, 4, 0.6);
  shine(cr, l + 12, 34, 4, 16, 0.55);
  // the rim and the paint filling the tin
  ellipsePath(cr, 70, top, 49, 14);
  fillStroked(cr, kMetalDark, kInk, 4.5);
  ellipsePath(cr, 70, top, 41, 10);
  setColor(cr, paint);
  cairo_fill(cr);
  ellipsePath(cr, 58, top + 3, 12, 3);
  setColor(cr, kWhite, 0.55);
  cairo_fill(cr);
}

void tick(cairo_t* cr) {
  circlePath(cr, 40, 40, 34);
  fillStroked(cr, kWhite, kInk, 5);
  auto mark = [cr] {
    cairo_move_to(cr, 22, 42);
    cairo_line_to(cr, 35, 28);
    cairo_line_to(cr, 60, 56);
  };
  mark();
  strokeLine(cr, kInk, 14);  // the outline, then the green inside it
  mark();
  strokeLine(cr, hex(0x4fcf6a), 8);
}

// The machine's body: a rounded cabinet with a dark tank window where the level bar shows.
void machineBody(cairo_t* cr) {
  roundRectPath(cr, 6, 4, 208, 132, 26);
  fillOutlined(cr, hex(0xffd56b), 5);
  roundRectPath(cr, 16, 100, 188, 26, 12);
  setColor(cr, hex(0xffe49a));
  cairo_fill(cr);
  // the tank window, centred on the body
  roundRectPath(cr, 76, 24, 68, 92, 14);
  fillStroked(cr, hex(0x3a3346), kInk, 4.5);
  // dials either side
  for (const double x : {42.0, 178.0}) {
    circlePath(cr, x, 70, 18);
    fillOutlined(cr, kWhite, 4);
    cairo_move_to(cr, x, 70);
    cairo_line_to(cr, x + 8, 80);
    strokeLine(cr, hex(0xff5a5f), 3.5);
    circlePath(cr, x, 70, 3.5);
    setColor(cr, kInk);
    cairo_fill(cr);
  }
  for (int i = 0; i < 3; ++i) {
    circlePath(cr, 30 + i * 14, 28, 4.5);
  }
  fillOutlined(cr, hex(0xff7eb3), 2.5);
  shine(cr, 50, 118, 26, 5, 0.6);
}

// The paint inside the tank: light, tinted with the chosen colour by the scene.
void levelBar(cairo_t* cr) {
  roundRectPath(cr, 2, 2, 52, 76, 12);
  setColor(cr, hex(0xf4f4f4));
  cairo_fill(cr);
  for (int i = 0; i < 3; ++i) {
    circlePath(cr, 16 + i * 12, 14 + i * 22, 4 - i * 0.6);
  }
  setColor(cr, kWhite);
  cairo_fill(cr);
  roundRectPath(cr, 8, 8, 10, 60, 5);
  setColor(cr, kWhite);
  cairo_fill(cr);
}

// A coil spring standing on the machine.
void spring(cairo_t* cr) {
  const double w = 70, h = 281;
  roundRectPath(cr, 12, 0, w - 24, 14, 5);
  fillOutlined(cr, kMetalDark, 3.5);
  roundRectPath(cr, 12, h - 14, w - 24, 14, 5);
  fillOutlined(cr, kMetalDark, 3.5);
  const int turns = 9;
  auto coil = [&] {
    cairo_move_to(cr, w / 2, 12);
    for (int i = 0; i < turns; ++i) {
      const double y0 = 12 + (h - 26) * i / turns, y1 = 12 + (h - 26) * (i + 0.5) / turns;
      const double y2 = 12 + (h - 26) * (i + 1.0) / turns;
      cairo_curve_to(cr, w - 4, y0, w - 4, y1, w / 2, y1);
      cairo_curve_to(cr, 4, y1, 4, y2, w / 2, y2);
    }
  };
  coil();
  strokeLine(cr, kInk, 9);
  coil();
  strokeLine(cr, hex(0xe6ebf2), 4.5);
}

// The plunger: a big red push button on a rod.
void plunger(cairo_t* cr) {
  roundRectPath(cr, 38, 0, 24, 110, 8);
  fillOutlined(cr, kMetal, 4);
  roundRectPath(cr, 14, 92, 72, 22, 10);
  fillOutlined(cr, kMetalDark, 4);
  cairo_move_to(cr, 8, 110);
  cairo_curve_to(cr, 8, 166, 92, 166, 92, 110);
  cairo_close_path(cr);
  fillOutlined(cr, hex(0xff5a5f), 4.5);
  shine(cr, 36, 134, 14, 7, 0.6);
}

// The machine's foot.
void machineFoot(cairo_t* cr) {
  roundRectPath(cr, 4, 10, 242, 26, 12);
  fillOutlined(cr, hex(0x7c8aa0), 4.5);
  for (const double x : {30.0, 220.0}) {
    circlePath(cr, x, 12, 9);
    fillOutlined(cr, hex(0x4a5568), 3);
  }
}

// The spray can's picture. The painting scene stands it at the window's bottom, anchored at
// (0.8, 0.2) of the picture 350 points right of the shoe's middle, and its mirror image anchored at
// (0.2, 0.2) 350 points left of it; the nozzle head sits at (0.33, 0.8) of the picture. So the can
// is drawn well left of the anchor: both cans stand in front of the shoe's stand, under the shoe
// and 140 to 240 points from its middle, which keeps the mirrored one inside a 4:3 window, and the
// nozzle head lands on the can's valve.
constexpr int kSprayW = 404;
constexpr int kSprayH = 360;
constexpr double kCanLeft = 113, kCanRight = 213, kCanBottom = 56, kCanShoulder = 250;

void sprayCanBody(cairo_t* cr) {
  const double l = kCanLeft, r = kCanRight, top = kCanShoulder;
  cairo_move_to(cr, l, kCanBottom);
  cairo_line_to(cr, l, top);
  cairo_curve_to(cr, l, top + 18, r, top + 18, r, top);
  cairo_line_to(cr, r, kCanBottom);
  cairo_close_path(cr);
}

// A spray can, its valve at the top left so it sprays towards the shoe.
void sprayCan(cairo_t* cr) {
  const double l = kCanLeft, r = kCanRight, mid = (l + r) / 2;
  sprayCanBody(cr);
  fillOutlined(cr, hex(0x6cc3ff), 5);
  cairo_save(cr);
  sprayCanBody(cr);
  cairo_clip(cr);
  // a label with a rainbow and the shoulder ring
  cairo_rectangle(cr, l - 10, 110, r - l + 20, 96);
  setColor(cr, kWhite);
  cairo_fill(cr);
  const Rgb bands[] = {hex(0xff6b6b), hex(0xffd23f), hex(0x7ad36b)};
  for (int i = 0; i < 3; ++i) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, mid, 128, 40 - i * 10, 0, M_PI);
    strokeLine(cr, bands[i], 9);
  }
  cairo_rectangle(cr, l - 10, kCanShoulder - 18, r - l + 20, 12);
  setColor(cr, hex(0x4a9fe0));
  cairo_fill(cr);
  cairo_restore(cr);
  shine(cr, l + 16, 170, 5, 60, 0.45);
  // the valve cap, where the nozzle head sits
  roundRectPath(cr, 138, kCanShoulder + 4, 44, 30, 10);
  fillOutlined(cr, hex(0xff9f40), 4);
}

// The nozzle head that pops out of the can when it sprays.
void sprayCone(cairo_t* cr) {
  polygonPath(cr, {{70, 14}, {18, 52}, {10, 40}, {50, 6}});
  fillOutlined(cr, kMetal, 4);
  circlePath(cr, 16, 48, 10);
  fillOutlined(cr, hex(0xff9f40), 3.5);
  circlePath(cr, 14, 50, 3);
  setColor(cr, kInk);
  cairo_fill(cr);
}

// A thin puff of fog: white, tinted with the paint by the scene. Eleven of them lie across the
// upper for every press, one row higher each time (a tenth of the upper's height), each more than
// the upper's height across: one press gives the whole shoe a first light coat, most of it low
// down, and five coats cover it. Small enough that the eleven rows and their blending stay cheap
// to draw.
constexpr int kFogSize = 180;
void fog(cairo_t* cr) {
  const double c = kFogSize / 2.0;
  softDot(cr, c, c, 86, 0.19, 0.55, 0.14);
  const double puffs[][3] = {{c - 30, c + 12, 44}, {c + 34, c - 4, 46}, {c + 4, c - 30, 38}};
  for (const auto& p : puffs) softDot(cr, p[0], p[1], p[2], 0.12, 0.6, 0.07);
}

// The nail pictures: a nail hangs by its top, so its tip lies kNailTipDepth below the picture's
// top, on the sole's tread.
constexpr int kNailW = 40;
constexpr int kNailH = 112;
constexpr double kNailLine = 3.5;
const Rgb kNailMetals[] = {hex(0xc9d1dc), hex(0xf2c14e), hex(0xe08a5a)};

// The head of nail `kind` (0 to 2), its underside on y = `base`, `s` times the nail's own size.
void nailHead(cairo_t* cr, int kind, double cx, double base, double s) {
  const Rgb m = kNailMetals[kind];
  if (kind == 0) {
    roundRectPath(cr, cx - 18 * s, base, 36 * s, 12 * s, 5 * s);
  } else if (kind == 1) {
    ellipsePath(cr, cx, base + 6 * s, 18 * s, 9 * s);
  } else {
    cairo_move_to(cr, cx - 18 * s, base);
    cairo_curve_to(cr, cx - 16 * s, base + 18 * s, cx + 16 * s, base + 18 * s, cx + 18 * s, base);
    cairo_close_path(cr);
  }
  fillOutlined(cr, m, kNailLine * s);
  shine(cr, cx - 7 * s, base + 6 * s, 5 * s, 2 * s, 0.7);
}

// A nail, head up, its point at the bottom middle.
void nail(cairo_t* cr, int kind) {
  const Rgb m = kNailMetals[kind];
  const double tip = kNailH - kNailTipDepth, cx = kNailW / 2.0;
  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  polygonPath(cr, {{cx - 6, 96},
                   {cx + 6, 96},
                   {cx + 4, tip + 18},
                   {cx, tip + kNailLine / 2},
                   {cx - 4, tip + 18}});
  fillOutlined(cr, m, kNailLine);
  cairo_restore(cr);
  cairo_move_to(cr, cx - 2, 90);
  cairo_line_to(cr, cx - 2, tip + 22);
  strokeLine(cr, lighter(m, 0.6), 2);
  nailHead(cr, kind, cx, 94, 1);
}

// What a driven nail leaves: its head on the tread. The picture hangs at its centre on the
// sole's bottom middle row, so it is drawn in the sole's own pixels, turned with the nailed shoe
// and at its scale: the head's underside on the tread, a pixel into it.
constexpr int kNailHeadW = 40;
constexpr int kNailHeadH = 24;
void drivenNailHead(cairo_t* cr, int kind) {
  cairo_save(cr);
  cairo_translate(cr, kNailHeadW / 2.0, kNailHeadH / 2.0 + kTreadRow);
  cairo_scale(cr, 1, -1);                                            // the shoe is upside down
  cairo_rectangle(cr, -kNailHeadW, -1, 2 * kNailHeadW, kNailHeadH);  // only what stands out
  cairo_clip(cr);
  nailHead(cr, kind, 0, 0, 1 / kNailedScale);
  cairo_restore(cr);
}

// The hammer, held at its grip (the pivot), its head up and to the left: a swing of 30 degrees
// anticlockwise brings the face down flat on a nail 240 px to the left and 110 px below the grip.
void hammerPicture(cairo_t* cr, double w, double h) {
  const double px = kHammerPivotX * w, py = kHammerPivotY * h;
  const double headX = px - 235.5, headY = py + 72.6;
  // the handle, from the head to the end of the grip
  cairo_move_to(cr, headX, headY);
  cairo_line_to(cr, px + 70, py - 21.6);
  strokeLine(cr, kInk, 28);
  cairo_move_to(cr, headX, headY);
  cairo_line_to(cr, px + 70, py - 21.6);
  strokeLine(cr, hex(0xe0a060), 19);
  // the grip
  cairo_move_to(cr, px - 40, py + 12.3);
  cairo_line_to(cr, px + 72, py - 22.2);
  strokeLine(cr, kInk, 34);
  cairo_move_to(cr, px - 40, py + 12.3);
  cairo_line_to(cr, px + 72, py - 22.2);
  strokeLine(cr, hex(0xff6b6b), 25);
  for (int i = 0; i < 4; ++i) {
    const double t = -30 + i * 26;
    cairo_move_to(cr, px + t - 4, py - t * 0.308 + 12);
    cairo_line_to(cr, px + t + 4, py - t * 0.308 - 12);
  }
  strokeLine(cr, hex(0xd94c4c), 3);
  // the head, its face turned 30 degrees from straight down
  cairo_save(cr);
  cairo_translate(cr, headX, headY);
  cairo_rotate(cr, -M_PI / 6);  // y up: a negative turn is clockwise on screen
  roundRectPath(cr, -32, -60, 64, 120, 12);
  fillOutlined(cr, hex(0x8d99ab), 5);
  roundRectPath(cr, -34, -64, 68, 22, 6);  // the striking face
  fillOutlined(cr, hex(0x6b778a), 4.5);
  roundRectPath(cr, -24, -30, 48, 70, 8);
  setColor(cr, hex(0xb3bdcb));
  cairo_fill(cr);
  shine(cr, -12, 30, 6, 20, 0.55);
  cairo_restore(cr);
}

}  // namespace

const std::vector<Rgb8>& paintColours() {
  static const std::vector<Rgb8> colours = {
      {60, 127, 211},  {180, 54, 48}, {220, 119, 4}, {120, 58, 3},  {82, 105, 14},
      {133, 44, 234},  {231, 3, 9},   {161, 71, 42}, {50, 91, 187}, {255, 112, 168},
      {155, 255, 112}, {255, 155, 0}, {209, 1, 241}, {5, 127, 95},  {237, 31, 131},
  };
  return colours;
}

std::vector<Frame> paintingToolFrames() {
  std::vector<Frame> out;
  out.push_back(shoeFrame("G2L2_Stand1.png", 460, 248, [](cairo_t* cr) {
    stand(cr, 460, 230, 226, hex(0x8fd3ff), hex(0xff8fb1));
  }));
  out.push_back(shoeFrame("G2L2_Stand2.png", 480, 300, [](cairo_t* cr) {
    stand(cr, 480, 240, 232, hex(0xffb0d0), hex(0xffd23f));
  }));
  const auto& colours = paintColours();
  for (size_t k = 0; k < colours.size(); ++k) {
    const Rgb paint = fromBytes(colours[k]);
    out.push_back(shoeFrame("G2L2_ClrT" + std::to_string(k + 1) + ".png", 140, 150,
                            [paint](cairo_t* cr) { paintPot(cr, paint); }));
  }
  out.push_back(shoeFrame("Right_Sign.png", 80, 80, tick));
  out.push_back(shoeFrame("G2L2_McnB1.png", 220, 140, machineBody));
  out.push_back(shoeFrame("G2L2_McnB2.png", 56, 80, levelBar));
  out.push_back(shoeFrame("G2L2_McnA1.png", 70, 281, spring));
  out.push_back(shoeFrame("G2L2_McnA2.png", 100, 156, plunger));
  out.push_back(shoeFrame("G2L2_McnB3.png", 250, 40, machineFoot));
  out.push_back(shoeFrame("G2L2_Spray1.png", kSprayW, kSprayH, sprayCan));
  out.push_back(shoeFrame("G2L2_Spray2.png", 76, 60, sprayCone));
  out.push_back(shoeFrame("Fogg_Img1.png", kFogSize, kFogSize, fog));
  return out;
}

std::vector<Frame> nailingToolFrames() {
  std::vector<Frame> out;
  for (int k = 0; k < 3; ++k) {
    out.push_back(shoeFrame("G2L3_Nail" + std::to_string(k + 1) + ".png", kNailW, kNailH,
                            [k](cairo_t* cr) { nail(cr, k); }));
    out.push_back(shoeFrame("G2L3_NailHead" + std::to_string(k + 1) + ".png", kNailHeadW,
                            kNailHeadH, [k](cairo_t* cr) { drivenNailHead(cr, k); }));
  }
  out.push_back(
      shoeFrame("G2L3_Hammer.png", 400, 210, [](cairo_t* cr) { hammerPicture(cr, 400, 210); }));
  return out;
}

}  // namespace content
