#include "game/workshop_shoes/shoe_upper.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/core/workshop_numbers.h"
#include "engine/scene/sprite.h"
#include "game/core/layout.h"
#include "game/toolkit/placing.h"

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

// Strap and buckle halves, buttons with their studs, a bow: what the finished shoe wears.
void addTrimmings(cb::Sprite* sole, cb::Sprite* upper, int item, cb::Color3B base) {
  const cb::Vec2 corner(0.f, 0.f);
  switch (item) {
    case 1: {
      // The strap's back half behind the sole copy, its front half over the upper.
      placeFrame(sole, "G2L2_Shoe1Cut4.png", corner, within(sole, 0.24, 0.74), 1, 0)
          ->setColor(base);
      placeFrame(sole, "G2L2_Shoe1Cut5.png", corner, within(sole, 0.24, 0.74), 1, 3)
          ->setColor(base);
      break;
    }
    case 2: {
      // Three buttons down the upper, each with its own stud; they keep their own colours.
      const char* studs[] = {"G2L2_Shoe2Cut10.png", "G2L2_Shoe2Cut11.png", "G2L2_Shoe2Cut12.png"};
      const double at[][2] = {{0.5, 0.7}, {0.58, 0.62}, {0.65, 0.51}};
      for (int i = 0; i < 3; ++i) {
        cb::Sprite* button = placeFrame(upper, "G2L2_Shoe2Cut9.png", {0.5f, 0.5f},
                                        within(upper, at[i][0], at[i][1]), 1, 3);
        placeFrame(button, studs[i], corner, {14, 17}, 1, 0);
      }
      break;
    }
    case 3: {
      placeFrame(upper, "G2L2_Shoe1Cut4.png", corner, within(upper, 0.2, 0.3), 1, 0)
          ->setColor(base);
      placeFrame(upper, "G2L2_Shoe1Cut5.png", corner, within(upper, 0.2, 0.3), 1, 3)
          ->setColor(base);
      break;
    }
    case 4: {
      placeFrame(upper, "G2L2_Shoe4Cut8.png", corner, within(upper, 0.27, 0.18), 1, 3)
          ->setColor(base);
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

cb::Vec2 shoeUpperPlace(int item, float soleWidth) {
  const ShoeUpperPlace& p = SHOE_UPPER_PLACES[static_cast<size_t>(item - 1)];
  return {static_cast<float>(p.widthFraction) * soleWidth, static_cast<float>(p.height)};
}

cb::Sprite* buildShoeUpper(cb::Sprite* sole, int item, cb::Color3B base, ShoeLook look) {
  sole->removeAllChildren();
  if (!isShoeItem(item)) {
    // The scenes turn such an item away before they build anything; never index past the tables.
    cb::log("shoe upper: no upper for item %d", item);
    return nullptr;
  }
  const bool finished = look == ShoeLook::Finished;
  const std::vector<cb::Color3B> shades = shoeShades(item, base);
  const std::string number = std::to_string(item);

  if (finished) {
    // The sole's copy in front of the decorations that go behind the shoe.
    placeFrame(sole, "G2L1_FooterB" + number + ".png", {0.5f, 0.5f}, within(sole, 0.5, 0.5), 1, 1);
  }
  cb::Sprite* upper =
      placeFrame(sole, "G2L1_FooterU" + number + ".png", {0.5f, 0.f},
                 shoeUpperPlace(item, sole->getContentSize().width), 1, finished ? 1 : 0);
  if (look == ShoeLook::White) return upper;

  // The white upper gives its shape; the pieces give the colour.
  upper->setOpacity(0);
  for (size_t n = 1; n <= shades.size(); ++n) {
    cb::Sprite* piece = placeFrame(upper, "G2L2_Shoe" + number + "Cut" + std::to_string(n) + ".png",
                                   {0.5f, 0.5f}, within(upper, 0.5, 0.5), 1, finished ? 1 : 0);
    piece->setColor(shades[n - 1]);
  }
  if (finished) addTrimmings(sole, upper, item, base);
  return upper;
}

cb::Sprite* buildSolePair(int item) {
  const std::string frame = cb::format("G2L1_FooterB%d.png", item);
  cb::Sprite* pair = cb::Sprite::createWithSpriteFrameName(frame);
  pair->setOpacity(0);
  placeFrame(pair, frame, kBottomCentre, within(pair, 0.5, 1.0));
  placeFrame(pair, frame, kCentre, within(pair, 0.5, 0.5));
  return pair;
}
