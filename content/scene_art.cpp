#include "content/scene_art.h"

#include "content/catalogue.h"
#include "content/characters.h"
#include "content/rig_box.h"
#include "content/grown_ups_art.h"
#include "content/text.h"
#include "content/workshop_art.h"

#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>
#include <utility>

namespace content {
namespace {

// Outline width for the larger shapes; small details pass thinner widths of their own.
constexpr double kLine = 5.0;

// Runs `art` at once, before returning, so callers may pass lambdas that capture locals by
// reference. The art paints in the picture's own coordinates, and whatever it leaves unpainted
// stays as the new Picture was.
Frame frame(const std::string& name, int w, int h, const std::function<void(cairo_t*)>& art) {
  Frame f{name, Picture(w, h)};
  art(f.picture.cr());
  return f;
}

// Shadows and edges are mixed towards the ink colour rather than black, so they match the
// outlines. A larger t lies closer to ink.
Rgb shade(Rgb c, double t) {
  return mix(c, kInk, t);
}

}  // namespace

// ---------------------------------------------------------------- rooms

const RoomLook kShopRoom{hex(0xffe9d4), hex(0xffdcc2), hex(0xf7c7a3),
                         hex(0xd9976a), hex(0xf0c48e), hex(0xdca873)};
// Used by both BG_M1 and the side wall BG_SideW3; a change here recolours the two together, which
// keeps the corner between them from showing.
const RoomLook kTitleRoom{hex(0xe2f6ec), hex(0xd0eedf), hex(0xb6e0cb),
                          hex(0x7cbf9f), hex(0xf3cf9a), hex(0xe0b47c)};
const RoomLook kPickerRoom{hex(0xdcefff), hex(0xcde6fb), hex(0xb5d6f3),
                           hex(0x7fa9d6), hex(0xc9e8c6), hex(0xb3d9ae)};

namespace {

// Height at which the back wall meets the floor. sideWall uses it for its far edge too, so moving
// it moves both. The heights of the flowers in BG_Q3 and of the stars and dots on the wallpapers
// are plain numbers and would not follow.
constexpr double kFloorLine = 260;

// Rows of boards 34 high with joints every 220. Odd rows start 110 further right, half a board, so
// that joints never line up from one row to the next.
void drawFloor(cairo_t* cr, const RoomLook& look, double top) {
  cairo_rectangle(cr, 0, 0, kWindowW, top);
  setColor(cr, look.floor);
  cairo_fill(cr);
  for (int row = 0; row * 34.0 < top; ++row) {
    const double y = row * 34.0;
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, kWindowW, y);
    const double offset = (row % 2) * 110;
    for (double x = offset; x < kWindowW; x += 220) {
      cairo_move_to(cr, x, y);
      // The last row is usually cut short. With top = 256, row 7 starts at 238 and its joints stop
      // at 256 instead of running up to 272, over the wall.
      cairo_line_to(cr, x, std::min(top, y + 34));
    }
  }
  // All row lines and joints were gathered into one path, so a single stroke draws the whole grid.
  strokeLine(cr, look.plank, 3);
}

// Works from the back to the front: wall colour, stripes, lower panel, then the rail and skirting
// that hide the panel's raw edges, and last the band under the ceiling. Changing the order would
// let stripes show through the panel.
void drawWall(cairo_t* cr, const RoomLook& look) {
  cairo_rectangle(cr, 0, kFloorLine, kWindowW, kWindowH - kFloorLine);
  setColor(cr, look.wall);
  cairo_fill(cr);
  for (double x = 0; x < kWindowW; x += 72) {
    cairo_rectangle(cr, x, kFloorLine, 36, kWindowH - kFloorLine);
  }
  setColor(cr, look.stripe);
  cairo_fill(cr);
  // the lower panel, its rail and the skirting
  cairo_rectangle(cr, 0, kFloorLine, kWindowW, 84);
  setColor(cr, look.panel);
  cairo_fill(cr);
  // Insets 120 wide repeat every 150, leaving gaps of 30; the last one may run off the right
  // border.
  for (double x = 20; x < kWindowW; x += 150) {
    roundRectPath(cr, x, kFloorLine + 20, 120, 48, 10);
  }
  strokeLine(cr, shade(look.panel, 0.15), 3);
  // Covers 80 to 90 above the floor line, so the panel's top edge at 84 lies hidden under the
  // rail.
  cairo_rectangle(cr, 0, kFloorLine + 80, kWindowW, 10);
  setColor(cr, look.rail);
  cairo_fill(cr);
  // Reaches from 256 to 272. The floor is painted up to 256, so the two meet without a gap.
  cairo_rectangle(cr, 0, kFloorLine - 4, kWindowW, 16);
  setColor(cr, look.rail);
  cairo_fill(cr);
  cairo_rectangle(cr, 0, kWindowH - 22, kWindowW, 22);
  setColor(cr, shade(look.wall, 0.12));
  cairo_fill(cr);
}

}  // namespace

// Hangs a string from (x0, y) to (x1, y) with flags spread evenly along it. The string dips by
// three quarters of `sag`, since `sag` moves the curve's control points and not the curve itself;
// each flag reaches 40 further down. With no flags only the string is drawn.
void bunting(cairo_t* cr, double x0, double x1, double y, double sag, int flags) {
  const Rgb colours[] = {hex(0xff6b6b), hex(0xffd23f), hex(0x4dd0e1),
                         hex(0x7ad36b), hex(0xb57bff), hex(0xff9f40)};
  cairo_move_to(cr, x0, y);
  cairo_curve_to(cr, x0 + (x1 - x0) / 3, y - sag, x0 + 2 * (x1 - x0) / 3, y - sag, x1, y);
  strokeLine(cr, hex(0x8a6a5a), 3);
  for (int i = 0; i < flags; ++i) {
    // The half step centres the flags in equal shares of the string. For nine flags from 280 to
    // 700 with sag 50 at y 730, flag 4 has t = 0.5 and lands at x = 490, y = 730 - 37.5 = 692.5.
    const double t = (i + 0.5) / flags;
    const double x = x0 + (x1 - x0) * t;
    // The control points sit at one and two thirds of the width, so x grows evenly with t and the
    // drop is 3t(1 - t) times the sag. Moving the control points would lift the flags off the
    // string.
    const double yy = y - sag * 3 * t * (1 - t) * 1.0;  // close to the curve
    polygonPath(cr, {{x - 17, yy}, {x + 17, yy}, {x, yy - 40}});
    fillOutlined(cr, colours[i % 6], 3);
  }
}

// The floor stops at the foot of the skirting, 4 below kFloorLine. The two strings of bunting
// overlap by 10 at the middle, from 690 to 700, so they read as one garland.
Picture roomPicture(const RoomLook& look, bool withBunting) {
  Picture p(kWindowW, kWindowH);
  cairo_t* cr = p.cr();
  drawWall(cr, look);
  drawFloor(cr, look, kFloorLine - 4);
  if (withBunting) {
    bunting(cr, 280, 700, 730, 50, 9);
    bunting(cr, 690, 1110, 730, 50, 9);
  }
  return p;
}

namespace {

// A side wall at the left or right edge, drawn as a slanted plane meeting the floor.
Picture sideWall(int w, bool left, const RoomLook& look) {
  // The near edge is lower and taller than the far one, which gives the depth. The far edge uses
  // the back wall's own heights, so the picture must be placed with that edge against the back
  // wall. `w` must be above zero, as slantY divides by it.
  Picture p(w, kWindowH);
  cairo_t* cr = p.cr();
  // Near edge at the window border, far edge where it meets the back wall.
  const double nearX = left ? 0 : w, farX = left ? w : 0;
  // The near top lies 10 above the picture, so the slanted upper edge runs off it. The far top is
  // level with the lower side of the band that drawWall puts under the ceiling.
  const double nearBottom = 185, farBottom = kFloorLine, nearTop = kWindowH + 10,
               farTop = kWindowH - 22;
  // Kept as a function because filling uses up the path, and the same outline is needed again for
  // the clip.
  auto plane = [&](cairo_t* c) {
    polygonPath(c, {{nearX, nearBottom}, {farX, farBottom}, {farX, farTop}, {nearX, nearTop}});
  };
  plane(cr);
  setColor(cr, shade(look.wall, 0.06));
  cairo_fill(cr);
  // The stripes are plain upright rectangles of full height, and the wide rail strokes spill past
  // their ends; the clip cuts both to the slanted wall until the matching restore.
  cairo_save(cr);
  plane(cr);
  cairo_clip(cr);
  for (double x = 18; x < w; x += 64) {
    cairo_rectangle(cr, x, 0, 30, kWindowH);
  }
  setColor(cr, shade(look.stripe, 0.06));
  cairo_fill(cr);
  // the panel and rail follow the slant
  auto slantY = [&](double x, double base) {
    // t is 0 at the near edge and 1 at the far edge, whichever side the wall is on. Halfway along,
    // the foot of the wall is at 185 + 75 * 0.5 = 222.5, and `base` is added to that.
    const double t = std::fabs(x - nearX) / w;
    return base + (nearBottom + (farBottom - nearBottom) * t);
  };
  cairo_move_to(cr, nearX, slantY(nearX, -10));
  cairo_line_to(cr, farX, slantY(farX, -10));
  cairo_line_to(cr, farX, slantY(farX, 84));
  // The panel is 100 high near the viewer and 84 at the back, where its top lands at 260 + 84 =
  // 344, the same height as the back wall's panel.
  cairo_line_to(cr, nearX, slantY(nearX, 100));
  cairo_close_path(cr);
  setColor(cr, shade(look.panel, 0.06));
  cairo_fill(cr);
  cairo_move_to(cr, nearX, slantY(nearX, 100));
  cairo_line_to(cr, farX, slantY(farX, 84));
  strokeLine(cr, look.rail, 11);
  // At the far edge this line is centred on 264 and 16 wide, which meets the back wall's skirting
  // between 256 and 272.
  cairo_move_to(cr, nearX, slantY(nearX, 4));
  cairo_line_to(cr, farX, slantY(farX, 4));
  strokeLine(cr, look.rail, 16);
  cairo_restore(cr);
  // the corner where it meets the back wall
  cairo_move_to(cr, farX, farBottom);
  cairo_line_to(cr, farX, farTop);
  strokeLine(cr, shade(look.wall, 0.25), 4);
  return p;
}

// The right side is the nearer one, so the foot falls from 46 to 6 across the door while the top
// rises from 430 to 462. A door for a left wall would need this mirrored.
Picture sideDoor() {
  // Fits the right wall's slant: 180 wide, 470 tall, its foot following the floor line.
  Picture p(180, 470);
  cairo_t* cr = p.cr();
  // Moves all four corners inwards by `inset`. Called with 0 for the white frame and with 14 for
  // the door leaf, so 14 is how much of the frame stays visible.
  auto door = [](cairo_t* c, double inset) {
    polygonPath(c, {{4 + inset, 46 + inset},
                    {176 - inset, 6 + inset},
                    {176 - inset, 462 - inset},
                    {4 + inset, 430 - inset}});
  };
  door(cr, 0);
  fillOutlined(cr, hex(0xf2f2f2), 6);
  door(cr, 14);
  fillOutlined(cr, hex(0xc98653), 5);
  // a round window, two panels and the knob
  ellipsePath(cr, 92, 330, 44, 50);
  fillStroked(cr, hex(0xbfe8ff), shade(hex(0xc98653), 0.5), 5);
  shine(cr, 78, 348, 14, 22, 0.6);
  // The panel's lower edge falls 28 over a width of 112, close to the slope of the door's foot, so
  // it seems to lie in the same plane.
  polygonPath(cr, {{36, 220}, {148, 198}, {148, 80}, {36, 108}});
  strokeLine(cr, shade(hex(0xc98653), 0.3), 4);
  circlePath(cr, 34, 240, 9);
  fillOutlined(cr, hex(0xffd23f), 3);
  return p;
}

// The top is painted first and the front over its lower edge. Shapes run 10 past the right border,
// and the front also 10 below the picture, so no outline shows on those sides and the counter
// seems to go on. `leftEnd` is where the front begins.
Picture counter(int w, int h, double leftEnd, Rgb face, Rgb top) {
  // A shop counter: pink front with panels, a light wooden top seen from above.
  Picture p(w, h);
  cairo_t* cr = p.cr();
  const double frontTop = 72, backTop = h - 14;
  polygonPath(
      cr,
      {{leftEnd, frontTop}, {w + 10.0, frontTop}, {w + 10.0, backTop}, {leftEnd + 34, backTop}});
  fillOutlined(cr, top, kLine);
  for (double y = frontTop + 34; y < backTop - 10; y += 34) {
    // Board lines start just inside the slanted left edge, which moves 34 to the right from front
    // to back. With h = 196 and leftEnd = 170, the line at y = 106 starts at 170 + 10.5 + 6 =
    // 186.5.
    cairo_move_to(cr, leftEnd + 34 * (y - frontTop) / (backTop - frontTop) + 6, y);
    cairo_line_to(cr, w, y);
  }
  strokeLine(cr, shade(top, 0.12), 2.5);
  cairo_move_to(cr, leftEnd + 34, backTop);
  cairo_line_to(cr, w + 10, backTop);
  strokeLine(cr, shade(top, 0.35), 8);
  cairo_rectangle(cr, leftEnd, -10, w - leftEnd + 10, frontTop + 10);
  fillOutlined(cr, face, kLine);
  // The limit lets the last panel stick out past the border by less than 60. For w = 900 and
  // leftEnd = 0 the fifth panel runs from 784 to 934 and is cut at 900.
  for (double x = leftEnd + 24; x + 150 < w + 60; x += 190) {
    roundRectPath(cr, x, 12, 150, 42, 12);
  }
  fillStroked(cr, lighter(face, 0.2), shade(face, 0.25), 3);
  // A pale edge from 64 to 74 that covers the seam at 72 between the front and the top.
  cairo_rectangle(cr, leftEnd, frontTop - 8, w - leftEnd + 10, 10);
  setColor(cr, kWhite, 0.9);
  cairo_fill(cr);
  return p;
}

}  // namespace

// ---------------------------------------------------------------- buttons

void roundButton(cairo_t* cr, double cx, double cy, double r, Rgb colour) {
  // The darker disc sits 5 lower and is mostly covered by the button, leaving a crescent that
  // reads as its thickness. The picture therefore needs r + 5 of room below the centre.
  circlePath(cr, cx, cy - 5, r);
  setColor(cr, shade(colour, 0.55));
  cairo_fill(cr);
  circlePath(cr, cx, cy, r);
  fillStroked(cr, colour, kInk, 5);
  circlePath(cr, cx, cy, r - 9);
  strokeLine(cr, lighter(colour, 0.45), 4);
  cairo_save(cr);
  // Moving to the highlight's place before turning makes the ellipse tilt about its own centre;
  // the other way round it would swing about the picture's corner.
  cairo_translate(cr, cx - r * 0.3, cy + r * 0.45);
  cairo_rotate(cr, 0.5);
  ellipsePath(cr, 0, 0, r * 0.35, r * 0.15);
  setColor(cr, kWhite, 0.5);
  cairo_fill(cr);
  cairo_restore(cr);
}

// `path` must only build a path, not paint, and the context should hold no unfinished path when it
// is called. The stroke keeps the path for the white fill, which covers the inner half of the
// line, so 3.5 of ink is left around the symbol.
void symbolOutlined(cairo_t* cr, const std::function<void(cairo_t*)>& path) {
  path(cr);
  setColor(cr, kInk);
  cairo_set_line_width(cr, 7);
  cairo_stroke_preserve(cr);
  setColor(cr, kWhite);
  cairo_fill(cr);
}

namespace {

// Play is a wide pill with a size of its own; the other buttons share a 112 x 112 picture and the
// round base, and differ in colour and symbol.
Picture buttonPicture(const std::string& file) {
  if (file == "BTN_Play.png") {
    Picture p(280, 150);
    cairo_t* cr = p.cr();
    roundRectPath(cr, 10, 10, 260, 124, 62);
    setColor(cr, shade(hex(0x4cc84c), 0.55));
    cairo_fill(cr);
    roundRectPath(cr, 10, 18, 260, 124, 62);
    fillStroked(cr, hex(0x5fd65f), kInk, 6);
    roundRectPath(cr, 22, 30, 236, 100, 50);
    strokeLine(cr, lighter(hex(0x5fd65f), 0.45), 4);
    ellipsePath(cr, 100, 118, 60, 12);
    setColor(cr, kWhite, 0.45);
    cairo_fill(cr);
    symbolOutlined(cr, [](cairo_t* c) { roundedTriangle(c, 112, 44, 112, 116, 176, 80, 8); });
    return p;
  }
  Picture p(112, 112);
  cairo_t* cr = p.cr();
  // The centre is 2 above the middle to make room for the lower disc: it reaches down to 58 - 5 -
  // 46 = 7, while the outline's top is at 106.5.
  const double cx = 56, cy = 58, r = 46;
  if (file == "BTN_Back.png") {
    roundButton(cr, cx, cy, r, hex(0xffa14d));
    symbolOutlined(cr, [&](cairo_t* c) {
      polygonPath(c, {{cx - 24, cy},
                      {cx + 2, cy + 22},
                      {cx + 2, cy + 9},
                      {cx + 24, cy + 9},
                      {cx + 24, cy - 9},
                      {cx + 2, cy - 9},
                      {cx + 2, cy - 22}});
    });
  } else if (file == "BTN_Sound1.png" || file == "BTN_Sound2.png") {
    const bool on = file == "BTN_Sound1.png";
    roundButton(cr, cx, cy, r, on ? hex(0x4db8ff) : hex(0x9aa7b8));
    symbolOutlined(cr, [&](cairo_t* c) {
      polygonPath(c, {{cx - 26, cy - 9},
                      {cx - 14, cy - 9},
                      {cx + 2, cy - 22},
                      {cx + 2, cy + 22},
                      {cx - 14, cy + 9},
                      {cx - 26, cy + 9}});
    });
    if (on) {
      for (int k = 0; k < 2; ++k) {
        // Without a new sub-path cairo_arc would join any current point to the arc's start with a
        // straight line.
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + 4, cy, 12 + k * 10, -0.8, 0.8);
        strokeLine(cr, kInk, 8);
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + 4, cy, 12 + k * 10, -0.8, 0.8);
        strokeLine(cr, kWhite, 4);
      }
    } else {
      // The whole cross is drawn in ink first and in red second. Finishing one bar before the
      // other would lay ink across the red where they meet.
      for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, cx + 10, cy - 10);
        cairo_line_to(cr, cx + 28, cy + 10);
        cairo_move_to(cr, cx + 28, cy - 10);
        cairo_line_to(cr, cx + 10, cy + 10);
        strokeLine(cr, pass ? hex(0xff5c5c) : kInk, pass ? 5 : 10);
      }
    }
  } else if (file == "BTN_Rate.png") {
    roundButton(cr, cx, cy, r, hex(0xffc933));
    symbolOutlined(cr, [&](cairo_t* c) { starPath(c, cx, cy, 28, 12.0 / 28); });
  } else if (file == "BTN_More.png") {
    roundButton(cr, cx, cy, r, hex(0xb57bff));
    symbolOutlined(cr, [&](cairo_t* c) {
      for (int i = 0; i < 4; ++i) {
        // i % 2 picks the column and i / 2 the row. Squares of 19 at steps of 25 span 44, from -22
        // to 22 around the centre.
        roundRectPath(c, cx - 22 + (i % 2) * 25, cy - 22 + (i / 2) * 25, 19, 19, 5);
      }
    });
  } else {
    // Unknown names from drawPictureFile end here as well, so a misspelt file name stops with an
    // exception instead of giving a blank picture.
    throw std::runtime_error("no button picture " + file);
  }
  return p;
}

// ---------------------------------------------------------------- decor frames

void pendantLamp(cairo_t* cr, double w, double h, Rgb shadeColour, bool round) {
  // The cord runs from the top edge of the frame to 0.45 h, where the shade starts; w and h must
  // be the frame's own size or the cord will not reach its edge.
  const double cx = w / 2;
  cairo_move_to(cr, cx, h);
  cairo_line_to(cr, cx, h * 0.45);
  strokeLine(cr, kInk, 3);
  const double y = h * 0.45;
  if (round) {
    cairo_new_sub_path(cr);
    // With y up, angles from 0 to pi give the upper half of the circle. Its top is 4 above the
    // cord's end, which is hidden behind the shade.
    cairo_arc(cr, cx, y - 30, 34, 0, M_PI);
    cairo_close_path(cr);
  } else {
    polygonPath(cr, {{cx - 14, y}, {cx + 14, y}, {cx + 38, y - 50}, {cx - 38, y - 50}});
  }
  fillOutlined(cr, shadeColour, 4);
  // Both shades have the bulb's centre 6 below their rim: the dome's rim is at y - 30, the cone's
  // at y - 50. Change the two offsets together with the shade.
  circlePath(cr, cx, round ? y - 36 : y - 56, 12);
  fillStroked(cr, hex(0xfff6b0), shade(hex(0xfff6b0), 0.5), 3);
  circlePath(cr, cx, round ? y - 36 : y - 56, 26);
  setColor(cr, hex(0xfff6b0), 0.25);
  cairo_fill(cr);
}

void pottedPlant(cairo_t* cr, double cx, double base, double scale, Rgb pot) {
  const Rgb leaf = hex(0x59c16b);
  // Each row holds lean, length and a width factor. Rows are painted from left to right, so each
  // leaf overlaps the one before it.
  const double leaves[][3] = {
      {-0.9, 120, 0.9}, {-0.4, 150, 1.0}, {0.0, 165, 1.0}, {0.45, 150, 1.0}, {0.95, 118, 0.9}};
  for (const auto& l : leaves) {
    cairo_save(cr);
    // Leaves grow from a point 70 up the pot, behind the rim between 66 and 84, so the pot painted
    // afterwards hides where they start.
    cairo_translate(cr, cx, base + 70 * scale);
    // A negative angle turns to the right with y up, so a positive lean tips the leaf right: 0.95
    // gives about 0.52 radians.
    cairo_rotate(cr, -l[0] * 0.55);
    ellipsePath(cr, 0, l[1] * scale * 0.5, 24 * scale * l[2], l[1] * scale * 0.5);
    fillOutlined(cr, l[0] == 0.0 ? lighter(leaf, 0.1) : leaf, 4);
    cairo_move_to(cr, 0, 8 * scale);
    cairo_line_to(cr, 0, l[1] * scale * 0.85);
    strokeLine(cr, shade(leaf, 0.3), 2.5);
    cairo_restore(cr);
  }
  polygonPath(cr, {{cx - 50 * scale, base + 80 * scale},
                   {cx + 50 * scale, base + 80 * scale},
                   {cx + 38 * scale, base},
                   {cx - 38 * scale, base}});
  fillOutlined(cr, pot, kLine);
  cairo_rectangle(cr, cx - 54 * scale, base + 66 * scale, 108 * scale, 18 * scale);
  fillOutlined(cr, lighter(pot, 0.2), 4);
}

// A hanger with a garment from the catalogue.
void hangingItem(cairo_t* cr, const CatalogueItem& item, double cx, double rodY, double size) {
  cairo_move_to(cr, cx, rodY);
  cairo_line_to(cr, cx, rodY - 12);
  cairo_move_to(cr, cx - size * 0.3, rodY - 26);
  cairo_line_to(cr, cx, rodY - 12);
  cairo_line_to(cr, cx + size * 0.3, rodY - 26);
  strokeLine(cr, kInk, 3);
  // The garment goes over the hanger. With rodY = 200 and size = 110 its box spans 79.5 to 189.5,
  // just above the point at 188 where the hanger's arms meet.
  drawItem(cr, item, cx - size / 2, rodY - 16 - size * 0.95, size);
}

Frame clothesRail() {
  return frame("MS_Deco9.png", 470, 240, [](cairo_t* cr) {
    // a wooden rail on two brackets, with four garments
    for (double x : {40.0, 430.0}) {
      cairo_rectangle(cr, x - 8, 150, 16, 80);
      fillOutlined(cr, hex(0xd9976a), 4);
    }
    const std::pair<int, int> picks[] = {{1, 1}, {2, 2}, {1, 5}, {2, 5}};  // (line, item)
    for (int i = 0; i < 4; ++i) {
      // Garments 110 wide hang 95 apart, so neighbouring boxes overlap by 15 and the later one
      // lies in front.
      hangingItem(cr, catalogueItem(picks[i].first, picks[i].second), 92 + i * 95, 200, 110);
    }
    // Drawn last so the rail covers the upper ends of the hooks, which start at 200 inside its 194
    // to 210.
    roundRectPath(cr, 18, 194, 434, 16, 8);
    fillOutlined(cr, hex(0xe7a774), 4);
  });
}

Frame wallShelf() {
  return frame("MS_Deco10.png", 210, 160, [](cairo_t* cr) {
    // a little hat and a pair of shoes on a shelf
    const double y = 40;
    cairo_move_to(cr, 40, y - 4);
    cairo_line_to(cr, 58, y - 30);
    cairo_move_to(cr, 170, y - 4);
    cairo_line_to(cr, 152, y - 30);
    strokeLine(cr, hex(0xb07850), 8);
    // hat
    ellipsePath(cr, 66, y + 12, 52, 11);
    fillOutlined(cr, hex(0xff7eb6), 4);
    cairo_move_to(cr, 36, y + 14);
    cairo_curve_to(cr, 36, y + 70, 96, y + 70, 96, y + 14);
    cairo_close_path(cr);
    fillOutlined(cr, hex(0xff7eb6), 4);
    cairo_rectangle(cr, 37, y + 22, 58, 12);
    setColor(cr, hex(0xffe066));
    cairo_fill(cr);
    drawItem(cr, catalogueItem(3, 1), 110, y - 6, 90);
    // The board comes last and hides the tops of the braces and the lowest part of the shoes' box.
    roundRectPath(cr, 10, y - 8, 190, 14, 6);
    fillOutlined(cr, hex(0xe7a774), 4);
  });
}

Frame cashRegister() {
  // The counter display: a screen at the top for the coin counter, a tray at (0.3 w, 0.2 h)
  // where the coin lands.
  return frame("MS_Deco13.png", 200, 230, [](cairo_t* cr) {
    const Rgb body = hex(0x7ec8f0);
    roundRectPath(cr, 12, 30, 176, 140, 22);
    fillOutlined(cr, body, kLine);
    // the screen (the coin counter's digits sit at 0.885 h, right edge at 0.55 w)
    roundRectPath(cr, 26, 170, 148, 56, 14);
    fillOutlined(cr, hex(0xe9ffe6), kLine);
    cairo_move_to(cr, 100, 170);
    cairo_line_to(cr, 100, 150);
    strokeLine(cr, shade(body, 0.5), 10);
    // a coin symbol beside the digits
    circlePath(cr, 140, 203.5, 15);
    fillOutlined(cr, hex(0xffd23f), 3);
    // buttons
    for (int r = 0; r < 2; ++r) {
      for (int c = 0; c < 3; ++c) {
        roundRectPath(cr, 96 + c * 28, 110 - r * 28, 22, 20, 6);
        fillOutlined(cr, c == 2 && r == 1 ? hex(0xff7e7e) : hex(0xffffff), 3);
      }
    }
    // the coin tray, a drawer sticking out at the bottom
    roundRectPath(cr, 6, 14, 188, 44, 12);
    fillOutlined(cr, shade(body, 0.12), kLine);
    // The tray's opening is centred where the coin lands: 0.3 * 200 = 60 and 0.2 * 230 = 46.
    // Resize the frame and this has to move too.
    ellipsePath(cr, 60, 46, 44, 12);
    fillStroked(cr, shade(body, 0.35), shade(body, 0.6), 3);
    roundRectPath(cr, 130, 30, 44, 10, 5);
    fillOutlined(cr, hex(0xffd23f), 2.5);
  });
}

Frame flowerVase() {
  return frame("MS_Deco11.png", 120, 220, [](cairo_t* cr) {
    const Rgb stem = hex(0x4fae5d);
    // Each row holds the head's x and y and an index into `colours`, so the third value must stay
    // between 0 and 2.
    const double heads[][3] = {
        {40, 180, 0}, {78, 196, 1}, {60, 150, 2}, {92, 160, 0}, {26, 140, 1}};
    const Rgb colours[] = {hex(0xff6b8b), hex(0xffd23f), hex(0xb57bff)};
    // The stems get a loop of their own, before any head, so that no stem crosses a flower. They
    // start at y = 70, inside the vase, which is painted last and reaches up to 86.
    for (const auto& h : heads) {
      cairo_move_to(cr, 60, 70);
      cairo_curve_to(cr, 60, 110, h[0], h[1] - 40, h[0], h[1]);
      strokeLine(cr, stem, 5);
    }
    for (const auto& h : heads) {
      for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * M_PI / 5;
        circlePath(cr, h[0] + 12 * std::cos(a), h[1] + 12 * std::sin(a), 10);
      }
      fillOutlined(cr, colours[static_cast<int>(h[2])], 3);
      circlePath(cr, h[0], h[1], 7);
      fillOutlined(cr, hex(0xfff3b0), 2.5);
    }
    cairo_move_to(cr, 30, 4);
    cairo_curve_to(cr, 10, 40, 30, 70, 42, 86);
    cairo_line_to(cr, 78, 86);
    cairo_curve_to(cr, 90, 70, 110, 40, 90, 4);
    cairo_close_path(cr);
    fillOutlined(cr, hex(0x5ec6e8), kLine);
    shine(cr, 38, 40, 6, 18, 0.5);
  });
}

Frame yarnJar() {
  return frame("MS_Deco14.png", 120, 150, [](cairo_t* cr) {
    // a glass jar of yarn balls; its foot is at 0.2 h
    const Rgb balls[] = {hex(0xff6b6b), hex(0x4dd0e1), hex(0xffd23f), hex(0x9b5de5), hex(0x7ad36b)};
    const double pos[][2] = {{38, 52}, {82, 52}, {60, 80}, {36, 104}, {84, 102}};
    roundRectPath(cr, 12, 24, 96, 110, 22);
    setColor(cr, hex(0xe6f7ff));
    cairo_fill(cr);
    for (int i = 0; i < 5; ++i) {
      circlePath(cr, pos[i][0], pos[i][1], 20);
      fillOutlined(cr, balls[i], 3.5);
      cairo_new_sub_path(cr);
      cairo_arc(cr, pos[i][0] - 6, pos[i][1] + 4, 12, -0.6, 1.4);
      strokeLine(cr, lighter(balls[i], 0.4), 2.5);
    }
    // The jar's outline is built a second time to lay a thin white film over the balls, which
    // makes them look as if they were behind glass; the kept path then takes the outline.
    roundRectPath(cr, 12, 24, 96, 110, 22);
    setColor(cr, hex(0xffffff), 0.25);
    cairo_fill_preserve(cr);
    strokeLine(cr, hex(0x5a7f99), kLine);
    roundRectPath(cr, 22, 128, 76, 18, 6);
    fillOutlined(cr, hex(0xff9f40), 4);
    shine(cr, 28, 80, 5, 30, 0.5);
  });
}

Frame speechBubble() {
  // The order bubble: its icon goes at (0.55 w, 0.45 h), inside the round body; the tail points
  // down to the customer on the left.
  return frame("Chat_Bbl1.png", 300, 240, [](cairo_t* cr) {
    // Body and tail in one function, so the shadow and the bubble have exactly the same shape.
    auto shape = [](cairo_t* c) {
      ellipsePath(c, 168, 118, 124, 106);
      cairo_move_to(c, 78, 60);
      cairo_curve_to(c, 60, 40, 34, 22, 10, 16);
      cairo_curve_to(c, 44, 20, 76, 30, 104, 40);
      cairo_close_path(c);
    };
    cairo_save(cr);
    // Shifts the shadow down by 5; the restore below puts the bubble itself back in place.
    cairo_translate(cr, 0, -5);
    shape(cr);
    setColor(cr, kInk, 0.25);
    cairo_fill(cr);
    cairo_restore(cr);
    unionOutlined(cr, {shape}, kWhite, 3.5);
    ellipsePath(cr, 168, 118, 108, 90);
    strokeLine(cr, hex(0xdff1ff), 5);
    shine(cr, 110, 188, 30, 10, 0.8);
  });
}

Frame coin() {
  return frame("CoinImg1.png", 100, 100, [](cairo_t* cr) {
    circlePath(cr, 50, 50, 44);
    fillStroked(cr, hex(0xf5a623), kInk, 5);
    circlePath(cr, 50, 52, 36);
    fillStroked(cr, hex(0xffd23f), shade(hex(0xf5a623), 0.3), 3);
    // a heart stamped in the middle
    const double hx = 50, hy = 46, s = 10;
    // Two mirrored curves from the point at (50, 36) to the notch at (50, 56) and back.
    cairo_move_to(cr, hx, hy - s);
    cairo_curve_to(cr, hx - s * 2.4, hy + s * 0.6, hx - s * 0.8, hy + s * 2.2, hx, hy + s);
    cairo_curve_to(cr, hx + s * 0.8, hy + s * 2.2, hx + s * 2.4, hy + s * 0.6, hx, hy - s);
    cairo_close_path(cr);
    fillStroked(cr, hex(0xffb020), shade(hex(0xf5a623), 0.35), 3);
    shine(cr, 36, 70, 12, 6, 0.7);
  });
}

Frame parcel() {
  // The parcel bag, standing on its foot (anchor (0.5, 0)).
  return frame("Bag_Img1.png", 190, 230, [](cairo_t* cr) {
    // tissue paper peeking out
    for (int i = 0; i < 3; ++i) {
      roundedTriangle(cr, 50 + i * 36, 150, 84 + i * 36, 150, 64 + i * 36, 205 - i * 6, 8);
      fillOutlined(cr, i == 1 ? hex(0x9fe6ff) : hex(0xfff3b0), 3);
    }
    // The handles' ends and the tissue's lower edge sit at y = 150 and are painted before the bag,
    // which goes over them. Ink 10 wide under yellow 5 wide leaves 2.5 of outline on either side.
    for (double x : {58.0, 132.0}) {
      cairo_new_sub_path(cr);
      cairo_arc(cr, x, 150, 20, 0, M_PI);
      strokeLine(cr, kInk, 10);
      cairo_new_sub_path(cr);
      cairo_arc(cr, x, 150, 20, 0, M_PI);
      strokeLine(cr, hex(0xffd23f), 5);
    }
    drawBag(cr, 14, 8, 162, 148, hex(0xff7eb3), hex(0xffe066));
  });
}

// The game's name in two parts, each letter its own bright colour. The title scene places the
// parts by the size of its invisible holder "Main_Title.png": it stands at canvas (550, 550) and
// puts the parts' middles at (330, 250) and (280, 83) of its own box. The holder is as large as
// it takes to put the name's middle at canvas x 700 on a 4:3 window, clear of the monkey at the
// left (it reaches x 400 when it dances) and under the bunting at the top right, above the Play
// button; wider windows only move the name further right of the monkey.
constexpr double kTitleHolderW = 2 * (550 + 280 - 700);  // "Boutique" in the middle of its frame
constexpr double kTitleHolderH = 2 * (550 + 83 - 372);   // at canvas y 372 ...
// ... and "Critter" 159 above it: its drawing sits this far from its frame's middle
constexpr Pt kCritterShift{700 - (550 + 330 - kTitleHolderW / 2),
                           531 - (550 + 250 - kTitleHolderH / 2)};

// Draws `text` with its inked box (outline and shadow included) centred `shift` from the frame's
// middle.
Frame titlePart(const std::string& name, const std::string& text, double fontSize, int w, int h,
                Pt shift) {
  return frame(name, w, h, [&](cairo_t* cr) {
    const Rgb colours[] = {hex(0xff5e7e), hex(0xff9f40), hex(0xffd23f),
                           hex(0x5fd65f), hex(0x4db8ff), hex(0xb57bff)};
    constexpr double kOutline = 22, kShadow = 8;
    useFont(cr, fontSize);
    // where the ink lies for a baseline at the origin
    textPath(cr, text, 0, 0);
    double x1, y1, x2, y2;
    cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    cairo_new_path(cr);
    x1 -= kOutline / 2;
    x2 += kOutline / 2;
    y1 -= kOutline / 2 + kShadow;
    y2 += kOutline / 2;
    const double x0 = w / 2.0 + shift.x - (x1 + x2) / 2;
    const double base = h / 2.0 + shift.y - (y1 + y2) / 2;
    // shadow and thick outline of the whole word, then each letter filled
    cairo_save(cr);
    cairo_translate(cr, 0, -kShadow);
    textPath(cr, text, x0, base);
    setColor(cr, kInk, 0.45);
    cairo_set_line_width(cr, kOutline);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_restore(cr);
    textPath(cr, text, x0, base);
    setColor(cr, kInk);
    cairo_set_line_width(cr, kOutline);
    cairo_stroke(cr);
    textPath(cr, text, x0, base);
    setColor(cr, kWhite);
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    double x = x0;
    for (size_t i = 0; i < text.size(); ++i) {
      const std::string letter = text.substr(i, 1);
      textPath(cr, letter, x, base);
      setColor(cr, colours[i % 6]);
      cairo_fill(cr);
      // a gloss on the upper half of the letter
      cairo_save(cr);
      textPath(cr, letter, x, base);
      cairo_clip(cr);
      cairo_rectangle(cr, x - 4, base + fontSize * 0.42, fontSize, fontSize);
      setColor(cr, kWhite, 0.28);
      cairo_fill(cr);
      cairo_restore(cr);
      x += textWidth(cr, letter);
    }
  });
}

Frame displayCabinet() {
  // The title's display cabinet in front of the counter, two shelves of folded clothes.
  return frame("MS_Deco0.png", 250, 230, [](cairo_t* cr) {
    const Rgb wood = hex(0xf2b880);
    roundRectPath(cr, 14, 6, 222, 216, 16);
    fillOutlined(cr, wood, kLine);
    roundRectPath(cr, 30, 22, 190, 84, 8);
    fillStroked(cr, shade(wood, 0.25), shade(wood, 0.5), 3);
    roundRectPath(cr, 30, 118, 190, 86, 8);
    fillStroked(cr, shade(wood, 0.25), shade(wood, 0.5), 3);
    const Rgb folded[] = {hex(0xff6b6b), hex(0x4dd0e1), hex(0xffd23f),
                          hex(0x9b5de5), hex(0x7ad36b), hex(0xff9f40)};
    for (int shelf = 0; shelf < 2; ++shelf) {
      for (int k = 0; k < 3; ++k) {
        const int stackX = 40 + k * 58;
        // Stacks alternate between three and two pieces: 3, 2, 3 on the lower shelf and 2, 3, 2 on
        // the upper one.
        for (int layer = 0; layer < 3 - (k + shelf) % 2; ++layer) {
          // The step of 96 equals the distance between the two niches, whose floors are at 22 and
          // 118, so stacks on both shelves start 4 above the floor.
          roundRectPath(cr, stackX, 26 + shelf * 96 + layer * 20, 52, 18, 6);
          fillOutlined(cr, folded[static_cast<size_t>((k + layer * 2 + shelf) % 6)], 3);
        }
      }
    }
  });
}

Frame giftBox() {
  return frame("MS_Deco4.png", 80, 80, [](cairo_t* cr) {
    roundRectPath(cr, 10, 6, 60, 48, 6);
    fillOutlined(cr, hex(0x4dd0e1), 4);
    cairo_rectangle(cr, 34, 6, 12, 48);
    setColor(cr, hex(0xff6b8b));
    cairo_fill(cr);
    // Runs for -1 and 1, the left and right loops of the bow; the knot is painted over their inner
    // ends.
    for (int side = -1; side <= 1; side += 2) {
      ellipsePath(cr, 40 + side * 12, 62, 12, 8);
      fillOutlined(cr, hex(0xff6b8b), 3);
    }
    circlePath(cr, 40, 58, 6);
    fillOutlined(cr, hex(0xff6b8b), 3);
  });
}

Frame priceTag() {
  return frame("MS_Deco5.png", 70, 90, [](cairo_t* cr) {
    cairo_move_to(cr, 35, 88);
    cairo_line_to(cr, 35, 62);
    strokeLine(cr, kInk, 3);
    roundedTriangle(cr, 12, 58, 58, 58, 35, 78, 6);
    cairo_rectangle(cr, 12, 8, 46, 54);
    fillOutlined(cr, hex(0xffd23f), 4);
    circlePath(cr, 35, 60, 5);
    fillStroked(cr, kWhite, kInk, 2);
    // a tiny heart
    cairo_move_to(cr, 35, 20);
    cairo_curve_to(cr, 16, 34, 28, 48, 35, 38);
    cairo_curve_to(cr, 42, 48, 54, 34, 35, 20);
    cairo_close_path(cr);
    fillOutlined(cr, hex(0xff5e7e), 3);
  });
}

Frame floorShoes() {
  return frame("MS_Deco6.png", 110, 80,
               [](cairo_t* cr) { drawItem(cr, catalogueItem(3, 3), 8, 4, 96); });
}

Frame cornerBunting() {
  // Hangs from the window's top right corner (anchor (0.9, 0.9)).
  return frame("MS_Deco1.png", 460, 280, [](cairo_t* cr) {
    // The upper string hangs at 252 = 0.9 * 280, the height of the frame's anchor, so changing the
    // frame's height means moving the string as well.
    bunting(cr, 10, 420, 252, 90, 8);
    bunting(cr, 160, 430, 190, 60, 5);
  });
}

Frame tallPlant() {
  return frame("MS_Deco2.png", 240, 440,
               [](cairo_t* cr) { pottedPlant(cr, 120, 6, 1.65, hex(0xff9f70)); });
}

}  // namespace

std::vector<Frame> mainFrames() {
  std::vector<Frame> out;
  out.push_back(frame("Main_Title.png", static_cast<int>(kTitleHolderW),
                      static_cast<int>(kTitleHolderH), [](cairo_t*) {}));
  out.push_back(titlePart("MTitle1.png", "Critter", 132, 600, 200, kCritterShift));
  out.push_back(titlePart("MTitle2.png", "Boutique", 116, 620, 190, {0, 0}));
  out.push_back(displayCabinet());
  out.push_back(cornerBunting());
  out.push_back(tallPlant());
  out.push_back(giftBox());
  out.push_back(priceTag());
  out.push_back(floorShoes());
  out.push_back(frame("MS_Deco7.png", 100, 280,
                      [](cairo_t* cr) { pendantLamp(cr, 100, 280, hex(0xff8fb1), false); }));
  out.push_back(frame("MS_Deco8.png", 100, 240,
                      [](cairo_t* cr) { pendantLamp(cr, 100, 240, hex(0x6cc3ff), true); }));
  out.push_back(clothesRail());
  out.push_back(wallShelf());
  out.push_back(flowerVase());
  out.push_back(frame("MS_Deco12.png", 190, 270,
                      [](cairo_t* cr) { pottedPlant(cr, 95, 8, 1.05, hex(0x8fd3ff)); }));
  out.push_back(cashRegister());
  out.push_back(yarnJar());
  out.push_back(speechBubble());
  out.push_back(coin());
  out.push_back(parcel());
  return out;
}

std::vector<Frame> pickerFrames() {
  std::vector<Frame> out;
  // A picture frame hanging from a nail at (0.5 w, 0.96 h); the icon sits at (0.5 w, 0.4 h).
  out.push_back(frame("LVL_Frame.png", 340, 380, [](cairo_t* cr) {
    // The cord meets the nail at 380 * 0.96 = 364.8. Its lower ends at 296 are covered by the
    // wooden frame, which reaches 310 and is painted afterwards.
    const double nailY = 380 * 0.96;
    cairo_move_to(cr, 50, 296);
    cairo_line_to(cr, 170, nailY);
    cairo_line_to(cr, 290, 296);
    strokeLine(cr, hex(0x8a6a5a), 5);
    roundRectPath(cr, 14, 10, 312, 300, 26);
    fillOutlined(cr, hex(0xe9a85f), 6);
    roundRectPath(cr, 36, 32, 268, 256, 16);
    fillStroked(cr, hex(0xfff8e8), shade(hex(0xe9a85f), 0.4), 4);
    // One stud per corner: i % 2 chooses right or left, i / 2 top or bottom.
    for (int i = 0; i < 4; ++i) {
      circlePath(cr, i % 2 ? 302 : 38, i / 2 ? 286 : 34, 6);
      fillOutlined(cr, hex(0xffd23f), 2.5);
    }
    shine(cr, 70, 262, 24, 8, 0.6);
    circlePath(cr, 170, nailY, 9);
    fillOutlined(cr, hex(0xc0c6cf), 3);
  }));
  out.push_back(frame("LVL_Shadow1.png", 280, 50, [](cairo_t* cr) {
    // The gradient is defined on a circle of radius 1 and stretched by the scaling into a 272 x 44
    // ellipse that fades to nothing at its rim.
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(g, 0, kInk.r, kInk.g, kInk.b, 0.35);
    cairo_pattern_add_color_stop_rgba(g, 1, kInk.r, kInk.g, kInk.b, 0.0);
    cairo_save(cr);
    cairo_translate(cr, 140, 25);
    cairo_scale(cr, 136, 22);
    // Must follow the scaling, because cairo fixes a pattern to the transformation in force when
    // it becomes the source.
    cairo_set_source(cr, g);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(g);
  }));
  // Gives one icon per catalogue item, 220 wide with a margin of 5 on each side; iconName decides
  // the name it is stored under.
  for (const auto& item : catalogue()) {
    out.push_back(
        frame(iconName(item), 230, 230, [&](cairo_t* cr) { drawItem(cr, item, 5, 5, 220); }));
  }
  return out;
}

std::vector<Frame> commonFrames() {
  // The pointing hand: the fingertip is at (0.25 w, 0.75 h), the frame's anchor in the game.
  auto hand = [](cairo_t* cr, bool pressed) {
    // Equals 0.25 * 140 and 0.75 * 160, so it depends on the size both hand frames are created
    // with.
    const double tipX = 35, tipY = 120;
    cairo_save(cr);
    if (pressed) {  // pushed in a little towards the fingertip
      cairo_translate(cr, tipX, tipY);
      cairo_scale(cr, 0.92, 0.92);
      // Shrinks the hand about the fingertip and moves it by a further 6 * 0.92, about 5.5, right
      // and up. The point (35, 120) is thus painted near (40.5, 125.5).
      cairo_translate(cr, -tipX + 6, -tipY + 6);
    }
    const Rgb glove = kWhite;
    auto finger = [&](cairo_t* c) {
      cairo_move_to(c, tipX + 11, tipY - 13);
      cairo_line_to(c, tipX + 50, tipY - 60);
    };
    auto knuckles = [&](cairo_t* c) {
      roundRectPath(c, 62, 22, 66, 68, 26);
      ellipsePath(c, 60, 52, 15, 11);  // the thumb
      circlePath(c, 84, 74, 18);
      circlePath(c, 106, 68, 16);
    };
    // outline pass, then the glove over it: one line around the whole hand
    finger(cr);
    strokeLine(cr, kInk, 26 + 10);
    knuckles(cr);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 10);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    finger(cr);
    strokeLine(cr, glove, 26);
    knuckles(cr);
    setColor(cr, glove);
    cairo_fill(cr);
    for (int k = 0; k < 2; ++k) {
      // Repeats the centres and radii of the two circles in `knuckles`; change them in both places
      // or the creases leave the knuckles.
      const double x = k == 0 ? 84 : 106, y = k == 0 ? 74 : 68, r = k == 0 ? 18 : 16;
      cairo_new_sub_path(cr);
      cairo_arc(cr, x, y, r, M_PI + 0.5, 2 * M_PI - 0.5);
      strokeLine(cr, mix(kWhite, kInk, 0.35), 3);
    }
    // the cuff
    roundRectPath(cr, 70, 8, 58, 20, 8);
    fillStroked(cr, hex(0x4db8ff), kInk, 4);
    cairo_restore(cr);
    // After the restore, so the marks stay centred on the anchor and are not shrunk with the hand.
    // Their angles, 1.3, 2.05 and 2.8 radians, fan out above and to the left, away from the
    // finger.
    if (pressed) {  // little tap marks around the fingertip
      for (int k = 0; k < 3; ++k) {
        const double a = 1.3 + k * 0.75;
        cairo_move_to(cr, tipX + 20 * std::cos(a), tipY + 20 * std::sin(a));
        cairo_line_to(cr, tipX + 32 * std::cos(a), tipY + 32 * std::sin(a));
      }
      strokeLine(cr, hex(0xffd23f), 8);
      for (int k = 0; k < 3; ++k) {
        const double a = 1.3 + k * 0.75;
        cairo_move_to(cr, tipX + 20 * std::cos(a), tipY + 20 * std::sin(a));
        cairo_line_to(cr, tipX + 32 * std::cos(a), tipY + 32 * std::sin(a));
      }
      strokeLine(cr, hex(0xfff3b0), 3);
    }
  };
  std::vector<Frame> out;
  out.push_back(frame("Hint_Hand1.png", 140, 160, [&](cairo_t* cr) { hand(cr, false); }));
  out.push_back(frame("Hint_Hand2.png", 140, 160, [&](cairo_t* cr) { hand(cr, true); }));
  return out;
}

std::vector<std::string> pictureFileNames() {
  std::vector<std::string> names = {
      "BG_M1.png",     "BG_ML1.png",    "BG_P2.png",      "BG_Q3.png",      "BG_SideD1.png",
      "BG_SideW1.png", "BG_SideW2.png", "BG_SideW3.png",  "BTN_Back.png",   "BTN_More.png",
      "BTN_Play.png",  "BTN_Rate.png",  "BTN_Sound1.png", "BTN_Sound2.png", "Level_BTN.png",
      "Table_A1.png",  "Table_A2.png"};
  for (const std::string& name : workshopPictureFileNames()) names.push_back(name);
  for (const std::string& name : grownUpsPictureFileNames()) names.push_back(name);
  return names;
}

Picture drawPictureFile(const std::string& file) {
  for (const std::string& name : workshopPictureFileNames()) {
    if (file == name) return drawWorkshopPicture(file);
  }
  for (const std::string& name : grownUpsPictureFileNames()) {
    if (file == name) return drawGrownUpsPicture(file);
  }
  if (file == "BG_ML1.png") return roomPicture(kShopRoom, true);
  if (file == "BG_M1.png") {
    Picture p = roomPicture(kTitleRoom, false);
    cairo_t* cr = p.cr();
    // a scatter of little stars on the wallpaper
    for (int i = 0; i < 40; ++i) {
      const double x = 40 + (i * 337) % 1300, y = 380 + (i * 151) % 360;
      cairo_new_sub_path(cr);
      for (int k = 0; k < 10; ++k) {
        const double a = M_PI / 2 + k * M_PI / 5;
        const double r = k % 2 == 0 ? 9 : 4;
        cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
      }
      cairo_close_path(cr);
    }
    setColor(cr, kWhite, 0.7);
    cairo_fill(cr);
    return p;
  }
  if (file == "BG_P2.png") {
    Picture p = roomPicture(kPickerRoom, false);
    cairo_t* cr = p.cr();
    for (int i = 0; i < 60; ++i) {
      circlePath(cr, 30 + (i * 263) % 1330, 370 + (i * 97) % 380, 6 + (i % 3) * 2);
    }
    setColor(cr, kWhite, 0.6);
    cairo_fill(cr);
    return p;
  }
  if (file == "BG_Q3.png") {
    // Drawn over the picker's wall: the rope the picture frames hang from, bunting and a rug.
    Picture p(kWindowW, kWindowH);
    cairo_t* cr = p.cr();
    cairo_move_to(cr, -10, 534);
    cairo_line_to(cr, kWindowW + 10, 534);
    strokeLine(cr, hex(0x8a6a5a), 8);
    cairo_move_to(cr, -10, 534);
    cairo_line_to(cr, kWindowW + 10, 534);
    strokeLine(cr, hex(0xd9b38c), 4);
    for (int i = 0; i < 4; ++i) bunting(cr, i * 350 - 10, i * 350 + 350, 740, 50, 7);
    // little flowers along the floor's edge
    for (int i = 0; i < 14; ++i) {
      const double x = 50 + i * 100, y = 236 + (i % 2) * 10;
      cairo_move_to(cr, x, y - 40);
      cairo_line_to(cr, x, y);
      strokeLine(cr, hex(0x4fae5d), 4);
      for (int k = 0; k < 5; ++k) {
        const double a = k * 2 * M_PI / 5;
        circlePath(cr, x + 9 * std::cos(a), y + 9 * std::sin(a), 7);
      }
      fillOutlined(cr,
                   i % 3 == 0   ? hex(0xff8fb1)
                   : i % 3 == 1 ? hex(0xffd23f)
                                : hex(0xb57bff),
                   2.5);
      circlePath(cr, x, y, 5);
      fillOutlined(cr, hex(0xfff3b0), 2);
    }
    return p;
  }
  if (file == "BG_SideW1.png") return sideWall(300, false, kShopRoom);
  if (file == "BG_SideW2.png") return sideWall(280, true, kShopRoom);
  if (file == "BG_SideW3.png") return sideWall(260, true, kTitleRoom);
  if (file == "BG_SideD1.png") return sideDoor();
  if (file == "Table_A2.png") return counter(kWindowW, 196, 170, hex(0xff9fbd), hex(0xf6d09b));
  if (file == "Table_A1.png") return counter(900, 250, 0, hex(0x8fd3ff), hex(0xf6d09b));
  if (file == "Level_BTN.png") {
    Picture p(320, 300);
    roundRectPath(p.cr(), 4, 4, 312, 292, 30);
    fillOutlined(p.cr(), hex(0xfff3d6), 4);
    return p;
  }
  return buttonPicture(file);
}

}  // namespace content
