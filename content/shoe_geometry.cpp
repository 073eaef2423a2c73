#include "content/shoe_geometry.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace content {
namespace {

Pt cubic(Pt a, Pt b, Pt c, Pt d, double t) {
  const double u = 1 - t;
  return {u * u * u * a.x + 3 * u * u * t * b.x + 3 * u * t * t * c.x + t * t * t * d.x,
          u * u * u * a.y + 3 * u * u * t * b.y + 3 * u * t * t * c.y + t * t * t * d.y};
}

double distanceToSegment(Pt p, Pt a, Pt b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// The cut soles, seen from above: heel round at the left, the arch (the inner side) at the top,
// the ball and the toe at the right. Each is one closed run of cubic segments from the back of
// the heel.

// A sneaker's: a narrow waist, the wide ball, a round toe.
const SoleOutline kSneakerSole{{28, 84},
                               {
                                   {28, 114},  {50, 136},  {82, 136},   // heel, inner side
                                   {116, 136}, {140, 118}, {176, 116},  // the arch
                                   {212, 114}, {240, 146}, {276, 146},  // the ball
                                   {318, 146}, {350, 128}, {350, 98},   // the toe
                                   {350, 58},  {332, 24},  {292, 22},   // round the toe
                                   {250, 20},  {210, 28},  {176, 30},   // the outer edge
                                   {136, 32},  {112, 32},  {82, 32},    // heel, outer side
                                   {50, 32},   {28, 54},   {28, 84},
                               }};

// A boot's: chunky, a broad heel, hardly any waist, a wide squarish toe.
const SoleOutline kBootSole{{22, 86},
                            {
                                {22, 124},  {44, 150},  {86, 150},   // heel, inner side
                                {120, 150}, {142, 140}, {176, 138},  // a shallow arch
                                {212, 136}, {250, 152}, {290, 152},  // the ball
                                {336, 152}, {356, 138}, {356, 100},  // the toe, square
                                {356, 56},  {340, 20},  {292, 20},   //
                                {250, 20},  {210, 22},  {176, 24},   // the outer edge
                                {136, 26},  {118, 20},  {86, 20},    // heel, outer side
                                {44, 20},   {22, 48},   {22, 86},
                            }};

// A sandal's footbed: a deep arch, the big toe standing out at the front of the inner side, the
// little toes in a rounded slope.
const SoleOutline kSandalSole{{30, 84},
                              {
                                  {30, 112},  {50, 134},  {80, 134},   // heel, inner side
                                  {112, 134}, {132, 114}, {168, 112},  // the deep arch
                                  {204, 110}, {232, 140}, {270, 142},  // the ball
                                  {300, 144}, {318, 148}, {338, 142},  // the big toe ...
                                  {358, 134}, {360, 108}, {344, 98},   // ... and the notch after it
                                  {354, 82},  {348, 50},  {324, 36},   // the little toes
                                  {298, 20},  {230, 24},  {176, 26},   // the outer edge
                                  {130, 28},  {108, 34},  {80, 34},    // heel, outer side
                                  {50, 34},   {30, 56},   {30, 84},
                              }};

// A ballet flat's: slim all along, a narrow heel and an almond toe.
const SoleOutline kFlatSole{{36, 86},
                            {
                                {36, 108},  {52, 126},  {82, 126},   // heel, inner side
                                {112, 126}, {136, 114}, {172, 112},  // the arch
                                {208, 110}, {240, 132}, {278, 132},  // the ball
                                {318, 132}, {346, 112}, {354, 90},   // the almond toe
                                {346, 66},  {320, 46},  {282, 42},   //
                                {244, 38},  {208, 42},  {174, 44},   // the outer edge
                                {136, 46},  {112, 46},  {82, 46},    // heel, outer side
                                {52, 46},   {36, 64},   {36, 86},
                            }};

Polygon thickLine(const Polygon& line, double halfWidth) {
  // Both sides of a line of points, as one closed polygon (the strap of a sandal).
  Polygon left, right;
  for (size_t i = 0; i < line.size(); ++i) {
    const Pt a = line[i > 0 ? i - 1 : i], b = line[i + 1 < line.size() ? i + 1 : i];
    double nx = -(b.y - a.y), ny = b.x - a.x;
    const double len = std::hypot(nx, ny);
    nx /= len;
    ny /= len;
    left.push_back({line[i].x + nx * halfWidth, line[i].y + ny * halfWidth});
    right.push_back({line[i].x - nx * halfWidth, line[i].y - ny * halfWidth});
  }
  std::reverse(right.begin(), right.end());
  left.insert(left.end(), right.begin(), right.end());
  return left;
}

PanelShape area(int piece, Polygon p) {
  PanelShape s;
  s.kind = PanelShape::Area;
  s.piece = piece;
  s.points = std::move(p);
  return s;
}

PanelShape ellipse(int piece, double cx, double cy, double rx, double ry) {
  PanelShape s;
  s.kind = PanelShape::Ellipse;
  s.piece = piece;
  s.cx = cx;
  s.cy = cy;
  s.rx = rx;
  s.ry = ry;
  return s;
}

PanelShape band(int piece, Polygon line, double r) {
  PanelShape s;
  s.kind = PanelShape::Band;
  s.piece = piece;
  s.points = std::move(line);
  s.r = r;
  return s;
}

// ---------------------------------------------------------------- item 1: sneakers

// Where item `index`'s upper stands on a sole `soleW` pixels wide (the table the game places by).
Pt upperPlace(int index, int soleW) {
  const ShoeUpperPlace& p = SHOE_UPPER_PLACES[index - 1];
  return {p.widthFraction * soleW, p.height};
}

ShoeItem sneakers() {
  ShoeItem s{1,
             "Sneakers",
             hex(0xff5e7e),
             hex(0x4dd0e1),
             420,
             80,
             400,
             140,
             upperPlace(1, 420),
             {},
             3,
             {},
             1,
             {},
             {}};
  s.upper.push_back(bezierPoints({4, 2},
                                 {{0, 50},    {4, 100},   {22, 122},   // the back of the heel
                                  {36, 136},  {70, 132},  {96, 118},   // the collar
                                  {120, 108}, {140, 110}, {158, 124},  // the ankle opening
                                  {164, 136}, {172, 140}, {186, 139},  // the tongue
                                  {196, 138}, {200, 128}, {204, 118},  //
                                  {250, 100}, {300, 82},  {340, 70},   // the laces run down
                                  {380, 60},  {398, 40},  {396, 14},   // the toe
                                  {395, 4},   {388, 1},   {376, 1}},
                                 12));
  // a pull loop at the back of the collar
  s.upper.push_back(thickLine(bezierPoints({16, 112}, {{12, 132}, {34, 142}, {40, 122}}, 10), 4));
  // the toe cap, a shade lighter; the heel counter, darker; the quarter in the chosen colour
  s.panelShapes.push_back(ellipse(2, 402, -4, 112, 74));
  Polygon heel = {{-10, -10}, {120, -10}};
  for (const Pt& p : bezierPoints({120, -10}, {{110, 50}, {72, 92}, {52, 150}}, 16)) {
    heel.push_back(p);
  }
  heel.push_back({-10, 150});
  s.panelShapes.push_back(area(3, heel));
  s.places = {{"toe", {350, 95}}, {"laces", {240, 145}}, {"side", {190, 110}}, {"heel", {62, 150}}};
  s.cutSole = kSneakerSole;
  return s;
}

// ---------------------------------------------------------------- item 2: boots

ShoeItem boots() {
  ShoeItem s{2,
             "Boots",
             hex(0xc8743a),
             hex(0xfff1d6),
             370,
             80,
             350,
             145,
             upperPlace(2, 370),
             {},
             8,
             {},
             1,
             {},
             {}};
  Polygon outline = bezierPoints({6, 2}, {{2, 40}, {6, 84}, {8, 108}}, 10);
  // the fluffy cuff: the top edge of a row of round puffs, the last one at the shaft's front
  const double puffs[][3] = {
      {22, 122, 21}, {58, 124, 21}, {94, 124, 21}, {130, 124, 21}, {164, 120, 20}};
  for (double x = 2; x <= 182; x += 2) {  // up to the last puff's end, where the front begins
    double top = 0;
    for (const auto& puff : puffs) {
      const double dx = x - puff[0];
      if (std::fabs(dx) < puff[2])
        top = std::max(top, puff[1] + std::sqrt(puff[2] * puff[2] - dx * dx));
    }
    outline.push_back({x, std::max(top, 104.0)});
  }
  // down the instep to the round toe
  const std::vector<Pt> front = {{196, 116}, {214, 106}, {232, 96}, {252, 84}, {268, 76}, {284, 72},
                                 {318, 64},  {342, 58},  {346, 40}, {350, 24}, {346, 4},  {334, 2}};
  for (const Pt& p : bezierPoints({184, 120}, front, 14)) outline.push_back(p);
  s.upper.push_back(outline);
  s.panelShapes.push_back(area(8, {{-10, 104}, {184, 104}, {184, 160}, {-10, 160}}));  // cuff
  s.panelShapes.push_back(area(7, {{-10, -10}, {22, -10}, {26, 104}, {-10, 104}}));    // back
  s.panelShapes.push_back(ellipse(2, 20, 0, 80, 54));                                  // heel
  s.panelShapes.push_back(ellipse(4, 352, 0, 76, 56));                                 // toe cap
  s.panelShapes.push_back(area(5, {{140, 160}, {300, 78}, {300, 36}, {140, 112}}));    // front
  s.panelShapes.push_back(area(3, {{186, -10}, {400, -10}, {400, 108}, {186, 108}}));  // vamp
  s.panelShapes.push_back(ellipse(6, 96, 60, 42, 28));  // the side patch
  s.places = {{"shaft", {110, 125}}, {"back", {36, 150}}, {"toe", {322, 92}}};
  s.cutSole = kBootSole;
  return s;
}

// ---------------------------------------------------------------- item 3: sandals

ShoeItem sandals() {
  ShoeItem s{3,
             "Sandals",
             hex(0xffb84d),
             hex(0x7ad3a0),
             420,
             80,
             400,
             134,
             upperPlace(3, 420),
             {},
             8,
             {},
             2,
             {},
             {}};
  // the heel cup, low at the back and rising along the side to the ankle strap's buckle
  const Polygon cupTop = bezierPoints(
      {16, 52}, {{50, 62}, {84, 84}, {110, 100}, {136, 114}, {160, 104}, {162, 84}}, 12);
  s.upper.push_back(bezierPoints({4, 0},
                                 {{2, 26},
                                  {6, 44},
                                  {16, 52},
                                  {50, 62},
                                  {84, 84},
                                  {110, 100},
                                  {136, 114},
                                  {160, 104},
                                  {162, 84},
                                  {160, 50},
                                  {150, 20},
                                  {140, 0}},
                                 12));
  // the ankle strap, a loop rising from the back of the cup over the ankle to the buckle
  s.upper.push_back(thickLine(
      bezierPoints({20, 54}, {{16, 104}, {60, 124}, {100, 121}, {130, 118}, {150, 104}, {152, 80}},
                   14),
      9));
  // the strap over the instep, down to the toe band
  const Polygon instep = bezierPoints({150, 84}, {{180, 72}, {206, 58}, {236, 40}}, 10);
  s.upper.push_back(thickLine(instep, 9));
  // the wide band over the toes; the footbed shows in front of it and between it and the cup
  const Polygon toeBand =
      bezierPoints({196, 0}, {{200, 52}, {232, 74}, {276, 74}, {320, 74}, {348, 50}, {352, 0}}, 16);
  s.upper.push_back(toeBand);
  s.panelShapes.push_back(band(5, cupTop, 8));                                       // cup rim
  s.panelShapes.push_back(ellipse(7, 150, 96, 16, 20));                              // buckle tab
  s.panelShapes.push_back(area(3, {{-10, 86}, {160, 86}, {160, 140}, {-10, 140}}));  // ankle
  s.panelShapes.push_back(area(1, {{-10, -10}, {170, -10}, {170, 86}, {-10, 86}}));  // cup
  s.panelShapes.push_back(band(4, instep, 10));                                      // instep
  s.panelShapes.push_back(band(8, toeBand, 9));                                      // piping
  s.panelShapes.push_back(ellipse(6, 274, 0, 60, 44));  // the middle of the band
  s.places = {{"band", {284, 102}}, {"ankle", {128, 156}}, {"heel", {62, 100}}};
  s.cutSole = kSandalSole;
  return s;
}

// ---------------------------------------------------------------- item 4: ballet flats

ShoeItem flats() {
  ShoeItem s{4,
             "Ballet Flats",
             hex(0x9b5de5),
             hex(0xffd1f0),
             420,
             80,
             400,
             100,
             upperPlace(4, 420),
             {},
             7,
             {},
             6,
             {},
             {}};
  // the near side of the shoe, its top line dipping low at the middle
  const std::vector<Pt> topLine = {{40, 80},  {80, 72},  {118, 50}, {150, 30}, {200, 26},
                                   {236, 36}, {280, 52}, {330, 62}, {366, 56}};
  const Polygon nearTop = bezierPoints({14, 74}, topLine, 14);
  Polygon shell = bezierPoints({4, 2}, {{0, 30}, {4, 58}, {14, 74}}, 10);
  shell.insert(shell.end(), nearTop.begin() + 1, nearTop.end());
  for (const Pt& p : bezierPoints({366, 56}, {{396, 42}, {398, 10}, {384, 2}}, 10)) {
    shell.push_back(p);
  }
  s.upper.push_back(shell);
  // the lining of the far side, seen over the near top line: a narrow strip, so the opening dips
  // low between the heel and the toe box as a flat's does
  Polygon lining =
      bezierPoints({14, 74}, {{40, 86}, {110, 60}, {190, 42}, {262, 44}, {322, 64}, {366, 56}}, 14);
  lining.insert(lining.end(), nearTop.rbegin() + 1, nearTop.rend() - 1);
  s.upper.push_back(lining);
  Polygon above = {{-10, 74}};
  above.insert(above.end(), nearTop.begin(), nearTop.end());
  for (const Pt& p : std::vector<Pt>{{420, 56}, {420, 140}, {-10, 140}}) above.push_back(p);
  s.panelShapes.push_back(band(7, nearTop, 5));         // the binding of the top line
  s.panelShapes.push_back(area(5, above));              // the lining
  s.panelShapes.push_back(ellipse(1, 8, 4, 80, 60));    // heel counter
  s.panelShapes.push_back(ellipse(4, 404, 4, 92, 56));  // toe
  s.panelShapes.push_back(area(3, {{250, -10}, {420, -10}, {420, 120}, {250, 120}}));  // vamp
  s.panelShapes.push_back(area(2, {{-10, -10}, {130, -10}, {130, 120}, {-10, 120}}));  // quarter
  s.places = {{"toe", {300, 102}}, {"back", {24, 118}}, {"side", {156, 86}}};
  s.cutSole = kFlatSole;
  return s;
}

}  // namespace

bool polygonContains(const Polygon& p, double x, double y) {
  bool inside = false;
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
    if ((p[i].y > y) != (p[j].y > y) &&
        x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x) {
      inside = !inside;
    }
  }
  return inside;
}

bool PanelShape::contains(double x, double y) const {
  switch (kind) {
    case Area:
      return polygonContains(points, x, y);
    case Ellipse: {
      const double dx = (x - cx) / rx, dy = (y - cy) / ry;
      return dx * dx + dy * dy < 1;
    }
    case Band:
      for (size_t i = 0; i + 1 < points.size(); ++i) {
        if (distanceToSegment({x, y}, points[i], points[i + 1]) < r) return true;
      }
      return false;
  }
  return false;
}

Polygon bezierPoints(Pt start, const std::vector<Pt>& controls, int steps) {
  if (controls.size() % 3 != 0) throw std::logic_error("bezierPoints: controls come in threes");
  Polygon out = {start};
  Pt a = start;
  for (size_t i = 0; i < controls.size(); i += 3) {
    for (int k = 1; k <= steps; ++k) {
      out.push_back(cubic(a, controls[i], controls[i + 1], controls[i + 2], double(k) / steps));
    }
    a = controls[i + 2];
  }
  return out;
}

void cutSolePath(cairo_t* cr, const ShoeItem& item) {
  const SoleOutline& o = item.cutSole;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, o.start.x, o.start.y);
  for (size_t i = 0; i + 2 < o.curves.size(); i += 3) {
    cairo_curve_to(cr, o.curves[i].x, o.curves[i].y, o.curves[i + 1].x, o.curves[i + 1].y,
                   o.curves[i + 2].x, o.curves[i + 2].y);
  }
  cairo_close_path(cr);
}

namespace {

Polygon flattenedSole(const SoleOutline& o) {
  Polygon p = bezierPoints(o.start, o.curves, 64);
  p.pop_back();  // the run ends where it started
  return p;
}

// kLaserPoints points evenly spaced along the closed outline, the last back at the first.
std::vector<Pt> evenlyAlong(const Polygon& o) {
  std::vector<double> at = {0};  // arc length at each outline point, then back at the start
  for (size_t i = 1; i <= o.size(); ++i) {
    const Pt a = o[i - 1], b = o[i % o.size()];
    at.push_back(at.back() + std::hypot(b.x - a.x, b.y - a.y));
  }
  const double total = at.back();
  std::vector<Pt> out;
  size_t seg = 0;
  for (int k = 0; k < kLaserPoints; ++k) {
    const double s = total * k / (kLaserPoints - 1);
    while (seg + 1 < o.size() && at[seg + 1] < s) ++seg;
    const Pt a = o[seg], b = o[(seg + 1) % o.size()];
    const double len = at[seg + 1] - at[seg];
    const double t = len > 0 ? std::clamp((s - at[seg]) / len, 0.0, 1.0) : 0;
    out.push_back({std::round(a.x + (b.x - a.x) * t), std::round(a.y + (b.y - a.y) * t)});
  }
  return out;
}

}  // namespace

const Polygon& cutSoleOutline(const ShoeItem& item) {
  static const std::vector<Polygon> outlines = [] {
    std::vector<Polygon> out;
    for (const ShoeItem& it : shoeItems()) out.push_back(flattenedSole(it.cutSole));
    return out;
  }();
  return outlines[static_cast<size_t>(item.index - 1)];
}

const std::vector<Pt>& laserPath(const ShoeItem& item) {
  static const std::vector<std::vector<Pt>> paths = [] {
    std::vector<std::vector<Pt>> out;
    for (const ShoeItem& it : shoeItems()) out.push_back(evenlyAlong(cutSoleOutline(it)));
    return out;
  }();
  return paths[static_cast<size_t>(item.index - 1)];
}

const std::vector<ShoeItem>& shoeItems() {
  static const std::vector<ShoeItem> items = {sneakers(), boots(), sandals(), flats()};
  return items;
}

const ShoeItem& shoeItem(int index) {
  const auto& items = shoeItems();
  if (index < 1 || index > static_cast<int>(items.size())) {
    throw std::out_of_range("no shoe item " + std::to_string(index));
  }
  return items[static_cast<size_t>(index - 1)];
}

int panelAt(const ShoeItem& item, double x, double y) {
  for (const PanelShape& s : item.panelShapes) {
    if (s.contains(x, y)) return s.piece;
  }
  return item.restPiece;
}

std::vector<double> nailColumns(const ShoeItem& item) {
  std::vector<double> columns;
  for (double dx : {-kNailSpread, 0.0, kNailSpread}) {
    columns.push_back(item.soleW / 2.0 - dx / kNailedScale);
  }
  return columns;
}

Pt upperOrigin(const ShoeItem& item) {
  return {item.upperOffset.x - item.upperW / 2.0, item.upperOffset.y};
}

Frame shoeFrame(const std::string& name, int w, int h, const std::function<void(cairo_t*)>& art) {
  Frame f{name, Picture(w, h)};
  art(f.picture.cr());
  return f;
}

}  // namespace content
