#pragma once
// The finished shoe as shoe decorating shows it, and as the album draws it again from its recipe:
// the sole of the item carrying its painted upper and trimmings (shoe_upper.h), a holder on each
// decoration place, and on each place the decoration chosen for it, layered, hinged and flapping
// as in the workshop. One builder for both, so that the album's shoe is the workshop's.

#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "game/core/game_state.h"
#include "game/workshop_shoes/shoe_item.h"

namespace cb {
class Sprite;
}

struct FinishedShoe {
  cb::Sprite* sole = nullptr;       // anchor at its bottom middle, scale 1, not yet added anywhere
  std::vector<cb::Sprite*> places;  // the holders, children of the sole at z 10
  cb::Rect box;                     // where the shoe shows, in the sole's own space
  int item = 0;
};

// The sole of `item` (1 to 4) with its finished upper in `colour` and a holder on each of
// `places` (in the sole's own pixels).
FinishedShoe buildShoe(int item, cb::Color3B colour, const std::vector<cb::Vec2>& places);
// The decoration of `choice` on its place, in place of what the place held (its holder keeps the
// layering a decoration there gave it); returns the decoration's sprite.
cb::Sprite* putShoeDecoration(FinishedShoe& shoe, const ShoeDecorationChoice& choice);

// A shoe made as `decorations` say, its places and decorations' looks from the item's level
// data (shoeDecorating). A decoration the item no longer offers on that place is left off and
// said in `problems`; no shoe (nullptr sole) when the item's data cannot be used.
FinishedShoe buildFinishedShoe(int item, cb::Color3B colour,
                               const std::vector<PlacedDecoration>& decorations,
                               std::vector<std::string>& problems);
