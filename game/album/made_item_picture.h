#pragma once
// The item the child made, drawn again from its recipe by the workshops' own code (the same that
// draws it in their last scene): the garment with its decoration, or the finished shoe in its
// colour with its trimmings and decorations. The wings flap as they do in the workshop.

#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "game/core/game_state.h"

namespace cb {
class Sprite;
}

struct MadeItemPicture {
  // The garment (anchor at its centre) or the sole carrying the shoe (anchor at its bottom
  // middle), at scale 1, not yet added anywhere; nullptr when the item has no level data.
  cb::Sprite* node = nullptr;
  // Where the item shows, in the node's own space.
  cb::Rect box;
  // What of the recipe could not be drawn (a decoration the item's data no longer offers).
  std::vector<std::string> problems;
};

MadeItemPicture buildMadeItemPicture(const MadeItem& made);
