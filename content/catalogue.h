// The shop's item catalogue as the pack draws it: every item of the game's catalogue
// (game/core/catalogue.h: the lines, their items and names, the icon frame names) with a shape and
// its colours. Every picture of an item (the icons now, the workshop pictures later) is drawn
// from this one table, so an item looks the same wherever it appears.
#pragma once

#include "content/canvas.h"

#include <string>
#include <vector>

namespace content {

// Draws the item's shape into the unit square (0..1 on both axes, y up), outline width lw.
using ItemShape = void (*)(cairo_t* cr, Rgb main, Rgb trim, double lw);

struct CatalogueItem {
  int line;   // 1 and 2: clothes, 3: shoes
  int index;  // 1-based within the line
  const char* name;
  ItemShape shape;
  Rgb main;
  Rgb trim;
  // The item without the motif printed on its icon, where it has one: the workshop's garment,
  // which the child decorates.
  ItemShape plain = nullptr;
};

// Every item, line by line in icon order (lines 1 and 2 clothes, line 3 pairs of shoes).
const std::vector<CatalogueItem>& catalogue();

// Item `index` (from 1) of product line `line`.
const CatalogueItem& catalogueItem(int line, int index);

// "LVL2_Icon4.png"
std::string iconName(const CatalogueItem& item);

// Draws the item into the square whose bottom-left corner is (x, y) in a y-up context, in its own
// colours or in the given ones.
void drawItem(cairo_t* cr, const CatalogueItem& item, double x, double y, double size);
void drawItem(cairo_t* cr, const CatalogueItem& item, double x, double y, double size, Rgb main,
              Rgb trim);
// The item as it comes from the workshop before it is decorated: its icon without a printed motif.
void drawPlainItem(cairo_t* cr, const CatalogueItem& item, double x, double y, double size);

}  // namespace content
