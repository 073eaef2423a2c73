// The shoe workshop's pictures and data, read from the built pack the way the game reads them:
// each shoe's laser path lies on the outline the child sees and is long enough, and each shoe has
// a sole of its own; every decoration place is on its shoe; every white upper sits on its sole;
// every nail's tip meets the sole and its head stays on it; the painted panels make the upper
// again, each reaching under the next, and the paint lies under the upper's lines; the paint pots
// show the paint colours; the particle files parse and the one-off ones end.
#include "game/core/workshop_numbers.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/sprite_frame_cache.h"
#include "engine/core/value.h"
#include "tests/content/pack_names.h"
#include "tests/content/pack_pixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kPack = CB_ASSETS;

using pack_pixels::readFile;

cb::Value readPlist(const std::string& name) {
  const std::string bytes = readFile(kPack / name);
  return cb::parsePlistBytes(bytes.data(), bytes.size(), name);
}

using Rgba = pack_pixels::Pixels;

Rgba decodePng(const fs::path& p) {
  return pack_pixels::decode(p);
}

const uint8_t* pixelAt(const Rgba& page, int x, int y) {
  return page.px.data() + (static_cast<size_t>(y) * page.w + x) * 4;
}

// A sprite frame as the game sees it: its untrimmed size, and its pixels by (u, v) from the
// bottom-left corner, v up.
struct Picture {
  std::string atlas;
  int w = 0, h = 0;
  std::vector<uint8_t> px;  // untrimmed RGBA, rows from the bottom
  const uint8_t* at(int u, int v) const { return px.data() + (static_cast<size_t>(v) * w + u) * 4; }
  uint8_t alpha(int u, int v) const {
    if (u < 0 || v < 0 || u >= w || v >= h) return 0;
    return at(u, v)[3];
  }
};

// Every frame of every atlas the game loads; a frame's pixels are unpacked (and its page decoded)
// the first time a test asks for it.
class Frames {
 public:
  Frames() {
    for (const std::string& atlas : pack_names::atlases()) {
      cb::AtlasData data = cb::parseAtlas(readPlist(atlas + ".plist"));
      for (const cb::AtlasFrame& f : data.frames) {
        ++count_[f.name];
        where_[f.name] = {atlas, data.textureFile, f};
      }
    }
  }
  const Picture* find(const std::string& name) const {
    auto done = unpacked_.find(name);
    if (done != unpacked_.end()) return &done->second;
    auto it = where_.find(name);
    if (it == where_.end()) return nullptr;
    const Where& w = it->second;
    auto page = pages_.find(w.texture);
    if (page == pages_.end()) page = pages_.emplace(w.texture, decodePng(kPack / w.texture)).first;
    return &(unpacked_[name] = unpack(w, page->second));
  }
  int count(const std::string& name) const {
    auto it = count_.find(name);
    return it == count_.end() ? 0 : it->second;
  }

 private:
  struct Where {
    std::string atlas, texture;
    cb::AtlasFrame frame;
  };

  static Picture unpack(const Where& w, const Rgba& page) {
    const cb::AtlasFrame& f = w.frame;
    Picture p;
    p.atlas = w.atlas;
    p.w = static_cast<int>(f.originalSize.width);
    p.h = static_cast<int>(f.originalSize.height);
    p.px.assign(static_cast<size_t>(p.w) * p.h * 4, 0);
    const int tw = static_cast<int>(f.rect.size.width), th = static_cast<int>(f.rect.size.height);
    const int left = static_cast<int>(std::lround((p.w - tw) / 2.0 + f.offset.x));
    const int bottom = static_cast<int>(std::lround((p.h - th) / 2.0 + f.offset.y));
    for (int ty = 0; ty < th && page.w > 0; ++ty) {
      for (int tx = 0; tx < tw; ++tx) {
        const int u = left + tx, v = bottom + (th - 1 - ty);
        if (u < 0 || v < 0 || u >= p.w || v >= p.h) continue;
        const uint8_t* src = pixelAt(page, static_cast<int>(f.rect.origin.x) + tx,
                                     static_cast<int>(f.rect.origin.y) + ty);
        std::memcpy(p.px.data() + (static_cast<size_t>(v) * p.w + u) * 4, src, 4);
      }
    }
    return p;
  }

  std::map<std::string, Where> where_;
  std::map<std::string, int> count_;
  mutable std::map<std::string, Rgba> pages_;
  mutable std::map<std::string, Picture> unpacked_;
};

const Frames& frames() {
  static const Frames f;
  return f;
}

const Picture& frame(const std::string& name) {
  static const Picture none;
  const Picture* p = frames().find(name);
  return p ? *p : none;
}

struct Point {
  float x, y;
};

std::vector<Point> pointTexts(const cb::Value& array) {
  std::vector<Point> out;
  for (const cb::Value& v : array.asArrayChecked()) {
    const std::string text = v.asString();
    const size_t comma = text.find(',');
    out.push_back({std::stof(text.substr(0, comma)), std::stof(text.substr(comma + 1))});
  }
  return out;
}

// Shoe `item`'s name for a cut sole picture or its laser path: the first shoe's plain, each
// other's with its number after it ("G2L1_ShapeL1_2.png", "DOT_V2_2").
std::string cutSoleName(const std::string& name, int item, const std::string& suffix = ".png") {
  return (item == 1 ? name : name + "_" + std::to_string(item)) + suffix;
}

std::vector<Point> laserPath(int item) {
  return pointTexts(readPlist("DataMap1.plist").at("G2L1_V2").at(cutSoleName("DOT_V2", item, "")));
}

std::string itemName(const char* prefix, int item, const char* suffix) {
  return prefix + std::to_string(item) + suffix;
}

const int kPieces[] = {3, 8, 8, 7};

// The whole shoe (sole with its upper) in the sole's pixels: opaque where either is.
uint8_t shoeAlpha(int item, double u, double v) {
  const Picture& sole = frame(itemName("G2L1_FooterB", item, ".png"));
  const Picture& upper = frame(itemName("G2L1_FooterU", item, ".png"));
  const double left = SHOE_UPPER_PLACES[item - 1].widthFraction * sole.w - upper.w / 2.0;
  const double bottom = SHOE_UPPER_PLACES[item - 1].height;
  const int su = static_cast<int>(std::floor(u)), sv = static_cast<int>(std::floor(v));
  const int uu = static_cast<int>(std::floor(u - left)),
            uv = static_cast<int>(std::floor(v - bottom));
  return std::max(sole.alpha(su, sv), upper.alpha(uu, uv));
}

TEST(ShoePack, EveryFrameTheShoeScenesNameIsInTheAtlasItsNameSays) {
  std::vector<std::pair<std::string, std::string>> named = {
      {"G2L1_Laser1.png", "G2L1_"}, {"G2L1_LaserM1.png", "G2L1_"}, {"Dot_Sprite.png", "G2L1_"},
      {"TableDeco_3.png", "G2L1_"}, {"G2L2_Stand1.png", "G2L2_"},  {"G2L2_Stand2.png", "G2L2_"},
      {"Right_Sign.png", "G2L2_"},  {"G2L2_McnA1.png", "G2L2_"},   {"G2L2_McnA2.png", "G2L2_"},
      {"G2L2_McnB1.png", "G2L2_"},  {"G2L2_McnB2.png", "G2L2_"},   {"G2L2_McnB3.png", "G2L2_"},
      {"G2L2_Spray1.png", "G2L2_"}, {"G2L2_Spray2.png", "G2L2_"},  {"Fogg_Img1.png", "G2L2_"},
      {"G2L3_Hammer.png", "G2L"},
  };
  for (int k = 1; k <= 3; ++k) {
    named.push_back({itemName("G2L3_Nail", k, ".png"), "G2L"});
    named.push_back({itemName("G2L3_NailHead", k, ".png"), "G2L"});
  }
  for (int k = 1; k <= 15; ++k) named.push_back({itemName("G2L2_ClrT", k, ".png"), "G2L2_"});
  for (int item = 1; item <= 4; ++item) {
    for (const char* cut : {"G2L1_ShapeL1", "G2L1_Shape1", "G2L1_Shape2", "G2L1_Shape3"}) {
      named.push_back({cutSoleName(cut, item), "G2L1_"});
    }
    named.push_back({itemName("G2L1_FooterB", item, ".png"), "G2L1_"});
    named.push_back({itemName("G2L1_FooterU", item, ".png"), "G2L1_"});
    for (int n = 1; n <= kPieces[item - 1]; ++n) {
      named.push_back(
          {"G2L2_Shoe" + std::to_string(item) + "Cut" + std::to_string(n) + ".png", "G2L2_"});
    }
  }
  for (const char* t :
       {"G2L2_Shoe1Cut4.png", "G2L2_Shoe1Cut5.png", "G2L2_Shoe2Cut9.png", "G2L2_Shoe2Cut10.png",
        "G2L2_Shoe2Cut11.png", "G2L2_Shoe2Cut12.png", "G2L2_Shoe4Cut8.png"}) {
    named.push_back({t, "G2L2_"});
  }
  for (const char* d : {"Deco_WingD1x.png", "Deco_WingD2x.png", "Deco_LineD1x.png"}) {
    named.push_back({d, "STKR_"});
  }
  const cb::Value data = readPlist("Data_V2.plist");
  for (int item = 1; item <= 4; ++item) {
    for (const cb::Value& c :
         data.at(itemName("DECO_WEAR_3_", item, "")).at("Deco_1").asArrayChecked()) {
      named.push_back({c.at("Thumb_Img").asString() + ".png", "STKR_"});
      named.push_back({c.at("Deco_Img").asString() + ".png", "STKR_"});
    }
  }
  for (const auto& [name, atlasPrefix] : named) {
    EXPECT_EQ(frames().count(name), 1) << name << " should be in the pack exactly once";
    if (const Picture* p = frames().find(name)) {
      EXPECT_EQ(p->atlas.rfind(atlasPrefix, 0), 0u) << name << " is in " << p->atlas;
    }
  }
  for (const char* file :
       {"G2L1_Lather1.png", "BG_P1.png", "BG_P2.png", "BG_P3.png", "BG_Q1.png", "BG_Q2.png"}) {
    const Rgba picture = decodePng(kPack / file);
    EXPECT_GT(picture.w, 0) << "no picture file " << file;
    if (std::string(file).rfind("BG_", 0) == 0) {
      EXPECT_EQ(picture.w, 1385) << file;
      EXPECT_EQ(picture.h, 768) << file;
    }
  }
}

TEST(ShoePack, EveryShoesLaserPathHasEnoughPointsCloseTogether) {
  for (int item = 1; item <= 4; ++item) {
    const std::vector<Point> path = laserPath(item);
    ASSERT_GE(path.size(), static_cast<size_t>(LASER_PATH_POINTS))
        << "item " << item << ": the cutter visits points 0 to " << LASER_LAST_DOT;
    const Picture& piece = frame(cutSoleName("G2L1_ShapeL1", item));
    for (size_t i = 0; i < static_cast<size_t>(LASER_PATH_POINTS); ++i) {
      EXPECT_TRUE(path[i].x >= 0 && path[i].y >= 0 && path[i].x < piece.w && path[i].y < piece.h)
          << "item " << item << ": point " << i << " lies outside the cut piece";
      if (i == 0) continue;
      const double d = std::hypot(path[i].x - path[i - 1].x, path[i].y - path[i - 1].y);
      EXPECT_GE(d, 3.0) << "item " << item << ": points " << i - 1 << " and " << i
                        << " are too close";
      EXPECT_LE(d, 9.0) << "item " << item << ": the burnt line breaks between points " << i - 1
                        << " and " << i;
    }
    // The last visited point closes the outline.
    EXPECT_LE(std::hypot(path[LASER_LAST_DOT].x - path[0].x, path[LASER_LAST_DOT].y - path[0].y),
              9.0);
  }
}

TEST(ShoePack, EveryLaserPathFollowsItsPaintedOutlineAndTheStencilShowsTheBurntLine) {
  for (int item = 1; item <= 4; ++item) {
    const Picture& outline = frame(cutSoleName("G2L1_Shape2", item));
    const Picture& stencil = frame(cutSoleName("G2L1_Shape1", item));
    const Picture& piece = frame(cutSoleName("G2L1_ShapeL1", item));
    ASSERT_GT(outline.w, 0) << "item " << item;
    // One size for every shoe: the scene measures the finger through the first one.
    EXPECT_EQ(piece.w, frame("G2L1_ShapeL1.png").w);
    EXPECT_EQ(piece.h, frame("G2L1_ShapeL1.png").h);
    for (const Picture* same : {&outline, &stencil, &frame(cutSoleName("G2L1_Shape3", item))}) {
      EXPECT_EQ(same->w, piece.w) << "item " << item;
      EXPECT_EQ(same->h, piece.h) << "item " << item;
    }
    const std::vector<Point> path = laserPath(item);
    for (size_t i = 0; i < path.size(); ++i) {
      const int u = static_cast<int>(path[i].x), v = static_cast<int>(path[i].y);
      EXPECT_GT(outline.alpha(u, v), 128)
          << "item " << item << ": point " << i << " is off the painted outline";
      // The point is on the cut piece's edge: opaque on one side, clear on the other.
      int inside = 0, outside = 0;
      for (int du = -4; du <= 4; ++du) {
        for (int dv = -4; dv <= 4; ++dv) {
          inside += piece.alpha(u + du, v + dv) == 255;
          outside += piece.alpha(u + du, v + dv) == 0;
        }
      }
      EXPECT_TRUE(inside > 0 && outside > 0)
          << "item " << item << ": point " << i << " is not on the cut sole's edge";
      // The burnt line (a dot about 10 px wide) shows: the stencil holds it all round.
      for (int du = -4; du <= 4; du += 4) {
        for (int dv = -4; dv <= 4; dv += 4) {
          EXPECT_GT(stencil.alpha(u + du, v + dv), 26)
              << "item " << item << ": the stencil cuts the line at point " << i;
        }
      }
    }
  }
}

TEST(ShoePack, EveryShoeHasASoleOfItsOwnShape) {
  // Any two shoes' cut soles differ over a good part of the larger one.
  for (int a = 1; a <= 4; ++a) {
    for (int b = a + 1; b <= 4; ++b) {
      const Picture& pa = frame(cutSoleName("G2L1_ShapeL1", a));
      const Picture& pb = frame(cutSoleName("G2L1_ShapeL1", b));
      int differ = 0, area = 0;
      for (int v = 0; v < pa.h; ++v) {
        for (int u = 0; u < pa.w; ++u) {
          const bool ina = pa.alpha(u, v) >= 128, inb = pb.alpha(u, v) >= 128;
          differ += ina != inb;
          area += ina || inb;
        }
      }
      EXPECT_GT(differ, area / 20) << "shoes " << a << " and " << b << " cut the same sole";
    }
  }
}

TEST(ShoePack, EveryDecorationPlaceIsOnItsShoeAndEveryChoiceHasAPlace) {
  const cb::Value data = readPlist("Data_V2.plist");
  for (int item = 1; item <= 4; ++item) {
    const cb::Value& entry = data.at(itemName("DECO_WEAR_3_", item, ""));
    const std::vector<Point> places = pointTexts(entry.at("DecoV2"));
    ASSERT_FALSE(places.empty()) << "item " << item;
    for (size_t p = 0; p < places.size(); ++p) {
      // The place and a little round it are on the opaque shoe.
      for (int du = -3; du <= 3; du += 3) {
        for (int dv = -3; dv <= 3; dv += 3) {
          EXPECT_EQ(shoeAlpha(item, places[p].x + du + 0.5, places[p].y + dv + 0.5), 255)
              << "item " << item << ": place " << p << " is not on the shoe";
        }
      }
    }
    const cb::ValueVector& choices = entry.at("Deco_1").asArrayChecked();
    ASSERT_FALSE(choices.empty()) << "item " << item;
    for (const cb::Value& c : choices) {
      const int parent = c.at("Parent_Deco").asIntChecked();
      EXPECT_TRUE(parent >= 0 && parent < static_cast<int>(places.size()))
          << "item " << item << ": " << c.at("Deco_Img").asString() << " goes to place " << parent;
      EXPECT_GT(c.at("Scale").asFloatChecked(), 0.2f);
      EXPECT_LT(c.at("Scale").asFloatChecked(), 2.0f);
      const std::string anchor = c.at("APoint").asString();
      const float ax = std::stof(anchor), ay = std::stof(anchor.substr(anchor.find(',') + 1));
      EXPECT_TRUE(ax >= 0 && ax <= 1 && ay >= 0 && ay <= 1) << anchor;
      // Put on its place at its scale, a decoration lies on the shoe (wings reach out behind it).
      const std::string name = c.at("Deco_Img").asString();
      if (name.find("Wing") != std::string::npos || parent < 0 ||
          parent >= static_cast<int>(places.size())) {
        continue;
      }
      const Picture& deco = frame(name + ".png");
      const float scale = c.at("Scale").asFloatChecked();
      int on = 0, all = 0;
      for (int v = 0; v < deco.h; ++v) {
        for (int u = 0; u < deco.w; ++u) {
          if (deco.alpha(u, v) < 128) continue;
          ++all;
          const double x = places[parent].x + (u + 0.5 - ax * deco.w) * scale;
          const double y = places[parent].y + (v + 0.5 - ay * deco.h) * scale;
          on += shoeAlpha(item, x, y) > 0;
        }
      }
      EXPECT_GE(on, all * 0.7) << "item " << item << ": " << name << " hangs off the shoe";
    }
  }
}

TEST(ShoePack, EveryUpperSitsOnItsSoleAndTheShoeFitsEveryScene) {
  for (int item = 1; item <= 4; ++item) {
    const Picture& sole = frame(itemName("G2L1_FooterB", item, ".png"));
    const Picture& upper = frame(itemName("G2L1_FooterU", item, ".png"));
    ASSERT_GT(sole.w, 0);
    ASSERT_GT(upper.w, 0);
    // Every column of the upper's bottom edge stands on the sole: no gap, no overhang.
    const double left = SHOE_UPPER_PLACES[item - 1].widthFraction * sole.w - upper.w / 2.0;
    const double bottom = SHOE_UPPER_PLACES[item - 1].height;
    int columns = 0;
    for (int u = 0; u < upper.w; ++u) {
      int lowest = -1;
      for (int v = 0; v < upper.h && lowest < 0; ++v) {
        if (upper.alpha(u, v) == 255) lowest = v;
      }
      if (lowest < 0 || lowest > 3) continue;  // the upper does not reach down here
      ++columns;
      EXPECT_EQ(sole.alpha(static_cast<int>(left + u + 0.5), static_cast<int>(bottom + lowest)),
                255)
          << "item " << item << ": the upper's column " << u << " hangs over nothing";
    }
    EXPECT_GT(columns, upper.w / 3) << "item " << item << ": the upper barely touches its sole";
    // Nailing shows the shoe upside down at 1.2 times, its sole 250 px up: it stays in the window.
    // Decorating stands it at 250 px: it stays under the top; painting at 230 on its stand.
    const double height = std::max<double>(sole.h, bottom + upper.h);
    EXPECT_LE(1.2 * height, 250) << "item " << item << " leaves the window when nailed";
    EXPECT_LE(250 + height, 768 - 60) << "item " << item;
  }
}

// The lowest row of a picture that is opaque (alpha 128 or more) in columns u0 to u1, or -1.
int lowestOpaqueRow(const Picture& p, int u0, int u1) {
  for (int v = 0; v < p.h; ++v) {
    for (int u = u0; u <= u1; ++u) {
      if (p.alpha(u, v) >= 128) return v;
    }
  }
  return -1;
}

TEST(ShoePack, EveryNailTipRestsOnTheTreadOfEveryShoeAndADrivenNailLeavesItsHeadOnIt) {
  // Nailing turns the shoe by half a turn at 1.2 times, the bottom middle of its sole 250 points
  // up, and hangs each nail by its top at 350 points, 200 points either side of the sole and at it.
  constexpr double kScale = 1.2, kSoleY = 250, kNailY = 350;
  for (int k = 1; k <= 3; ++k) {
    const Picture& nail = frame(itemName("G2L3_Nail", k, ".png"));
    const Picture& head = frame(itemName("G2L3_NailHead", k, ".png"));
    ASSERT_GT(nail.w, 0);
    ASSERT_GT(head.w, 0);
    const double tipY = kNailY - (nail.h - lowestOpaqueRow(nail, 0, nail.w - 1));
    for (int item = 1; item <= 4; ++item) {
      const Picture& sole = frame(itemName("G2L1_FooterB", item, ".png"));
      for (double dx : {-200.0, 0.0, 200.0}) {
        const int u = static_cast<int>(sole.w / 2.0 - dx / kScale);
        // The sole's bottom edge, the shoe's top when nailed, under the nail's tip.
        const int edge = lowestOpaqueRow(sole, u - 2, u + 2);
        ASSERT_GE(edge, 0) << "item " << item << ": no sole under the nail at " << dx;
        EXPECT_NEAR(tipY, kSoleY - kScale * edge, 1.5)
            << "item " << item << ", nail " << k << " at " << dx << ": the tip and the sole part";
        // The head, hung by its middle on the sole's bottom row at that column: its underside a
        // pixel or two into the tread, the rest standing out of it.
        int inner = -1000, outer = 1000;
        for (int hv = 0; hv < head.h; ++hv) {
          for (int hu = 0; hu < head.w; ++hu) {
            if (head.alpha(hu, hv) < 128) continue;
            inner = std::max(inner, hv - head.h / 2);
            outer = std::min(outer, hv - head.h / 2);
          }
        }
        EXPECT_TRUE(inner >= edge && inner <= edge + 2)
            << "item " << item << ": the head of nail " << k << " floats or sinks (" << inner
            << " against the tread at " << edge << ")";
        EXPECT_LE(outer, edge - 4) << "nail " << k << "'s head does not stand out of the sole";
      }
    }
  }
}

TEST(ShoePack, ThePanelsOfEachUpperLaidInOrderMakeTheUpperWithNoGapBetweenThem) {
  for (int item = 1; item <= 4; ++item) {
    const Picture& upper = frame(itemName("G2L1_FooterU", item, ".png"));
    std::vector<const Picture*> pieces;
    for (int n = 1; n <= kPieces[item - 1]; ++n) {
      const Picture& p =
          frame("G2L2_Shoe" + std::to_string(item) + "Cut" + std::to_string(n) + ".png");
      ASSERT_EQ(p.w, upper.w) << "item " << item << " piece " << n << " is not a full-size layer";
      ASSERT_EQ(p.h, upper.h) << "item " << item << " piece " << n;
      int opaque = 0;
      for (size_t i = 3; i < p.px.size(); i += 4) opaque += p.px[i] > 0;
      EXPECT_GT(opaque, 100) << "item " << item << " piece " << n << " is empty";
      pieces.push_back(&p);
    }
    // Laid one over the other as the scenes add them, the panels give the upper again.
    int wrong = 0;
    for (int v = 0; v < upper.h; ++v) {
      for (int u = 0; u < upper.w; ++u) {
        double alpha = 0;
        for (const Picture* p : pieces) alpha += p->alpha(u, v) / 255.0 * (1 - alpha);
        if (std::abs(alpha * 255 - upper.alpha(u, v)) > 8) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0) << "item " << item << ": the panels miss or double " << wrong << " pixels";
    // Where two panels meet inside the upper, the earlier one is solid under the later one's
    // edge, so a scaled-up shoe shows no background between them.
    int gaps = 0;
    for (int v = 1; v + 1 < upper.h; ++v) {
      for (int u = 1; u + 1 < upper.w; ++u) {
        if (upper.alpha(u, v) != 255) continue;
        for (size_t n = 0; n < pieces.size(); ++n) {
          if (pieces[n]->alpha(u, v) != 255) continue;  // the top panel here is at or after n
          bool later = false;
          for (size_t m = n + 1; m < pieces.size(); ++m) later |= pieces[m]->alpha(u, v) > 0;
          if (later) break;
          // n is the top panel: each neighbour inside the upper is solid in n or in one under it
          for (const auto& [du, dv] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            if (upper.alpha(u + du, v + dv) != 255) continue;
            bool covered = false;
            for (size_t k = 0; k <= n; ++k) covered |= pieces[k]->alpha(u + du, v + dv) == 255;
            if (!covered) ++gaps;
          }
          break;
        }
      }
    }
    EXPECT_EQ(gaps, 0) << "item " << item << ": " << gaps << " panel edges lie over nothing";
  }
}

TEST(ShoePack, TrimmingsLandOnTheirShoe) {
  // (item, trimming, parent: the sole or the upper, fraction of the parent's size for its corner
  // or centre)
  const struct {
    int item;
    const char* frame;
    bool onUpper;
    double fx, fy;
    bool centred;
  } trims[] = {
      {1, "G2L2_Shoe1Cut5.png", false, 0.24, 0.74, false},
      {2, "G2L2_Shoe2Cut9.png", true, 0.5, 0.7, true},
      {2, "G2L2_Shoe2Cut9.png", true, 0.58, 0.62, true},
      {2, "G2L2_Shoe2Cut9.png", true, 0.65, 0.51, true},
      {3, "G2L2_Shoe1Cut5.png", true, 0.2, 0.3, false},
      {4, "G2L2_Shoe4Cut8.png", true, 0.27, 0.18, false},
  };
  for (const auto& t : trims) {
    const Picture& sole = frame(itemName("G2L1_FooterB", t.item, ".png"));
    const Picture& upper = frame(itemName("G2L1_FooterU", t.item, ".png"));
    const Picture& trim = frame(t.frame);
    ASSERT_GT(trim.w, 0) << t.frame;
    double x = t.fx * (t.onUpper ? upper.w : sole.w), y = t.fy * (t.onUpper ? upper.h : sole.h);
    if (t.onUpper) {
      x += SHOE_UPPER_PLACES[t.item - 1].widthFraction * sole.w - upper.w / 2.0;
      y += SHOE_UPPER_PLACES[t.item - 1].height;
    }
    if (t.centred) {
      x -= trim.w / 2.0;
      y -= trim.h / 2.0;
    }
    // Most of the trimming's opaque pixels lie on the shoe.
    int on = 0, all = 0;
    for (int v = 0; v < trim.h; ++v) {
      for (int u = 0; u < trim.w; ++u) {
        if (trim.alpha(u, v) < 255) continue;
        ++all;
        on += shoeAlpha(t.item, x + u + 0.5, y + v + 0.5) == 255;
      }
    }
    EXPECT_GE(on, all * 0.6) << t.frame << " on item " << t.item << " sits beside the shoe";
  }
}

TEST(ShoePack, PaintPotsShowExactlyThePaintColours) {
  const uint8_t colours[15][3] = {{60, 127, 211}, {180, 54, 48},   {220, 119, 4},   {120, 58, 3},
                                  {82, 105, 14},  {133, 44, 234},  {231, 3, 9},     {161, 71, 42},
                                  {50, 91, 187},  {255, 112, 168}, {155, 255, 112}, {255, 155, 0},
                                  {209, 1, 241},  {5, 127, 95},    {237, 31, 131}};
  for (int k = 0; k < 15; ++k) {
    const Picture& pot = frame(itemName("G2L2_ClrT", k + 1, ".png"));
    ASSERT_GT(pot.w, 0);
    std::map<uint32_t, int> counts;
    for (size_t i = 0; i < pot.px.size(); i += 4) {
      if (pot.px[i + 3] == 255) {
        ++counts[(uint32_t(pot.px[i]) << 16) | (uint32_t(pot.px[i + 1]) << 8) | pot.px[i + 2]];
      }
    }
    const auto most =
        std::max_element(counts.begin(), counts.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    ASSERT_NE(most, counts.end());
    const uint32_t want =
        (uint32_t(colours[k][0]) << 16) | (uint32_t(colours[k][1]) << 8) | colours[k][2];
    EXPECT_EQ(most->first, want) << "G2L2_ClrT" << k + 1 << ".png shows another colour";
  }
}

TEST(ShoePack, ParticleFilesParseAndTheBurstsEnd) {
  const struct {
    const char* file;
    bool endless;
  } effects[] = {{"Part_Laser1.plist", true},
                 {"Part_Welding1.plist", true},
                 {"Part_Change1.plist", false},
                 {"Part_Fog1.plist", false},
                 {"Spark_Part_P1.plist", false}};
  for (const auto& e : effects) {
    const cb::Value p = readPlist(e.file);
    ASSERT_EQ(p.getType(), cb::Value::Type::Map) << e.file << " does not parse";
    for (const char* key : {"maxParticles", "particleLifespan", "startParticleSize", "emitterType",
                            "blendFuncSource", "blendFuncDestination"}) {
      EXPECT_NO_THROW(p.at(key).asFloatChecked()) << e.file << " lacks " << key;
    }
    const std::string texture = p.at("textureFileName").asString();
    EXPECT_GT(decodePng(kPack / texture).w, 0) << e.file << ": no texture " << texture;
    const double duration = p.at("duration").asFloatChecked();
    if (e.endless) {
      EXPECT_LT(duration, 0) << e.file << " should last until the scene removes it";
    } else {
      EXPECT_GE(duration, 0) << e.file << " should end by itself";
      // Emission plus the longest life: gone within a couple of seconds, so repeated presses
      // pile nothing up.
      const double life = p.at("particleLifespan").asFloatChecked() +
                          p.at("particleLifespanVariance").asFloatChecked();
      EXPECT_LE(duration + life, 2.5) << e.file;
    }
  }
}

}  // namespace
