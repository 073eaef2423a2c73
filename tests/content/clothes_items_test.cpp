// The clothes workshop's twelve items as the four clothes scenes see them in the pack: their
// level data read with the game's readers, their frames through the atlases, their pictures
// pixel by pixel. The pictures and the data come from one description in the generator; these
// tests hold them to agreeing the way the scenes use them: the mover runs on the painted line,
// the wooden parts land on their dotted places and wait beside the cloth, the seam follows the
// garment's edge and the garment stays in the window as it turns under the needle, the
// decoration sits on the garment, and every effect file plays and (a one-off) ends by itself.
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
    m.starts.push_back({s.x - 50, s.y});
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

// Two window sizes the scenes must look right on.
struct Window {
  double W, H;
  double kx() const { return W / 1024; }
  double ky() const { return H / 768; }
};
const Window kWindows[] = {{1024, 768}, {1920, 1080}};

constexpr double kPi = 3.14159265358979;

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
    std::vector<std::string> names = {item.frame("Cloth"), item.frame("Wear"), item.frame("WearI")};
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
    EXPECT_LT(doubled, pixels / 50) << "pieces overlap beyond their seams";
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
      EXPECT_NEAR(dots.cx(), placed.cx(), 2) << place;
      EXPECT_NEAR(dots.cy(), placed.cy(), 2) << place;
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
      // On the window: the cloth's centre at canvas (612, 384), the cloth scaled by ky.
      for (const Window& win : kWindows) {
        auto wx = [&](double u) { return 612 * win.kx() + (u - cloth.sourceW / 2) * win.ky(); };
        auto wy = [&](double v) { return 384 * win.ky() + (v - cloth.sourceH / 2) * win.ky(); };
        EXPECT_GE(wx(wait.x0), 180 * win.ky()) << wood << " waits on the tool shelf, " << win.W;
        EXPECT_LE(wx(wait.x1), win.W) << wood << " waits off the window, " << win.W;
        EXPECT_GE(wy(wait.y0), 0) << wood << ", " << win.W;
        EXPECT_LE(wy(wait.y1), win.H) << wood << ", " << win.W;
      }
    }
  }
}

TEST(ClothesItems, TheSeamFollowsTheGarmentsEdgeAndRunsOneWayUnderTheNeedle) {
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
      // After the garment turns by its angle, the way to the next stitch points the same way
      // under the needle for every stitch (within a wide bend at the corners).
      const double dx = m.seam[k + 1].x - p.x, dy = m.seam[k + 1].y - p.y;
      EXPECT_GE(std::hypot(dx, dy), 8) << "stitch " << k;
      EXPECT_LE(std::hypot(dx, dy), 30) << "stitch " << k;
      const double t = m.seamAngles[k] * kPi / 180;  // clockwise
      const double sx = dx * std::cos(t) + dy * std::sin(t),
                   sy = -dx * std::sin(t) + dy * std::cos(t);
      const double heading = std::atan2(sy, sx) * 180 / kPi;
      EXPECT_NEAR(heading, -30, 50) << "stitch " << k;
    }
  }
}

TEST(ClothesItems, TheGarmentStaysInTheWindowAtEveryStitch) {
  const FrameInfo& body = *pack().frame("G1L1_SMachine1.png");
  for (const Item& item : items()) {
    SCOPED_TRACE(item.name());
    const Making m = readMaking(item.key());
    const Pack::View wear = pack().view(item.frame("Wear") + ".png");
    ASSERT_TRUE(wear.f);
    const FrameInfo& g = *wear.f;
    // The garment's edge pixels.
    std::vector<cb::Vec2> edge;
    for (double v = 0.5; v < g.sourceH; v += 3) {
      for (double u = 0.5; u < g.sourceW; u += 3) {
        if (wear.alpha(u, v) == 0) continue;
        if (wear.alpha(u - 3, v) == 0 || wear.alpha(u + 3, v) == 0 || wear.alpha(u, v - 3) == 0 ||
            wear.alpha(u, v + 3) == 0) {
          edge.push_back({float(u), float(v)});
        }
      }
    }
    for (const Window& win : kWindows) {
      const double ky = win.ky();
      double worst = 0;
      for (size_t k = 0; k < m.seam.size(); ++k) {
        // The garment hangs from its stitch point at (318, 310) of the machine's body, which
        // stands at the window's right edge, canvas y 450, scaled by ky; it turns by its angle.
        const double t = m.seamAngles[k] * kPi / 180;
        for (const cb::Vec2& p : edge) {
          const double dx = p.x - m.seam[k].x, dy = p.y - m.seam[k].y;
          const double bx = 318 + dx * std::cos(t) + dy * std::sin(t);
          const double by = 310 - dx * std::sin(t) + dy * std::cos(t);
          const double x = win.W - (body.sourceW - bx) * ky,
                       y = 450 * ky + (by - body.sourceH / 2) * ky;
          worst = std::max({worst, -x, x - win.W, -y, y - win.H});
        }
      }
      EXPECT_LE(worst, 0) << "the garment leaves the " << win.W << " x " << win.H << " window by "
                          << worst << " pixels";
    }
  }
}

TEST(ClothesItems, TheGarmentFitsBetweenTheToolsWhenIroningAndDecorating) {
  const FrameInfo& stand = *pack().frame("G1L1_IronStand.png");
  const FrameInfo& bar = *pack().frame("PBar_C1.png");
  const Pixels done = pack_pixels::decode(kPack / "BTN_Right.png");
  for (const Window& win : kWindows) {
    const double kx = win.kx(), ky = win.ky();
    // A centred frame's drawn box in the window.
    auto onWindow = [&](const FrameInfo& f, double x, double y, double scale) {
      const Box b = drawnBox(f);
      return Box{x + (b.x0 - f.sourceW / 2) * scale, y + (b.y0 - f.sourceH / 2) * scale,
                 x + (b.x1 - f.sourceW / 2) * scale, y + (b.y1 - f.sourceH / 2) * scale};
    };
    const Box standBox = onWindow(stand, 860 * kx, 400 * ky, ky);
    const Box barBox = onWindow(bar, win.W / 2 - 500 * ky, 384 * ky, ky);
    EXPECT_GE(barBox.x0, 0) << "the progress bar is cut off, " << win.W;
    const Box doneBox{win.W - 320 * ky - done.w / 2.0 * ky, 700 * ky - done.h / 2.0 * ky,
                      win.W - 320 * ky + done.w / 2.0 * ky, 700 * ky + done.h / 2.0 * ky};
    const Box panel{win.W - 250 * ky, 0, win.W, win.H};
    for (const Item& item : items()) {
      SCOPED_TRACE(item.name());
      const Box g = onWindow(*pack().frame(item.frame("Wear") + ".png"), 450 * kx, 384 * ky, ky);
      EXPECT_TRUE(g.x0 >= 180 * ky && g.y0 >= 0 && g.y1 <= win.H) << "off the window, " << win.W;
      EXPECT_FALSE(g.overlaps(standBox)) << "on the iron stand, " << win.W;
      EXPECT_FALSE(g.overlaps(barBox)) << "on the progress bar, " << win.W;
      EXPECT_FALSE(g.overlaps(panel)) << "under the decorations' panel, " << win.W;
      EXPECT_FALSE(g.overlaps(doneBox)) << "under the done button, " << win.W;
    }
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
