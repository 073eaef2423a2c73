#pragma once
// The shop's catalogue: the three product lines, the items of each in icon order, and the name of
// an item's icon frame. The one table that the game (the order bubble, the item picker), the
// contact sheet and the content pack generator all read; the generator includes it, so it needs
// nothing but the standard library.

#include <array>
#include <cstdio>
#include <span>
#include <string>

// Lines 1 and 2 are clothes, line 3 is shoes; item k of a line (k from 1) is its k-th name.
inline constexpr const char* LINE_1_ITEMS[] = {"T-Shirt",  "Dress",  "Skirt",
                                               "Trousers", "Jacket", "Hoodie"};
inline constexpr const char* LINE_2_ITEMS[] = {"Tank Top",  "Sundress", "Shorts",
                                               "Dungarees", "Coat",     "Sweater"};
inline constexpr const char* LINE_3_ITEMS[] = {"Sneakers", "Boots", "Sandals", "Ballet Flats"};

inline constexpr std::array<std::span<const char* const>, 3> PRODUCT_LINES = {
    LINE_1_ITEMS, LINE_2_ITEMS, LINE_3_ITEMS};
inline constexpr int PRODUCT_LINE_COUNT = static_cast<int>(PRODUCT_LINES.size());

// Item counts of the product lines 1, 2, 3, looked up with the line number - 1.
inline constexpr int LINE_ITEM_COUNT[PRODUCT_LINE_COUNT] = {
    static_cast<int>(std::size(LINE_1_ITEMS)), static_cast<int>(std::size(LINE_2_ITEMS)),
    static_cast<int>(std::size(LINE_3_ITEMS))};

// Items of product line `line`; 0 for a number that is no line (so nothing is looked up past the
// table).
inline constexpr int lineItemCount(int line) {
  return line >= 1 && line <= PRODUCT_LINE_COUNT ? LINE_ITEM_COUNT[line - 1] : 0;
}

// The name of item `item` of line `line` ("Dungarees"), or "" for an item the line does not have.
inline constexpr const char* itemName(int line, int item) {
  return item >= 1 && item <= lineItemCount(line) ? PRODUCT_LINES[line - 1][item - 1] : "";
}

// The icon frame of item `item` of line `line`: "LVL2_Icon4.png".
inline constexpr const char* ITEM_ICON_FORMAT = "LVL%d_Icon%d.png";
inline std::string itemIconName(int line, int item) {
  char name[48];
  std::snprintf(name, sizeof name, ITEM_ICON_FORMAT, line, item);
  return name;
}
