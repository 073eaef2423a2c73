/*
 * Draws the shoe workshop's room pictures and the fronts laid over them, each on demand from its
 * file name. The small prop painters work from a bottom-left corner or a centre, with y growing
 * upwards, and paint straight into the caller's context, so later calls cover earlier ones. The
 * two rooms start from a shared room picture and add wall decorations, while the two fronts start
 * from an empty picture and leave the room visible between their props. Nothing is cached or
 * shared between calls.
 */
#include "content/shoe_rooms.h"

#include "content/scene_art.h"
#include "content/shoe_geometry.h"

#include <cmath>
#include <stdexcept>

namespace content {
namespace {

// Warm wood for the nailing room, candy pink for the decorating room.
const RoomLook kNailingRoom{hex(0xfff0d9), hex(0xffe6c4), hex(0xf0c99a),
                            hex(0xc98a55), hex(0xe9b57a), hex(0xd49a5e)};
const RoomLook kDecoratingRoom{hex(0xffeaf3), hex(0xffdcec), hex(0xf7c3da),
                               hex(0xe58ab4), hex(0xf3cf9a), hex(0xe0b47c)};

// `y` is the board's underside: the board is 16 thick, so whatever stands on it starts at y + 16,
// and the brackets reach 26 below.
void shelfBoard(cairo_t* cr, double x0, double x1, double y) {
  roundRectPath(cr, x0, y, x1 - x0, 16, 6);
  fillOutlined(cr, hex(0xd9976a), 4);
  for (const double x : {x0 + 20, x1 - 28}) {
    polygonPath(cr, {{x, y}, {x + 8, y - 26}, {x + 8, y}});
    fillOutlined(cr, hex(0xc98a55), 3);
  }
}

// The lid's ellipse is centred on the top edge and drawn last to hide it, so a tin rises 6 above
// `h`.
void tin(cairo_t* cr, double x, double y, double w, double h, Rgb paint) {
  roundRectPath(cr, x, y, w, h, 6);
  fillOutlined(cr, hex(0xdfe5ee), 3.5);
  cairo_rectangle(cr, x + 2, y + h * 0.3, w - 4, h * 0.4);
  setColor(cr, paint);
  cairo_fill(cr);
  ellipsePath(cr, x + w / 2, y + h, w / 2, 6);
  fillOutlined(cr, paint, 3);
}

// The lid overhangs the box by 5 on each side and rises 4 above `h`, so leave room for w + 10 when
// spacing boxes.
void shoeBox(cairo_t* cr, double x, double y, double w, double h, Rgb c) {
  roundRectPath(cr, x, y, w, h, 6);
  fillOutlined(cr, c, 4);
  roundRectPath(cr, x - 5, y + h - 14, w + 10, 18, 5);
  fillOutlined(cr, mix(c, kInk, 0.12), 3.5);
  roundRectPath(cr, x + w / 2 - 18, y + 10, 36, 18, 6);
  fillStroked(cr, kWhite, mix(c, kInk, 0.4), 2.5);
}

// A four-pointed sparkle.
void sparkle(cairo_t* cr, double x, double y, double r) {
  // Only adds the star to the current path; the caller must fill it, which lets many stars share
  // one fill.
  starPath(cr, x, y, r, 0.3, 4);
}

// A little framed picture of a shoe on the wall.
void framedShoe(cairo_t* cr, double x, double y, Rgb shoe) {
  roundRectPath(cr, x, y, 120, 90, 8);
  fillStroked(cr, hex(0xfff8ee), hex(0xc98a55), 9);
  cairo_move_to(cr, x + 22, y + 24);
  cairo_line_to(cr, x + 22, y + 58);
  cairo_curve_to(cr, x + 34, y + 66, x + 50, y + 60, x + 58, y + 52);
  cairo_curve_to(cr, x + 74, y + 46, x + 98, y + 44, x + 98, y + 30);
  cairo_line_to(cr, x + 98, y + 24);
  cairo_close_path(cr);
  fillOutlined(cr, shoe, 3);
  // The sole goes on last, overlapping the shoe's flat bottom edge at y + 24.
  roundRectPath(cr, x + 18, y + 16, 84, 10, 5);
  fillOutlined(cr, kWhite, 3);
}

// The nailing room: warm walls with two framed shoes; the front "BG_Q2.png" brings the shelves
// and the bunting.
Picture nailingRoom() {
  Picture p = roomPicture(kNailingRoom, false);
  cairo_t* cr = p.cr();
  framedShoe(cr, 90, 420, hex(0xff8fb1));
  framedShoe(cr, 1180, 420, hex(0x6cc3ff));
  return p;
}

// The decorating room: a sparkly pink wall with ribbons.
Picture decoratingRoom() {
  Picture p = roomPicture(kDecoratingRoom, false);
  cairo_t* cr = p.cr();
  for (int i = 0; i < 36; ++i) {
    // The multipliers and remainders scatter the stars the same way on every run: i = 4 gives x =
    // 40 + 14, y = 380 + 188 and radius 10.
    sparkle(cr, 40 + (i * 331) % 1310, 380 + (i * 137) % 360, 7 + (i % 3) * 3);
  }
  // One fill for all the stars, so the see-through white is laid on once.
  setColor(cr, kWhite, 0.75);
  cairo_fill(cr);
  return p;
}

// Over a room, for painting and nailing: bunting, a shelf of paint tins and one of shoe boxes.
Picture workshopFront() {
  Picture p(kWindowW, kWindowH);
  cairo_t* cr = p.cr();
  bunting(cr, 170, 690, 762, 40, 8);
  bunting(cr, 680, 1215, 762, 40, 8);
  shelfBoard(cr, 250, 560, 610);
  const Rgb paints[] = {hex(0xff6b6b), hex(0xffd23f), hex(0x4dd0e1), hex(0x7ad36b), hex(0xb57bff)};
  // The tins stand at 626, the top of the board at 610; the last spans 498 to 544, leaving 16 free
  // at either end of the shelf.
  for (int i = 0; i < 5; ++i) tin(cr, 266 + i * 58, 626, 46, 52 + (i % 2) * 8, paints[i]);
  shelfBoard(cr, 820, 1130, 610);
  const Rgb boxes[] = {hex(0x8fc9ff), hex(0xffb0c8), hex(0xffe08a)};
  for (int i = 0; i < 3; ++i) shoeBox(cr, 840 + i * 98, 626, 86, 50 + (i % 2) * 12, boxes[i]);
  // a rug on the floor
  roundRectPath(cr, 180, 40, 1025, 150, 60);
  fillStroked(cr, hex(0xffd6a5), hex(0xe8a868), 5);
  roundRectPath(cr, 204, 58, 977, 114, 44);
  static const double kDash[] = {14, 10};
  cairo_set_dash(cr, kDash, 2, 0);
  strokeLine(cr, hex(0xff9f6b), 4);
  // The dash belongs to the context, not the path, and would carry over to any stroke added after
  // this.
  cairo_set_dash(cr, nullptr, 0, 0);
  return p;
}

// Over the decorating room: a garland of hearts and stars, ribbons and a fluffy rug.
Picture decoratingFront() {
  Picture p(kWindowW, kWindowH);
  cairo_t* cr = p.cr();
  for (int row = 0; row < 2; ++row) {
    const double x0 = row == 0 ? 150 : 700, x1 = x0 + 540, y = 750;
    cairo_move_to(cr, x0, y);
    // The control points sit at thirds of the 540 span, so x runs evenly with t along the cord,
    // which sags by 60 * 3t(1 - t), 45 at the middle.
    cairo_curve_to(cr, x0 + 180, y - 60, x1 - 180, y - 60, x1, y);
    strokeLine(cr, hex(0xe58ab4), 3);
    for (int i = 0; i < 7; ++i) {
      // The 0.75 makes this sag shallower than the cord's: at t = 0.5, yy is 716.25 and the cord
      // 705. The shapes hang below yy, so they still meet the cord.
      const double t = (i + 0.5) / 7, x = x0 + (x1 - x0) * t, yy = y - 60 * 3 * t * (1 - t) * 0.75;
      if (i % 2 == 0) {
        cairo_move_to(cr, x, yy - 34);
        cairo_curve_to(cr, x - 22, yy - 18, x - 18, yy + 2, x, yy - 8);
        cairo_curve_to(cr, x + 18, yy + 2, x + 22, yy - 18, x, yy - 34);
        cairo_close_path(cr);
        fillOutlined(cr, hex(0xff7eb3), 3);
      } else {
        sparkle(cr, x, yy - 18, 16);
        fillOutlined(cr, hex(0xffd23f), 3);
      }
    }
  }
  // ribbons hanging down the sides of the wall
  for (const double x : {90.0, 1295.0}) {
    for (int k = 0; k < 3; ++k) {
      cairo_move_to(cr, x + k * 12, 760);
      cairo_curve_to(cr, x + k * 12 + 20, 640, x + k * 12 - 20, 520, x + k * 12, 400 + k * 20);
      const Rgb c[] = {hex(0xb57bff), hex(0x4dd0e1), hex(0xffd23f)};
      strokeLine(cr, c[k], 6);
    }
  }
  ellipsePath(cr, 692, 90, 560, 70);
  fillStroked(cr, hex(0xfff3fa), hex(0xf7c3da), 5);
  ellipsePath(cr, 692, 90, 500, 50);
  strokeLine(cr, hex(0xffd6e8), 4);
  return p;
}

}  // namespace

std::vector<std::string> shoeRoomFileNames() {
  return {"BG_P1.png", "BG_P3.png", "BG_Q1.png", "BG_Q2.png"};
}

// The names in shoeRoomFileNames() must each have a branch here, as an unknown name throws. Note
// that Q1 is the decorating front and Q2 the workshop one.
Picture drawShoeRoom(const std::string& file) {
  if (file == "BG_P1.png") return nailingRoom();
  if (file == "BG_P3.png") return decoratingRoom();
  if (file == "BG_Q1.png") return decoratingFront();
  if (file == "BG_Q2.png") return workshopFront();
  throw std::runtime_error("no shoe room named " + file);
}

}  // namespace content
