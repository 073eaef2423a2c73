// The finished shoe of the workshop, for pictures outside it: the item icons and the shop's decor
// show the very shoe the workshop makes.
#pragma once

#include "content/canvas.h"

namespace content {

// Shoe item 1 to 4, finished in `base` (upper painted, trimmings on), fitted into the unit
// square (y up) with its sole along the bottom.
void drawFinishedShoeInSquare(cairo_t* cr, int item, Rgb base);

}  // namespace content
