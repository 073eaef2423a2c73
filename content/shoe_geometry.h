// The shoe workshop's shapes, described once: the cut sole seen from above and the laser path
// along its edge, and for each of the four shoes its sole seen from the side, its upper, the
// panels the upper is sewn from, its trimmings and the places where a decoration goes. The art and
// the level data are both made from these numbers, so a path point always lies on the painted
// outline and a decoration place always on the shoe.
#pragma once

#include "content/atlas.h"
#include "content/canvas.h"
#include "game/core/workshop_numbers.h"

#include <functional>
#include <string>
#include <vector>

namespace content {

using Polygon = std::vector<Pt>;

// ---------------------------------------------------------------- the cut sole (top view)

// Every shoe's cut sole "G2L1_ShapeL1.png" and its stencil, outline and hint line share this size.
constexpr int kCutSoleW = 380;
constexpr int kCutSoleH = 172;

// The laser path: kLaserPoints points evenly spaced along a cut sole's outline, the last one back
// at the first, in whole pixels.
constexpr int kLaserPoints = LASER_PATH_POINTS;

// ---------------------------------------------------------------- the four shoes (side view)

// A simple shape that cuts one panel out of the upper, in the upper's own pixels: a polygon, an
// ellipse, or a band of half-width `r` along a line of points.
struct PanelShape {
  enum Kind { Area, Ellipse, Band } kind = Area;
  int piece = 1;                          // the panel (1-based) this shape gives
  Polygon points;                         // Area: the polygon; Band: the line
  double cx = 0, cy = 0, rx = 0, ry = 0;  // Ellipse
  double r = 0;                           // Band
  bool contains(double x, double y) const;
};

// A decoration place: where on the shoe (in the sole picture's own pixels) and what it is.
struct DecoPlace {
  const char* what;  // "toe", "heel", ...
  Pt at;
};

// A cut sole seen from above, heel left and toe right, in the cut piece's own pixels (y up): a
// closed run of cubic Bézier segments from `start`, (c1, c2, end) triples, back to `start`.
struct SoleOutline {
  Pt start;
  std::vector<Pt> curves;
};

struct ShoeItem {
  int index;  // 1 to 4
  const char* name;
  Rgb colour;  // the catalogue's colours: the finished look the icons show
  Rgb trim;
  int soleW, soleH;            // "G2L1_FooterB%d.png"
  int upperW, upperH;          // "G2L1_FooterU%d.png" and every "G2L2_Shoe%dCut%d.png" piece
  Pt upperOffset;              // where the upper's bottom centre sits on the sole
  std::vector<Polygon> upper;  // the upper's silhouette (a union) in its own pixels
  int pieces;                  // the number of panels
  // A point of the upper belongs to the panel of the first shape that holds it, else to
  // `restPiece`.
  std::vector<PanelShape> panelShapes;
  int restPiece;
  std::vector<DecoPlace> places;
  SoleOutline cutSole;  // the sole the laser cuts out of the leather
};

const std::vector<ShoeItem>& shoeItems();
const ShoeItem& shoeItem(int index);

// ---------------------------------------------------------------- nailing

// Nailing shows a shoe upside down at this scale, the bottom middle of its sole 250 points up, and
// hangs each nail by its top at 350 points, 200 points either side of the sole's middle and at it.
constexpr double kNailedScale = 1.2;
constexpr double kNailedSoleY = 250;
constexpr double kNailTopY = 350;
constexpr double kNailSpread = 200;
// Every sole's bottom edge, its tread, lies on this row of its picture and runs flat under all
// three nails, so each nail's tip meets it; nailed, it is the shoe's top edge.
constexpr int kTreadRow = 2;
// From a nail's top down to its tip: the tip rests on the tread.
constexpr double kNailTipDepth = kNailTopY - kNailedSoleY + kNailedScale * kTreadRow;
// The columns of the sole (its own pixels) the three nails hang over, in the nails' order: the
// shoe is turned by half a turn, so the first nail, left of the middle, is over the toe side.
std::vector<double> nailColumns(const ShoeItem& item);

// The cut sole's outline as a cairo path.
void cutSolePath(cairo_t* cr, const ShoeItem& item);
// The outline flattened into a closed polygon (the first point is not repeated).
const Polygon& cutSoleOutline(const ShoeItem& item);
const std::vector<Pt>& laserPath(const ShoeItem& item);

// Which panel (1-based) the upper's pixel centre (x, y) belongs to.
int panelAt(const ShoeItem& item, double x, double y);

// The upper's bottom-left corner in the sole's pixels.
Pt upperOrigin(const ShoeItem& item);

bool polygonContains(const Polygon& p, double x, double y);

// A frame drawn by `art` on a fresh w x h picture.
Frame shoeFrame(const std::string& name, int w, int h, const std::function<void(cairo_t*)>& art);

// Points along cubic Bézier segments: start, then (c1, c2, end) triples, `steps` points each.
Polygon bezierPoints(Pt start, const std::vector<Pt>& controls, int steps);

}  // namespace content
