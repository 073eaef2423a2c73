#include "content/shoe_cutting.h"

#include <cmath>

namespace content {
namespace {

constexpr Rgb kLeather = hex(0xf6d7a8);
constexpr Rgb kLeatherDark = hex(0xd9a46a);
constexpr Rgb kBurnt = hex(0xa8531c);
const double kStitchDash[] = {7, 5};

// Leather grain: little soft flecks, the same every run.
void grain(cairo_t* cr, double w, double h, int count, Rgb c) {
  for (int i = 0; i < count; ++i) {
    const double x = std::fmod(i * 97.31, w), y = std::fmod(i * 61.7 + (i % 7) * 13, h);
    ellipsePath(cr, x, y, 2.5 + (i % 3), 1.6 + (i % 2));
  }
  setColor(cr, c, 0.35);
  cairo_fill(cr);
}

// The cut sole: leather with a stitched edge and the dark edge the laser leaves.
void cutSole(cairo_t* cr, const ShoeItem& item) {
  cutSolePath(cr, item);
  setColor(cr, kLeather);
  cairo_fill(cr);
  cairo_save(cr);
  cutSolePath(cr, item);
  cairo_clip(cr);
  grain(cr, kCutSoleW, kCutSoleH, 90, kLeatherDark);
  cutSolePath(cr, item);
  cairo_set_dash(cr, kStitchDash, 2, 0);
  strokeLine(cr, hex(0x8a5a3a), 24);
  cairo_set_dash(cr, nullptr, 0, 0);
  cutSolePath(cr, item);
  strokeLine(cr, kLeather, 20);
  // the heel and the ball a shade deeper, where the foot presses
  ellipsePath(cr, 84, 86, 34, 30);
  ellipsePath(cr, 286, 86, 46, 40);
  setColor(cr, kLeatherDark, 0.25);
  cairo_fill(cr);
  shine(cr, 250, 118, 50, 8, 0.3);
  cairo_restore(cr);
  cutSolePath(cr, item);
  strokeLine(cr, kBurnt, 5);
}

void stencil(cairo_t* cr, const ShoeItem& item) {
  cutSolePath(cr, item);
  setColor(cr, kWhite);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 16);
  cairo_stroke(cr);
}

void outline(cairo_t* cr, const ShoeItem& item) {
  cutSolePath(cr, item);
  strokeLine(cr, hex(0xfff3d6), 6);
  static const double kDash[] = {9, 7};
  cutSolePath(cr, item);
  cairo_set_dash(cr, kDash, 2, 0);
  strokeLine(cr, hex(0x7a4a2a), 3);
  cairo_set_dash(cr, nullptr, 0, 0);
}

void hintLine(cairo_t* cr, const ShoeItem& item) {
  cutSolePath(cr, item);
  strokeLine(cr, hex(0xffc933), 13);
  cutSolePath(cr, item);
  strokeLine(cr, hex(0xfffbe0), 5);
}

// The laser head: a round-topped body with a window and a handle, the nozzle at the bottom
// middle. Drawn at (10, 20) of the cutter, so the nozzle's tip sits 20 px over the path point.
void laserHead(cairo_t* cr) {
  // handle
  roundRectPath(cr, 52, 136, 46, 30, 12);
  fillOutlined(cr, hex(0x8a97ab), 4);
  roundRectPath(cr, 62, 144, 26, 14, 6);
  setColor(cr, hex(0xdbe2ec));
  cairo_fill(cr);
  // body
  roundRectPath(cr, 14, 56, 122, 86, 30);
  fillOutlined(cr, hex(0x4dd0e1), 4.5);
  roundRectPath(cr, 22, 64, 106, 22, 10);
  setColor(cr, hex(0x33aebe));
  cairo_fill(cr);
  // a round window with a glowing core
  circlePath(cr, 75, 108, 22);
  fillStroked(cr, hex(0x2d3a4f), kInk, 4);
  circlePath(cr, 75, 108, 11);
  setColor(cr, hex(0xff6b4a));
  cairo_fill(cr);
  circlePath(cr, 75, 108, 5);
  setColor(cr, hex(0xfff1c9));
  cairo_fill(cr);
  shine(cr, 42, 128, 14, 6, 0.6);
  // lights
  circlePath(cr, 118, 120, 5);
  fillOutlined(cr, hex(0x7ae07a), 2.5);
  circlePath(cr, 118, 102, 5);
  fillOutlined(cr, hex(0xffd23f), 2.5);
  // the nozzle
  polygonPath(cr, {{52, 58}, {98, 58}, {84, 14}, {66, 14}});
  fillOutlined(cr, hex(0xc0c9d6), 4);
  roundRectPath(cr, 64, 2, 22, 16, 5);
  fillOutlined(cr, hex(0xff5a5f), 3.5);
}

void dot(cairo_t* cr) {
  circlePath(cr, 6, 6, 5);
  setColor(cr, kWhite);
  cairo_fill(cr);
}

// ---------------------------------------------------------------- the finished soles

// Every sole is outlined this thick, its bottom edge (the tread) on kTreadRow and flat from
// kSoleEnd to the width less kSoleEnd, under all three nails of the nailing scene.
constexpr double kSoleLine = 5;
constexpr double kTread = kTreadRow + kSoleLine / 2;  // where the outline's path runs
constexpr double kSoleEnd = 4;

// The sole's outer shape: flat underneath, its toe and heel ends rounded by `r`, its top at `top`.
void soleBody(cairo_t* cr, double w, double top, double r) {
  roundRectPath(cr, kSoleEnd, kTread, w - 2 * kSoleEnd, top - kTread, r);
}

// A heel at the back of a sole (clipped to it), flush with the tread: a shade darker, up to
// `front` and `height`, a seam at its front.
void flushHeel(cairo_t* cr, Rgb sole, double front, double height) {
  cairo_rectangle(cr, 0, 0, front, height);
  setColor(cr, mix(sole, kInk, 0.25));
  cairo_fill(cr);
  cairo_move_to(cr, front, 0);
  cairo_line_to(cr, front, height);
  strokeLine(cr, outlineOf(sole), 3.5);
}

// A rubber sole: white, with a coloured line round it and the tread underneath.
void sneakerSole(cairo_t* cr, const ShoeItem& item) {
  const double w = item.soleW, top = 76;
  soleBody(cr, w, top, 30);
  fillStroked(cr, hex(0xfafafa), kInk, kSoleLine);
  cairo_save(cr);
  soleBody(cr, w, top, 30);
  cairo_clip(cr);
  cairo_rectangle(cr, 0, 0, w, 20);
  setColor(cr, hex(0xd9dde6));
  cairo_fill(cr);
  cairo_move_to(cr, 20, 38);
  cairo_curve_to(cr, 140, 34, 280, 34, w - 16, 40);
  strokeLine(cr, item.trim, 7);
  for (double x = 24; x < w - 10; x += 22) {
    cairo_move_to(cr, x, 4);
    cairo_line_to(cr, x + 8, 18);
  }
  strokeLine(cr, hex(0xaab1bf), 3);
  cairo_restore(cr);
  soleBody(cr, w, top, 30);
  strokeLine(cr, kInk, kSoleLine);
}

// A boot's chunky sole: a thick band with a stitched welt, the heel block at the back flush with
// the tread and a shade darker, notches of the lugs along the bottom.
void bootSole(cairo_t* cr, const ShoeItem& item) {
  const Rgb sole = mix(item.colour, kInk, 0.45);
  const double w = item.soleW, top = 60;
  soleBody(cr, w, top, 9);
  fillOutlined(cr, sole, kSoleLine);
  cairo_save(cr);
  soleBody(cr, w, top, 9);
  cairo_clip(cr);
  flushHeel(cr, sole, 118, 42);
  for (double x = 30; x < w - 16; x += 30) {
    cairo_move_to(cr, x, 2);
    cairo_line_to(cr, x, 12);
  }
  strokeLine(cr, outlineOf(sole), 3);
  cairo_restore(cr);
  cairo_move_to(cr, 18, 50);
  cairo_line_to(cr, w - 18, 50);
  static const double kDash[] = {8, 6};
  cairo_set_dash(cr, kDash, 2, 0);
  strokeLine(cr, lighter(sole, 0.45), 3);
  cairo_set_dash(cr, nullptr, 0, 0);
}

// A thick cork sole with the footbed in the sandal's second colour on top.
void sandalSole(cairo_t* cr, const ShoeItem& item) {
  const double w = item.soleW;
  soleBody(cr, w, 68, 26);
  fillOutlined(cr, hex(0xd9a066), kSoleLine);
  cairo_save(cr);
  soleBody(cr, w, 68, 26);
  cairo_clip(cr);
  grain(cr, w, 64, 70, hex(0xa8733f));
  cairo_restore(cr);
  roundRectPath(cr, 8, 56, w - 16, 20, 10);
  fillOutlined(cr, item.trim, 4);
  shine(cr, 300, 70, 60, 3, 0.5);
}

// A thin sole with a little heel at the back, flush underneath, and the pale lining above it.
void flatSole(cairo_t* cr, const ShoeItem& item) {
  const double w = item.soleW;
  roundRectPath(cr, 6, 20, w - 12, 56, 16);
  fillOutlined(cr, item.trim, 4);
  const Rgb sole = mix(item.colour, kInk, 0.3);
  soleBody(cr, w, 30, 12);
  fillOutlined(cr, sole, kSoleLine);
  cairo_save(cr);
  soleBody(cr, w, 30, 12);
  cairo_clip(cr);
  flushHeel(cr, sole, 86, 30);
  cairo_restore(cr);
  shine(cr, 260, 24, 90, 3, 0.4);
}

}  // namespace

std::string soleFrameName(int item) {
  return "G2L1_FooterB" + std::to_string(item) + ".png";
}

std::string cutSoleName(const std::string& name, int item) {
  return item == 1 ? name : name + "_" + std::to_string(item);
}

std::vector<Frame> soleCuttingFrames() {
  std::vector<Frame> out;
  for (const ShoeItem& item : shoeItems()) {
    const auto add = [&](const char* name, void (*art)(cairo_t*, const ShoeItem&)) {
      out.push_back(shoeFrame(cutSoleName(name, item.index) + ".png", kCutSoleW, kCutSoleH,
                              [&](cairo_t* cr) { art(cr, item); }));
    };
    add("G2L1_ShapeL1", cutSole);
    add("G2L1_Shape1", stencil);
    add("G2L1_Shape2", outline);
    add("G2L1_Shape3", hintLine);
  }
  // the cutter's own picture is transparent: only its size matters, the touch target
  out.push_back(Frame{"G2L1_Laser1.png", Picture(kCutterW, kCutterH)});
  out.push_back(shoeFrame("G2L1_LaserM1.png", 150, 170, laserHead));
  out.push_back(shoeFrame("Dot_Sprite.png", 12, 12, dot));
  return out;
}

Picture solePicture(const ShoeItem& item) {
  Picture p(item.soleW, item.soleH);
  cairo_t* cr = p.cr();
  switch (item.index) {
    case 1:
      sneakerSole(cr, item);
      break;
    case 2:
      bootSole(cr, item);
      break;
    case 3:
      sandalSole(cr, item);
      break;
    default:
      flatSole(cr, item);
  }
  return p;
}

std::vector<Frame> soleFrames() {
  std::vector<Frame> out;
  for (const ShoeItem& item : shoeItems()) {
    out.push_back(Frame{soleFrameName(item.index), solePicture(item)});
  }
  return out;
}

Picture leatherSheet() {
  // The sheet lies 10 points up; its hide starts kBench higher, on the workbench's top, above the
  // baseboard of the room "BG_B1.png" (60 points high).
  constexpr int kW = 600, kH = 420, kBench = 52;
  Picture p(kW, kH + kBench);
  cairo_t* cr = p.cr();
  cairo_translate(cr, 0, kBench);
  // a hide: a soft, slightly wavy outline
  auto hide = [](cairo_t* c, double inset) {
    cairo_new_path(c);
    const int n = 240;
    for (int i = 0; i < n; ++i) {
      const double a = 2 * M_PI * i / n;
      const double wobble = 1 + 0.025 * std::sin(5 * a) + 0.015 * std::cos(9 * a);
      // a rounded rectangle in polar form
      const double cx = kW / 2.0, cy = kH / 2.0, rx = kW / 2.0 - 10 - inset,
                   ry = kH / 2.0 - 10 - inset;
      const double ca = std::cos(a), sa = std::sin(a);
      const double k = std::pow(std::pow(std::fabs(ca), 5) + std::pow(std::fabs(sa), 5), -0.2);
      const double x = cx + rx * ca * k * wobble, y = cy + ry * sa * k * wobble;
      if (i == 0) {
        cairo_move_to(c, x, y);
      } else {
        cairo_line_to(c, x, y);
      }
    }
    cairo_close_path(c);
  };
  cairo_save(cr);
  cairo_translate(cr, 6, -6);
  hide(cr, 0);
  setColor(cr, kInk, 0.2);
  cairo_fill(cr);
  cairo_restore(cr);
  hide(cr, 0);
  fillStroked(cr, kLeather, mix(kLeatherDark, kInk, 0.4), 5);
  cairo_save(cr);
  hide(cr, 0);
  cairo_clip(cr);
  grain(cr, kW, kH, 260, kLeatherDark);
  shine(cr, 170, 340, 120, 18, 0.25);
  cairo_restore(cr);
  hide(cr, 16);
  cairo_set_dash(cr, kStitchDash, 2, 0);
  strokeLine(cr, hex(0xfff3d6), 3);
  cairo_set_dash(cr, nullptr, 0, 0);
  return p;
}

}  // namespace content
