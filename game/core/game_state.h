#pragma once
// What outlives a scene: the order being served (its product line and item), how the shop is
// entered next, the customer at the counter, the shoe colour painted, the item just made, the
// looped sound playing.
// One struct, read and written through gameState() and nowhere else; a workshop scene copies
// what it needs when it is made.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "game/core/animal.h"

// The product lines: 1 and 2 are clothes (six items each), 3 is shoes (four items). The number
// is what the catalogue, the frame names ("G1L2_Cloth3.png") and the data keys ("WEAR_2_3") use.
enum class ProductLine : int { Clothes1 = 1, Clothes2 = 2, Shoes = 3 };

inline constexpr int lineNumber(ProductLine line) {
  return static_cast<int>(line);
}
// The line of number 1, 2 or 3; nothing for any other number.
std::optional<ProductLine> productLineNumbered(int number);
// The line after `line`: 1, 2, 3, 1, ...
ProductLine nextLine(ProductLine line);

// How the shop is entered: a new customer walks in; the waiting customer leaves sad (the order
// was let go); the item is made and the customer pays. The outside names are "BEGIN", "FAIL" and
// "WIN" (the command line's --mode).
enum class ShopEntry { Begin, Failed, Won };

const char* shopEntryName(ShopEntry entry);
std::optional<ShopEntry> shopEntryNamed(std::string_view name);

// A decoration on a finished item: the decoration place it sits on (from 0) and its picture's name
// in the level data ("Deco_Img", without ".png").
struct PlacedDecoration {
  int place = 0;
  std::string name;

  bool operator==(const PlacedDecoration&) const = default;
};

// What the child made, as the last workshop scene hands it on: the line and item, the shoes'
// paint colour, and the decorations with their places, in the order of the places. The shop
// keeps it in the album when the customer pays for it.
struct MadeItem {
  ProductLine line = ProductLine::Clothes1;
  int item = 1;
  std::optional<cb::Color3B> colour;  // shoes only
  std::vector<PlacedDecoration> decorations;

  bool operator==(const MadeItem&) const = default;
};

struct GameState {
  ProductLine line = ProductLine::Clothes2;   // the line of the current order
  int item = 2;                               // the item picked, 1 to the line's item count
  ProductLine lastLine = ProductLine::Shoes;  // the line of the latest customer: the next one
                                              // orders from the line after it
  ShopEntry shopEntry = ShopEntry::Begin;
  std::optional<Animal> customer;        // the animal at the counter (none before the first)
  cb::Color3B shoeColour{60, 127, 211};  // painted in shoe painting, for nailing and decorating
  std::optional<MadeItem> madeItem;      // finished in decorating, until the customer pays
  unsigned loopedSound = 0;              // effect id of the looped sound playing (0: none)
  std::array<int, 2> gateTask{0, 0};     // the two numbers the grown-ups' gate asked for last,
                                         // so that the next showing asks for others

  bool operator==(const GameState&) const = default;
};

// The game's one state (main thread only).
GameState& gameState();

// Back to the values at launch (a new launch in the same process: tests, the autoplay's restarts).
void resetGameState();
