#pragma once
// The shoe as painting, nailing and decorating show it: the sole of the item with its upper,
// white or painted in several shades of the chosen colour. Each of the four items has its own
// number of upper pieces, each piece its own shade of the base colour (one of item 2's pieces
// always stays white), and its own place for the upper on the sole. Decorating also shows the
// finished shoe's fixed trimmings (buckles, laces, straps) and puts a copy of the sole in front.
//
// The scenes' READY_SHOES_DECO all come here:
//   buildShoeUpper(sole, item, colour, "COLOR", ShoeLook::Painted);     // painting, nailing
//   buildShoeUpper(sole, item, colour, "COLOR", ShoeLook::Finished);    // decorating

#include <array>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/geometry.h"

namespace cb {
class Sprite;
}

inline constexpr int SHOE_ITEM_COUNT = 4;
inline bool isShoeItem(int item) {
  return item >= 1 && item <= SHOE_ITEM_COUNT;
}

// The painting palette's 15 colours, in the order of the swatches "G2L2_ClrT1.png" to
// "G2L2_ClrT15.png".
inline constexpr int SHOE_COLOUR_COUNT = 15;
const std::array<cb::Color3B, SHOE_COLOUR_COUNT>& shoeColourTable();

// Each channel of `base` times tenths / 10, cut to a whole number and kept to 255.
cb::Color3B shoeShade(cb::Color3B base, int tenths);
// The shades of the upper pieces of `item` (1 to 4), piece 1 first.
std::vector<cb::Color3B> shoeShades(int item, cb::Color3B base);

// Where the upper of each item sits on its sole, in the sole's own coordinates (items 1 to 4 at
// index 0 to 3); `soleWidth` is the sole's content width.
std::vector<cb::Vec2> shoeUpperOffsets(float soleWidth);

enum class ShoeLook {
  Painted,   // the upper (and its pieces) on the sole
  Finished,  // a copy of the sole in front, the upper above it, and the item's trimmings
};

// Empties `sole` and rebuilds its upper: "G2L1_FooterU<item>.png" at the item's offset, and in
// mode "COLOR" the see-through upper carries the pieces "G2L2_Shoe<item>Cut<n>.png" in their
// shades (any other mode, "WHITE", leaves the plain white upper). `item` must be 1 to 4 and
// `offsets` hold four points. Returns the upper.
cb::Sprite* buildShoeUpper(cb::Sprite* sole, int item, cb::Color3B base, const std::string& mode,
                           const std::vector<cb::Vec2>& offsets, ShoeLook look);

// The pair of soles sole cutting ends with: a see-through holder of "G2L1_FooterB<item>.png" with
// the two soles in it, one standing on the other's top edge, both the same size.
cb::Sprite* buildSolePair(int item);
