#include "game/screens/album_sheet.h"

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/sprite.h"
#include "game/album/album_card.h"
#include "game/core/catalogue.h"
#include "game/screens/workshop_sheet.h"
#include "game/toolkit/atlases.h"
#include "game/workshop_clothes/clothes_item.h"
#include "game/workshop_shoes/shoe_item.h"
#include "game/workshop_shoes/shoe_upper.h"

namespace {

constexpr int kColumns = 4;
constexpr float kCellW = 420;
constexpr float kCellH = 300;
constexpr float kMargin = 20;
constexpr float kHeader = 70;
constexpr int kCardRows = 5;
constexpr float kLargeRowH = 560;
constexpr float kLargeScale = 2.f;

// A decoration on every place the item has: a garment's first choice, a shoe's first for each
// place, and the first wing in the place it takes.
std::vector<PlacedDecoration> decorationsOf(int line, int item) {
  std::vector<PlacedDecoration> out;
  if (line != lineNumber(ProductLine::Shoes)) {
    const Checked<ClothesDecorating>& d = clothesItem(line, item).decorating;
    if (d && !d->choices.empty()) out.push_back({0, d->choices.front().decoration});
    return out;
  }
  const Checked<ShoeDecorating>& d = shoeDecorating(line, item);
  if (!d) return out;
  std::vector<const ShoeDecorationChoice*> onPlace(d->places.size(), nullptr);
  for (const ShoeDecorationChoice& c : d->choices) {
    const size_t p = static_cast<size_t>(c.place);
    const bool wing = c.decoration.rfind("Deco_Wing", 0) == 0;
    if (p < onPlace.size() && (!onPlace[p] || wing)) onPlace[p] = &c;
  }
  for (size_t p = 0; p < onPlace.size(); ++p)
    if (onPlace[p]) out.push_back({static_cast<int>(p), onPlace[p]->decoration});
  return out;
}

struct SheetCard {
  AlbumRecord record;
  std::string caption;
};

std::vector<SheetCard> sheetCards() {
  std::vector<SheetCard> out;
  int n = 0;
  for (int line = 1; line <= PRODUCT_LINE_COUNT; ++line) {
    for (int item = 1; item <= lineItemCount(line); ++item, ++n) {
      AlbumRecord r;
      r.made = {*productLineNumbered(line), item, std::nullopt, decorationsOf(line, item)};
      if (line == lineNumber(ProductLine::Shoes))
        r.made.colour = shoeColourTable()[static_cast<size_t>(n * 4) % SHOE_COLOUR_COUNT];
      r.animal = ALL_ANIMALS[static_cast<size_t>(n) % ALL_ANIMALS.size()];
      r.date = {2024, 1 + n % 12, 1 + n % 28};
      out.push_back({r, cb::format("%d-%d %s, %s", line, item, itemName(line, item),
                                   animalName(*r.animal))});
    }
  }
  SheetCard nobody = out[2];
  nobody.record.animal.reset();
  nobody.caption = "no animal waiting";
  out.push_back(nobody);
  SheetCard gone = out[13];
  gone.record.made.decorations.push_back({0, "Deco_NoMore"});
  gone.caption = "a decoration no longer offered";
  out.push_back(gone);
  return out;
}

}  // namespace

AlbumSheetScene* AlbumSheetScene::create() {
  return cb::createNode<AlbumSheetScene>();
}

cb::Size AlbumSheetScene::sheetSize() {
  return {kColumns * kCellW + 2 * kMargin, kHeader + kCardRows * kCellH + kLargeRowH};
}

bool AlbumSheetScene::init() {
  if (!cb::Scene::init()) return false;
  loadGameAtlases();
  const cb::Size size = sheetSize();
  addSheetPaper(this, size, size.height - kHeader, kCellH, kCardRows);
  addSheetLabel(this, "The album's cards, each drawn from its recipe", 30,
                {size.width / 2, size.height - kHeader / 2});

  const std::vector<SheetCard> cards = sheetCards();
  for (size_t i = 0; i < cards.size(); ++i) {
    const int column = static_cast<int>(i) % kColumns;
    const int row = static_cast<int>(i) / kColumns;
    const float x = kMargin + (column + 0.5f) * kCellW;
    const float top = size.height - kHeader - row * kCellH;
    AlbumCard card = buildAlbumCard(cards[i].record, 1.f, "NORMAL");
    card.card->setPosition(x, top - 10 - AlbumCard::kHeight / 2);
    addChild(card.card, 1);
    addSheetLabel(this, cards[i].caption, 20, {x, top - kCellH + 24});
  }

  // A card shown large, the empty album's page, the arrows and the title's book.
  const float middle = kLargeRowH / 2;
  AlbumCard large = buildAlbumCard(cards[15].record, kLargeScale, "HAPPY");
  large.card->setPosition(kMargin + AlbumCard::kWidth * kLargeScale / 2 + 10, middle);
  addChild(large.card, 1);
  const float right = kMargin + AlbumCard::kWidth * kLargeScale + 40;
  cb::Sprite* empty = cb::Sprite::createWithSpriteFrameName("Album_Empty.png");
  empty->setPosition(right + 200, middle);
  addChild(empty, 1);
  const char* small[] = {"Album_ArrowL.png", "Album_Arrow.png", "Album_GrownUps.png"};
  for (int k = 0; k < 3; ++k) {
    cb::Sprite* s = cb::Sprite::createWithSpriteFrameName(small[k]);
    s->setPosition(right + 470, middle + 160 - 130 * k);
    addChild(s, 1);
  }
  cb::Sprite* book = cb::Sprite::create("BTN_Album.png");
  book->setPosition(right + 470, middle - 230);
  addChild(book, 1);
  return true;
}
