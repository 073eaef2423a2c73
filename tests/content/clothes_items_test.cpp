// The clothes workshop's twelve items as the four clothes scenes see them in the pack: their
// level data read with the game's readers, their frames through the atlases, their pictures
// pixel by pixel, laid out the way the scenes lay them on every window a child holds (4:3 to
// 19.5:9). The pictures and the data come from one description in the generator; these tests
// hold them to agreeing the way the scenes use them: the mover runs on the painted line, the
// wooden parts land on their dotted places and wait beside the cloth, big enough to take, the cut
// cloth has its edge, the seam follows the garment's edge, the garment starts upright on the mat
// and turns on it, clear of the machine, at every stitch, the creases stay inside the garment and
// under its lines, the pattern on the wall is the item's, the garment lies on the mat among the
// tools when ironed and decorated, the decoration sits on the garment, and every effect file
// plays and (a one-off) ends by itself.
#include "game/core/workshop_numbers.h"
#include "content/pack_pixels.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/sprite_frame_cache.h"
#include "engine/scene/particles.h"
#include "engine/scene/scene.h"
#include "game/toolkit/atlas_names.h"
#include "game/toolkit/value_text.h"
#include "platform/headless/harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using pack_pixels::FrameInfo;
using pack_pixels::Pixels;

namespace {

const fs::path kPack = CB_ASSETS;

struct Item {
  int line, index;
  std::string key() const { return std::to_string(line) + "_" + std::to_string(index); }
  // "G1L2_Cloth4", "G1L2_Wear4", ...
  std::string frame(const std::string& kind) const {
    return "G1L" + std::to_string(line) + "_" + kind + std::to_string(index);
  }
  std::string name() const { return "item " + key(); }
};

std::vector<Item> items() {
  std::vector<Item> out;
  for (int line = 1; line <= 2; ++line) {
    for (int index = 1; index <= 6; ++index) out.push_back({line, index});
  }
  return out;
}

// ---------------------------------------------------------------- the pack, read once

struct Pack {
  std::map<std::string, FrameInfo> frames;
  cb::Value dataV2;
  std::map<std::string, Pixels> pages;

  Pack() {
    for (std::string atlas : GAME_ATLASES) {
      const std::string xml = pack_pixels::readFile(kPack / atlas);
      atlas.resize(atlas.size() - 6);
      const cb::AtlasData data = cb::parseAtlas(cb::parsePlistBytes(xml.data(), xml.size(), atlas));
      for (const cb::AtlasFrame& f : data.frames) {
        frames[f.name] = FrameInfo{atlas,
                                   f.rect.origin.x,
                                   f.rect.origin.y,
                                   f.rect.size.width,
                                   f.rect.size.height,
                                   f.offset.x,
                                   f.offset.y,
                                   f.originalSize.width,
                                   f.originalSize.height};
      }
    }
    const std::string xml = pack_pixels::readFile(kPack / "Data_V2.plist");
    dataV2 = cb::parsePlistBytes(xml.data(), xml.size(), "Data_V2.plist");
  }

  const FrameInfo* frame(const std::string& name) const {
    const auto it = frames.find(name);
    return it == frames.end() ? nullptr : &it->second;
  }
  const Pixels& page(const std::string& atlas) {
    auto it = pages.find(atlas);
    if (it == pages.end())
      it = pages.emplace(atlas, pack_pixels::decode(kPack / (atlas + ".png"))).first;
    return it->second;
  }
  // A frame and its page, to read many of its pixels.
  struct View {
    const FrameInfo* f = nullptr;
    const Pixels* page = nullptr;
    // Alpha at a point of the untrimmed picture (0 for a missing frame).
    uint8_t alpha(double u, double v) const {
      return f ? pack_pixels::frameAlpha(*page, *f, u, v) : 0;
    }
  };
  View view(const std::string& name) {
    View v;
    v.f = frame(name);
    if (v.f) v.page = &page(v.f->atlas);
    return v;
  }
};

Pack& pack() {
  static Pack p;
  return p;
}

// A frame's drawn (trimmed) box in its untrimmed picture's coordinates, y up.
struct Box {
  double x0, y0, x1, y1;
  double cx() const { return (x0 + x1) / 2; }
  double cy() const { return (y0 + y1) / 2; }
  bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};
Box drawnBox(const FrameInfo& f) {
  const double left = (f.sourceW - f.w) / 2 + f.ox, bottom = (f.sourceH - f.h) / 2 + f.oy;
  return {left, bottom, left + f.w, bottom + f.h};
}

// ---------------------------------------------------------------- the level data, as read

struct Making {
  std::vector<std::vector<cb::Vec2>> dots;
  std::vector<std::vector<int>> angles;
  std::vector<int> moves;
  int pieces = 0, lines = 0;
  std::vector<float> scales;
  std::vector<cb::Vec2> starts, targets;  // starts as the reader leaves them: 50 to the left
  std::vector<cb::Vec2> seam;
  std::vector<float> seamAngles;
  cb::Color3B thread;
};

// Reads WEAR_<key> with the checked accessors and the game's text readers; throws DataError
// where a scene's read would fail.
Making readMaking(const std::string& key) {
  const cb::Value& item = pack().dataV2.at("WEAR_" + key);
  Making m;
  const cb::Value& dots = item.at("CutDotV2");
  const cb::Value& rots = item.at("CutRot");
  for (const cb::Value& move : item.at("CutMove").asArrayChecked())
    m.moves.push_back(move.asIntChecked());
  for (size_t i = 0; i < m.moves.size(); ++i) {
    std::vector<cb::Vec2> line;
    std::vector<int> turn;
    const cb::ValueVector& d = dots.at(i).asArrayChecked();
    for (size_t j = 0; j < d.size(); ++j) {
      line.push_back(pointFromText(d[j].asStringChecked(), d[j].path()));
      turn.push_back(rots.at(i).at(j).asIntChecked());
    }
    m.dots.push_back(line);
    m.angles.push_back(turn);
  }
  m.pieces = item.at("Count_Cut").asIntChecked();
  m.lines = item.at("Count_Line").asIntChecked();
  const cb::Value& wood = item.at("WoodenPart");
  const cb::ValueVector& starts = wood.at(1).asArrayChecked();
  for (size_t j = 0; j < starts.size(); ++j) {
    m.scales.push_back(wood.at(0).at(j).asFloatChecked());
    const cb::Vec2 s = pointFromText(starts[j].asStringChecked(), starts[j].path());
    m.starts.push_back({s.x - static_cast<float>(WOODEN_PART_SHIFT), s.y});
    m.targets.push_back(pointFromText(wood.at(2).at(j).asStringChecked()));
  }
  const cb::ValueVector& seam = item.at("SavingDot").asArrayChecked();
  for (size_t j = 0; j < seam.size(); ++j) {
    m.seam.push_back(pointFromText(seam[j].asStringChecked(), seam[j].path()));
    m.seamAngles.push_back(item.at("SavingRot").at(j).asFloatChecked());
  }
  m.thread = colourFromText(item.at("DorCLR").asStringChecked());
  return m;
}

struct Decorating {
  std::vector<cb::Vec2> places;
  std::vector<std::string> thumbs, decorations;  // frame names with ".png"
};

Decorating readDecorating(const std::string& key) {
  const cb::Value& item = pack().dataV2.at("DECO_WEAR_" + key);
  Decorating d;
  for (const cb::Value& p : item.at("DecoV2").asArrayChecked()) {
    d.places.push_back(pointFromText(p.asStringChecked(), p.path()));
  }
  for (const cb::Value& choice : item.at("Deco_1").asArrayChecked()) {
    d.thumbs.push_back(choice.at("Thumb_Img").asStringChecked() + ".png");
    d.decorations.push_back(choice.at("Deco_Img").asStringChecked() + ".png");
  }
  return d;
}

// The cutting scene's attach table: entry c-1 is the cloth piece that carries cut c's scissors.
const int kAttach[15] = {1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8};

// The windows children hold, landscape, 4:3 to 19.5:9, and the layout factors on each.
struct Window {
  double W, H;
  double kx() const { return W / 1024; }
  double ky() const { return H / 768; }
  double bx() const { return W / 1385; }
  double by() const { return H / 768; }
  std::string name() const { return std::to_string(int(W)) + " x " + std::to_string(int(H)); }
};
const Window kWindows[] = {{1024, 768},  {1194, 834},  {2732, 2048}, {1280, 800},
                           {1920, 1080}, {2340, 1080}, {800, 480},   {844, 390}};

constexpr double kPi = 3.14159265358979;

struct Pt {
  double x, y;
};

// A frame's drawn box on the window: the frame scaled by `scale` with its point `anchor` (0..1
// of the untrimmed picture) at `at`.
Box onWindow(const FrameInfo& f, Pt anchor, Pt at, double scale) {
  const Box b = drawnBox(f);
  const double ax = anchor.x * f.sourceW, ay = anchor.y * f.sourceH;
  return {at.x + (b.x0 - ax) * scale, at.y + (b.y0 - ay) * scale, at.x + (b.x1 - ax) * scale,
          at.y + (b.y1 - ay) * scale};
}
bool inside(const Box& b, Pt p) {
  return p.x > b.x0 && p.x < b.x1 && p.y > b.y0 && p.y < b.y1;
}
bool within(const Box& inner, const Box& outer) {
  return inner.x0 >= outer.x0 - 0.5 && inner.y0 >= outer.y0 - 0.5 && inner.x1 <= outer.x1 + 0.5 &&
         inner.y1 <= outer.y1 + 0.5;
}
std::string str(const Box& b) {
  char text[96];
  std::snprintf(text, sizeof text, "(%.0f, %.0f)-(%.0f, %.0f)", b.x0, b.y0, b.x1, b.y1);
  return text;
}

// Every scene of the workshop: the tool shelf "TableDeco_1.png" at the left edge.
Box shelfOn(const Window& w) {
  return onWindow(*pack().frame("TableDeco_1.png"), {0, 0.5}, {0, w.H / 2}, w.ky());
}

// The room of sewing, ironing and decorating, "BG_A2.png" as the scenes lay it: whether the
// window point lies on its felt mat (its fill or its stitched edge).
class Room {
 public:
  Room() : pixels_(pack_pixels::decode(kPack / "BG_A2.png")) {}
  bool onMat(const Window& w, Pt p) const {
    const double u = (p.x - w.W / 2) / w.bx() + pixels_.w / 2.0, v = p.y / w.by();
    const pack_pixels::Rgba c = pixels_.rgba(int(u), pixels_.h - 1 - int(v));
    // Between the felt's colour and its stitches' (their edges blend into the felt).
    const double fill[3] = {0xdf, 0xf1, 0xee}, stitch[3] = {0x8c, 0xc7, 0xbd};
    const double got[3] = {double(c.r), double(c.g), double(c.b)};
    double along = 0, length = 0;
    for (int i = 0; i < 3; ++i) {
      along += (got[i] - fill[i]) * (stitch[i] - fill[i]);
      length += (stitch[i] - fill[i]) * (stitch[i] - fill[i]);
    }
    const double t = std::clamp(along / length, 0.0, 1.0);
    double off = 0;
    for (int i = 0; i < 3; ++i) off += std::fabs(got[i] - (fill[i] + t * (stitch[i] - fill[i])));
    return off < 30;
  }
  int width() const { return pixels_.w; }

 private:
  Pixels pixels_;
};
const Room& room() {
  static Room r;
  return r;
}

// A frame's edge: its visible pixels next to a transparent one, every `step` pixels, in the
// untrimmed picture's coordinates.
std::vector<Pt> edgeOf(const Pack::View& v, double step = 3) {
  std::vector<Pt> edge;
  for (double y = 0.5; y < v.f->sourceH; y += step) {
    for (double x = 0.5; x < v.f->sourceW; x += step) {
      if (v.alpha(x, y) == 0) continue;
      if (v.alpha(x - step, y) == 0 || v.alpha(x + step, y) == 0 || v.alpha(x, y - step) == 0 ||
          v.alpha(x, y + step) == 0) {
        edge.push_back({x, y});
      }
    }
  }
  return edge;
}

// The sewing machine at the window's right edge, as the sewing scene builds it: where a point of
// the garment lands on the window with stitch k under the needle, and what it must keep clear of.
struct Machine {
  const FrameInfo& body = *pack().frame("G1L1_SMachine1.png");
  const FrameInfo& foot = *pack().frame("G1L1_SMachine2.png");
  const FrameInfo& wheel = *pack().frame("G1L1_SMachine5.png");
  const FrameInfo& pedal = *pack().frame("G1L1_Presure1.png");

  // Body pixels to the window: the body's middle at (W, 450 ky), scaled by ky.
  Pt toWindow(const Window& w, Pt b) const {
    return {w.W - (body.sourceW - b.x) * w.ky(), 450 * w.ky() + (b.y - body.sourceH / 2) * w.ky()};
  }
  // A garment point with the stitch point `stitch` under the needle, turned by `angle`.
  Pt garmentPoint(const Window& w, Pt p, cb::Vec2 stitch, double angle) const {
    const double t = angle * kPi / 180, dx = p.x - stitch.x, dy = p.y - stitch.y;
    return toWindow(
        w, {318 + dx * std::cos(t) + dy * std::sin(t), 310 - dx * std::sin(t) + dy * std::cos(t)});
  }
  // The hand wheel turns about (449, 292) of the body: all it may cover.
  Pt wheelCentre(const Window& w) const { return toWindow(w, {449, 292}); }
  double wheelReach(const Window& w) const {
    const Box b = drawnBox(wheel);
    const double ax = 0.4 * wheel.sourceW, ay = 0.5 * wheel.sourceH;
    return std::max({ax - b.x0, b.x1 - ax, ay - b.y0, b.y1 - ay}) * w.ky();
  }
  Box footBox(const Window& w) const {
    const Box b = drawnBox(foot);
    const Pt lo = toWindow(w, {b.x0, b.y0}), hi = toWindow(w, {b.x1, b.y1});
    return {lo.x, lo.y, hi.x, hi.y};
  }
  Box pedalBox(const Window& w) const {
    return onWindow(pedal, {1, 0}, {1000 * w.kx(), 20 * w.ky()}, w.ky());
  }
};

// The cutting desk "G1L1_Desk.png" as the cutting scene lays it (its point (0.6, 0.5) at canvas
// (612, 384), scaled by ky), with its three decorations: where its cutting mat, its front edge
// and the decorations' drawings fall on a window.
class Desk {
 public:
  Desk() : pixels_(pack_pixels::decode(kPack / "G1L1_Desk.png")) {
    // The mat: the box of its pale fill; the front edge: below the first row of the desk's top
    // going up a column near its left end.
    int x0 = pixels_.w, y0 = pixels_.h, x1 = -1, y1 = -1;
    for (int y = 0; y < pixels_.h; ++y) {
      for (int x = 0; x < pixels_.w; ++x) {
        const pack_pixels::Rgba c = pixels_.rgba(x, y);
        if (std::abs(c.r - 0xd9) + std::abs(c.g - 0xe6) + std::abs(c.b - 0xec) > 12) continue;
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
    }
    mat_ = {double(x0), double(pixels_.h - 1 - y1), double(x1 + 1), double(pixels_.h - y0)};
    for (int y = pixels_.h - 1; y >= 0; --y) {
      const pack_pixels::Rgba c = pixels_.rgba(200, y);
      if (std::abs(c.r - 0xe9) + std::abs(c.g - 0xb5) + std::abs(c.b - 0x7a) < 30) {
        lip_ = pixels_.h - 1 - y;
        break;
      }
    }
  }
  // Desk pixels to the window.
  Pt toWindow(const Window& w, Pt d) const {
    return {612 * w.kx() + (d.x - 0.6 * pixels_.w) * w.ky(),
            384 * w.ky() + (d.y - 0.5 * pixels_.h) * w.ky()};
  }
  Box matOn(const Window& w) const {
    const Pt lo = toWindow(w, {mat_.x0, mat_.y0}), hi = toWindow(w, {mat_.x1, mat_.y1});
    return {lo.x, lo.y, hi.x, hi.y};
  }
  double lipTop(const Window& w) const { return toWindow(w, {0, lip_}).y; }
  std::vector<Box> decorationsOn(const Window& w) const {
    std::vector<Box> out;
    for (const DeskDecoration& d : CUTTING_DESK_DECORATIONS) {
      out.push_back(onWindow(*pack().frame(d.frame), {0.5, 0.5}, toWindow(w, {d.x, d.y}), w.ky()));
    }
    return out;
  }

 private:
  Pixels pixels_;
  Box mat_{};
  double lip_ = 0;
};
const Desk& cuttingDesk() {
  static Desk d;
  return d;
}

}  // namespace

TEST(ClothesItems, LevelDataKeepsEveryLimitTheScenesRelyOn) {
  for (const Item& item : items()) {
    SCOPED_TRACE(item.name());
    Making m;
    Decorating d;
    try {
      m = readMaking(item.key());
      d = readDecorating(item.key());
    } catch (const cb::DataError& e) {
      ADD_FAILURE() << e.what();
      continue;
    }
    // cutting
    const size_t cuts = m.moves.size();
    EXPECT_GE(cuts, 2u);
    EXPECT_LE(cuts, 6u);
    int leaving = 0;
    for (size_t c = 0; c < cuts; ++c) {
      EXPECT_TRUE(m.moves[c] >= 0 && m.moves[c] <= 4) << "cut move " << m.moves[c];
      leaving += m.moves[c] != 0;
      EXPECT_GT(m.pieces, kAttach[c]) << "no piece for the scissors of cut " << c + 1;
      EXPECT_GE(m.dots[c].size(), 2u) << "cut " << c + 1;
      EXPECT_GE(m.angles[c].size(), m.dots[c].size()) << "cut " << c + 1;
    }
    EXPECT_GT(m.pieces, leaving) << "a cut sends away a piece that is not there";
    // Cut c's scissors ride on piece kAttach[c - 1]; pieces leave in order 1, 2, 3, ... So that
    // piece is still on the cloth, and (a later piece being drawn over an earlier one) not under
    // the scrap being cut, while fewer scraps have left than its number.
    int left = 0;
    for (size_t c = 0; c < cuts; ++c) {
      EXPECT_LT(left, kAttach[c]) << "the scissors of cut " << c + 1
                                  << " ride on a piece that has left or lies under the scrap";
      left += m.moves[c] != 0;
    }
    EXPECT_GE(m.lines, static_cast<int>(cuts));
    EXPECT_GE(pack().dataV2.at("WEAR_" + item.key()).at("CutDotV2").asArrayChecked().size(), cuts);
    // the wooden parts: three lists of one length, 2 to 4 parts
    const cb::Value& wood = pack().dataV2.at("WEAR_" + item.key()).at("WoodenPart");
    ASSERT_GE(wood.asArrayChecked().size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
      EXPECT_EQ(wood.at(k).asArrayChecked().size(), m.starts.size()) << "WoodenPart[" << k << "]";
    }
    EXPECT_GE(m.starts.size(), 2u);
    EXPECT_LE(m.starts.size(), 4u);
    for (float s : m.scales) EXPECT_TRUE(s > 0.2f && s <= 1.f) << "part scale " << s;
    // sewing
    EXPECT_GE(m.seam.size(), 2u);
    EXPECT_GE(pack().dataV2.at("WEAR_" + item.key()).at("SavingRot").asArrayChecked().size(),
              m.seam.size());
    // decorating
    EXPECT_GE(d.places.size(), 1u);
    EXPECT_GE(d.decorations.size(), 1u);
  }
  // Across the items: every kind of cut move and a mix of cut counts.
  std::set<int> moves;
  std::set<size_t> counts;
  for (const Item& item : items()) {
    const Making m = readMaking(item.key());
    moves.insert(m.moves.begin(), m.moves.end());
    counts.insert(m.moves.size());
  }
  EXPECT_EQ(moves, (std::set<int>{0, 1, 2, 3, 4}));
  EXPECT_GE(counts.size(), 4u);
}

TEST(ClothesItems, EveryFrameTheScenesNameIsInTheItemsOwnAtlases) {
  for (const Item& item : items()) {
    SCOPED_TRACE(item.name());
    const Making m = readMaking(item.key());
    const Decorating d = readDecorating(item.key());
    std::vector<std::string> names = {item.frame("Cloth"), item.frame("Wear"), item.frame("WearI"),
                                      item.frame("Pattern")};
    for (int c = 1; c <= m.pieces; ++c)
      names.push_back(item.frame("Cloth") + "_C" + std::to_string(c));
    for (int l = 1; l <= m.lines; ++l)
      names.push_back(item.frame("CLine") + "_P" + std::to_string(l));
    for (size_t k = 1; k <= m.starts.size(); ++k) {
      names.push_back(item.frame("Wood") + "_P" + std::to_string(k));
      names.push_back(item.frame("DLine") + "_P" + std::to_string(k));
    }
    const std::string atlasPrefix =
        "G1L" + std::to_string(item.line) + "_Wear" + std::to_string(item.index) + "_Sprite";
    for (std::string& n : names) {
      n += ".png";
      const FrameInfo* f = pack().frame(n);
      ASSERT_TRUE(f) << "no frame " << n;
      EXPECT_EQ(f->atlas.rfind(atlasPrefix, 0), 0u) << n << " is in " << f->atlas;
    }
    for (size_t i = 0; i < d.decorations.size(); ++i) {
      for (const std::string& n : {d.thumbs[i], d.decorations[i]}) {
        const FrameInfo* f = pack().frame(n);
        ASSERT_TRUE(f) << "no frame " << n;
        EXPECT_EQ(f->atlas.rfind(atlasPrefix, 0), 0u) << n << " is in " << f->atlas;
      }
    }
    // the pieces and the lines are pictures of the whole cloth, laid on its centre
    const FrameInfo& cloth = *pack().frame(item.frame("Cloth") + ".png");
    for (const std::string& n : names) {
      if (n.find("_C") == std::string::npos && n.find("CLine") == std::string::npos &&
          n.find("DLine") == std::string::npos) {
        continue;
      }
      const FrameInfo& f = *pack().frame(n);
      EXPECT_EQ(f.sourceW, cloth.sourceW) << n;
      EXPECT_EQ(f.sourceH, cloth.sourceH) << n;
    }
  }
  for (int k = 1; k <= 8; ++k) {
    EXPECT_TRUE(pack().frame("G1L1_SMachine" + std::to_string(k) + ".png")) << "SMachine" << k;
  }
  for (const char* n :
       {"G1L1_Presure1.png", "G1L1_Presure2.png", "G1L1_Presure3.png", "G1L1_IronStand.png",
        "G1L1_IronDesk.png", "G1L1_IronMove.png", "PBar_C1.png", "PBar_C2.png", "G1L1_Scissor1.png",
        "G1L1_Scissor2.png", "G1L1_Mover.png"}) {
    const FrameInfo* f = pack().frame(n);
    ASSERT_TRUE(f) << "no frame " << n;
    EXPECT_EQ(f->atlas, "G1_Sprite1") << n;
  }
  ASSERT_TRUE(pack().frame("G2L2_Desk1.png"));
  EXPECT_EQ(pack().frame("G2L2_Desk1.png")->atlas.rfind("G2L2_Sprite", 0), 0u);
  for (const char* file : {"BG_A2.png", "BTN_Right.png"}) {
    EXPECT_GT(pack_pixels::decode(kPack / file).w, 0) << "no picture " << file;
  }
  const Pixels room = pack_pixels::decode(kPack / "BG_A2.png");
  EXPECT_EQ(room.w, 1385);
  EXPECT_EQ(room.h, 768);
  // The scissors snip between two frames of one size.
  const FrameInfo& open = *pack().frame("G1L1_Scissor1.png");
  const FrameInfo& shut = *pack().frame("G1L1_Scissor2.png");
  EXPECT_EQ(open.sourceW, shut.sourceW);
  EXPECT_EQ(open.sourceH, shut.sourceH);
}

TEST(ClothesItems, TheMoverRunsOnThePaintedCutLineAndTheScissorsPointAlongIt) {
  const FrameInfo& mover = *pack().frame("G1L1_Mover.png");
  for (const Item& item : items()) {
    SCOPED_TRACE(item.name());
    const Making m = readMaking(item.key());
    for (size_t c = 0; c < m.dots.size(); ++c) {
      const std::string line = item.frame("CLine") + "_P" + std::to_string(c + 1) + ".png";
      const Pack::View picture = pack().view(line);
      const auto& dots = m.dots[c];
      for (size_t j = 0; j < dots.size(); ++j) {
        uint8_t best = 0;
        for (int dx = -1; dx <= 1; ++dx) {
          for (int dy = -1; dy <= 1; ++dy) {
            best = std::max(best, picture.alpha(dots[j].x + 0.5 + dx, dots[j].y + 0.5 + dy));
          }
        }
        EXPECT_GE(best, 200) << line << " dot " << j << " (" << dots[j].x << ", " << dots[j].y
                             << ") is off the painted line";
        if (j + 1 < dots.size()) {
          // Each move on the mover takes it one dot on: the next dot stays under the finger.
          const double gap = std::hypot(dots[j + 1].x - dots[j].x, dots[j + 1].y - dots[j].y);
          EXPECT_LE(gap, mover.sourceW / 2) << line << " dots " << j << ", " << j + 1;
          EXPECT_GE(gap, 4) << line << " dots " << j << ", " << j + 1;
        }
        // The scissors walk back from the last dot to the first; at each dot they point the way
        // they are going (angles clockwise from up).
        const size_t from = std::min(j + 1, dots.size() - 1), to = j == from ? j - 1 : j;
        const double dx = dots[to].x - dots[from].x, dy = dots[to].y - dots[from].y;
        const double way = std::atan2(dx, dy) * 180 / kPi;
        double diff = std::fmod(std::fabs(way - m.angles[c][j]), 360.0);
        diff = std::min(diff, 360 - diff);
        EXPECT_LE(diff, 50) << line << " dot " << j << ": scissors at " << m.angles[c][j]
                            << ", going " << way;
      }
    }
  }
}

// While they cut, the scissors (anchored at (0.5, 0.9), turned by the dot's angle, riding on a
// piece laid on the cloth) stay in the window, off the tool shelf and off the desk's decorations.
TEST(ClothesItems, TheScissorsCutOverTheDeskAndNotOverItsDecorations) {
  const Pack::View scissors = pack().view("G1L1_Scissor1.png");
  ASSERT_TRUE(scissors.f);
  std::vector<Pt> blades;  // the scissors' drawn pixels, from their anchor
  for (double v = 0.5; v < scissors.f->sourceH; v += 3) {
    for (double u = 0.5; u < scissors.f->sourceW; u += 3) {
      if (scissors.alpha(u, v) > 128) {
        blades.push_back({u - 0.5 * scissors.f->sourceW, v - 0.9 * scissors.f->sourceH});
      }
    }
  }
  const Desk& desk = cuttingDesk();
  for (const Item& item : items()) {
    SCOPED_TRACE(item.name());
    const Making m = readMaking(item.key());
    const FrameInfo& cloth = *pack().frame(item.frame("Cloth") + ".png");
    for (const Window& win : kWindows) {
      SCOPED_TRACE(win.name());
      const double ky = win.ky();
      const std::vector<Box> things = desk.decorationsOn(win);
      const Box shelf = shelfOn(win);
      for (size_t c = 0; c < m.dots.size(); ++c) {
        for (size_t j = 0; j < m.dots[c].size(); ++j) {
          const double t = m.angles[c][j] * kPi / 180;
          int astray = 0;
          for (const Pt& b : blades) {
            const double cx = m.dots[c][j].x + b.x * std::cos(t) + b.y * std::sin(t);
            const double cy = m.dots[c][j].y - b.x * std::sin(t) + b.y * std::cos(t);
            const Pt w{612 * win.kx() + (cx - cloth.sourceW / 2) * ky,
                       384 * ky + (cy - cloth.sourceH / 2) * ky};
            bool on = w.x < 0 || w.x > win.W || w.y < 0 || w.y > win.H || inside(shelf, w);
            for (const Box& thing : things) on = on || inside(thing, w);
            astray += on;
          }
          EXPECT_EQ(astray, 0) << "cut " << c + 1 << " dot " << j;
        }
      }
    }
  }
}

TEST(ClothesItems, ThePiecesMakeUpTheClothAndOnlyScrapsLeave) {
  for (const Item& item : items()) {
    SCOPED_TRACE(item.name());
    const Making m = readMaking(item.key());
    const Pack::View cloth = pack().view(item.frame("Cloth") + ".png");
    ASSERT_TRUE(cloth.f);
    std::vector<Pack::View> pieces;
    for (int k = 1; k <= m.pieces; ++k) {
      pieces.push_back(pack().view(item.frame("Cloth") + "_C" + std::to_string(k) + ".png"));
    }
    int pixels = 0, uncovered = 0, doubled = 0;
    for (double v = 1.5; v < cloth.f->sourceH; v += 3) {
      for (double u = 1.5; u < cloth.f->sourceW; u += 3) {
        if (cloth.alpha(u, v) < 255) continue;
        ++pixels;
        int covering = 0;
        for (const Pack::View& piece : pieces) covering += piece.alpha(u, v) > 128;
        uncovered += covering == 0;
        doubled += covering > 1;
      }
    }
    EXPECT_EQ(uncovered, 0) << "of " << pixels << " cloth pixels";
    // The scraps reach a few pixels over their neighbours along the cuts, no more.
    EXPECT_LT(doubled, pixels / 12) << "pieces overlap beyond their seams";
    // Every piece that leaves is a scrap: none of it lies under a wooden part, which stays.
    int leaving = 0;
    for (int move : m.moves) leaving += move != 0;
    for (size_t k = 0; k < m.targets.size(); ++k) {
      const Pack::View wood =
          pack().view(item.frame("Wood") + "_P" + std::to_string(k + 1) + ".png");
      ASSERT_TRUE(wood.f);
      for (double v = 0.5; v < wood.f->sourceH; v += 2) {
        for (double u = 0.5; u < wood.f->sourceW; u += 2) {
          if (wood.alpha(u, v) < 255) continue;
          const double cu = m.targets[k].x - wood.f->sourceW / 2 + u;
          const double cv = m.targets[k].y - wood.f->sourceH / 2 + v;
          for (int p = 1; p <= leaving && p < m.pieces; ++p) {
            EXPECT_LE(pieces[static_cast<size_t>(p)].alpha(cu, cv), 128)
                << "piece " << p + 1 << " lies under wooden part " << k + 1 << " at (" << cu << ", "
                << cv << ")";
          }
        }
      }
    }
  }
}

// The cut-out garment's piece of cloth has a dark cut edge all round, as every picture has its
// outline; while the scraps lie around it they cover that edge, so it shows where a scrap has
// gone and nowhere else.
TEST(ClothesItems, TheCutClothHasItsEdgeWhereAScrapHasGone) {
  auto luma = [](pack_pixels::Rgba c) { return 0.3 * c.r + 0.59 * c.g + 0.11 * c.b; };
  for (const Item& item : items()) {
    SCOPED_TRACE(item.name());
    const Making m = readMaking(item.key());
    const Pack::View garment = pack().view(item.frame("Cloth") + "_C1.png");
    ASSERT_TRUE(garment.f);
    std::vector<Pack::View> scraps;
    for (int k = 2; k <= m.pieces; ++k) {
      scraps.push_back(pack().view(item.frame("Cloth") + "_C" + std::to_string(k) + ".png"));
    }
    const FrameInfo& f = *garment.f;
    const Pixels& page = *garment.page;
    // The cloth's own colour, well inside the piece (its middle row).
    double fabric = 0;
    int n = 0;
    for (double u = f.sourceW * 0.4; u < f.sourceW * 0.6; u += 2) {
      const pack_pixels::Rgba c = pack_pixels::framePixel(page, f, u, f.sourceH / 2);
      if (c.a == 255) fabric += luma(c), ++n;
    }
    ASSERT_GT(n, 0);
    fabric /= n;
    int edge = 0, dark = 0, hidden = 0;
    for (double v = 2.5; v < f.sourceH - 2; v += 2) {
      for (double u = 2.5; u < f.sourceW - 2; u += 2) {
        const pack_pixels::Rgba c = pack_pixels::framePixel(page, f, u, v);
        if (c.a < 255) continue;
        if (garment.alpha(u - 2, v) && garment.alpha(u + 2, v) && garment.alpha(u, v - 2) &&
            garment.alpha(u, v + 2)) {
          continue;
        }
        ++edge;
        dark += luma(c) < 0.6 * fabric;
        bool under = false;
        for (const Pack::View& scrap : scraps) under = under || scrap.alpha(u, v) == 255;
        hidden += under;
      }
    }
    ASSERT_GT(edge, 100);
    EXPECT_GE(dark, edge * 95 / 100) << dark << " of " << edge << " edge pixels are dark";
    EXPECT_GE(hidden, edge * 99 / 100)
        << hidden << " of " << edge << " edge pixels lie under a scrap";
  }
}

TEST(ClothesItems, WoodenPartsLandOnTheirDottedPlacesAndWaitBesideTheCloth) {
  for (const Item& item : items()) {
    SCOPED_TRACE(item.name());
    const Making m = readMaking(item.key());
    const FrameInfo& cloth = *pack().frame(item.frame("Cloth") + ".png");
    const Pack::View garmentPiece = pack().view(item.frame("Cloth") + "_C1.png");
    std::vector<Box> waiting;
    for (size_t k = 0; k < m.targets.size(); ++k) {
      const std::string wood = item.frame("Wood") + "_P" + std::to_string(k + 1) + ".png";
      const std::string place = item.frame("DLine") + "_P" + std::to_string(k + 1) + ".png";
      const Pack::View woodView = pack().view(wood);
      ASSERT_TRUE(woodView.f && pack().frame(place)) << wood;
      const FrameInfo& w = *woodView.f;
      const FrameInfo& d = *pack().frame(place);
      // The placed part stands with its centre on the target; its picture's drawn box sits in
      // the dotted outline's, which reaches a few pixels past the part's edge all round.
      const Box dots = drawnBox(d);
      const Box part = drawnBox(w);
      const Box placed{
          m.targets[k].x - w.sourceW / 2 + part.x0, m.targets[k].y - w.sourceH / 2 + part.y0,
          m.targets[k].x - w.sourceW / 2 + part.x1, m.targets[k].y - w.sourceH / 2 + part.y1};
      EXPECT_NEAR(dots.cx(), placed.cx(), 3) << place;
      EXPECT_NEAR(dots.cy(), placed.cy(), 3) << place;
      for (double gap :
           {placed.x0 - dots.x0, dots.x1 - placed.x1, placed.y0 - dots.y0, dots.y1 - placed.y1}) {
        EXPECT_TRUE(gap >= -2 && gap <= 10) << place << " and " << wood << " differ by " << gap;
      }
      // It lies on the garment's piece of cloth.
      int on = 0, all = 0;
      for (double v = 0.5; v < w.sourceH; v += 3) {
        for (double u = 0.5; u < w.sourceW; u += 3) {
          if (woodView.alpha(u, v) < 255) continue;
          ++all;
          on += garmentPiece.alpha(placed.x0 - part.x0 + u, placed.y0 - part.y0 + v) == 255;
        }
      }
      EXPECT_EQ(on, all) << wood << " hangs off the garment's piece";
      // Waiting at its part scale, 50 pixels left of the point written, beside the cloth.
      const double s = m.scales[k];
      const Box wait{m.starts[k].x + s * (part.x0 - w.sourceW / 2),
                     m.starts[k].y + s * (part.y0 - w.sourceH / 2),
                     m.starts[k].x + s * (part.x1 - w.sourceW / 2),
                     m.starts[k].y + s * (part.y1 - w.sourceH / 2)};
      EXPECT_FALSE(wait.overlaps({0, 0, cloth.sourceW, cloth.sourceH}))
          << wood << " waits on the cloth";
      for (const Box& other : waiting)
        EXPECT_FALSE(wait.overlaps(other)) << wood << " waits on another part";
      waiting.push_back(wait);
      // On every window: the cloth's centre at canvas (612, 384), the cloth scaled by ky; the
      // desk at the same point, by its point (0.6, 0.5), with its decorations on it.
      const Desk& desk = cuttingDesk();
      for (const Window& win : kWindows) {
        SCOPED_TRACE(win.name());
        const double ky = win.ky();
        auto onWin = [&](const Box& b) {
          return Box{612 * win.kx() + (b.x0 - cloth.sourceW / 2) * ky,
                     384 * ky + (b.y0 - cloth.sourceH / 2) * ky,
                     612 * win.kx() + (b.x1 - cloth.sourceW / 2) * ky,
                     384 * ky + (b.y1 - cloth.sourceH / 2) * ky};
        };
        const Box shown = onWin(wait);
        EXPECT_TRUE(within(shown, {shelfOn(win).x1, desk.lipTop(win), win.W, win.H}))
            << wood << " waits at " << str(shown) << ": on the shelf, the desk's edge or off "
            << "the window";
        EXPECT_FALSE(shown.overlaps(desk.matOn(win))) << wood << " waits on the cutting mat";
        for (const Box& thing : desk.decorationsOn(win)) {
          EXPECT_FALSE(shown.overlaps(thing))
              << wood << " waits on a desk decoration " << str(thing);
        }
        // Big enough for a child's finger on a small phone too: 45 px on 800 x 480.
        EXPECT_GE(std::min(shown.x1 - shown.x0, shown.y1 - shown.y0), 72 * ky)
            << wood << " waits " << str(shown);
      }
    }
  }
}

TEST(ClothesItems, TheSeamFollowsTheGarmentsEdge) {
  for (const Item& item : items()) {
    SCOPED_TRACE(item.name());
    const Making m = readMaking(item.key());
    const Pack::View wear = pack().view(item.frame("Wear") + ".png");
    for (size_t k = 0; k < m.seam.size(); ++k) {
      const cb::Vec2 p = m.seam[k];
      EXPECT_EQ(wear.alpha(p.x + 0.5, p.y + 0.5), 255) << "stitch " << k << " is off the garment";
      bool nearEdge = false;
      for (int dy = -22; dy <= 22 && !nearEdge; ++dy) {
        for (int dx = -22; dx <= 22 && !nearEdge; ++dx) {
          nearEdge = wear.alpha(p.x + 0.5 + dx, p.y + 0.5 + dy) == 0;
        }
      }
      EXPECT_TRUE(nearEdge) << "stitch " << k << " is far from the garment's edge";
      if (k + 1 == m.seam.size()) continue;
      const double gap = std::hypot(m.seam[k + 1].x - p.x, m.seam[k + 1].y - p.y);
      EXPECT_GE(gap, 8) << "stitch " << k;
      EXPECT_LE(gap, 30) << "stitch " << k;
    }
    // Round most of the garment: its seam is most of its outline's length.
    const Pack::View wearView = pack().view(item.frame("Wear") + ".png");
    const double outline = double(edgeOf(wearView, 1).size());
    double seam = 0;
    for (size_t k = 0; k + 1 < m.seam.size(); ++k) {
      seam += std::hypot(m.seam[k + 1].x - m.seam[k].x, m.seam[k + 1].y - m.seam[k].y);
    }
    EXPECT_GE(seam, 0.6 * outline) << "a seam of " << seam << " round an outline of " << outline;
  }
}

// Under the needle the garment starts upright, whole on the mat; as the seam goes on it turns on
// the mat, never onto the tool shelf, the hand wheel, the machine's column or the pedal, nor out
// of the window, on every window a child holds.
TEST(ClothesItems, TheGarmentStartsUprightOnTheMatAndTurnsOnItClearOfTheMachine) {
  const Machine machine;
  for (const Item& item : items()) {
    SCOPED_TRACE(item.name());
    const Making m = readMaking(item.key());
    ASSERT_FALSE(m.seam.empty());
    EXPECT_LE(std::fabs(m.seamAngles[0]), 30) << "the garment starts turned " << m.seamAngles[0];
    const std::vector<Pt> edge = edgeOf(pack().view(item.frame("Wear") + ".png"));
    for (const Window& win : kWindows) {
      SCOPED_TRACE(win.name());
      const Box shelf = shelfOn(win), foot = machine.footBox(win), pedal = machine.pedalBox(win);
      const Pt wheel = machine.wheelCentre(win);
      const double reach = machine.wheelReach(win);
      for (size_t k = 0; k < m.seam.size(); ++k) {
        int out = 0, offMat = 0, onShelf = 0, onWheel = 0, onFoot = 0, onPedal = 0;
        for (const Pt& p : edge) {
          const Pt w = machine.garmentPoint(win, p, m.seam[k], m.seamAngles[k]);
          out += w.x < 0 || w.y < 0 || w.x > win.W || w.y > win.H;
          offMat += !room().onMat(win, w);
          onShelf += inside(shelf, w);
          onWheel += std::hypot(w.x - wheel.x, w.y - wheel.y) < reach;
          onFoot += inside(foot, w);
          onPedal += inside(pedal, w);
        }
        EXPECT_EQ(out + offMat + onShelf + onWheel + onFoot + onPedal, 0)
            << "stitch " << k << ", turned " << m.seamAngles[k] << ": " << out
            << " points of its edge off the window, " << offMat << " off the mat, " << onShelf
            << " on the shelf, " << onWheel << " on the hand wheel, " << onFoot
            << " on the column, " << onPedal << " on the pedal";
        if (out + offMat + onShelf + onWheel + onFoot + onPedal > 0) break;
      }
    }
  }
}

// As the seam goes on the garment turns the way a child guides it under a needle: gently at the
// start, feeding away from the needle towards the back of the table, pivoting only at a corner.
TEST(ClothesItems, TheGarmentTurnsNaturallyUnderTheNeedle) {
  for (const Item& item : items()) {
    SCOPED_TRACE(item.name());
    const Making m = readMaking(item.key());
    const size_t n = m.seam.size();
    ASSERT_GE(n, 20u);
    int pivots = 0, feedingAway = 0;
    for (size_t k = 0; k + 1 < n; ++k) {
      const double turn = m.seamAngles[k + 1] - m.seamAngles[k];
      if (k + 1 < 8) EXPECT_LE(std::fabs(turn), 12) << "stitch " << k + 1 << " turns " << turn;
      pivots += std::fabs(turn) > 40;
      // The way to the next stitch, on the window: the garment turned by its angle.
      const double t = m.seamAngles[k] * kPi / 180;
      const double dx = m.seam[k + 1].x - m.seam[k].x, dy = m.seam[k + 1].y - m.seam[k].y;
      const double way =
          std::atan2(-dx * std::sin(t) + dy * std::cos(t), dx * std::cos(t) + dy * std::sin(t)) *
          180 / kPi;
      feedingAway += way < -30 && way > -150;
    }
    EXPECT_LE(pivots, 4) << "turns of more than 40 degrees at one stitch";
    EXPECT_GE(feedingAway, int(n - 1) * 2 / 3) << "of " << n - 1 << " stitches feed away";
  }
}

// Ironed and decorated, the garment lies at canvas (450, 384) on the mat, clear of the shelf, the
// progress bar, the iron and its stand, the decorations' panel and the done button; the bar and
// the pattern on the wall stand clear of the shelf and of each other, in the window.
TEST(ClothesItems, TheGarmentLiesOnTheMatAmongTheToolsWhenIroningAndDecorating) {
  const FrameInfo& stand = *pack().frame("G1L1_IronStand.png");
  const FrameInfo& iron = *pack().frame("G1L1_IronDesk.png");
  const FrameInfo& bar = *pack().frame("PBar_C1.png");
  const Pixels done = pack_pixels::decode(kPack / "BTN_Right.png");
  const Pixels back = pack_pixels::decode(kPack / "BTN_Back.png");
  for (const Window& win : kWindows) {
    SCOPED_TRACE(win.name());
    const double kx = win.kx(), ky = win.ky();
    const Box shelf = shelfOn(win);
    const Box standBox = onWindow(stand, {0.5, 0.5}, {860 * kx, 400 * ky}, ky);
    const Box ironBox = onWindow(iron, {0.5, 0.5}, {860 * kx, 400 * ky}, ky);
    const Box barBox = onWindow(bar, {0.5, 0.5}, {win.W / 2 - 500 * ky, 384 * ky}, ky);
    const Box doneBox{win.W - 320 * ky - done.w / 2.0 * ky, 700 * ky - done.h / 2.0 * ky,
                      win.W - 320 * ky + done.w / 2.0 * ky, 700 * ky + done.h / 2.0 * ky};
    const Box backBox{60 * kx - back.w / 2.0 * ky, 700 * ky - back.h / 2.0 * ky,
                      60 * kx + back.w / 2.0 * ky, 700 * ky + back.h / 2.0 * ky};
    const Box panel{win.W - 250 * ky, 0, win.W, win.H};
    const Box machine =
        onWindow(*pack().frame("G1L1_SMachine3.png"), {1, 0.5}, {win.W, 450 * ky}, ky);
    EXPECT_TRUE(within(barBox, {shelf.x1, 0, win.W, win.H}))
        << "the progress bar at " << str(barBox);
    for (const Item& item : items()) {
      SCOPED_TRACE(item.name());
      const Pack::View wear = pack().view(item.frame("Wear") + ".png");
      const Box g = onWindow(*wear.f, {0.5, 0.5}, {450 * kx, 384 * ky}, ky);
      int offMat = 0;
      for (const Pt& p : edgeOf(wear)) {
        offMat += !room().onMat(win, {g.x0 + (p.x - drawnBox(*wear.f).x0) * ky,
                                      g.y0 + (p.y - drawnBox(*wear.f).y0) * ky});
      }
      EXPECT_EQ(offMat, 0) << "points of its edge off the mat";
      for (const auto& [what, box] : {std::pair{"the shelf", shelf},
                                      {"the progress bar", barBox},
                                      {"the iron's stand", standBox},
                                      {"the iron", ironBox},
                                      {"the decorations' panel", panel},
                                      {"the done button", doneBox}}) {
        EXPECT_FALSE(g.overlaps(box)) << "the garment at " << str(g) << " lies on " << what;
      }
      // The pattern on the wall.
      const Box card = onWindow(*pack().frame(item.frame("Pattern") + ".png"), {0.5, 0.5},
                                {267 * kx, 634 * ky}, ky);
      EXPECT_TRUE(within(card, {shelf.x1, 0, win.W, win.H})) << "the pattern at " << str(card);
      for (const auto& [what, box] : {std::pair{"the progress bar", barBox},
                                      {"the back button", backBox},
                                      {"the done button", doneBox},
                                      {"the sewing machine", machine},
                                      {"the garment", g},
                                      {"the iron's stand", standBox}}) {
        EXPECT_FALSE(card.overlaps(box)) << "the pattern at " << str(card) << " covers " << what;
      }
      EXPECT_FALSE(room().onMat(win, {(card.x0 + card.x1) / 2, card.y0}))
          << "the pattern hangs over the mat";
    }
  }
}

// The creased garment is the smooth one with creases laid on it: nothing outside the garment's
// outline, its line art untouched, the creases plain to see on the cloth.
TEST(ClothesItems, TheCreasesStayInsideTheGarmentAndUnderItsLineArt) {
  for (const Item& item : items()) {
    SCOPED_TRACE(item.name());
    const Pack::View smooth = pack().view(item.frame("Wear") + ".png");
    const Pack::View creased = pack().view(item.frame("WearI") + ".png");
    ASSERT_TRUE(smooth.f && creased.f);
    EXPECT_EQ(smooth.f->sourceW, creased.f->sourceW);
    EXPECT_EQ(smooth.f->sourceH, creased.f->sourceH);
    int outside = 0, ink = 0, inkChanged = 0, garment = 0, changed = 0;
    for (double v = 0.5; v < smooth.f->sourceH; v += 1) {
      for (double u = 0.5; u < smooth.f->sourceW; u += 1) {
        const pack_pixels::Rgba a = pack_pixels::framePixel(*smooth.page, *smooth.f, u, v);
        const pack_pixels::Rgba b = pack_pixels::framePixel(*creased.page, *creased.f, u, v);
        if (a.a == 0) {
          outside += b.a > 0;
          continue;
        }
        const int diff = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
        ++garment;
        changed += diff > 24;
        // Line art: opaque and near the outlines' dark plum (0x3b2640), which every outline
        // leans three quarters of the way towards from its fill.
        if (a.a == 255 && std::hypot(a.r - 0x3b, a.g - 0x26, a.b - 0x40) < 60) {
          ++ink;
          inkChanged += diff > 6;
        }
      }
    }
    EXPECT_EQ(outside, 0) << "crease pixels outside the garment";
    ASSERT_GT(ink, 500);
    EXPECT_LE(inkChanged, ink / 200) << inkChanged << " of " << ink << " line-art pixels creased";
    EXPECT_GE(changed, garment / 50) << "creases on " << changed << " of " << garment << " pixels";
  }
}

// The paper pattern on the wall is the item's own: its tinted shape is the garment's outline.
TEST(ClothesItems, ThePatternOnTheWallIsTheItemsOwn) {
  for (const Item& item : items()) {
    SCOPED_TRACE(item.name());
    const Pack::View card = pack().view(item.frame("Pattern") + ".png");
    const Pack::View wear = pack().view(item.frame("Wear") + ".png");
    ASSERT_TRUE(card.f && wear.f);
    // The shape on the card: what differs from its paper, away from its edge and its pins.
    const pack_pixels::Rgba paper = pack_pixels::framePixel(*card.page, *card.f, 22, 20);
    auto shape = [&](double u, double v) {
      const pack_pixels::Rgba c = pack_pixels::framePixel(*card.page, *card.f, u, v);
      return c.a == 255 &&
             std::abs(c.r - paper.r) + std::abs(c.g - paper.g) + std::abs(c.b - paper.b) > 30;
    };
    Box s{1e9, 1e9, -1e9, -1e9};
    for (double v = 14; v < card.f->sourceH - 22; v += 1) {
      for (double u = 12; u < card.f->sourceW - 14; u += 1) {
        if (!shape(u, v)) continue;
        s = {std::min(s.x0, u), std::min(s.y0, v), std::max(s.x1, u + 1), std::max(s.y1, v + 1)};
      }
    }
    ASSERT_LT(s.x0, s.x1) << "nothing drawn on the card";
    // The garment's shape, laid over the card's by their boxes.
    Box g{1e9, 1e9, -1e9, -1e9};
    for (double v = 0.5; v < wear.f->sourceH; v += 1) {
      for (double u = 0.5; u < wear.f->sourceW; u += 1) {
        if (wear.alpha(u, v) < 128) continue;
        g = {std::min(g.x0, u), std::min(g.y0, v), std::max(g.x1, u + 1), std::max(g.y1, v + 1)};
      }
    }
    EXPECT_NEAR((s.x1 - s.x0) / (s.y1 - s.y0), (g.x1 - g.x0) / (g.y1 - g.y0), 0.08)
        << "the card's shape is not the garment's";
    int both = 0, either = 0;
    for (double y = 0.02; y < 1; y += 0.02) {
      for (double x = 0.02; x < 1; x += 0.02) {
        const bool a = shape(s.x0 + x * (s.x1 - s.x0), s.y0 + y * (s.y1 - s.y0));
        const bool b = wear.alpha(g.x0 + x * (g.x1 - g.x0), g.y0 + y * (g.y1 - g.y0)) >= 128;
        both += a && b;
        either += a || b;
      }
    }
    EXPECT_GE(both, either * 85 / 100) << "the card's shape covers " << both << " of " << either;
  }
}

// Trousers, shorts and dungarees have two legs: a gap between them from the hem well up.
TEST(ClothesItems, LegsStandApart) {
  const struct {
    Item item;
    double share;  // of the garment's height
  } kLegged[] = {{{1, 4}, 0.5}, {{2, 3}, 0.25}, {{2, 4}, 0.3}};
  for (const auto& [item, share] : kLegged) {
    SCOPED_TRACE(item.name());
    const Pack::View wear = pack().view(item.frame("Wear") + ".png");
    ASSERT_TRUE(wear.f);
    const Box b = drawnBox(*wear.f);
    const double mid = (b.x0 + b.x1) / 2;
    // Up the middle from the hem, the bottom of the legs.
    double hem = b.y1;
    for (double u = b.x0; u < b.x1; u += 1) {
      for (double v = b.y0; v < b.y1; v += 1) {
        if (wear.alpha(u, v) > 0) {
          hem = std::min(hem, v);
          break;
        }
      }
    }
    double gap = hem;
    while (gap < b.y1 && wear.alpha(mid, gap) == 0) gap += 1;
    EXPECT_GE(gap - hem, share * (b.y1 - hem)) << "the legs part " << gap - hem << " px up";
  }
}

TEST(ClothesItems, TheDecorationSitsOnTheGarment) {
  for (const Item& item : items()) {
    SCOPED_TRACE(item.name());
    const Decorating d = readDecorating(item.key());
    const Pack::View wear = pack().view(item.frame("Wear") + ".png");
    const double scale = item.line == 1 ? 0.8 : 1.0;
    for (const std::string& deco : d.decorations) {
      const Pack::View decoView = pack().view(deco);
      ASSERT_TRUE(decoView.f) << deco;
      const FrameInfo& f = *decoView.f;
      int all = 0, on = 0;
      for (double v = 0.5; v < f.sourceH; v += 2) {
        for (double u = 0.5; u < f.sourceW; u += 2) {
          if (decoView.alpha(u, v) < 128) continue;
          ++all;
          const double gu = d.places[0].x + (u - f.sourceW / 2) * scale;
          const double gv = d.places[0].y + (v - f.sourceH / 2) * scale;
          on += wear.alpha(gu, gv) == 255;
        }
      }
      ASSERT_GT(all, 0) << deco << " is empty";
      EXPECT_GE(on, all * 99 / 100)
          << deco << ": " << all - on << " of " << all << " pixels hang off the garment";
    }
  }
}

// Each effect file through the engine's own particle system: it reads, its texture is there, it
// shows particles, and a one-off burst is gone by itself a while later; the iron's steam goes on.
TEST(ClothesParticles, EveryEffectPlaysAndOneOffBurstsEndByThemselves) {
  cb::headless::HarnessOptions options;
  options.assets = CB_ASSETS;
  cb::headless::Harness h(options);
  cb::Scene* scene = cb::Scene::create();
  h.runScene(scene);
  const char* const kFiles[] = {"Tap_Part_1.plist",     "ALL_Clean.plist",     "LC_Part_3.plist",
                                "Iron_Part.plist",      "Spark_Part_1.plist",  "Part_Heart1.plist",
                                "Part_Confatti1.plist", "Part_Confatti2.plist"};
  for (const char* file : kFiles) {
    SCOPED_TRACE(file);
    cb::ParticleSystem* effect = cb::ParticleSystem::create(file);
    ASSERT_TRUE(effect);
    EXPECT_TRUE(effect->getTexture()) << "no texture";
    effect->setPosition({512, 384});
    scene->addChild(effect);
    const bool endless = std::string(file) == "Iron_Part.plist";
    EXPECT_EQ(effect->getDuration() < 0, endless) << "duration " << effect->getDuration();
    h.advance(0.2f);
    EXPECT_GT(effect->getParticleCount(), 5u);
    h.advance(4.8f);
    if (endless) {
      EXPECT_EQ(effect->getParent(), scene);
      EXPECT_GT(effect->getParticleCount(), 5u);
      effect->removeFromParent();
    } else {
      EXPECT_EQ(scene->getChildrenCount(), 0u) << "the burst is still there after 5 s";
    }
    h.step();
  }
  EXPECT_EQ(h.engine().assets().missingCount(), 0u);
}
