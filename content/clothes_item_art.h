// The pictures of one clothes item, drawn from its design: the cloth and the pieces it is cut
// into, the cut lines, the wooden parts and their dotted places, the sewn garment smooth and
// creased, the decorations with their buttons' pictures, and the paper pattern of the item pinned
// to the wall of the sewing room.
#pragma once

#include "content/atlas.h"
#include "content/clothes_design.h"

#include <vector>

namespace content {

enum class ItemFrames {
  Cloth,
  Pieces,
  Garment,
  Creased,
  Parts,
  CutLines,
  Outlines,
  Decorations,
  Pattern
};

std::vector<Frame> clothesItemFrames(const ClothesDesign& design, ItemFrames kind);

// The garment as the sewing and ironing scenes show it, smooth or creased.
Picture garmentPicture(const ClothesDesign& design, bool creased);

}  // namespace content
