// The sole cutting's pictures: the leather sheet "G2L1_Lather1.png", the cut sole
// "G2L1_ShapeL1.png" with its stencil, outline and flashing hint line, the laser cutter (its
// transparent touch target and the drawn head), the burn dot, and each item's finished sole
// "G2L1_FooterB%d.png".
#pragma once

#include "content/atlas.h"
#include "content/shoe_geometry.h"

#include <string>
#include <vector>

namespace content {

// "G2L1_FooterB%d.png"
std::string soleFrameName(int item);
// A cut sole's picture or laser path of shoe `item`: the first shoe's under the workshop's first
// names ("G2L1_ShapeL1", "G2L1_Shape1" to "G2L1_Shape3", "DOT_V2"), each other shoe's with its
// number after them ("G2L1_ShapeL1_2", "DOT_V2_2").
std::string cutSoleName(const std::string& name, int item);

// The laser cutter's touch target "G2L1_Laser1.png": the path point is its bottom middle.
constexpr int kCutterW = 170;
constexpr int kCutterH = 200;

// G2L1_Sprite1's cutting frames: each shoe's cut sole, stencil, outline and hint line, the cutter,
// its head and the burn dot.
std::vector<Frame> soleCuttingFrames();
// The side view of an item's sole.
Picture solePicture(const ShoeItem& item);
// "G2L1_FooterB1..4.png"
std::vector<Frame> soleFrames();
// "G2L1_Lather1.png"
Picture leatherSheet();

}  // namespace content
