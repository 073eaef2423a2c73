// Where the clothes scenes put their pictures, as far as the pictures have to know it: the game
// places every node (the machine at the window's right edge, the garment at canvas (450, 384),
// the cloth at (612, 384), ...), and the pack draws each picture so that it fits wherever those
// places fall on the windows children hold, from 4:3 to 19.5:9. The pictures that depend on each
// other (the machine and the garment under its needle, the room's mat and the garment on it) are
// drawn from these numbers, and the items' level data is worked out from them too.
//
// Lengths are pixels of a 768 px tall window (the scenes scale these pictures by ky); x along a
// window is given in the same units, so a window is kNarrowest (4:3) to kWidest (19.5:9) wide.
#pragma once

#include "game/core/workshop_numbers.h"

namespace content {

constexpr double kNarrowest = 1024;  // 4:3
constexpr double kWidest = 1664;     // 19.5:9

// The catalogue's unit square on the garment picture "G1L%d_Wear%d.png": the garment is this
// big on every scene of the workshop.
constexpr double kGarmentUnit = 340;
// The cloth every clothes item is cut from, "G1L%d_Cloth%d.png".
constexpr int kClothW = 450;
constexpr int kClothH = 432;

// The tool shelf "TableDeco_1.png" at the window's left edge is this wide.
constexpr double kShelfRight = 180;

// ---------------------------------------------------------------- the room of sewing, ironing
// and decorating ("BG_A2.png", 1385 x 768, scaled by bx and by)

// The work table's top runs from its front edge up to the wall.
constexpr double kTableFront = 58;
constexpr double kTableBack = 566;
// The felt mat lies on the table from a quarter of the window's width on, past its right edge,
// and from kMatBottom to kMatTop.
constexpr double kMatLeftShare = 0.255;
constexpr double kMatBottom = 80;
constexpr double kMatTop = 556;

// The ironing scene's progress bar "PBar_C1.png" stands 500 ky left of the window's middle: on
// the shelf. Its tube is drawn this far right of its picture's middle, so that it stands on the
// mat right of the shelf on 4:3 and left of the garment (at canvas x 450) on 19.5:9.
constexpr double kBarOffset = 200;
// The garment "G1L%d_Wear%d.png" is drawn this far below its picture's middle, so that it lies in
// the middle of the mat where ironing and decorating put the picture's middle (canvas y 384).
constexpr double kGarmentDrop = 30;

// ---------------------------------------------------------------- the sewing machine
//
// Body ("G1L1_SMachine1.png") and front ("G1L1_SMachine3.png") are pictures of one size laid on
// each other, their middles at the window's right edge and canvas y 450. The needle comes down at
// (318, 310) of them, where the garment's stitch point hangs; the hand wheel turns at (449, 292).
// The frames are taller than the machine: the machine stands low enough on the table for the
// garment to turn on the mat at every stitch.
constexpr int kMachineW = 700, kMachineH = 854;
constexpr double kMachineAtY = 450;
constexpr double kNeedleX = 318, kStitchY = 310;
constexpr double kWheelX = 449, kWheelY = 292;
constexpr double kWheelRadius = 36;
constexpr double kWheelReach = kWheelRadius + 3;  // with its outline
// The column's foot stands on the bed from here to the right.
constexpr double kColumnFootLeft = 514, kColumnFootBottom = 268;
// The pedal's cord hangs from the column's foot here, down behind the pedal's switch box.
constexpr double kPedalCordX = 612;
// Where the machine's body picture has its origin on the window, from the left edge and the
// bottom (canvas y).
constexpr double machineLeft(double windowWidth) {
  return windowWidth - kMachineW;
}
constexpr double kMachineBottom = kMachineAtY - kMachineH / 2.0;

// The pedal "G1L1_Presure1.png" lies with its lower right corner at canvas (1000, 20): its right
// edge at 1000/1024 of the window's width. What it draws lies right of and below the point
// (kPedalDrawnLeft, kPedalDrawnTop) of its picture; its switch box, where the cord comes in, from
// kSwitchBoxLeft to kSwitchBoxRight and up to kSwitchBoxTop.
constexpr int kPedalW = 270;
constexpr double kPedalBottom = 20;
constexpr double kPedalDrawnLeft = 8, kPedalDrawnTop = 156;
constexpr double kSwitchBoxLeft = 186, kSwitchBoxRight = 262, kSwitchBoxTop = 54;
constexpr double pedalLeft(double windowWidth) {
  return windowWidth * 1000 / 1024 - kPedalW;
}
// The cord, drawn with the machine, comes down behind the switch box on every window.
constexpr double cordInPedal(double windowWidth) {
  return kPedalCordX + machineLeft(windowWidth) - pedalLeft(windowWidth);
}
static_assert(cordInPedal(kNarrowest) > kSwitchBoxLeft + 8 &&
                  cordInPedal(kNarrowest) < kSwitchBoxRight - 8 &&
                  cordInPedal(kWidest) > kSwitchBoxLeft + 8 &&
                  cordInPedal(kWidest) < kSwitchBoxRight - 8,
              "the pedal's cord goes into its switch box");

// The garment keeps this far from the mat's edges and from the hand wheel.
constexpr double kSewingMargin = 5;

// ---------------------------------------------------------------- the cutting desk
//
// The desk "G1L1_Desk.png" and the cloth are both placed at canvas (612, 384) and scaled by ky,
// the desk by its point (0.6, 0.5): so the desk, the cloth, the desk's three decorations and the
// wooden parts waiting beside the cloth keep their places to each other on every window, and
// only the window's edges and the tool shelf come nearer on narrower ones (nearest on 4:3, where
// the cloth's middle is 612 from the left edge and 412 from the right).
constexpr int kDeskW = 1300, kDeskH = 680;
constexpr double kClothOnDeskX = 0.6 * kDeskW, kClothOnDeskY = 0.5 * kDeskH;
constexpr double kClothAtX = 612, kClothAtY = 384;
// The cutting mat reaches this far beyond the cloth all round.
constexpr double kCuttingMatMargin = 24;
// Where the decorations' frames are centred on the desk, and where each one's drawing is centred
// in its frame (from the frame's centre): the pin cushion low on the left, the spools and the
// tape measure low on the right, clear of the shelf, the window's edge, the cutting mat and the
// wooden parts waiting above them.
struct DeskThing {
  double x, y;    // the frame's centre on the desk (the game's CUTTING_DESK_DECORATIONS)
  double dx, dy;  // the drawing's centre from the frame's centre
  double w, h;    // the drawing's size
};
constexpr DeskThing deskThingAt(const DeskDecoration& at, double dx, double dy, double w,
                                double h) {
  return {at.x, at.y, dx, dy, w, h};
}
constexpr DeskThing kPinCushion = deskThingAt(CUTTING_DESK_DECORATIONS[0], 112, -182, 136, 138);
constexpr DeskThing kSpools = deskThingAt(CUTTING_DESK_DECORATIONS[1], -14, -78, 130, 124);
constexpr DeskThing kTapeMeasure = deskThingAt(CUTTING_DESK_DECORATIONS[2], -20, 8, 130, 100);

}  // namespace content
