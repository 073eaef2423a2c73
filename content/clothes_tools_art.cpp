#include "content/clothes_tools_art.h"

#include "content/clothes_layout.h"
#include "content/clothes_particles.h"
#include "content/scene_art.h"

#include <cmath>
#include <stdexcept>
#include <utility>

namespace content {
namespace {

constexpr double kLine = 5.0;

constexpr Rgb kMachine = hex(0x5ccfc2);  // the sewing machine's enamel
constexpr Rgb kCream = hex(0xfff3d6);
constexpr Rgb kSteel = hex(0xc3ccd8);
constexpr Rgb kSteelDark = hex(0x8a96a8);
constexpr Rgb kRubber = hex(0x55506a);
constexpr Rgb kPink = hex(0xff7eb3);
constexpr Rgb kWood = hex(0xe9b57a);
constexpr Rgb kWoodDark = hex(0xc98a55);

// ---------------------------------------------------------------- the sewing machine
//
// Body and front are pictures of the same size laid exactly on each other, so one set of
// coordinates serves both (clothes_layout.h). The garment is drawn between the two: over the bed
// and the column's foot, under the column, the arm and the head.

void flower(cairo_t* cr, double cx, double cy, double r, Rgb petals) {
  for (int i = 0; i < 5; ++i) {
    const double a = M_PI / 2 + i * 2 * M_PI / 5;
    circlePath(cr, cx + r * std::cos(a), cy + r * std::sin(a), r * 0.72);
  }
  fillOutlined(cr, petals, 2.5);
  circlePath(cr, cx, cy, r * 0.55);
  fillOutlined(cr, hex(0xffd23f), 2.5);
}

Frame machineBody() {
  return drawFrame("G1L1_SMachine1.png", kMachineW, kMachineH, [](cairo_t* cr) {
    // its shadow on the table, then the bed the garment slides over
    ellipsePath(cr, 440, 272, 256, 12);
    setColor(cr, kInk, 0.18);
    cairo_fill(cr);
    roundRectPath(cr, 196, 276, 488, 46, 18);
    fillOutlined(cr, darker(kMachine, 0.12), kLine);
    roundRectPath(cr, 200, 298, 480, 22, 11);
    setColor(cr, lighter(kMachine, 0.25));
    cairo_fill(cr);
    // the needle plate, with the slots of the feed teeth either side of the needle
    roundRectPath(cr, kNeedleX - 36, kStitchY - 9, 72, 20, 6);
    fillStroked(cr, kSteel, kSteelDark, 3);
    for (double dx : {-22.0, -12.0, 12.0, 22.0}) {
      cairo_move_to(cr, kNeedleX + dx, kStitchY - 4);
      cairo_line_to(cr, kNeedleX + dx, kStitchY + 6);
    }
    strokeLine(cr, kSteelDark, 3);
    circlePath(cr, kNeedleX, kStitchY, 3.5);
    setColor(cr, kSteelDark);
    cairo_fill(cr);
    // a strip of ruler along the front edge of the bed
    for (double x = 214; x < 270; x += 8) {
      cairo_move_to(cr, x, 284);
      cairo_line_to(cr, x, static_cast<int>(x) % 16 == 6 ? 294 : 290);
    }
    strokeLine(cr, kCream, 2);
  });
}

// The foot of the column, standing on the bed in front of the wheel.
Frame machineBodyDetail() {
  return drawFrame("G1L1_SMachine2.png", kMachineW, kMachineH, [](cairo_t* cr) {
    roundRectPath(cr, kColumnFootLeft, kColumnFootBottom, 144, 90, 20);
    fillOutlined(cr, kMachine, kLine);
    roundRectPath(cr, 530, 286, 112, 20, 8);
    fillStroked(cr, kCream, darker(kMachine, 0.4), 3);
    for (int i = 0; i < 4; ++i) {
      circlePath(cr, 546 + i * 26, 296, 4);
      setColor(cr, i == 1 ? kPink : darker(kMachine, 0.3));
      cairo_fill(cr);
    }
    shine(cr, 544, 344, 20, 4, 0.5);
  });
}

void machineFront(cairo_t* cr) {
  // the pedal's cord, from the foot of the column down behind the pedal's switch box, whose
  // picture lies over its end on every window (clothes_layout.h)
  for (const auto& [colour, width] : {std::pair{kInk, 9.0}, std::pair{kRubber, 5.0}}) {
    cairo_move_to(cr, kPedalCordX, kColumnFootBottom + 4);
    cairo_curve_to(cr, kPedalCordX - 14, 180, kPedalCordX + 14, 120, kPedalCordX,
                   kPedalBottom + kSwitchBoxTop / 2 - kMachineBottom);
    strokeLine(cr, colour, width);
  }
  roundRectPath(cr, kPedalCordX - 9, kColumnFootBottom - 6, 18, 14, 4);
  fillOutlined(cr, kRubber, 3);
  // the column, the arm across the top and the head over the needle
  roundRectPath(cr, 520, 320, 128, 290, 26);
  fillOutlined(cr, kMachine, kLine);
  roundRectPath(cr, 256, 494, 410, 118, 44);
  fillOutlined(cr, kMachine, kLine);
  roundRectPath(cr, 254, 368, 128, 244, 28);
  fillOutlined(cr, kMachine, kLine);
  // fill the seams between them so they read as one casting
  cairo_rectangle(cr, 262, 500, 384, 100);
  setColor(cr, kMachine);
  cairo_fill(cr);
  cairo_rectangle(cr, 526, 380, 116, 124);
  cairo_fill(cr);
  // the light band round the arm, and the head's face plate
  roundRectPath(cr, 262, 560, 396, 18, 9);
  setColor(cr, lighter(kMachine, 0.35));
  cairo_fill(cr);
  roundRectPath(cr, 268, 384, 100, 96, 18);
  fillStroked(cr, lighter(kMachine, 0.18), darker(kMachine, 0.3), 3);
  roundRectPath(cr, 290, 366, 56, 16, 6);
  fillStroked(cr, kSteel, kSteelDark, 3);
  // a name plate with a heart, a flower on the column
  roundRectPath(cr, 430, 516, 130, 36, 14);
  fillStroked(cr, kCream, darker(kMachine, 0.4), 3);
  cairo_save(cr);
  cairo_translate(cr, 495, 534);
  cairo_scale(cr, 0.5, 0.5);
  cairo_move_to(cr, 0, -16);
  cairo_curve_to(cr, -30, 6, -22, 26, 0, 14);
  cairo_curve_to(cr, 22, 26, 30, 6, 0, -16);
  cairo_close_path(cr);
  cairo_restore(cr);
  fillOutlined(cr, kPink, 2.5);
  flower(cr, 584, 370, 13, kPink);
  // the stitch dial
  circlePath(cr, 584, 450, 28);
  fillStroked(cr, kCream, darker(kMachine, 0.45), 4);
  for (int i = 0; i < 8; ++i) {
    const double a = i * M_PI / 4;
    cairo_move_to(cr, 584 + 18 * std::cos(a), 450 + 18 * std::sin(a));
    cairo_line_to(cr, 584 + 23 * std::cos(a), 450 + 23 * std::sin(a));
  }
  strokeLine(cr, darker(kMachine, 0.45), 2.5);
  cairo_move_to(cr, 584, 450);
  cairo_line_to(cr, 596, 466);
  strokeLine(cr, kPink, 5);
  // the thread's tension knob on top of the arm
  roundRectPath(cr, 452, 606, 36, 16, 6);
  fillStroked(cr, kSteel, kSteelDark, 3);
  circlePath(cr, 470, 630, 11);
  fillOutlined(cr, kPink, 3);
  // the thread guide on the head
  circlePath(cr, 300, 596, 7);
  fillStroked(cr, kSteel, kSteelDark, 3);
  shine(cr, 300, 590, 40, 6, 0.35);
  shine(cr, 540, 596, 60, 5, 0.35);
}

Frame machineFrontFrame() {
  return drawFrame("G1L1_SMachine3.png", kMachineW, kMachineH, machineFront);
}

// Behind the front, seen only below the head: the presser bar and the foot holding the garment.
Frame presserFoot() {
  return drawFrame("G1L1_SMachine4.png", kMachineW, kMachineH, [](cairo_t* cr) {
    roundRectPath(cr, kNeedleX - 22, kStitchY + 16, 12, 62, 4);
    fillStroked(cr, kSteel, kSteelDark, 3);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, kNeedleX - 30, kStitchY + 5);
    cairo_line_to(cr, kNeedleX + 30, kStitchY + 5);
    cairo_curve_to(cr, kNeedleX + 38, kStitchY + 5, kNeedleX + 38, kStitchY + 18, kNeedleX + 28,
                   kStitchY + 20);
    cairo_line_to(cr, kNeedleX - 30, kStitchY + 20);
    cairo_close_path(cr);
    fillStroked(cr, kSteel, kSteelDark, 3);
    cairo_move_to(cr, kNeedleX - 4, kStitchY + 8);
    cairo_line_to(cr, kNeedleX + 4, kStitchY + 8);
    strokeLine(cr, kSteelDark, 4);
  });
}

// The hand wheel: its hub at (0.4, 0.5) of the picture, where it turns, with a knob on its face
// to turn it by; small, so that a garment turning under the needle beside it keeps clear of it.
Frame handWheel() {
  constexpr double cx = kWheelRadius + 4, cy = kWheelRadius + 4;
  return drawFrame("G1L1_SMachine5.png", static_cast<int>(cx / 0.4), static_cast<int>(2 * cy),
                   [](cairo_t* cr) {
                     circlePath(cr, cx, cy, kWheelRadius);
                     fillOutlined(cr, hex(0xffb84d), 4.5);
                     circlePath(cr, cx, cy, kWheelRadius - 10);
                     fillStroked(cr, hex(0xffd98a), hex(0xc9851f), 3);
                     for (int i = 0; i < 5; ++i) {
                       const double a = i * 2 * M_PI / 5;
                       cairo_move_to(cr, cx, cy);
                       cairo_line_to(cr, cx + (kWheelRadius - 10) * std::cos(a),
                                     cy + (kWheelRadius - 10) * std::sin(a));
                     }
                     strokeLine(cr, hex(0xc9851f), 6);
                     circlePath(cr, cx, cy, 8);
                     fillOutlined(cr, kPink, 3);
                     circlePath(cr, cx + kWheelRadius - 16, cy, 6.5);
                     fillOutlined(cr, kPink, 3);
                     shine(cr, cx - 12, cy + 17, 9, 4, 0.5);
                   });
}

// The needle hangs from its top: 190 long, its point comes to (318, 310) on the down stroke.
constexpr int kNeedleW = 24, kNeedleH = 190;

Frame needle() {
  return drawFrame("G1L1_SMachine6.png", kNeedleW, kNeedleH, [](cairo_t* cr) {
    roundRectPath(cr, 6, 58, 12, 134, 4);
    fillStroked(cr, kSteel, kSteelDark, 2.5);
    roundRectPath(cr, 2, 50, 20, 20, 5);
    fillStroked(cr, kSteel, kSteelDark, 2.5);
    polygonPath(cr, {{10.5, 52}, {13.5, 52}, {13.5, 8}, {12, 0}, {10.5, 8}});
    fillStroked(cr, hex(0xe6ebf2), kSteelDark, 1.5);
    ellipsePath(cr, 12, 17, 1, 3);
    setColor(cr, kSteelDark);
    cairo_fill(cr);
  });
}

// The thread through the needle's eye and up; drawn pale, the scene tints it the thread colour.
Frame needleThread() {
  return drawFrame("G1L1_SMachine7.png", 14, 176, [](cairo_t* cr) {
    cairo_move_to(cr, 7, 7);
    cairo_curve_to(cr, 3, 30, 3, 120, 3, 176);
    strokeLine(cr, hex(0xc8c8c8), 4);
    cairo_move_to(cr, 7, 7);
    cairo_curve_to(cr, 3, 30, 3, 120, 3, 176);
    strokeLine(cr, kWhite, 2.2);
  });
}

Frame needleScrew() {
  return drawFrame("G1L1_SMachine8.png", kNeedleW, kNeedleH, [](cairo_t* cr) {
    circlePath(cr, 12, 60, 5);
    fillStroked(cr, hex(0xffd23f), hex(0xb58a1f), 2);
    cairo_move_to(cr, 9, 60);
    cairo_line_to(cr, 15, 60);
    strokeLine(cr, hex(0xb58a1f), 1.5);
  });
}

// ---------------------------------------------------------------- the pedal
//
// The base's picture is the pedal's whole area (a press anywhere on it counts); the plate turns
// down about its right end at (240, 25), and the spring under its toe, its right-bottom corner at
// (82, 31), squashes flat while the pedal is held. The cord from the machine comes down into the
// switch box at the right.
constexpr double kPlateTilt = 30;  // degrees the plate rises to the left while up

Frame pedalBase() {
  return drawFrame("G1L1_Presure1.png", kPedalW, 160, [](cairo_t* cr) {
    ellipsePath(cr, 136, 8, 130, 8);
    setColor(cr, kInk, 0.2);
    cairo_fill(cr);
    roundRectPath(cr, 8, 6, 254, 26, 12);
    fillOutlined(cr, hex(0x8f86b8), kLine);
    roundRectPath(cr, kSwitchBoxLeft, 6, kSwitchBoxRight - kSwitchBoxLeft, kSwitchBoxTop - 6, 14);
    fillOutlined(cr, hex(0x8f86b8), kLine);
    circlePath(cr, 240, 25, 9);
    fillStroked(cr, kSteel, kSteelDark, 3);
    shine(cr, 60, 26, 40, 3, 0.45);
  });
}

Frame pedalSpring() {
  return drawFrame("G1L1_Presure2.png", 50, 90, [](cairo_t* cr) {
    roundRectPath(cr, 6, 0, 38, 10, 4);
    fillStroked(cr, kSteel, kSteelDark, 2.5);
    for (const auto& [colour, width] : {std::pair{kSteelDark, 6.0}, std::pair{kSteel, 3.0}}) {
      cairo_move_to(cr, 25, 8);
      for (int i = 0; i < 8; ++i) cairo_line_to(cr, i % 2 ? 10 : 40, 14 + i * 9);
      cairo_line_to(cr, 25, 86);
      strokeLine(cr, colour, width);
    }
  });
}

Frame pedalPlate() {
  // Anchor (0.9, 0.1): the pivot at (216, 15) of a 240 x 150 picture.
  return drawFrame("G1L1_Presure3.png", 240, 150, [](cairo_t* cr) {
    cairo_translate(cr, 216, 15);
    cairo_rotate(cr, -kPlateTilt * M_PI / 180);
    roundRectPath(cr, -212, -8, 226, 22, 10);
    fillOutlined(cr, hex(0xb2a8e0), kLine);
    roundRectPath(cr, -200, 10, 190, 14, 7);
    fillOutlined(cr, kRubber, 3);
    for (double x = -186; x < -20; x += 16) {
      cairo_move_to(cr, x, 13);
      cairo_line_to(cr, x, 21);
    }
    strokeLine(cr, hex(0x8a84a0), 3);
    circlePath(cr, 0, 0, 8);
    fillStroked(cr, kSteel, kSteelDark, 3);
  });
}

// ---------------------------------------------------------------- the iron

// The iron seen from above, its point up: the body, the handle along it, the dial at its back.
void iron(cairo_t* cr, double cx, double base) {
  auto sole = [&](cairo_t* c, double inset) {
    cairo_new_sub_path(c);
    cairo_move_to(c, cx - 62 + inset, base + inset);
    cairo_line_to(c, cx + 62 - inset, base + inset);
    cairo_curve_to(c, cx + 66 - inset, base + 80, cx + 40 - inset, base + 140, cx,
                   base + 172 - inset);
    cairo_curve_to(c, cx - 40 + inset, base + 140, cx - 66 + inset, base + 80, cx - 62 + inset,
                   base + inset);
    cairo_close_path(c);
  };
  sole(cr, 0);
  fillOutlined(cr, kSteel, kLine);
  sole(cr, 8);
  fillOutlined(cr, hex(0x58b8ff), 4);
  shine(cr, cx - 26, base + 96, 12, 30, 0.35);
  // the handle, a loop standing over the body
  roundRectPath(cr, cx - 15, base + 22, 30, 112, 15);
  fillOutlined(cr, hex(0xffffff), 4);
  roundRectPath(cr, cx - 7, base + 40, 14, 78, 7);
  fillStroked(cr, hex(0x9ad6ff), hex(0x3d8fd1), 2.5);
  // the heat dial at the back and the water window
  circlePath(cr, cx, base + 20, 12);
  fillOutlined(cr, kPink, 3);
  cairo_move_to(cr, cx, base + 20);
  cairo_line_to(cr, cx, base + 28);
  strokeLine(cr, kWhite, 3);
  ellipsePath(cr, cx, base + 148, 9, 6);
  fillStroked(cr, hex(0xd8f1ff), hex(0x3d8fd1), 2.5);
}

// The iron's rest: a steel plate the shape of the iron but larger, on rubber feet, with ribs to
// let the heat out.
Frame ironStand() {
  return drawFrame("G1L1_IronStand.png", 200, 220, [](cairo_t* cr) {
    ellipsePath(cr, 104, 16, 90, 11);
    setColor(cr, kInk, 0.2);
    cairo_fill(cr);
    for (double x : {34.0, 166.0}) {
      roundRectPath(cr, x - 14, 6, 28, 16, 6);
      fillOutlined(cr, kRubber, 3);
    }
    auto plate = [](cairo_t* c, double inset) {
      cairo_new_sub_path(c);
      cairo_move_to(c, 12 + inset, 18 + inset);
      cairo_line_to(c, 188 - inset, 18 + inset);
      cairo_curve_to(c, 196 - inset, 110, 150 - inset * 0.6, 190 - inset, 100, 214 - inset);
      cairo_curve_to(c, 50 + inset * 0.6, 190 - inset, 4 + inset, 110, 12 + inset, 18 + inset);
      cairo_close_path(c);
    };
    plate(cr, 0);
    fillOutlined(cr, kSteel, kLine);
    plate(cr, 12);
    fillStroked(cr, hex(0xdde3ec), kSteelDark, 3);
    cairo_save(cr);
    plate(cr, 12);
    cairo_clip(cr);
    for (double y = 44; y < 200; y += 22) {
      roundRectPath(cr, 34, y, 132, 8, 4);
    }
    setColor(cr, kSteelDark, 0.55);
    cairo_fill(cr);
    cairo_restore(cr);
    shine(cr, 60, 150, 14, 30, 0.4);
  });
}

Frame ironDesk() {
  return drawFrame("G1L1_IronDesk.png", 150, 190, [](cairo_t* cr) {
    ellipsePath(cr, 80, 10, 64, 8);
    setColor(cr, kInk, 0.22);
    cairo_fill(cr);
    iron(cr, 75, 12);
  });
}

Frame ironMove() {
  return drawFrame("G1L1_IronMove.png", 150, 190, [](cairo_t* cr) { iron(cr, 75, 10); });
}

// ---------------------------------------------------------------- the progress bar
//
// Centred 500 x ky pixels left of the window's middle (on a 4:3 window, 12 pixels from its left
// edge, on the tool shelf): the tube is drawn kBarOffset right of the picture's middle, on the
// mat between the shelf and the garment on every window (clothes_layout.h).
constexpr double kTubeW = 32;
constexpr int kBarW = static_cast<int>(2 * (kBarOffset + kTubeW)), kBarH = 340;
constexpr double kTubeX = kBarW / 2.0 + kBarOffset;

Frame barFrame() {
  return drawFrame("PBar_C1.png", kBarW, kBarH, [](cairo_t* cr) {
    roundRectPath(cr, kTubeX - kTubeW / 2, 4, kTubeW, kBarH - 8, kTubeW / 2);
    fillStroked(cr, hex(0xfff8ee), kInk, 4.5);
    for (double y = 50; y < kBarH - 30; y += 36) {
      cairo_move_to(cr, kTubeX - kTubeW / 2 + 4, y);
      cairo_line_to(cr, kTubeX - kTubeW / 2 + 10, y);
    }
    strokeLine(cr, mix(kInk, kWhite, 0.5), 2.5);
  });
}

Frame barFill() {
  return drawFrame("PBar_C2.png", kBarW, kBarH, [](cairo_t* cr) {
    roundRectPath(cr, kTubeX - 10, 11, 20, kBarH - 22, 10);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 11, 0, kBarH - 11);
    cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.45, 0.62);
    cairo_pattern_add_color_stop_rgb(g, 1, 1.0, 0.78, 0.36);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    roundRectPath(cr, kTubeX - 5, 18, 5, kBarH - 36, 2.5);
    setColor(cr, kWhite, 0.55);
    cairo_fill(cr);
  });
}

// ---------------------------------------------------------------- the cutting desk's tools

// Scissors pointing up, held at (0.5, 0.9): where the blades cut. Each half is a blade on one
// side of the screw and a ring on the other. They lean with their rings to the right: the scissors
// cut a line back against the way it was traced, with the garment on their left, so the hand
// holding them stays over the scrap and clear of the wooden parts.
// Small enough that where they start, at a cut line's end by the cloth's edge, the rings stay
// over the cutting mat's rim and the desk just beyond.
constexpr int kScissorsW = 150, kScissorsH = 130;
constexpr double kScissorsLean = 24;  // degrees
constexpr double kScissorsSize = 0.7;

void scissors(cairo_t* cr, double openDeg) {
  cairo_translate(cr, kScissorsW / 2.0, kScissorsH * 0.9);
  cairo_rotate(cr, kScissorsLean * M_PI / 180);
  cairo_scale(cr, kScissorsSize, kScissorsSize);
  cairo_translate(cr, -55, -162);
  const double px = 55, py = 96;  // the screw
  const Rgb rings[] = {kPink, hex(0xffb84d)};
  for (int side = -1; side <= 1; side += 2) {
    cairo_save(cr);
    cairo_translate(cr, px, py);
    cairo_rotate(cr, -side * openDeg * M_PI / 180);
    const Rgb ring = rings[side < 0 ? 0 : 1];
    // the ring's shank and the ring, on the other side of the screw
    for (const auto& [colour, width] : {std::pair{kInk, 14.0}, std::pair{ring, 8.0}}) {
      cairo_move_to(cr, 0, 0);
      cairo_curve_to(cr, -side * 6, -14, -side * 14, -26, -side * 18, -42);
      strokeLine(cr, colour, width);
    }
    ellipsePath(cr, -side * 23, -62, 17, 21);
    cairo_set_line_width(cr, 14);
    setColor(cr, kInk);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 8);
    setColor(cr, ring);
    cairo_stroke(cr);
    // the blade, broad at the screw and tapering to its point
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -side * 2, -8);
    cairo_curve_to(cr, side * 10, -6, side * 11, 22, side * 7, 44);
    cairo_curve_to(cr, side * 5, 56, side * 2, 64, side * 0.5, 70);
    cairo_line_to(cr, -side * 1.5, 60);
    cairo_line_to(cr, -side * 2, -8);
    cairo_close_path(cr);
    fillStroked(cr, hex(0xeef2f8), kSteelDark, 3);
    cairo_move_to(cr, side * 3, 4);
    cairo_line_to(cr, side * 3, 40);
    strokeLine(cr, kWhite, 2.5);
    cairo_restore(cr);
  }
  circlePath(cr, px, py, 6);
  fillStroked(cr, hex(0xffd23f), kInk, 2.5);
}

Frame scissorsFrame(const char* name, double openDeg) {
  return drawFrame(name, kScissorsW, kScissorsH, [openDeg](cairo_t* cr) { scissors(cr, openDeg); });
}

// The handle the child pushes along a cut line.
Frame mover() {
  return drawFrame("G1L1_Mover.png", 76, 76, [](cairo_t* cr) {
    cairo_pattern_t* glow = cairo_pattern_create_radial(38, 38, 20, 38, 38, 38);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 0.7, 0.8);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 0.7, 0);
    cairo_set_source(cr, glow);
    circlePath(cr, 38, 38, 38);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    circlePath(cr, 38, 38, 24);
    fillStroked(cr, kPink, kInk, 4);
    circlePath(cr, 38, 38, 15);
    strokeLine(cr, kWhite, 4);
    circlePath(cr, 38, 38, 29);
    dashedLine(cr, kWhite, 2.5, 5, 5);
    shine(cr, 30, 47, 7, 4, 0.75);
  });
}

// ---------------------------------------------------------------- shared with the shoes

// One unit of the panel's shelving: the board at the foot, the back and the two posts, so the
// units stack into one case. 250 wide: the panel's width at scale 1.
void panelShelf(cairo_t* cr) {
  constexpr double W = 250, H = 200;
  cairo_rectangle(cr, 14, 24, W - 28, H - 24);
  setColor(cr, hex(0xf7e3c6));
  cairo_fill(cr);
  for (double x = 14 + 37; x < W - 20; x += 37) {
    cairo_move_to(cr, x, 26);
    cairo_line_to(cr, x, H);
  }
  strokeLine(cr, hex(0xebcfa8), 2.5);
  // the shadow the board above throws on the back
  cairo_pattern_t* g = cairo_pattern_create_linear(0, H, 0, H - 26);
  cairo_pattern_add_color_stop_rgba(g, 0, kInk.r, kInk.g, kInk.b, 0.14);
  cairo_pattern_add_color_stop_rgba(g, 1, kInk.r, kInk.g, kInk.b, 0);
  cairo_set_source(cr, g);
  cairo_rectangle(cr, 14, H - 26, W - 28, 26);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  for (double x : {0.0, W - 16}) {
    cairo_rectangle(cr, x, 0, 16, H);
    fillStroked(cr, kWood, darker(kWoodDark, 0.2), 3);
  }
  roundRectPath(cr, 2, 2, W - 4, 28, 6);
  fillOutlined(cr, kWood, 4);
  cairo_move_to(cr, 10, 24);
  cairo_line_to(cr, W - 10, 24);
  strokeLine(cr, lighter(kWood, 0.35), 3);
}

Picture doneButton() {
  Picture p(112, 112);
  cairo_t* cr = p.cr();
  roundButton(cr, 56, 58, 46, hex(0x4cc84c));
  symbolOutlined(cr, [](cairo_t* c) {
    polygonPath(c, {{30, 60}, {42, 72}, {52, 60}, {74, 86}, {86, 74}, {52, 36}});
  });
  return p;
}

// The room of sewing, ironing and decorating: a sunny wall with bunting and a shelf of folded
// clothes, and a big work table across the window, most of it under a felt mat where the garment
// lies and the tools stand (clothes_layout.h: the mat's edges, which the sewing works out the
// garment's turns for).
const RoomLook kSewingRoom{hex(0xfff3dc), hex(0xffeac8), hex(0xf9d9b0),
                           hex(0xe0a070), hex(0xf3cf9a), hex(0xe0b47c)};

Picture sewingRoom() {
  Picture p = roomPicture(kSewingRoom, false);
  cairo_t* cr = p.cr();
  bunting(cr, 160, 700, 752, 40, 9);
  bunting(cr, 690, 1230, 752, 40, 9);
  // a shelf of folded clothes on the right-hand wall
  cairo_rectangle(cr, 1130, 604, 240, 14);
  fillOutlined(cr, kWoodDark, 4);
  const Rgb folds[] = {hex(0x8fc9ff), hex(0xff8fb1), hex(0xffd23f), hex(0x7ad3a0)};
  for (int i = 0; i < 4; ++i) {
    roundRectPath(cr, 1146 + (i % 2) * 8, 618 + i * 22, 100, 22, 8);
    fillOutlined(cr, folds[i], 3.5);
    roundRectPath(cr, 1262 - (i % 2) * 8, 618 + i * 22, 90, 22, 8);
    fillOutlined(cr, folds[3 - i], 3.5);
  }
  // the work table: its planked top up to the wall, its front edge at the bottom of the window
  const double top = kTableBack, edge = kTableFront;
  cairo_rectangle(cr, -10, edge, kWindowW + 20, top - edge);
  fillOutlined(cr, hex(0xf2c184), kLine);
  for (double y = edge + 70; y < top; y += 70) {
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, kWindowW, y);
  }
  strokeLine(cr, hex(0xdca66a), 3);
  for (int row = 0; row * 70 < top - edge; ++row) {
    const double y0 = edge + row * 70, y1 = std::min(top, y0 + 70);
    for (double x = 90 + (row % 2) * 260; x < kWindowW; x += 520) {
      cairo_move_to(cr, x, y0);
      cairo_line_to(cr, x, y1);
    }
  }
  strokeLine(cr, hex(0xdca66a), 3);
  cairo_rectangle(cr, -10, top - 4, kWindowW + 20, 12);
  setColor(cr, kInk, 0.12);
  cairo_fill(cr);
  cairo_rectangle(cr, -10, -10, kWindowW + 20, edge + 10);
  fillOutlined(cr, kWoodDark, kLine);
  cairo_rectangle(cr, -10, edge - 10, kWindowW + 20, 10);
  setColor(cr, lighter(kWoodDark, 0.3));
  cairo_fill(cr);
  // the felt mat, its edge stitched, running on past the window's right edge
  const double left = kMatLeftShare * kWindowW, bottom = kMatBottom, height = kMatTop - kMatBottom;
  const double width = kWindowW + 60 - left;
  roundRectPath(cr, left + 6, bottom - 7, width, height, 10);
  setColor(cr, kInk, 0.16);
  cairo_fill(cr);
  roundRectPath(cr, left, bottom, width, height, 10);
  fillStroked(cr, hex(0xdff1ee), hex(0x8cc7bd), 4);
  roundRectPath(cr, left + 16, bottom + 16, width - 32, height - 32, 8);
  dashedLine(cr, hex(0x8cc7bd), 3, 7, 6);
  return p;
}

}  // namespace

std::vector<Frame> clothesToolFrames() {
  std::vector<Frame> out;
  out.push_back(machineBody());
  out.push_back(machineBodyDetail());
  out.push_back(machineFrontFrame());
  out.push_back(presserFoot());
  out.push_back(handWheel());
  out.push_back(needle());
  out.push_back(needleThread());
  out.push_back(needleScrew());
  out.push_back(pedalBase());
  out.push_back(pedalSpring());
  out.push_back(pedalPlate());
  out.push_back(ironStand());
  out.push_back(ironDesk());
  out.push_back(ironMove());
  out.push_back(barFrame());
  out.push_back(barFill());
  out.push_back(scissorsFrame("G1L1_Scissor1.png", 16));
  out.push_back(scissorsFrame("G1L1_Scissor2.png", 2));
  out.push_back(mover());
  return out;
}

Frame panelShelfFrame() {
  return drawFrame("G2L2_Desk1.png", 250, 200, panelShelf);
}

std::vector<std::string> clothesToolPictureNames() {
  std::vector<std::string> names = {"BG_A2.png", "BTN_Right.png"};
  for (const std::string& t : clothesParticleTextureNames()) names.push_back(t);
  return names;
}

Picture drawClothesToolPicture(const std::string& file) {
  if (file == "BG_A2.png") return sewingRoom();
  if (file == "BTN_Right.png") return doneButton();
  for (const std::string& t : clothesParticleTextureNames()) {
    if (file == t) return drawClothesParticleTexture(file);
  }
  throw std::runtime_error("no clothes picture named " + file);
}

}  // namespace content
