#pragma once
// The shoe as painting, nailing and decorating show it: the sole of the item with its upper,
// white or painted in several shades of the chosen colour. Each of the four items has its own
// number of upper pieces, each piece its own shade of the base colour (one of item 2's pieces
// always stays white), and its own place for the upper on the sole. Decorating also shows the
// finished shoe's fixed trimmings (buckles, laces, straps) and puts a copy of the sole in front.
//
// Painting, nailing, decorating and the workshop sheet all build their shoes here:
//   buildShoeUpper(sole, item, colour, ShoeLook::Painted);     // painting, nailing
//   buildShoeUpper(sole, item, colour, ShoeLook::Finished);    // decorating

#include <array>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "game/workshop_shoes/shoe_item.h"

namespace cb {
class Sprite;
}

// The painting palette's 15 colours, in the order of the swatches "G2L2_ClrT1.png" to
// "G2L2_ClrT15.png".
inline constexpr int SHOE_COLOUR_COUNT = 15;
const std::array<cb::Color3B, SHOE_COLOUR_COUNT>& shoeColourTable();

// Each channel of `base` times tenths / 10, cut to a whole number and kept to 255.
cb::Color3B shoeShade(cb::Color3B base, int tenths);
// The shades of the upper pieces of `item` (1 to 4), piece 1 first.
std::vector<cb::Color3B> shoeShades(int item, cb::Color3B base);

// Where the upper of `item` stands on its sole (SHOE_UPPER_PLACES), in the sole's own
// coordinates; `soleWidth` is the sole's content width.
cb::Vec2 shoeUpperPlace(int item, float soleWidth);

enum class ShoeLook {
  White,     // the plain white upper on the sole
  Painted,   // the upper's pieces in their shades on the sole
  Finished,  // painted, a copy of the sole in front, and the item's trimmings
};

// Empties `sole` and rebuilds its upper: "G2L1_FooterU<item>.png" at the item's place; painted,
// the see-through upper carries the pieces "G2L2_Shoe<item>Cut<n>.png" in their shades. `item`
// must be 1 to 4 (else nothing is built: nullptr). Returns the upper.
cb::Sprite* buildShoeUpper(cb::Sprite* sole, int item, cb::Color3B base, ShoeLook look);

// The pair of soles sole cutting ends with: a see-through holder of "G2L1_FooterB<item>.png" with
// the two soles in it, one standing on the other's top edge, both the same size.
cb::Sprite* buildSolePair(int item);
