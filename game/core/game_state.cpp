#include "game/core/game_state.h"

namespace {

GameState gState;

}  // namespace

std::optional<ProductLine> productLineNumbered(int number) {
  if (number < 1 || number > 3) return std::nullopt;
  return static_cast<ProductLine>(number);
}

ProductLine nextLine(ProductLine line) {
  return line == ProductLine::Shoes ? ProductLine::Clothes1
                                    : static_cast<ProductLine>(lineNumber(line) + 1);
}

const char* shopEntryName(ShopEntry entry) {
  switch (entry) {
    case ShopEntry::Begin:
      return "BEGIN";
    case ShopEntry::Failed:
      return "FAIL";
    case ShopEntry::Won:
      return "WIN";
  }
  return "BEGIN";
}

std::optional<ShopEntry> shopEntryNamed(std::string_view name) {
  for (ShopEntry e : {ShopEntry::Begin, ShopEntry::Failed, ShopEntry::Won}) {
    if (name == shopEntryName(e)) return e;
  }
  return std::nullopt;
}

GameState& gameState() {
  return gState;
}

void resetGameState() {
  gState = GameState{};
}
