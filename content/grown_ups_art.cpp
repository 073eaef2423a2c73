// The grown-ups' pictures: the gate's card, tiles, ring, bar and close button, the title's corner
// button, the corner's card and its switches. They share the game's look: soft plum outlines,
// white symbols with a thick edge, a stitched line round the paper cards (a boutique's seam).
#include "content/grown_ups_art.h"

#include <cmath>
#include <stdexcept>

#include "content/scene_art.h"
#include "content/text.h"

namespace content {
namespace {

constexpr Rgb kPaper = hex(0xfffaf0);
constexpr Rgb kSeam = hex(0xf2a7bd);
constexpr Rgb kTile = hex(0x8fd3ff);
constexpr Rgb kGreen = hex(0x5fd65f);

// A cream paper card with a shadow below and a stitched seam inside its edge.
Picture paperCard(int w, int h) {
  Picture p(w, h);
  cairo_t* cr = p.cr();
  const double r = 44;
  roundRectPath(cr, 8, 4, w - 16, h - 16, r);
  setColor(cr, kInk, 0.28);
  cairo_fill(cr);
  roundRectPath(cr, 8, 14, w - 16, h - 22, r);
  fillStroked(cr, kPaper, kInk, 6);
  roundRectPath(cr, 30, 36, w - 60, h - 66, r - 18);
  dashedLine(cr, kSeam, 4, 14, 10);
  return p;
}

// White text with a thick plum edge, centred on (cx, cy).
void outlinedText(cairo_t* cr, const std::string& text, double size, double cx, double cy) {
  useFont(cr, size);
  const double x = cx - textWidth(cr, text) / 2;
  const double base = cy - size * 0.36;  // the digits and capitals stand about 0.72 em tall
  symbolOutlined(cr, [&](cairo_t* c) { textPath(c, text, x, base); });
}

// A raised, rounded face of `fill` standing on its own darker side, the way the game's buttons
// stand; with a light ring inside its edge when asked.
void raisedFace(cairo_t* cr, double x, double y, double w, double h, double r, Rgb fill,
                bool ring) {
  roundRectPath(cr, x, y - 8, w, h, r);
  setColor(cr, darker(fill, 0.55));
  cairo_fill(cr);
  roundRectPath(cr, x, y, w, h, r);
  fillStroked(cr, fill, kInk, 5);
  if (!ring) return;
  roundRectPath(cr, x + 10, y + 10, w - 20, h - 20, r - 8);
  strokeLine(cr, lighter(fill, 0.5), 4);
}

Picture digitTile(int digit) {
  Picture p(150, 150);
  cairo_t* cr = p.cr();
  raisedFace(cr, 12, 16, 126, 122, 30, kTile, true);
  shine(cr, 52, 114, 24, 8);
  outlinedText(cr, std::to_string(digit), 92, 75, 77);
  return p;
}

// White, so the game tints it: gold while held, green once held long enough.
Picture tileRing() {
  Picture p(170, 170);
  cairo_t* cr = p.cr();
  roundRectPath(cr, 8, 8, 154, 154, 38);
  strokeLine(cr, kWhite, 12);
  return p;
}

Picture holdBar(bool filled) {
  Picture p(520, 40);
  cairo_t* cr = p.cr();
  roundRectPath(cr, 4, 4, 512, 32, 16);
  if (filled) {
    fillStroked(cr, kGreen, kInk, 4);
    shine(cr, 130, 27, 100, 4, 0.5);
  } else {
    fillStroked(cr, hex(0xeee3d3), kInk, 4);
  }
  return p;
}

Picture closeButton() {
  Picture p(112, 112);
  cairo_t* cr = p.cr();
  const double cx = 56, cy = 58;
  roundButton(cr, cx, cy, 46, hex(0xff7a7a));
  // A cross: a plus turned by a quarter of a half turn.
  const double arm = 24, half = 8, c = std::cos(M_PI / 4), s = std::sin(M_PI / 4);
  const Pt plus[] = {{-half, arm},   {half, arm},   {half, half}, {arm, half},
                     {arm, -half},   {half, -half}, {half, -arm}, {-half, -arm},
                     {-half, -half}, {-arm, -half}, {-arm, half}, {-half, half}};
  std::vector<Pt> cross;
  for (const Pt& q : plus) cross.push_back({cx + q.x * c - q.y * s, cy + q.x * s + q.y * c});
  symbolOutlined(cr, [&](cairo_t* k) { polygonPath(k, cross); });
  return p;
}

// The title's corner button: plain, grey and smaller than a child's buttons, a padlock on it
// (the way in is for grown-ups).
Picture parentsButton() {
  Picture p(90, 90);
  cairo_t* cr = p.cr();
  const double cx = 45, cy = 47;
  roundButton(cr, cx, cy, 37, hex(0x9aa7b8));
  for (int pass = 0; pass < 2; ++pass) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy + 3, 10.5, 0, M_PI);
    strokeLine(cr, pass ? kWhite : kInk, pass ? 4 : 10);
  }
  symbolOutlined(cr, [&](cairo_t* c) { roundRectPath(c, cx - 16, cy - 19, 32, 24, 6); });
  circlePath(cr, cx, cy - 7, 3.5);
  setColor(cr, kInk);
  cairo_fill(cr);
  return p;
}

Picture onOffSwitch(bool on) {
  Picture p(200, 96);
  cairo_t* cr = p.cr();
  raisedFace(cr, 6, 12, 188, 78, 39, on ? kGreen : hex(0xc5ccd6), false);
  const double knobX = on ? 151 : 49, cy = 51;
  circlePath(cr, knobX, cy, 30);
  fillStroked(cr, kWhite, kInk, 5);
  shine(cr, knobX - 8, cy + 12, 12, 5, 0.8);
  outlinedText(cr, on ? "ON" : "OFF", 30, on ? 68 : 130, cy);
  return p;
}

// The corner's button for a grown-up's action: a plain pill the game writes its word on.
Picture plainPill() {
  Picture p(200, 96);
  cairo_t* cr = p.cr();
  raisedFace(cr, 6, 12, 188, 78, 39, hex(0x4db8ff), true);
  shine(cr, 60, 76, 34, 6);
  return p;
}

Picture dim() {
  Picture p(8, 8);
  cairo_t* cr = p.cr();
  cairo_rectangle(cr, 0, 0, 8, 8);
  setColor(cr, kWhite);
  cairo_fill(cr);
  return p;
}

}  // namespace

std::vector<std::string> grownUpsPictureFileNames() {
  std::vector<std::string> names = {"Gate_Panel.png",   "Gate_Ring.png",     "Gate_Bar.png",
                                    "Gate_BarFill.png", "Gate_Close.png",    "Gate_Dim.png",
                                    "BTN_Parents.png",  "Parents_Panel.png", "Parents_Button.png",
                                    "Switch_On.png",    "Switch_Off.png"};
  for (int d = 1; d <= 9; ++d) names.push_back("Gate_Digit" + std::to_string(d) + ".png");
  return names;
}

Picture drawGrownUpsPicture(const std::string& file) {
  if (file == "Gate_Panel.png") return paperCard(860, 560);
  if (file == "Parents_Panel.png") return paperCard(920, 620);
  if (file == "Parents_Button.png") return plainPill();
  if (file == "Gate_Ring.png") return tileRing();
  if (file == "Gate_Bar.png") return holdBar(false);
  if (file == "Gate_BarFill.png") return holdBar(true);
  if (file == "Gate_Close.png") return closeButton();
  if (file == "Gate_Dim.png") return dim();
  if (file == "BTN_Parents.png") return parentsButton();
  if (file == "Switch_On.png") return onOffSwitch(true);
  if (file == "Switch_Off.png") return onOffSwitch(false);
  for (int d = 1; d <= 9; ++d) {
    if (file == "Gate_Digit" + std::to_string(d) + ".png") return digitTile(d);
  }
  throw std::runtime_error("no grown-ups' picture named " + file);
}

}  // namespace content
