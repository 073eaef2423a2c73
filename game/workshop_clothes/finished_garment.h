#pragma once
// The garment as clothes decorating shows it, and as the album draws it again from its recipe:
// the item's garment picture with a see-through 100 x 100 box on each decoration place, and the
// decoration chosen on the first box. One builder for both, so that the album's garment is the
// workshop's.

#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "game/core/game_state.h"

namespace cb {
class Sprite;
}

struct FinishedGarment {
  cb::Sprite* garment = nullptr;    // anchor at its centre, scale 1, not yet added anywhere
  std::vector<cb::Sprite*> places;  // the boxes, children of the garment
};

// The garment of item `item` of clothes line `line` ("G1L<line>_Wear<item>.png") with a box on
// each of `places` (in the garment's own pixels).
FinishedGarment buildGarment(int line, int item, const std::vector<cb::Vec2>& places);
// `decoration` ("Deco_Img", without ".png") at the middle of the box, in place of what it held,
// at 0.8 on line 1 and 1 on line 2; returns its sprite.
cb::Sprite* putGarmentDecoration(cb::Sprite* place, int line, const std::string& decoration);

// A garment made as `decorations` say, its places from the item's level data (clothesItem). A
// decoration the item no longer offers, or on a place it does not have, is left off and said in
// `problems`; no garment (nullptr) when the item's data cannot be used.
FinishedGarment buildFinishedGarment(int line, int item,
                                     const std::vector<PlacedDecoration>& decorations,
                                     std::vector<std::string>& problems);
