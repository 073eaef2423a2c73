// The shoe decorations: every decoration the palettes offer and its thumbnail, the second wing of
// each pair of wings and the sparkle over the line, and which decoration each shoe offers, where
// it goes, its scale and its anchor. The level data entries DECO_WEAR_3_1..4 are written from
// this same table.
#pragma once

#include "content/atlas.h"

#include <string>
#include <vector>

namespace content {

struct DecoChoice {
  std::string deco;   // frame name without ".png", e.g. "Deco_WingD1"
  std::string thumb;  // the palette button's picture, without ".png"
  int place;          // index into the item's places
  double scale;
  double anchorX, anchorY;
};

// The choices of shoe item 1 to 4, in palette order.
const std::vector<DecoChoice>& decoChoices(int item);

// Every decoration, thumbnail and partner frame, split over the three sticker atlases
// (index 1 to 3: "STKR_Sprite1".."STKR_Sprite3").
std::vector<Frame> stickerFrames(int atlas);

}  // namespace content
