#include "content/clothes_design.h"

#include "content/clothes_layout.h"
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
  Pt decoPlace;      // unit
  double decoShown;  // the decoration's size on the garment, in units of the garment's square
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
       {{'U', 0.5}, {'R', 0.62}, {'L', 0.62}},
       "1034",
       {},
       0,
       {0.5, 0.44},
       0.284,
       {M::Star, M::Heart, M::Rocket}},
      {1,
       2,
       {band(kLo, 0.56, kHi, kHi), band(kLo, kLo, kHi, 0.56)},
       {{'U', 0.5}, {'D', 0.5}},
       "104",
       {},
       0,
       {0.5, 0.32},
       0.274,
       {M::Butterfly, M::Flower, M::Crown}},
      {1,
       3,
       {band(kLo, kLo, 0.37, kHi), band(0.37, kLo, 0.63, kHi), band(0.63, kLo, kHi, kHi)},
       {{'L', 0.62}, {'R', 0.62}},
       "23",
       {},
       0,
       {0.5, 0.42},
       0.274,
       {M::Heart, M::Rainbow, M::Cherries}},
      {1,
       4,
       {band(kLo, kLo, 0.5, kHi), band(0.5, kLo, kHi, kHi)},
       {{'U', 0.5}, {'R', 0.62}, {'L', 0.62}},
       "1s34",
       {{0.5, 0.54}},
       10,
       {0.33, 0.36},
       0.184,
       {M::Paw, M::Star, M::Ladybird}},
      {1,
       5,
       {band(kLo, kLo, 0.5, kHi), band(0.5, kLo, kHi, kHi)},
       {{'U', 0.5}, {'R', 0.62}, {'D', 0.5}, {'L', 0.62}},
       "103042",
       {},
       0,
       {0.385, 0.40},
       0.200,
       {M::Rocket, M::Paw, M::Sun}},
      {1,
       6,
       {band(kLo, kLo, 0.5, kHi), band(0.5, kLo, kHi, kHi)},
       {{'U', 0.5}, {'R', 0.62}, {'L', 0.62}},
       "10304",
       {},
       0,
       {0.5, 0.54},
       0.237,
       {M::Smiley, M::Moon, M::Heart}},
      // ---- line 2
      {2,
       1,
       {band(kLo, kLo, 0.5, kHi), band(0.5, kLo, kHi, kHi)},
       {{'U', 0.5}, {'D', 0.5}},
       "14",
       {},
       0,
       {0.5, 0.38},
       0.263,
       {M::Sun, M::Cherries, M::Star}},
      {2,
       2,
       {band(kLo, 0.555, kHi, kHi), band(kLo, kLo, 0.5, 0.555), band(0.5, kLo, kHi, 0.555)},
       {{'U', 0.5}, {'R', 0.62}, {'L', 0.62}},
       "0134",
       {},
       12,
       {0.5, 0.67},
       0.211,
       {M::Ladybird, M::Heart, M::Butterfly}},
      {2,
       3,
       {band(kLo, kLo, 0.5, kHi), band(0.5, kLo, kHi, kHi)},
       {{'L', 0.62}, {'R', 0.62}},
       "2s3",
       {{0.5, 0.47}},
       10,
       {0.33, 0.48},
       0.195,
       {M::Star, M::Rainbow, M::Flower}},
      {2,
       4,
       {band(kLo, 0.53, kHi, kHi), band(kLo, kLo, 0.5, 0.53), band(0.5, kLo, kHi, 0.53)},
       {{'U', 0.5}, {'R', 0.62}, {'L', 0.62}},
       "103s4",
       {{0.5, 0.39}},
       10,
       {0.5, 0.625},
       0.211,
       {M::Flower, M::Paw, M::Smiley}},
      {2,
       5,
       {band(kLo, kLo, 0.5, kHi), band(0.5, kLo, kHi, kHi)},
       {{'U', 0.5}, {'R', 0.62}, {'D', 0.5}, {'L', 0.62}},
       "013032",
       {},
       0,
       {0.33, 0.60},
       0.153,
       {M::Crown, M::Moon, M::Flower}},
      {2,
       6,
       {band(kLo, kLo, 0.5, kHi), band(0.5, kLo, kHi, kHi)},
       {{'U', 0.5}, {'R', 0.62}, {'D', 0.5}},
       "01034",
       {},
       0,
       {0.5, 0.645},
       0.232,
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

// Where the wooden parts wait, in cloth pixels: in the two columns of desk beside the cutting
// mat, between the tool shelf and the mat on the left and the mat and the window's edge on the
// right (as near as they come, on 4:3), above the pin cushion and the spools and below the desk's
// far edge. They keep their place to the cloth on every window (clothes_layout.h).
struct WaitingRoom {
  Bounds left, right;
};
WaitingRoom waitingRoom() {
  constexpr double kGap = 10;
  // canvas -> cloth pixels, and a desk decoration's drawn top in canvas y
  const double x0 = kClothAtX - kClothW / 2.0, y0 = kClothAtY - kClothH / 2.0;
  auto top = [](const DeskThing& t) {
    return kClothAtY + (t.y + t.dy + t.h / 2 - kClothOnDeskY);
  };
  const double far = kClothAtY + (kDeskH - 30 - kClothOnDeskY) - kGap;
  const double matLeft = -kCuttingMatMargin - kGap, matRight = kClothW + kCuttingMatMargin + kGap;
  return {{kShelfRight + kGap - x0, top(kPinCushion) + kGap - y0, matLeft, far - y0},
          {matRight, top(kSpools) + kGap - y0, kNarrowest - kGap - x0, far - y0}};
}
constexpr double kMaxWaitScale = 1.0;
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
  // The picture reaches kGarmentDrop higher on top than the garment needs, to drop it there.
  const int drawnH = static_cast<int>(std::ceil(b.y1) - std::floor(b.y0)) + 2 * kWearPad;
  d.wearH = drawnH + 2 * static_cast<int>(kGarmentDrop);
  d.unitOrigin = {kRoom - sx, kRoom - sy};
  for (const Pt& p : outline) d.garment.push_back({p.x - sx, p.y - sy});
  d.wearInCloth = {std::round((kClothW - d.wearW) / 2.0), std::round((kClothH - drawnH) / 2.0)};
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
  // The largest parts come first: they get the first pick of the room.
  std::stable_sort(d.parts.begin(), d.parts.end(), [](const ClothesPart& a, const ClothesPart& b) {
    return a.frameW * a.frameH > b.frameW * b.frameH;
  });
  // They wait stacked in the two columns, the first on the left and at least one on the right,
  // each as large as its column lets it be (never larger than it is): shared out between the
  // columns so that the part that shows smallest shows as large as it can.
  const WaitingRoom room = waitingRoom();
  const Bounds columns[2] = {room.left, room.right};
  const size_t n = d.parts.size();
  auto scalesFor = [&](unsigned share) {  // bit k: part k waits on the right
    std::vector<double> scales(n, kMaxWaitScale);
    for (unsigned c = 0; c < 2; ++c) {
      double h = 0;
      int count = 0;
      for (size_t k = 0; k < n; ++k) {
        if (((share >> k) & 1u) != c) continue;
        scales[k] = std::min(kMaxWaitScale, columns[c].width() / d.parts[k].frameW);
        h += d.parts[k].frameH * scales[k];
        ++count;
      }
      const double fit = std::min(1.0, (columns[c].height() - kWaitGap * (count - 1)) / h);
      for (size_t k = 0; k < n; ++k) {
        if (((share >> k) & 1u) == c) scales[k] = std::floor(scales[k] * fit * 100) / 100;
      }
    }
    return scales;
  };
  double bestSide = -1;
  unsigned bestShare = 0;
  for (unsigned share = 2; share < (1u << n); share += 2) {  // something waits on either side
    const std::vector<double> scales = scalesFor(share);
    double side = 1e300;
    for (size_t k = 0; k < n; ++k) {
      side = std::min(side, scales[k] * std::min(d.parts[k].frameW, d.parts[k].frameH));
    }
    if (side > bestSide + 1e-9) {
      bestSide = side;
      bestShare = share;
    }
  }
  const std::vector<double> scales = scalesFor(bestShare);
  // The sliding hint shows the first part the way: the one that shows largest on the left.
  size_t first = 0;
  for (size_t k = 1; k < n; ++k) {
    auto shown = [&](size_t j) {
      return scales[j] * scales[j] * d.parts[j].frameW * d.parts[j].frameH;
    };
    if (((bestShare >> k) & 1u) == 0 && shown(k) > shown(first)) first = k;
  }
  for (unsigned c = 0; c < 2; ++c) {
    std::vector<size_t> here;
    for (size_t k = 0; k < n; ++k) {
      if (((bestShare >> k) & 1u) == c) here.push_back(k);
    }
    double total = kWaitGap * (double(here.size()) - 1);
    for (size_t k : here) total += d.parts[k].frameH * scales[k];
    double top = columns[c].centre().y + total / 2;
    for (size_t k : here) {
      const double h = d.parts[k].frameH * scales[k];
      d.parts[k].scale = scales[k];
      d.parts[k].start = roundPt({columns[c].centre().x, top - h / 2});
      top -= h + kWaitGap;
    }
  }
  std::rotate(d.parts.begin(), d.parts.begin() + static_cast<long>(first),
              d.parts.begin() + static_cast<long>(first) + 1);
}

// ---------------------------------------------------------------- the seam under the needle
//
// The sewing scene hangs the garment from its stitch point k under the needle, at (318, 310) of
// the machine's body, turned by angle k; the body stands at the window's right edge. The garment
// may lie anywhere on the mat (the mat's left edge comes nearest on 4:3) that the machine's
// column, its hand wheel and the pedal (nearest on 19.5:9) leave free. In the body's pixels:
struct SewingRoom {
  double left, bottom, right, top;  // the mat, and the column's foot on the right
  Pt wheel;
  double wheelReach;
  double pedalLeft, pedalTop;
};
constexpr SewingRoom kSewingRoom{
    kMatLeftShare * kNarrowest + kSewingMargin - machineLeft(kNarrowest),
    kMatBottom + kSewingMargin - kMachineBottom,
    kColumnFootLeft - kSewingMargin,
    kMatTop - kSewingMargin - kMachineBottom,
    {kWheelX, kWheelY},
    kWheelReach + kSewingMargin,
    pedalLeft(kWidest) + kPedalDrawnLeft - kSewingMargin - machineLeft(kWidest),
    kPedalBottom + kPedalDrawnTop + kSewingMargin - kMachineBottom,
};

// How far the garment, turned by `angle` (degrees, clockwise) about the stitch point `at`, strays
// from where it may lie: 0 when it lies in the free room.
double sewingExcess(const Polyline& edge, Pt at, double angle) {
  const SewingRoom& room = kSewingRoom;
  const double t = angle * M_PI / 180, c = std::cos(t), s = std::sin(t);
  double worst = 0;
  for (const Pt& p : edge) {
    const double dx = p.x - at.x, dy = p.y - at.y;
    const double x = kNeedleX + dx * c + dy * s, y = kStitchY - dx * s + dy * c;
    worst = std::max({worst, room.left - x, x - room.right, room.bottom - y, y - room.top,
                      room.wheelReach - distance({x, y}, room.wheel)});
    if (x > room.pedalLeft && y < room.pedalTop) {
      worst = std::max(worst, std::min(x - room.pedalLeft, room.pedalTop - y));
    }
  }
  return worst;
}

// The way from stitch k to the next as the needle sees it, degrees anticlockwise from +x, with
// the garment turned by `angle`.
double feedHeading(Pt from, Pt to, double angle) {
  return std::atan2(to.y - from.y, to.x - from.x) * 180 / M_PI - angle;
}

double angleGap(double a, double b) {
  double d = std::fmod(std::fabs(a - b), 360.0);
  return std::min(d, 360 - d);
}

// out[p] = min over q of in[q] + w (p - q)^2, and the q that gives it: the lower envelope of the
// parabolas in[q] + w (p - q)^2, in one pass (in[q] of 1e300 and more is no way in).
void cheapestTurns(const std::vector<double>& in, double w, std::vector<double>& out, int* arg) {
  const int n = static_cast<int>(in.size());
  std::vector<int> v(in.size());
  std::vector<double> z(in.size() + 1);
  auto height = [&](int q) { return in[q] / w + double(q) * q; };
  int k = -1;
  for (int q = 0; q < n; ++q) {
    if (in[q] >= 1e299) continue;
    double meet = -1e300;
    while (k >= 0) {
      meet = (height(q) - height(v[k])) / (2.0 * (q - v[k]));
      if (meet > z[k]) break;
      --k;
    }
    ++k;
    v[k] = q;
    z[k] = k == 0 ? -1e300 : meet;
    z[k + 1] = 1e300;
  }
  for (int p = 0, j = 0; p < n; ++p) {
    if (k < 0) {
      out[p] = 1e300;
      arg[p] = -1;
      continue;
    }
    while (z[j + 1] < p) ++j;
    out[p] = in[v[j]] + w * double(p - v[j]) * (p - v[j]);
    arg[p] = v[j];
  }
}

// The seam runs round the garment once, a little inside its edge, clockwise; each stitch turns
// the garment a little, so that it feeds away from the needle towards the back of the table
// (the needle runs down the seam as the child sees it) and the whole garment stays on the mat
// left of the hand wheel. Where the seam starts and how far it turns at each stitch is the
// cheapest way round (dynamic programming over whole degrees): first the garment on the mat,
// then upright at the first stitch, then a steady feed and gentle turns.
void seamOf(ClothesDesign& d) {
  // Inside the edge by the seam's inset, without the thin spikes narrow parts (straps) would
  // leave: shrunk further and grown back.
  constexpr double kOpening = 8;
  const Polyline inner =
      reshaped(reshaped(d.garment, -(kSeamInset + kOpening), 0, d.wearW, d.wearH), kOpening, 0,
               d.wearW, d.wearH);
  const Polyline loop = resampled(inner, kStitchStep, true);
  Polyline edge;
  for (size_t i = 0; i < d.garment.size(); i += 3) edge.push_back(d.garment[i]);

  constexpr int kLow = -600, kHigh = 240, kStep = 2;  // the angles tried
  constexpr int kStates = (kHigh - kLow) / kStep + 1;
  constexpr double kTurnCost = 3;  // a turn of t degrees at one stitch costs kTurnCost t^2
  constexpr size_t kCalmStitches = 8;
  constexpr double kUpright = 30;
  constexpr double kFeed = -90, kFeedSlack = 50;
  const size_t n = loop.size();
  auto angleOf = [](int state) { return double(kLow + state * kStep); };

  // What lying at stitch point i with angle a costs, for every point and angle.
  std::vector<double> lying(n * kStates);
  for (size_t i = 0; i < n; ++i) {
    const Pt next = loop[(i + 1) % n];
    for (int st = 0; st < kStates; ++st) {
      const double a = angleOf(st);
      const double off = sewingExcess(edge, loop[i], a);
      const double feed = std::max(0.0, angleGap(feedHeading(loop[i], next, a), kFeed) - kFeedSlack);
      lying[i * kStates + st] = 1e6 * off + 40 * off * off + feed * feed;
    }
  }

  // A stitch left out (where the garment cannot turn on the mat, in a deep notch between legs)
  // costs this much; the seam runs at least most of the way round.
  constexpr double kLeftOut = 3e4;
  const size_t most = n * 3 / 4;
  double best = 1e300;
  size_t bestStart = 0;
  std::vector<int> bestStates;
  std::vector<double> cost(kStates), nextCost(kStates);
  std::vector<int> from(n * kStates);
  for (size_t start = 0; start < n; ++start) {
    // At most n - 1 stitches: the seam stops short of where it began.
    const size_t stitches = n - 1;
    for (int st = 0; st < kStates; ++st) {
      const double a = angleOf(st);
      cost[st] = std::fabs(a) > kUpright ? 1e300 : lying[start * kStates + st] + 20 * a * a;
    }
    for (size_t k = 1; k < stitches; ++k) {
      const size_t i = (start + k) % n;
      // The first stitches, while the child watches the garment start, turn it gently.
      const double calm = k < kCalmStitches ? 10 : 1;
      cheapestTurns(cost, calm * kTurnCost * kStep * kStep, nextCost, &from[k * kStates]);
      for (int st = 0; st < kStates; ++st) nextCost[st] += lying[i * kStates + st];
      std::swap(cost, nextCost);
      if (k + 1 < most) continue;
      // The seam may end here.
      int end = 0;
      for (int st = 1; st < kStates; ++st) {
        if (cost[st] < cost[end]) end = st;
      }
      const double total = cost[end] + kLeftOut * double(stitches - (k + 1));
      if (total >= best) continue;
      best = total;
      bestStart = start;
      bestStates.assign(k + 1, 0);
      bestStates[k] = end;
      for (size_t j = k; j > 0; --j) bestStates[j - 1] = from[j * kStates + bestStates[j]];
    }
  }
  if (bestStates.empty()) throw std::runtime_error(d.frame("Wear") + ": no way to sew it");
  for (size_t k = 0; k < bestStates.size(); ++k) {
    const Pt at = loop[(bestStart + k) % n];
    const double strays = sewingExcess(edge, at, angleOf(bestStates[k]));
    if (strays > 0.5) {
      throw std::runtime_error(d.frame("Wear") + ": at stitch " + std::to_string(k) +
                               " the garment strays " + std::to_string(strays) +
                               " px off the mat or onto the machine");
    }
    d.seam.push_back(roundPt(at));
    d.seamAngles.push_back(angleOf(bestStates[k]));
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
  seamOf(d);
  // The thread shows on the garment: its trim colour, or a deep shade of it when they are close.
  const Rgb trim = d.item->trim, main = d.item->main;
  d.thread = std::fabs(luminance(trim) - luminance(main)) > 0.2 ? trim : mix(main, kInk, 0.55);
  d.decoPlace = roundPt(d.unitToWear(plan.decoPlace));
  d.decoScale = plan.line == 1 ? 0.8 : 1.0;
  d.decoShown = plan.decoShown * kGarmentUnit;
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
