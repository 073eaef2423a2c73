#include "content/clothes_design.h"

#include "content/clothes_motifs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>
#include <optional>
#include <stdexcept>

namespace content {
namespace {

// ---------------------------------------------------------------- the plans

// A straight cut from the cut outline out to the edge of the cloth: `dir` is the side it leaves
// by ('U', 'D', 'L', 'R'), `at` the unit x (up, down) or unit y (left, right) it runs along. It
// starts where that line meets the cut outline farthest out.
struct Spoke {
  char dir;
  double at;
};

// A cut from the cut outline straight up into the garment's cloth, between two legs: along unit
// x, up to unit y `top`.
struct Slit {
  double x, top;
};

struct Plan {
  int line, index;
  std::vector<std::vector<Pt>> parts;  // unit polygons the garment is split into
  std::vector<Spoke> spokes;           // the first is where the first cut comes in
  // One character per cut: '1'..'4' the cut frees the next scrap and it leaves to the right, up,
  // down or left; '0' a cut along the outline that frees nothing yet; 's' the next slit.
  // The cutting scene puts the scissors of cut c on cloth piece 1, 2, 2, 3, 3, ... (c / 2 + 1):
  // that piece must still be on the cloth, and not below the scrap being cut, so at most c / 2
  // scraps may have left before cut c (checked when the design is built).
  const char* moves;
  std::vector<Slit> slits;
  double closing;    // gaps the cut outline bridges (between legs, under straps)
  Pt sewFrom;        // unit point the seam starts nearest to
  Pt decoPlace;      // unit
  double decoShown;  // the decoration's size on the garment, pixels
  std::array<int, 3> motifs;
};

std::vector<Pt> band(double x0, double y0, double x1, double y1) {
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}
constexpr double kLo = -1, kHi = 2;  // beyond the unit square

const std::vector<Plan>& plans() {
  using M = Motif;
  static const std::vector<Plan> table = {
      // ---- line 1
      {1,
       1,
       {band(kLo, kLo, 0.30, kHi), band(0.30, kLo, 0.70, kHi), band(0.70, kLo, kHi, kHi)},
       {{'U', 0.5}, {'R', 0.30}, {'L', 0.30}},
       "1034",
       {},
       0,
       {0.30, 0.10},
       {0.5, 0.44},
       108,
       {M::Star, M::Heart, M::Rocket}},
      {1,
       2,
       {band(kLo, 0.56, kHi, kHi), band(kLo, kLo, kHi, 0.56)},
       {{'U', 0.5}, {'D', 0.5}},
       "104",
       {},
       0,
       {0.12, 0.12},
       {0.5, 0.32},
       104,
       {M::Butterfly, M::Flower, M::Crown}},
      {1,
       3,
       {band(kLo, 0.725, kHi, kHi), band(kLo, kLo, kHi, 0.725)},
       {{'L', 0.45}, {'R', 0.45}},
       "23",
       {},
       0,
       {0.10, 0.16},
       {0.5, 0.42},
       104,
       {M::Heart, M::Rainbow, M::Cherries}},
      {1,
       4,
       {band(kLo, 0.785, kHi, kHi), band(kLo, kLo, 0.5, 0.785), band(0.5, kLo, kHi, 0.785)},
       {{'U', 0.5}, {'R', 0.5}, {'L', 0.5}},
       "1s34",
       {{0.5, 0.50}},
       10,
       {0.20, 0.06},
       {0.33, 0.36},
       70,
       {M::Paw, M::Star, M::Ladybird}},
      {1,
       5,
       {band(kLo, kLo, 0.25, kHi), band(0.25, kLo, 0.5, kHi), band(0.5, kLo, 0.75, kHi),
        band(0.75, kLo, kHi, kHi)},
       {{'U', 0.5}, {'R', 0.5}, {'D', 0.5}, {'L', 0.5}},
       "103042",
       {},
       0,
       {0.28, 0.10},
       {0.385, 0.40},
       76,
       {M::Rocket, M::Paw, M::Sun}},
      {1,
       6,
       {band(kLo, 0.865, kHi, kHi), band(kLo, kLo, 0.25, 0.865), band(0.25, kLo, 0.75, 0.865),
        band(0.75, kLo, kHi, 0.865)},
       {{'U', 0.5}, {'R', 0.4}, {'L', 0.4}},
       "10304",
       {},
       0,
       {0.28, 0.10},
       {0.5, 0.54},
       90,
       {M::Smiley, M::Moon, M::Heart}},
      // ---- line 2
      {2,
       1,
       {band(kLo, kLo, 0.5, kHi), band(0.5, kLo, kHi, kHi)},
       {{'U', 0.5}, {'D', 0.5}},
       "14",
       {},
       0,
       {0.28, 0.10},
       {0.5, 0.38},
       100,
       {M::Sun, M::Cherries, M::Star}},
      {2,
       2,
       {band(kLo, 0.555, kHi, kHi), band(kLo, kLo, 0.5, 0.555), band(0.5, kLo, kHi, 0.555)},
       {{'U', 0.5}, {'R', 0.3}, {'L', 0.3}},
       "0134",
       {},
       12,
       {0.10, 0.10},
       {0.5, 0.67},
       80,
       {M::Ladybird, M::Heart, M::Butterfly}},
      {2,
       3,
       {band(kLo, 0.745, kHi, kHi), band(kLo, kLo, 0.5, 0.745), band(0.5, kLo, kHi, 0.745)},
       {{'L', 0.55}, {'R', 0.55}},
       "2s3",
       {{0.5, 0.47}},
       10,
       {0.16, 0.28},
       {0.33, 0.48},
       74,
       {M::Star, M::Rainbow, M::Flower}},
      {2,
       4,
       {band(kLo, 0.53, kHi, kHi), band(kLo, kLo, 0.5, 0.53), band(0.5, kLo, kHi, 0.53)},
       {{'U', 0.5}, {'R', 0.3}, {'L', 0.3}},
       "103s4",
       {{0.5, 0.37}},
       10,
       {0.20, 0.06},
       {0.5, 0.625},
       80,
       {M::Flower, M::Paw, M::Smiley}},
      {2,
       5,
       {band(kLo, kLo, 0.23, kHi), band(0.23, kLo, 0.5, kHi), band(0.5, kLo, 0.77, kHi),
        band(0.77, kLo, kHi, kHi)},
       {{'U', 0.5}, {'R', 0.45}, {'D', 0.5}, {'L', 0.45}},
       "013032",
       {},
       0,
       {0.24, 0.04},
       {0.33, 0.60},
       58,
       {M::Crown, M::Moon, M::Flower}},
      {2,
       6,
       {band(kLo, kLo, 0.25, kHi), band(0.25, kLo, 0.75, kHi), band(0.75, kLo, kHi, kHi)},
       {{'U', 0.5}, {'R', 0.35}, {'D', 0.5}},
       "01034",
       {},
       0,
       {0.28, 0.10},
       {0.5, 0.645},
       88,
       {M::Heart, M::Ladybird, M::Rainbow}},
  };
  return table;
}

// ---------------------------------------------------------------- sizes of the making

constexpr double kCutMargin = 20;    // the cut outline runs this far outside the garment
constexpr double kPartInset = 3;     // the wooden parts stop this far inside the garment's outline
constexpr double kDotStep = 24;      // the mover's stops along a cut line
constexpr double kFabricInset = 10;  // cut lines start and end this far inside the cloth's edge
constexpr double kSeamInset = 16;    // the seam runs this far inside the garment's edge
constexpr double kStitchStep = 20;
constexpr int kWearPad = 12;

// Where the wooden parts wait, in cloth pixels: beside the cloth, inside a 4:3 window, clear of
// the desk's decorations (which keep their place on the cloth on every window: the desk and the
// cloth are both placed at canvas x 612 and scaled by the vertical factor).
const Bounds kWaitSlots[] = {
    {505, 295, 655, 615},   // right, above the spools
    {-178, 305, -8, 615},   // left, above the pin cushion
    {-178, -135, -8, 145},  // left, below it
};
constexpr double kMaxWaitScale = 0.6;
constexpr double kWaitGap = 16;

Pt roundPt(Pt p) {
  return {std::round(p.x), std::round(p.y)};
}

const CatalogueItem& catalogueItem(int line, int index) {
  for (const CatalogueItem& item : catalogue()) {
    if (item.line == line && item.index == index) return item;
  }
  throw std::runtime_error("no catalogue item " + std::to_string(line) + "/" +
                           std::to_string(index));
}

// Splits a path at arc length `at` into the part before and the part after (sharing the point).
std::pair<Polyline, Polyline> splitAt(const Polyline& path, double at) {
  double run = 0;
  for (size_t i = 1; i < path.size(); ++i) {
    const double len = distance(path[i - 1], path[i]);
    if (run + len >= at && len > 0) {
      const Pt p = path[i - 1] + (path[i] - path[i - 1]) * ((at - run) / len);
      Polyline a(path.begin(), path.begin() + static_cast<long>(i));
      a.push_back(p);
      Polyline b{p};
      b.insert(b.end(), path.begin() + static_cast<long>(i), path.end());
      return {a, b};
    }
    run += len;
  }
  return {path, Polyline{path.back()}};
}

// Where a line meets the loop: the segment it crosses and the point.
struct Meeting {
  size_t segment = 0;
  Pt point;
};

// Every meeting of the loop with the vertical line x = c (or the horizontal line y = c).
std::vector<Meeting> meetings(const Polyline& loop, bool vertical, double c) {
  std::vector<Meeting> out;
  for (size_t i = 0; i < loop.size(); ++i) {
    const Pt a = loop[i], b = loop[(i + 1) % loop.size()];
    const double av = vertical ? a.x : a.y, bv = vertical ? b.x : b.y;
    if ((av - c) * (bv - c) > 0 || av == bv) continue;
    out.push_back({i, a + (b - a) * ((c - av) / (bv - av))});
  }
  return out;
}

// Where a spoke's line meets the loop farthest out, the way the spoke goes.
std::optional<Meeting> farthestMeeting(const Polyline& loop, const Spoke& s, Pt at) {
  const bool vertical = s.dir == 'U' || s.dir == 'D';
  std::optional<Meeting> best;
  double bestKey = -1e300;
  for (const Meeting& m : meetings(loop, vertical, vertical ? at.x : at.y)) {
    const Pt p = m.point;
    const double key = s.dir == 'U' ? p.y : s.dir == 'D' ? -p.y : s.dir == 'R' ? p.x : -p.x;
    if (key > bestKey) {
      bestKey = key;
      best = m;
    }
  }
  return best;
}

// Position along the cloth's border, clockwise from the lower-left corner.
double borderParam(Pt p) {
  const double W = kClothW, H = kClothH;
  if (p.x <= 0) return p.y;
  if (p.y >= H) return H + p.x;
  if (p.x >= W) return H + W + (H - p.y);
  return 2 * H + W + (W - p.x);
}

// The border from `from` back to `to`, anticlockwise, with the corners passed on the way.
Polyline borderBack(Pt from, Pt to) {
  const double W = kClothW, H = kClothH, P = 2 * (W + H);
  const double tf = borderParam(from), tt = borderParam(to);
  double span = std::fmod(tf - tt + P, P);
  if (span == 0) span = P;
  const std::pair<double, Pt> corners[] = {
      {0, {0, 0}}, {H, {0, H}}, {H + W, {W, H}}, {2 * H + W, {W, 0}}};
  std::vector<std::pair<double, Pt>> passed;
  for (const auto& [t, c] : corners) {
    const double d = std::fmod(tf - t + P, P);
    if (d > 0 && d < span) passed.emplace_back(d, c);
  }
  std::sort(passed.begin(), passed.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  Polyline out{from};
  for (const auto& [d, c] : passed) out.push_back(c);
  out.push_back(to);
  return out;
}

Pt borderPoint(const Spoke& s, Pt at, double inset) {
  switch (s.dir) {
    case 'U':
      return {at.x, kClothH - inset};
    case 'D':
      return {at.x, inset};
    case 'L':
      return {inset, at.y};
    default:
      return {kClothW - inset, at.y};
  }
}

// The dots of a cut line and the scissors' angle at each: they walk back from the last dot to
// the first, pointing the way they go.
void placeDots(ClothesCut& cut) {
  for (const Pt& p : resampled(cut.path, kDotStep, false)) cut.dots.push_back(roundPt(p));
  const size_t n = cut.dots.size();
  if (n < 2) throw std::runtime_error("a cut line of fewer than two dots");
  cut.angles.assign(n, 0);
  for (size_t s = 0; s < n; ++s) {
    // The way they come into dot s; at the last dot, where they start, the way they go.
    const Pt d = s + 1 < n ? cut.dots[s] - cut.dots[s + 1] : cut.dots[n - 2] - cut.dots[n - 1];
    cut.angles[s] = static_cast<int>(std::lround(std::atan2(d.x, d.y) * 180 / M_PI));
  }
}

Polyline unitPolygon(const ClothesDesign& d, const std::vector<Pt>& unit) {
  Polyline out;
  for (const Pt& u : unit) out.push_back(d.wearToCloth(d.unitToWear(u)));
  return out;
}

void garmentOutline(ClothesDesign& d) {
  constexpr int kRoom = 40;
  const int big = static_cast<int>(kGarmentUnit) + 2 * kRoom;
  Picture probe(big, big);
  drawPlainItem(probe.cr(), *d.item, kRoom, kRoom, kGarmentUnit);
  const Polyline outline = outerContour(alphaOf(probe));
  const Bounds b = boundsOf(outline);
  const double sx = std::floor(b.x0) - kWearPad, sy = std::floor(b.y0) - kWearPad;
  d.wearW = static_cast<int>(std::ceil(b.x1) - std::floor(b.x0)) + 2 * kWearPad;
  d.wearH = static_cast<int>(std::ceil(b.y1) - std::floor(b.y0)) + 2 * kWearPad;
  d.unitOrigin = {kRoom - sx, kRoom - sy};
  for (const Pt& p : outline) d.garment.push_back({p.x - sx, p.y - sy});
  d.wearInCloth = {std::round((kClothW - d.wearW) / 2.0), std::round((kClothH - d.wearH) / 2.0)};
}

void cutsAndPieces(ClothesDesign& d, const Plan& plan) {
  Polyline garment;
  for (const Pt& p : d.garment) garment.push_back(d.wearToCloth(p));
  Polyline loop = reshaped(garment, kCutMargin + plan.closing, plan.closing, kClothW, kClothH);

  // The spokes' feet go into the loop as points of their own.
  const size_t k = plan.spokes.size();
  std::vector<Pt> feet(k), ends(k), edges(k);
  for (size_t s = 0; s < k; ++s) {
    const Spoke& spoke = plan.spokes[s];
    const Pt at = d.wearToCloth(d.unitToWear({spoke.at, spoke.at}));
    const std::optional<Meeting> m = farthestMeeting(loop, spoke, at);
    if (!m) throw std::runtime_error(d.frame("Cloth") + ": a spoke misses the outline");
    loop.insert(loop.begin() + static_cast<long>(m->segment) + 1, m->point);
    feet[s] = m->point;
    ends[s] = borderPoint(spoke, m->point, kFabricInset);
    edges[s] = borderPoint(spoke, m->point, 0);
  }
  std::vector<size_t> at(k);
  for (size_t s = 0; s < k; ++s) at[s] = nearestIndex(loop, feet[s]);
  // The spokes in the order the cuts reach them, going clockwise from the first.
  std::vector<size_t> order(k);
  for (size_t s = 0; s < k; ++s) order[s] = s;
  const size_t n = loop.size();
  std::sort(order.begin() + 1, order.end(),
            [&](size_t a, size_t b) { return (at[a] + n - at[0]) % n < (at[b] + n - at[0]) % n; });
  d.cutOutline = loop;
  d.pieces.push_back(loop);

  // Scrap j lies between spoke j-1 and spoke j (the last one back to the first).
  std::vector<Polyline> scrapPaths;
  for (size_t j = 1; j <= k; ++j) {
    const size_t a = order[j - 1], b = order[j % k];
    Polyline arc = loopPart(loop, at[a], at[b]);
    Polyline region = arc;
    for (const Pt& p : borderBack(edges[b], edges[a])) region.push_back(p);
    d.pieces.push_back(region);
    scrapPaths.push_back(arc);
  }

  // The cut lines, in the plan's order.
  size_t scrap = 0, slit = 0;
  std::vector<Polyline> pending;  // the parts of the current scrap's outline not yet cut
  int zeros = 0;
  const std::string moves = plan.moves;
  // How many '0' cuts come before each freeing cut.
  std::vector<int> zerosBefore;
  for (char c : moves) {
    if (c == '0') ++zeros;
    if (c >= '1' && c <= '4') {
      zerosBefore.push_back(zeros);
      zeros = 0;
    }
  }
  if (zerosBefore.size() != k || zeros != 0) {
    throw std::runtime_error(d.frame("Cloth") + ": the cut plan does not free every scrap");
  }
  int freed = 0;
  for (size_t c = 0; c < moves.size(); ++c) {
    if (freed > static_cast<int>((c + 1) / 2)) {
      throw std::runtime_error(d.frame("Cloth") + ": cut " + std::to_string(c + 1) +
                               "'s scissors would ride on a piece that has left");
    }
    freed += moves[c] >= '1' && moves[c] <= '4';
  }
  auto scrapCuts = [&](size_t j) {
    const Polyline& arc = scrapPaths[j];
    const int parts = zerosBefore[j] + 1;
    std::vector<Polyline> out;
    Polyline rest = arc;
    double left = pathLength(arc, false);
    for (int p = parts; p > 1; --p) {
      auto [head, tail] = splitAt(rest, left / p);
      out.push_back(head);
      left -= left / p;
      rest = tail;
    }
    out.push_back(rest);
    if (j == 0) out.front().insert(out.front().begin(), ends[order[0]]);
    if (j + 1 < k) out.back().push_back(ends[order[j + 1]]);
    return out;
  };
  size_t next = 0;
  for (char c : moves) {
    ClothesCut cut;
    if (c == 's') {
      if (slit >= plan.slits.size()) throw std::runtime_error("a slit the plan lacks");
      const Slit& sl = plan.slits[slit++];
      const Pt top = d.wearToCloth(d.unitToWear({sl.x, sl.top}));
      // From the outline just below, straight up.
      std::optional<Pt> from;
      for (const Meeting& m : meetings(loop, true, top.x)) {
        if (m.point.y < top.y && (!from || m.point.y > from->y)) from = m.point;
      }
      if (!from) throw std::runtime_error(d.frame("Cloth") + ": a slit meets no outline below it");
      cut.path = {*from, top};
    } else {
      if (pending.empty()) {
        const std::vector<Polyline> parts = scrapCuts(scrap++);
        pending.assign(parts.begin(), parts.end());
        next = 0;
      }
      cut.path = pending[next++];
      if (c != '0') {
        cut.move = c - '0';
        pending.clear();
      }
    }
    placeDots(cut);
    d.cuts.push_back(std::move(cut));
  }
}

void woodenParts(ClothesDesign& d, const Plan& plan) {
  Polyline garment;
  for (const Pt& p : d.garment) garment.push_back(d.wearToCloth(p));
  for (const auto& unit : plan.parts) {
    Picture pic(kClothW, kClothH);
    cairo_t* cr = pic.cr();
    addPolyline(cr, unitPolygon(d, unit), true);
    cairo_clip(cr);
    addPolyline(cr, garment, true);
    setColor(cr, kWhite);
    cairo_fill(cr);
    const Polyline piece = outerContour(alphaOf(pic));
    ClothesPart part;
    part.outline = reshaped(piece, -kPartInset, 0, kClothW, kClothH);
    const Bounds b = boundsOf(part.outline);
    part.target = roundPt(b.centre());
    part.frameW =
        static_cast<int>(std::ceil(std::max(part.target.x - b.x0, b.x1 - part.target.x))) * 2 + 8;
    part.frameH =
        static_cast<int>(std::ceil(std::max(part.target.y - b.y0, b.y1 - part.target.y))) * 2 + 8;
    d.parts.push_back(std::move(part));
  }
  // The parts wait in the slots in turn, stacked; one scale for all of them, as large as fits.
  const size_t slots = std::size(kWaitSlots);
  double scale = kMaxWaitScale;
  for (size_t s = 0; s < slots; ++s) {
    double w = 0, h = 0;
    int count = 0;
    for (size_t p = s; p < d.parts.size(); p += slots) {
      w = std::max(w, double(d.parts[p].frameW));
      h += d.parts[p].frameH;
      ++count;
    }
    if (count == 0) continue;
    const Bounds& slot = kWaitSlots[s];
    scale = std::min(scale, slot.width() / w);
    scale = std::min(scale, (slot.height() - kWaitGap * (count - 1)) / h);
  }
  for (size_t s = 0; s < slots; ++s) {
    std::vector<ClothesPart*> here;
    for (size_t p = s; p < d.parts.size(); p += slots) here.push_back(&d.parts[p]);
    if (here.empty()) continue;
    double total = kWaitGap * (here.size() - 1);
    for (ClothesPart* p : here) total += p->frameH * scale;
    const Bounds& slot = kWaitSlots[s];
    double top = slot.centre().y + total / 2;
    for (ClothesPart* p : here) {
      const double h = p->frameH * scale;
      p->scale = std::floor(scale * 100) / 100;
      p->start = roundPt({slot.centre().x, top - h / 2});
      top -= h + kWaitGap;
    }
  }
}

void seamOf(ClothesDesign& d, const Plan& plan) {
  // Inside the edge by the seam's inset, without the thin spikes narrow parts (straps) would
  // leave: shrunk further and grown back.
  constexpr double kOpening = 8;
  const Polyline inner =
      reshaped(reshaped(d.garment, -(kSeamInset + kOpening), 0, d.wearW, d.wearH), kOpening, 0,
               d.wearW, d.wearH);
  Polyline loop = resampled(inner, kStitchStep, true);
  const size_t from = nearestIndex(loop, d.unitToWear(plan.sewFrom));
  std::rotate(loop.begin(), loop.begin() + static_cast<long>(from), loop.end());
  // Round the garment once, stopping a stitch short of where it began.
  loop.pop_back();
  double previous = 0;
  for (size_t i = 0; i < loop.size(); ++i) {
    d.seam.push_back(roundPt(loop[i]));
    // Turned so that the way to the next stitch runs along the seam heading: the next stitch
    // comes under the needle as the garment slides, and at a corner the garment pivots.
    const Pt ahead = loop[std::min(i + 1, loop.size() - 1)] - loop[i + 1 < loop.size() ? i : i - 1];
    double a = std::atan2(ahead.y, ahead.x) * 180 / M_PI - kSeamHeading;
    if (i > 0) {
      while (a - previous > 180) a -= 360;
      while (a - previous < -180) a += 360;
    }
    previous = a;
    d.seamAngles.push_back(std::round(a));
  }
}

double luminance(Rgb c) {
  return 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
}

ClothesDesign build(const Plan& plan) {
  ClothesDesign d;
  d.item = &catalogueItem(plan.line, plan.index);
  d.line = plan.line;
  d.index = plan.index;
  garmentOutline(d);
  cutsAndPieces(d, plan);
  woodenParts(d, plan);
  seamOf(d, plan);
  // The thread shows on the garment: its trim colour, or a deep shade of it when they are close.
  const Rgb trim = d.item->trim, main = d.item->main;
  d.thread = std::fabs(luminance(trim) - luminance(main)) > 0.2 ? trim : mix(main, kInk, 0.55);
  d.decoPlace = roundPt(d.unitToWear(plan.decoPlace));
  d.decoScale = plan.line == 1 ? 0.8 : 1.0;
  d.decoShown = plan.decoShown;
  for (size_t i = 0; i < plan.motifs.size(); ++i) {
    ClothesDecoration deco;
    deco.motif = static_cast<int>(plan.motifs[i]);
    deco.image = d.frame("Wear") + "_Deco" + std::to_string(i + 1);
    deco.thumb = d.frame("Wear") + "_Thumb" + std::to_string(i + 1);
    d.decorations.push_back(deco);
  }
  return d;
}

}  // namespace

std::string ClothesDesign::frame(const std::string& kind) const {
  return "G1L" + std::to_string(line) + "_" + kind + std::to_string(index);
}

const ClothesDesign& clothesDesign(int line, int index) {
  if (line < 1 || line > 2 || index < 1 || index > 6) {
    throw std::runtime_error("no clothes item " + std::to_string(line) + "/" +
                             std::to_string(index));
  }
  static std::array<std::once_flag, 12> once;
  static std::array<ClothesDesign, 12> designs;
  const size_t slot = static_cast<size_t>((line - 1) * 6 + index - 1);
  std::call_once(once[slot], [&] {
    for (const Plan& plan : plans()) {
      if (plan.line == line && plan.index == index) designs[slot] = build(plan);
    }
  });
  return designs[slot];
}

}  // namespace content
