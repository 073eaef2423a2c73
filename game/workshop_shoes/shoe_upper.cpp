#include "game/workshop_shoes/shoe_upper.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/sprite.h"
#include "game/core/layout.h"

using layout::within;

namespace {

constexpr int kWhite = -1;  // a piece that is never painted

// The shade of each upper piece, in tenths of the base colour.
const std::vector<int>& shadeTenths(int item) {
  static const std::array<std::vector<int>, SHOE_ITEM_COUNT> table = {{
      {10, 12, 7},
      {10, 7, 11, 7, 12, 9, 7, kWhite},
      {12, 10, 12, 8, 7, 10, 12, 7},
      {7, 11, 12, 11, 7, 10, 12},
  }};
  return table[static_cast<size_t>(item - 1)];
}

cb::Sprite* addFrame(cb::Node* parent, const std::string& frame, cb::Vec2 at, cb::Vec2 anchor,
                     int z) {
  cb::Sprite* s = cb::Sprite::createWithSpriteFrameName(frame);
  s->setAnchorPoint(anchor);
  s->setPosition(at);
  parent->addChild(s, z);
  return s;
}

// Strap and buckle halves, buttons with their studs, a bow: what the finished shoe wears.
void addTrimmings(cb::Sprite* sole, cb::Sprite* upper, int item, cb::Color3B base) {
  const cb::Vec2 corner(0.f, 0.f);
  switch (item) {
    case 1: {
      // The strap's back half behind the sole copy, its front half over the upper.
      addFrame(sole, "G2L2_Shoe1Cut4.png", within(sole, 0.24, 0.74), corner, 0)->setColor(base);
      addFrame(sole, "G2L2_Shoe1Cut5.png", within(sole, 0.24, 0.74), corner, 3)->setColor(base);
      break;
    }
    case 2: {
      // Three buttons down the upper, each with its own stud; they keep their own colours.
      const char* studs[] = {"G2L2_Shoe2Cut10.png", "G2L2_Shoe2Cut11.png", "G2L2_Shoe2Cut12.png"};
      const double at[][2] = {{0.5, 0.7}, {0.58, 0.62}, {0.65, 0.51}};
      for (int i = 0; i < 3; ++i) {
        cb::Sprite* button = addFrame(upper, "G2L2_Shoe2Cut9.png",
                                      within(upper, at[i][0], at[i][1]), {0.5f, 0.5f}, 3);
        addFrame(button, studs[i], {14, 17}, corner, 0);
      }
      break;
    }
    case 3: {
      addFrame(upper, "G2L2_Shoe1Cut4.png", within(upper, 0.2, 0.3), corner, 0)->setColor(base);
      addFrame(upper, "G2L2_Shoe1Cut5.png", within(upper, 0.2, 0.3), corner, 3)->setColor(base);
      break;
    }
    case 4: {
      addFrame(upper, "G2L2_Shoe4Cut8.png", within(upper, 0.27, 0.18), corner, 3)->setColor(base);
      break;
    }
    default:
      break;
  }
}

}  // namespace

const std::array<cb::Color3B, SHOE_COLOUR_COUNT>& shoeColourTable() {
  static const std::array<cb::Color3B, SHOE_COLOUR_COUNT> table = {{
      {60, 127, 211},
      {180, 54, 48},
      {220, 119, 4},
      {120, 58, 3},
      {82, 105, 14},
      {133, 44, 234},
      {231, 3, 9},
      {161, 71, 42},
      {50, 91, 187},
      {255, 112, 168},
      {155, 255, 112},
      {255, 155, 0},
      {209, 1, 241},
      {5, 127, 95},
      {237, 31, 131},
  }};
  return table;
}

cb::Color3B shoeShade(cb::Color3B base, int tenths) {
  // Whole tenths keep the products exact: 119 x 1.2 is 142, never 142.99999.
  auto channel = [tenths](uint8_t c) {
    return static_cast<uint8_t>(std::min(255, c * tenths / 10));
  };
  return {channel(base.r), channel(base.g), channel(base.b)};
}

std::vector<cb::Color3B> shoeShades(int item, cb::Color3B base) {
  std::vector<cb::Color3B> out;
  if (!isShoeItem(item)) return out;
  for (int tenths : shadeTenths(item)) {
    out.push_back(tenths == kWhite ? cb::Color3B{255, 255, 255} : shoeShade(base, tenths));
  }
  return out;
}

std::vector<cb::Vec2> shoeUpperOffsets(float soleWidth) {
  return {{0.5f * soleWidth, 60.f},
          {0.51f * soleWidth, 55.f},
          {0.5f * soleWidth, 62.f},
          {0.49f * soleWidth, 65.f}};
}

cb::Sprite* buildShoeUpper(cb::Sprite* sole, int item, cb::Color3B base, const std::string& mode,
                           const std::vector<cb::Vec2>& offsets, ShoeLook look) {
  sole->removeAllChildren();
  if (!isShoeItem(item) || offsets.size() < static_cast<size_t>(SHOE_ITEM_COUNT)) {
    // The scenes turn such an item away before they build anything; never index past the tables.
    cb::log("shoe upper: no upper for item %d", item);
    return nullptr;
  }
  const bool finished = look == ShoeLook::Finished;
  const std::vector<cb::Color3B> shades = shoeShades(item, base);
  const std::string number = std::to_string(item);

  if (finished) {
    // The sole's copy in front of the decorations that go behind the shoe.
    addFrame(sole, "G2L1_FooterB" + number + ".png", within(sole, 0.5, 0.5), {0.5f, 0.5f}, 1);
  }
  cb::Sprite* upper =
      addFrame(sole, "G2L1_FooterU" + number + ".png", offsets[static_cast<size_t>(item - 1)],
               {0.5f, 0.f}, finished ? 1 : 0);
  if (mode != "COLOR") return upper;

  // The white upper gives its shape; the pieces give the colour.
  upper->setOpacity(0);
  for (size_t n = 1; n <= shades.size(); ++n) {
    cb::Sprite* piece = addFrame(upper, "G2L2_Shoe" + number + "Cut" + std::to_string(n) + ".png",
                                 within(upper, 0.5, 0.5), {0.5f, 0.5f}, finished ? 1 : 0);
    piece->setColor(shades[n - 1]);
  }
  if (finished) addTrimmings(sole, upper, item, base);
  return upper;
}

cb::Sprite* buildSolePair(int item) {
  const std::string frame = cb::format("G2L1_FooterB%d.png", item);
  cb::Sprite* pair = cb::Sprite::createWithSpriteFrameName(frame);
  pair->setOpacity(0);
  addFrame(pair, frame, within(pair, 0.5, 1.0), {0.5f, 0.f}, 0);
  addFrame(pair, frame, within(pair, 0.5, 0.5), {0.5f, 0.5f}, 0);
  return pair;
}
