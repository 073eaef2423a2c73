// The layout on every window a child holds: at a moment of each scene, every box a child may
// touch lies whole inside the window, and the boxes a child must tell apart do not cover each
// other: no two touch boxes, no two pictures of different groups a row names (the title's words
// and the monkey), and no named picture drawn over a touch box. The boxes are the ones --boxes
// writes.
//
// A row is one scene at one moment, checked on every window size of kWindows. To check another
// scene or moment, add its line to kRows.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/runtime/director.h"
#include "engine/ui/picture_boxes.h"
#include "game/album/album.h"
#include "game/app/autoplay.h"
#include "game/app/launch.h"
#include "shop_test_support.h"

namespace {

struct LayoutRow {
  const char* scene;
  int line = 0;  // 0: as the scene opens by itself
  int item = 0;
  double at = 3.0;  // the moment, in game seconds after the scene opened
  // Played by the autoplay until then (the stage after a choice, the machine in); else no touch.
  bool played = false;
  // Groups of pictures, each by the start of its frame names ("MTitle", "MNK1_"), that must not
  // cover each other nor lie over a touch box; the pictures of one group may overlap.
  std::vector<std::string> apart = {};
  // The touch box tapped at 1 s, by its picture (a link, to show the grown-ups' gate).
  const char* tapFirst = nullptr;
  // Pictures that stand on others, each pair by the starts of their frame names (the palette's
  // tins on its shelves): every picture of `upper` is drawn over each picture of `lower` it
  // overlaps.
  struct Stack {
    const char* lower;
    const char* upper;
  };
  std::vector<Stack> stacked = {};
  int albumItems = 0;  // the album holds this many items (made in turn over the lines) first
};

void PrintTo(const LayoutRow& row, std::ostream* os) {
  *os << row.scene << " line " << row.line << " item " << row.item << " at " << row.at
      << (row.played ? " played" : "") << (row.tapFirst ? " after a tap on " : "")
      << (row.tapFirst ? row.tapFirst : "");
}

struct Window {
  int width, height;
};

void PrintTo(const Window& w, std::ostream* os) {
  *os << w.width << "x" << w.height;
}

// Landscape, 4:3 to 19.5:9: the iPads, the Android tablets, the phones.
const Window kWindows[] = {{1024, 768},  {1194, 834},  {2732, 2048}, {1280, 800},
                           {1920, 1080}, {2340, 1080}, {800, 480},   {844, 390}};

// clang-format off
// scene, line, item, moment, played by the autoplay, groups kept apart
const LayoutRow kRows[] = {
    // the title's name clear of the monkey (standing, waving, at the top of its jump, dancing
    // with its arms out) and of the bunting
    {"Title_Scene", 0, 0, 3.0, false, {"MTitle", "MNK1_", "MS_Deco1"}},
    {"Title_Scene", 0, 0, 4.5, false, {"MTitle", "MNK1_", "MS_Deco1"}},
    {"Title_Scene", 0, 0, 6.5, false, {"MTitle", "MNK1_", "MS_Deco1"}},
    {"Title_Scene", 0, 0, 7.0, false, {"MTitle", "MNK1_", "MS_Deco1"}},
    // the grown-ups' gate over the title (its tiles and close button the only touch boxes), and
    // the parents' corner
    {"Title_Scene", 0, 0, 3.0, false, {}, "BTN_Rate.png"},
    {"Parents_Corner", 0, 0, 2.0},
    {"Main_Level", 0, 0, 12.0},
    {"Level_Scene", 1, 0, 2.0},
    {"Level_Scene", 3, 0, 2.0},
    {"G1_LVL1", 1, 3, 2.5},
    {"G1_LVL2", 1, 3, 2.5},
    {"G1_LVL3", 1, 3, 2.5},
    {"G1_LVL4", 1, 3, 2.5},
    {"G2_LVL1", 3, 2, 6.0},
    {"G2_LVL2", 3, 2, 3.0},
    {"G2_LVL3", 3, 2, 4.0},
    {"G2_LVL4", 3, 2, 3.0},
    {"G1_LVL1", 2, 4, 2.5},
    {"G1_LVL1", 1, 3, 20.0, true},
    {"G1_LVL2", 1, 3, 8.0, true},
    {"G1_LVL3", 1, 3, 6.0, true},
    {"G1_LVL4", 2, 6, 6.0, true},
    {"G2_LVL1", 3, 1, 10.0, true},
    {"G2_LVL3", 3, 4, 8.0, true},
    {"G2_LVL4", 3, 4, 6.0, true},
    // The clothes workshop: the wooden parts waiting beside the desk's decorations, the cuts
    // being traced; the sewing's first second and mid-seam, clear of the hand wheel; the ironing
    // and the decorating, the item's pattern on the wall.
    {"G1_LVL1", 1, 1, 1.5, false, {"G1L1_Deco"}},
    {"G1_LVL1", 1, 6, 1.5, false, {"G1L1_Deco"}},
    {"G1_LVL1", 2, 4, 1.5, false, {"G1L1_Deco"}},
    {"G1_LVL1", 2, 2, 14.0, true, {"G1L1_Deco"}},
    {"G1_LVL2", 1, 1, 1.0, false, {"G1L1_SMachine5", "G1L1_Pattern"}},
    {"G1_LVL2", 2, 5, 4.0, true, {"G1L1_SMachine5", "G1L2_Pattern"}},
    {"G1_LVL3", 1, 6, 1.0, false, {"PBar_C1", "G1L1_Pattern"}},
    {"G1_LVL3", 2, 3, 4.0, true, {"PBar_C1", "G1L2_Pattern"}},
    {"G1_LVL4", 2, 2, 2.5, false, {"G1L2_Pattern"}},
    {"G1_LVL4", 1, 5, 4.0, true, {"G1L1_Pattern"}},
    {"Level_Scene", 2, 0, 2.0},
    // the palettes' tins, decorations and trimmings on their shelves
    {"G2_LVL2", 3, 1, 3.0, false, {}, nullptr, {{"G2L2_Desk", "G2L2_ClrT"}}},
    {"G2_LVL4", 3, 3, 3.0, false, {}, nullptr, {{"G2L2_Desk", "Deco_"}}},
    {"G1_LVL4", 1, 2, 2.5, false, {}, nullptr, {{"G2L2_Desk", "G1L1_Wear2_Thumb"}}},
    // sole cutting half way round and the finished pair; painting's machine and cans in, before
    // and between presses; nailing boots and flats with a nail half driven
    {"G2_LVL1", 3, 3, 6.0, true},
    {"G2_LVL1", 3, 4, 21.5, true},
    {"G2_LVL2", 3, 2, 8.5, true},
    {"G2_LVL2", 3, 4, 11.0, true},
    {"G2_LVL3", 3, 2, 6.5, true},
    {"G2_LVL3", 3, 4, 3.0, true},
    // The album: empty, its first pages, the next pages with both arrows, a card shown large.
    {"Album_Scene", 0, 0, 1.5, false, {}, nullptr, {}, 0},
    {"Album_Scene", 0, 0, 1.5, false, {"Album_Card"}, nullptr, {}, 9},
    {"Album_Scene", 0, 0, 1.5, true, {"Album_Card"}, nullptr, {}, 9},
    {"Album_Scene", 0, 0, 3.0, true, {}, nullptr, {}, 9},
};
// clang-format on

// A box covers another when their overlap is more than this share of the smaller one: pictures
// drawn side by side may share a transparent margin, not a place a child taps.
constexpr float kCoverShare = 0.05f;
// Rounding of scaled positions.
constexpr float kSlack = 0.5f;

float overlapArea(const cb::Rect& a, const cb::Rect& b) {
  const float w = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
  const float h = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
  return w > 0 && h > 0 ? w * h : 0.f;
}

std::string describe(const cb::PictureBox& b) {
  return cb::format("%s at (%.0f, %.0f) %.0f x %.0f", b.frame.c_str(), b.rect.origin.x,
                    b.rect.origin.y, b.rect.size.width, b.rect.size.height);
}

class LayoutTable : public shop_test::GameTest,
                    public ::testing::WithParamInterface<std::tuple<LayoutRow, Window>> {
 protected:
  void TearDown() override {
    clearStartScene();
    GameTest::TearDown();
  }

  // Taps the middle of the touch box showing `picture`, as --boxes gives it.
  void tapBox(const std::string& picture, cb::Size window) {
    const cb::Director& d = h().engine().director();
    for (const cb::PictureBox& b :
         cb::pictureBoxes(d.lastDrawList(), d.getRunningScene(), window)) {
      if (!b.touch || b.frame != picture) continue;
      h().tap(cb::Vec2(b.rect.getMidX(), window.height - b.rect.getMidY()));
      return;
    }
    ADD_FAILURE() << "no touch box of " << picture;
  }

  // The boxes of the row's scene at its moment on `window`.
  std::vector<cb::PictureBox> boxesAt(const LayoutRow& row, cb::Size window) {
    start(window);
    Album album = Album::ofThisGame();
    for (int n = 0; n < row.albumItems; ++n) {
      AlbumRecord r;
      r.made.line = *productLineNumbered(1 + n % 3);
      r.made.item = 1 + n / 3;
      if (r.made.line == ProductLine::Shoes) r.made.colour = cb::Color3B{50, 91, 187};
      r.animal = ALL_ANIMALS[static_cast<size_t>(n) % ALL_ANIMALS.size()];
      album.add(r);
    }
    LaunchValues values;
    if (row.line) values.line = row.line;
    if (row.item) values.item = row.item;
    std::string error;
    EXPECT_TRUE(openScene(row.scene, values, &error)) << error;
    std::unique_ptr<Autoplay> autoplay;
    if (row.played) {
      AutoplayOptions o;
      o.customers = 1;
      o.endWhenDone = false;
      autoplay = std::make_unique<Autoplay>(o);
    }
    bool tapped = false;
    while (h().time() + 1e-6 < row.at) {
      if (autoplay) autoplay->update();
      if (row.tapFirst && !tapped && h().time() >= 1.0) {
        tapped = true;
        tapBox(row.tapFirst, window);
      }
      h().step();
    }
    const cb::Director& d = h().engine().director();
    EXPECT_EQ(d.getRunningScene()->sceneName(), row.scene)
        << "the scene has gone by " << row.at << " s";
    EXPECT_FALSE(d.isInTransition()) << "a moment in the middle of a fade";
    std::vector<cb::PictureBox> boxes;
    for (cb::PictureBox& b : cb::pictureBoxes(d.lastDrawList(), d.getRunningScene(), window))
      if (b.scene == row.scene) boxes.push_back(std::move(b));
    return boxes;
  }
};

TEST_P(LayoutTable, TouchBoxesLieInsideTheWindowAndApart) {
  const auto& [row, size] = GetParam();
  const cb::Size window(float(size.width), float(size.height));
  const std::vector<cb::PictureBox> boxes = boxesAt(row, window);
  if (row.tapFirst) {
    // What the tap opened lies over what was tapped.
    for (const cb::PictureBox& b : boxes)
      EXPECT_FALSE(b.touch && b.frame == row.tapFirst) << describe(b) << " is still free";
  }

  // What must be told apart, in draw order: each touch box on its own, the named pictures by
  // their group.
  struct Apart {
    const cb::PictureBox* box;
    int group;  // -1: a touch box
  };
  std::vector<Apart> apart;
  for (const cb::PictureBox& b : boxes) {
    if (b.touch) {
      apart.push_back({&b, -1});
      EXPECT_TRUE(b.rect.getMinX() >= -kSlack && b.rect.getMinY() >= -kSlack &&
                  b.rect.getMaxX() <= window.width + kSlack &&
                  b.rect.getMaxY() <= window.height + kSlack)
          << describe(b) << " sticks out of the " << size.width << " x " << size.height
          << " window";
      continue;
    }
    for (size_t g = 0; g < row.apart.size(); ++g) {
      if (b.frame.rfind(row.apart[g], 0) == 0) apart.push_back({&b, int(g)});
    }
  }
  for (size_t i = 0; i < apart.size(); ++i) {
    for (size_t j = i + 1; j < apart.size(); ++j) {
      const Apart& under = apart[i];
      const Apart& over = apart[j];
      // Pictures of one group go together; a named picture under a touch box leaves it free.
      if (under.group >= 0 && under.group == over.group) continue;
      if (under.group >= 0 && over.group < 0) continue;
      const cb::Rect& a = under.box->rect;
      const cb::Rect& b = over.box->rect;
      const float smaller = std::min(a.size.width * a.size.height, b.size.width * b.size.height);
      EXPECT_LE(overlapArea(a, b), kCoverShare * smaller + kSlack)
          << describe(*over.box) << " covers " << describe(*under.box) << " (a share of "
          << overlapArea(a, b) / smaller << " of the smaller)";
    }
  }
}

TEST_P(LayoutTable, WhatStandsOnAPictureIsDrawnOverIt) {
  const auto& [row, size] = GetParam();
  if (row.stacked.empty()) return;
  const std::vector<cb::PictureBox> boxes =
      boxesAt(row, cb::Size(float(size.width), float(size.height)));
  const auto starts = [](const cb::PictureBox& b, const char* start) {
    return b.frame.rfind(start, 0) == 0;
  };
  for (const LayoutRow::Stack& stack : row.stacked) {
    int uppers = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
      if (!starts(boxes[i], stack.upper)) continue;
      ++uppers;
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        EXPECT_FALSE(starts(boxes[j], stack.lower) &&
                     overlapArea(boxes[i].rect, boxes[j].rect) > kSlack)
            << describe(boxes[j]) << " is drawn over " << describe(boxes[i]);
      }
    }
    EXPECT_GT(uppers, 0) << "no picture starting " << stack.upper << " is shown";
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, LayoutTable,
                         ::testing::Combine(::testing::ValuesIn(kRows),
                                            ::testing::ValuesIn(kWindows)));

}  // namespace
