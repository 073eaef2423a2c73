// The painting and nailing tools: the stands the shoe stands on, the paint pots of the palette
// ("G2L2_ClrT1..15.png", in exactly the colours the painting scene offers), the tick, the paint
// machine and its level bar, the spray cans, the fog, the nails and the hammer.
#pragma once

#include "content/atlas.h"

#include <cstdint>
#include <vector>

namespace content {

struct Rgb8 {
  uint8_t r, g, b;
};

// The fifteen paint colours, in palette order ("G2L2_ClrT1.png" shows the first).
const std::vector<Rgb8>& paintColours();

// The hammer's grip, where it turns when it swings, as fractions of its picture.
constexpr double kHammerPivotX = 0.76;
constexpr double kHammerPivotY = 0.28;

// G2L2_Sprite1: stands, paint pots, tick, machine, sprays, fog.
std::vector<Frame> paintingToolFrames();
// The nails "G2L3_Nail1..3.png", the heads they leave on the sole "G2L3_NailHead1..3.png" and
// the hammer "G2L3_Hammer.png".
std::vector<Frame> nailingToolFrames();

}  // namespace content
