// The uppers of the four shoes: the white upper "G2L1_FooterU%d.png", the panels it is sewn from
// "G2L2_Shoe%dCut%d.png" (each a full-size layer, so laid on top of each other they make the
// upper again), and the fixed trimmings the decorating scene adds. The upper is drawn light (white
// and greys): the scenes tint each panel, and a sprite's colour multiplies its pixels.
#pragma once

#include "content/atlas.h"
#include "content/shoe_geometry.h"

#include <string>
#include <vector>

namespace content {

// "G2L1_FooterU%d.png"
std::string upperFrameName(int item);
// "G2L2_Shoe%dCut%d.png"
std::string pieceFrameName(int item, int piece);

// The white upper of an item.
Picture upperPicture(const ShoeItem& item);
// "G2L2_Shoe%dLines.png": the painting scene lays it over the fog, so the paint stays under the
// upper's outline, seams and shading. Its panels that are never painted are opaque.
std::string upperLinesFrameName(int item);
Picture upperLinesPicture(const ShoeItem& item);
// Whether the painting scene leaves panel `piece` of shoe `item` white.
bool panelStaysWhite(int item, int piece);

// The colour the painting scene gives panel `piece` of an item painted in `base`: base times a
// factor per panel (cut to whole numbers, at most 255), or white.
Rgb panelShade(int item, int piece, Rgb base);

// The finished shoe as the decorating scene shows it: the sole, the upper's panels painted in
// `base`, the trimmings. Drawn in the sole picture's pixels (y up); the item icons use it too.
void drawFinishedShoe(cairo_t* cr, const ShoeItem& item, Rgb base);

// "G2L1_FooterU1..4.png"
std::vector<Frame> upperFrames();
// Every panel of the four uppers, their line art "G2L2_Shoe%dLines.png", and the trimmings:
// "G2L2_Shoe1Cut4/5.png", "G2L2_Shoe2Cut9..12", "G2L2_Shoe4Cut8.png".
std::vector<Frame> pieceAndTrimmingFrames();

}  // namespace content
