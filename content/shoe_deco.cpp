/*
 * Draws the shoe decorations with cairo, packs them as frames for three atlases and lists which of
 * them each shoe offers. The table in stickers() ties a frame name to its size, drawing function
 * and thumbnail name. stickerFrames() walks that table, and thumbnail() wraps the same drawing
 * function in a badge, so a palette picture follows any change to its decoration. decoChoices()
 * refers to the stickers by name only, so a renamed sticker has to be renamed in both tables. Both
 * tables are function-local statics, built on first use and then shared by reference.
 */
#include "content/shoe_deco.h"

#include "content/shoe_geometry.h"

#include <cmath>
#include <functional>
#include <stdexcept>

namespace content {
namespace {

using Art = std::function<void(cairo_t*)>;

// w and h are the frame's size and also the coordinate space the art draws in. Most drawings use
// fixed coordinates, so changing a size here does not rescale them.
struct Sticker {
  const char* name;  // without ".png"
  int w, h;
  Art art;
  const char* thumb;  // the thumbnail's name, or nullptr for a partner frame
};

// Starts at the lower tip, cy - s, runs up one side to the notch at cy + 0.45 s and mirrors back.
// For heart(), with cy 40 and s 34, the tip is at y 6 and the notch at 55.3.
void heartShape(cairo_t* cr, double cx, double cy, double s) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx, cy - s);
  cairo_curve_to(cr, cx - s * 1.3, cy - s * 0.1, cx - s * 1.1, cy + s * 0.95, cx, cy + s * 0.45);
  cairo_curve_to(cr, cx + s * 1.1, cy + s * 0.95, cx + s * 1.3, cy - s * 0.1, cx, cy - s);
  cairo_close_path(cr);
}

void star(cairo_t* cr) {
  starPath(cr, 40, 38, 36, 0.48);
  fillOutlined(cr, hex(0xffd23f), 4);
  starPath(cr, 40, 38, 22, 0.48);
  setColor(cr, hex(0xffe98a));
  cairo_fill(cr);
  shine(cr, 30, 50, 6, 4, 0.8);
}

void heart(cairo_t* cr) {
  heartShape(cr, 38, 40, 34);
  fillOutlined(cr, hex(0xff5c8a), 4);
  shine(cr, 24, 52, 8, 5, 0.7);
}

void flower(cairo_t* cr) {
  // Five petals 72 degrees apart, the first pointing straight up. They reach 20 + 15 = 35 from the
  // centre at 40, which leaves 5 units of the 80 unit frame for the outline.
  for (int i = 0; i < 5; ++i) {
    const double a = M_PI / 2 + i * 2 * M_PI / 5;
    circlePath(cr, 40 + 20 * std::cos(a), 40 + 20 * std::sin(a), 15);
  }
  fillOutlined(cr, hex(0xffffff), 3.5);
  for (int i = 0; i < 5; ++i) {
    const double a = M_PI / 2 + i * 2 * M_PI / 5;
    circlePath(cr, 40 + 22 * std::cos(a), 40 + 22 * std::sin(a), 7);
  }
  setColor(cr, hex(0xffc2dc));
  cairo_fill(cr);
  circlePath(cr, 40, 40, 12);
  fillOutlined(cr, hex(0xffc933), 3);
}

void bow(cairo_t* cr) {
  const Rgb pink = hex(0xff7eb3);
  // side is -1 and then 1, mirroring each loop about x = 48. The knot is drawn after both because
  // it covers the point where they meet.
  for (int side = -1; side <= 1; side += 2) {
    cairo_move_to(cr, 48, 30);
    cairo_curve_to(cr, 48 + side * 24, 62, 48 + side * 46, 58, 48 + side * 42, 30);
    cairo_curve_to(cr, 48 + side * 46, 4, 48 + side * 24, 0, 48, 30);
    cairo_close_path(cr);
    fillOutlined(cr, pink, 3.5);
    cairo_move_to(cr, 48 + side * 10, 30);
    cairo_curve_to(cr, 48 + side * 22, 44, 48 + side * 32, 42, 48 + side * 34, 32);
    strokeLine(cr, lighter(pink, 0.4), 2.5);
  }
  roundRectPath(cr, 40, 20, 16, 20, 6);
  fillOutlined(cr, mix(pink, kInk, 0.1), 3);
}

void gem(cairo_t* cr) {
  polygonPath(cr, {{8, 38}, {18, 52}, {42, 52}, {52, 38}, {30, 6}});
  fillOutlined(cr, hex(0x4dd0e1), 3.5);
  cairo_move_to(cr, 8, 38);
  cairo_line_to(cr, 52, 38);
  cairo_move_to(cr, 22, 38);
  cairo_line_to(cr, 30, 6);
  cairo_line_to(cr, 38, 38);
  strokeLine(cr, hex(0x2aa3b5), 2);
  cairo_move_to(cr, 18, 52);
  cairo_line_to(cr, 22, 38);
  cairo_move_to(cr, 42, 52);
  cairo_line_to(cr, 38, 38);
  strokeLine(cr, hex(0xb8f1f8), 2);
}

void pompom(cairo_t* cr) {
  std::vector<PathFn> puffs;
  for (int i = 0; i < 12; ++i) {
    const double a = i * M_PI / 6;
    // The angle is captured by value because the puffs are drawn only after the loop has ended.
    puffs.push_back(
        [a](cairo_t* c) { circlePath(c, 30 + 18 * std::cos(a), 30 + 18 * std::sin(a), 9); });
  }
  puffs.push_back([](cairo_t* c) { circlePath(c, 30, 30, 19); });
  unionOutlined(cr, puffs, hex(0xffe066), 2);
  for (int i = 0; i < 12; ++i) {
    // 0.26 radians is about 15 degrees, half the 30 degree step between puffs, so the strokes fall
    // between the puff centres.
    const double a = i * M_PI / 6 + 0.26;
    cairo_move_to(cr, 30 + 8 * std::cos(a), 30 + 8 * std::sin(a));
    cairo_line_to(cr, 30 + 20 * std::cos(a), 30 + 20 * std::sin(a));
  }
  strokeLine(cr, hex(0xf5c518), 2.5);
  shine(cr, 22, 40, 7, 4, 0.7);
}

// A feathered wing, its root at the lower right corner (0.95 w, 0.15 h), reaching up and back.
void featherWing(cairo_t* cr, double w, double h, Rgb colour, Rgb tip) {
  // The root has to match the anchor 0.95, 0.15 that decoChoices() gives Deco_WingD1. In its 130
  // by 110 frame that is the point (123.5, 16.5).
  const double rx = 0.95 * w, ry = 0.15 * h;
  cairo_move_to(cr, rx, ry);
  cairo_curve_to(cr, rx - 10, h * 0.7, w * 0.55, h * 0.98, w * 0.06, h * 0.94);
  // three feather tips along the bottom edge
  cairo_curve_to(cr, w * 0.14, h * 0.78, w * 0.22, h * 0.74, w * 0.24, h * 0.7);
  cairo_curve_to(cr, w * 0.26, h * 0.52, w * 0.36, h * 0.46, w * 0.42, h * 0.46);
  cairo_curve_to(cr, w * 0.46, h * 0.3, w * 0.56, h * 0.22, w * 0.64, h * 0.22);
  cairo_curve_to(cr, w * 0.7, h * 0.06, w * 0.86, h * 0.04, rx, ry);
  cairo_close_path(cr);
  fillOutlined(cr, colour, 3.5);
  cairo_move_to(cr, w * 0.3, h * 0.8);
  cairo_curve_to(cr, w * 0.5, h * 0.72, w * 0.7, h * 0.5, rx - 6, ry + 6);
  cairo_move_to(cr, w * 0.48, h * 0.58);
  cairo_curve_to(cr, w * 0.6, h * 0.5, w * 0.74, h * 0.36, rx - 6, ry + 4);
  strokeLine(cr, tip, 2.5);
}

// The size given here repeats the one in stickers(); change both together, or the wing no longer
// fits its frame.
void wingD1(cairo_t* cr) {
  featherWing(cr, 130, 110, hex(0xffffff), hex(0x9fd8ff));
}
void wingD1x(cairo_t* cr) {
  featherWing(cr, 120, 100, hex(0xe3f3ff), hex(0x9fd8ff));
}

// A fairy's wing: two rounded lobes, see-through pastel, the root at (0.95 w, 0.2 h).
void fairyWing(cairo_t* cr, double w, double h, Rgb colour) {
  // This root pairs with the anchor 0.95, 0.2 of Deco_WingD2 in decoChoices(). Both lobes start
  // and end here, and the smaller one is painted over the larger.
  const double rx = 0.95 * w, ry = 0.2 * h;
  cairo_move_to(cr, rx, ry);
  cairo_curve_to(cr, w * 0.6, h * 1.05, w * 0.02, h * 1.02, w * 0.08, h * 0.62);
  cairo_curve_to(cr, w * 0.12, h * 0.4, w * 0.5, h * 0.32, rx, ry);
  cairo_close_path(cr);
  fillStroked(cr, colour, mix(colour, kInk, 0.6), 3.5);
  cairo_move_to(cr, rx, ry);
  cairo_curve_to(cr, w * 0.6, h * 0.02, w * 0.22, h * 0.0, w * 0.28, h * 0.22);
  cairo_curve_to(cr, w * 0.32, h * 0.34, w * 0.6, h * 0.3, rx, ry);
  cairo_close_path(cr);
  fillStroked(cr, lighter(colour, 0.3), mix(colour, kInk, 0.6), 3.5);
  circlePath(cr, w * 0.3, h * 0.7, 6);
  circlePath(cr, w * 0.46, h * 0.8, 4);
  circlePath(cr, w * 0.4, h * 0.16, 4);
  setColor(cr, kWhite, 0.85);
  cairo_fill(cr);
}

void wingD2(cairo_t* cr) {
  fairyWing(cr, 120, 110, hex(0xd7b8ff));
}
void wingD2x(cairo_t* cr) {
  fairyWing(cr, 110, 100, hex(0xc0a0f5));
}

// A rainbow swoosh along the side; its sparkles are the partner frame laid over it.
void line(cairo_t* cr) {
  cairo_move_to(cr, 6, 22);
  cairo_curve_to(cr, 60, 4, 130, 22, 194, 64);
  // The wide ink stroke goes first and becomes the border. The bands are 6 wide and about 5 apart,
  // so they overlap slightly and cover about 16 of its 22 units, leaving roughly 3 on each side.
  strokeLine(cr, kInk, 22);
  const Rgb bands[] = {hex(0xff6b6b), hex(0xffd23f), hex(0x4dd0e1)};
  for (int i = 0; i < 3; ++i) {
    cairo_move_to(cr, 6, 22 + (i - 1) * 5);
    cairo_curve_to(cr, 60, 4 + (i - 1) * 5, 130, 22 + (i - 1) * 5, 194, 64 + (i - 1) * 4);
    strokeLine(cr, bands[i], 6);
  }
}

// Uses the same 200 by 80 space as line(), so the stars land on the swoosh when the two frames are
// laid exactly over each other.
void lineSparkles(cairo_t* cr) {
  const double at[][3] = {{30, 24, 6}, {80, 22, 8}, {130, 36, 6}, {170, 52, 7}};
  for (const auto& a : at) {
    starPath(cr, a[0], a[1] + 4, a[2], 0.35);
  }
  setColor(cr, kWhite);
  cairo_fill(cr);
}

// A round badge with the decoration in it, for the palette.
Art thumbnail(const Art& art, double w, double h) {
  return [art, w, h](cairo_t* cr) {
    circlePath(cr, 65, 65, 60);
    fillStroked(cr, hex(0xfff8ef), hex(0xffb0c8), 6);
    circlePath(cr, 65, 65, 50);
    strokeLine(cr, hex(0xffe0ea), 3);
    // Fits the art into an 84 unit square, keeping its proportions. The 200 by 80 line gets
    // min(0.42, 1.05) = 0.42 and becomes 84 by 33.6, with its corner at (23, 48.2). Smaller art is
    // enlarged: the 60 by 58 gem gets 1.4.
    const double s = std::min(84 / w, 84 / h);
    cairo_save(cr);
    // Translating before scaling keeps the offset in badge units; in the other order it would be
    // scaled too.
    cairo_translate(cr, 65 - w * s / 2, 65 - h * s / 2);
    cairo_scale(cr, s, s);
    art(cr);
    cairo_restore(cr);
  };
}

// Row order is the order of the frames in each atlas. A partner frame has a null thumbnail name,
// which keeps it out of the second atlas.
const std::vector<Sticker>& stickers() {
  static const std::vector<Sticker> all = {
      {"Deco_StarD1", 80, 80, star, "Deco_StarT1"},
      {"Deco_HeartD1", 76, 76, heart, "Deco_HeartT1"},
      {"Deco_FlowerD1", 80, 80, flower, "Deco_FlowerT1"},
      {"Deco_BowD1", 96, 62, bow, "Deco_BowT1"},
      {"Deco_GemD1", 60, 58, gem, "Deco_GemT1"},
      {"Deco_PomD1", 60, 60, pompom, "Deco_PomT1"},
      {"Deco_WingD1", 130, 110, wingD1, "Deco_WingT1"},
      {"Deco_WingD1x", 120, 100, wingD1x, nullptr},
      {"Deco_WingD2", 120, 110, wingD2, "Deco_WingT2"},
      {"Deco_WingD2x", 110, 100, wingD2x, nullptr},
      {"Deco_LineD1", 200, 80, line, "Deco_LineT1"},
      {"Deco_LineD1x", 200, 80, lineSparkles, nullptr},
  };
  return all;
}

}  // namespace

// Each row gives decoration, thumbnail, place, scale and anchor. The place is a zero-based index
// into the places of the same item in shoe_geometry.cpp: for sneakers, 1 is the laces. Reordering
// those places would move the decorations.
const std::vector<DecoChoice>& decoChoices(int item) {
  // Choices for the same place stand next to each other, low in the palette where it opens.
  static const std::vector<std::vector<DecoChoice>> choices = {
      {
          // sneakers: toe, laces, side, heel
          {"Deco_StarD1", "Deco_StarT1", 0, 1.0, 0.5, 0.5},
          {"Deco_HeartD1", "Deco_HeartT1", 0, 1.0, 0.5, 0.5},
          {"Deco_LineD1", "Deco_LineT1", 2, 1.0, 0.5, 0.5},
          {"Deco_WingD1", "Deco_WingT1", 3, 0.9, 0.95, 0.15},
          {"Deco_PomD1", "Deco_PomT1", 1, 1.2, 0.5, 0.3},
          {"Deco_FlowerD1", "Deco_FlowerT1", 2, 1.0, 0.5, 0.5},
      },
      {
          // boots: shaft, back, toe
          {"Deco_StarD1", "Deco_StarT1", 0, 1.2, 0.5, 0.5},
          {"Deco_FlowerD1", "Deco_FlowerT1", 0, 1.2, 0.5, 0.5},
          {"Deco_WingD2", "Deco_WingT2", 1, 1.0, 0.95, 0.2},
          {"Deco_HeartD1", "Deco_HeartT1", 2, 0.9, 0.5, 0.5},
          {"Deco_GemD1", "Deco_GemT1", 2, 1.0, 0.5, 0.5},
          {"Deco_BowD1", "Deco_BowT1", 0, 1.0, 0.5, 0.5},
      },
      {
          // sandals: toe band, ankle strap, heel
          {"Deco_FlowerD1", "Deco_FlowerT1", 0, 1.2, 0.5, 0.5},
          {"Deco_HeartD1", "Deco_HeartT1", 0, 1.0, 0.5, 0.5},
          {"Deco_BowD1", "Deco_BowT1", 1, 0.7, 0.5, 0.4},
          {"Deco_WingD1", "Deco_WingT1", 2, 0.9, 0.95, 0.15},
          {"Deco_StarD1", "Deco_StarT1", 1, 0.6, 0.5, 0.4},
          {"Deco_GemD1", "Deco_GemT1", 0, 1.0, 0.5, 0.5},
      },
      {
          // ballet flats: toe, back, side
          {"Deco_BowD1", "Deco_BowT1", 0, 1.2, 0.5, 0.4},
          {"Deco_HeartD1", "Deco_HeartT1", 0, 0.9, 0.5, 0.5},
          {"Deco_WingD2", "Deco_WingT2", 1, 1.0, 0.95, 0.2},
          {"Deco_LineD1", "Deco_LineT1", 2, 0.9, 0.5, 0.5},
          {"Deco_FlowerD1", "Deco_FlowerT1", 2, 0.9, 0.5, 0.5},
          {"Deco_GemD1", "Deco_GemT1", 0, 0.9, 0.5, 0.5},
      },
  };
  // Items count from 1, so 0 and negative numbers are rejected before the subtraction and the cast
  // to an unsigned index.
  if (item < 1 || item > static_cast<int>(choices.size())) {
    throw std::out_of_range("no shoe item " + std::to_string(item));
  }
  return choices[static_cast<size_t>(item - 1)];
}

// An atlas number outside 1 to 3 matches no branch and gives an empty list rather than an
// exception.
std::vector<Frame> stickerFrames(int atlas) {
  std::vector<Frame> out;
  for (const Sticker& s : stickers()) {
    // decorations in the first atlas, thumbnails in the second, the wings and the line (with
    // their partners) in the third
    const std::string name = s.name;
    // rfind with position 0 can match only at the start, so this is a prefix test. It also catches
    // the partners such as Deco_WingD1x, keeping them in the same atlas as their main frame. A new
    // sticker with any other prefix goes to the first atlas.
    const bool paired = name.rfind("Deco_Wing", 0) == 0 || name.rfind("Deco_Line", 0) == 0;
    if ((atlas == 3 && paired) || (atlas == 1 && !paired)) {
      out.push_back(shoeFrame(name + ".png", s.w, s.h, s.art));
    }
    // The null check must come before the std::string is built, since constructing one from a null
    // pointer is undefined.
    if (atlas == 2 && s.thumb) {
      // 130 by 130 is the space thumbnail() draws in, with its badge centred on (65, 65).
      out.push_back(shoeFrame(std::string(s.thumb) + ".png", 130, 130, thumbnail(s.art, s.w, s.h)));
    }
  }
  return out;
}

}  // namespace content
