// The decorations a child can put on a finished garment: die-cut stickers with a white border,
// each drawn in a square of a given size so the same motif makes the decoration and its button.
#pragma once

#include "content/canvas.h"

namespace content {

enum Motif : int {
  Star,
  Heart,
  Rocket,
  Butterfly,
  Flower,
  Crown,
  Rainbow,
  Cherries,
  Paw,
  Ladybird,
  Sun,
  Smiley,
  Moon,
  kMotifCount
};

// Draws the motif filling the square of side `size` centred on (cx, cy) (y up).
void drawMotif(cairo_t* cr, int motif, double cx, double cy, double size);

}  // namespace content
