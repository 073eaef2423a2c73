// The shoes' page of the workshop sheet: two rows per shoe. The first shows the shoe at each
// stage as the four shoe scenes lay it out: the laser two-thirds round the sole with its burnt
// dotted line, the cut pair of soles, the white shoe by the palette, the spraying after three
// presses (the paint under the upper's lines), the shoe painted in three of the colours with the
// paint machine and the sprays in place, and the nailing (upside down, one
// nail driven, one half driven, one on the sole, the hammer striking) in 4:3 and 16:9. The second
// shows the decorated shoe with each of its decoration choices. The uppers are built by the scenes'
// own builder, so every panel has the shade the painting scene gives it.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/core/color.h"
#include "engine/runtime/engine.h"
#include "engine/scene/clipping_node.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "game/core/game_state.h"
#include "game/screens/workshop_sheet.h"
#include "game/toolkit/choice_palette.h"
#include "game/toolkit/effects.h"
#include "game/toolkit/workshop_scene.h"
#include "game/workshop_shoes/nailing.h"
#include "game/workshop_shoes/shoe_decorating.h"
#include "game/workshop_shoes/sole_cutting.h"
#include "game/workshop_shoes/shoe_painting.h"
#include "game/workshop_shoes/shoe_item.h"
#include "game/workshop_shoes/shoe_layout.h"
#include "game/workshop_shoes/shoe_upper.h"

using cb::Vec2;

namespace {

constexpr int kColumns = 7;
constexpr SheetGrid kGrid{kColumns};

const char* const kStages[kColumns] = {
    "cutting, two-thirds round", "the cut pair", "white, by the palette", "spraying, 3rd press",
    "painted (1st colour)",      "nailing",      "nailing, 16:9"};
// The colours the painted cells show, then the nailing cells, then the decorated row, as indices
// of the palette.
const int kPaintShown[] = {0, 6};
const int kNailedColour = 10;
const int kDecoratedColour = 9;
const int kLaserShown = 70;  // the cutter's place on the path in the cutting cell

std::string soleFrame(int item) {
  return "G2L1_FooterB" + std::to_string(item) + ".png";
}

// The workshop's positions: a canvas point (a * kx, b * by); x counted from the centre in by.
struct ShoeScreen {
  SheetScreen s;
  Vec2 point(float a, float b) const { return {a * s.kx(), b * s.by()}; }
  float fromCentre(float n) const { return s.W / 2 + n * s.by(); }
  float fromRight(float n) const { return s.W + n * s.by(); }
};

// The sole with its upper, white or painted, as painting, nailing and decorating build it.
cb::Sprite* addShoe(const ShoeScreen& sc, int item, Vec2 at, float scale, cb::Color3B colour,
                    ShoeLook look, int z = 0) {
  cb::Sprite* sole = sheetFrame(sc.s.root, soleFrame(item), at, scale, z);
  sole->setAnchorPoint({0.5f, 0.f});
  buildShoeUpper(sole, item, colour, look);
  return sole;
}

void addShoeTable(const ShoeScreen& sc) {
  addSheetTable(sc.s, "TableDeco_3.png");
}

void addFront(const ShoeScreen& sc, const std::string& file) {
  sc.s.root->addChild(sheetRoomPicture(sc.s, file), 0);
}

// Sole cutting: the leather, the outline, the line burnt up to the cutter, the cutter with its
// glow and sparks. The scene burns the line into a texture the size of its window; here the same
// dots lie on the sole itself.
void cutting(const ShoeScreen& sc, int item, const std::vector<Vec2>& path) {
  const Screen screen = sc.s.screen();
  addShoeTable(sc);
  SoleCuttingScene::placeTheLeather(sc.s.root, screen, SoleCuttingScene::leatherOnTheBench(screen));
  SoleCuttingScene::drawTheOutline(sc.s.root, screen, item);
  cb::Sprite* sole = SoleCuttingScene::placeTheSoleToCut(sc.s.root, screen, item);
  const size_t last = std::min<size_t>(kLaserShown, path.empty() ? 0 : path.size() - 1);
  const float dotScale = SoleCuttingScene::burntDotScale(screen) / screen.by();
  for (size_t i = 1; i <= last; ++i) {
    for (const Vec2& at : SoleCuttingScene::burntDots(path[i], path[i - 1])) {
      sole->addChild(SoleCuttingScene::burntDot(at, dotScale));
    }
  }
  if (last == 0) return;
  SoleCuttingScene::dressTheCutter(SoleCuttingScene::placeTheCutter(sole, path[last]), true);
}

// The end of sole cutting: the finished pair, one sole over the other.
void cutPair(const ShoeScreen& sc, int item) {
  addShoeTable(sc);
  SoleCuttingScene::showThePair(sc.s.root, sc.s.screen(), item);
}

// The paint tins' palette at the right edge as it comes to rest, tin `chosen` ticked, and the next
// button in.
void addTinPalette(const ShoeScreen& sc, int chosen) {
  const Screen screen = sc.s.screen();
  const ChoicePanel tins = ShoePaintingScene::offerTheColours(sc.s.root, screen, {});
  restPalette(tins.palette, screen, PaletteStart::ScrolledToItsBottom);
  ShoePaintingScene::tickTheColour(tins.looks, chosen);
  cb::Button* next = addNextButton(sc.s.root, {});
  next->setPosition(nextButtonPlace(screen));
  next->setScale(screen.ky());
}

void addPaintingRoom(const ShoeScreen& sc) {
  addFront(sc, "BG_Q2.png");
  sheetFrame(sc.s.root, "G2L2_Stand1.png", {sc.fromCentre(-200), 0}, sc.s.by())
      ->setAnchorPoint({0.5f, 0.f});
}

void whiteByThePalette(const ShoeScreen& sc, int item) {
  addPaintingRoom(sc);
  addShoe(sc, item, {sc.fromCentre(-200), 230 * sc.s.by()}, sc.s.by(), {255, 255, 255},
          ShoeLook::White);
  addTinPalette(sc, kPaintShown[0]);
}

// The machine with its level bar `percent` full in the paint, and the two sprays, all in.
void addMachineAndSprays(const ShoeScreen& sc, cb::Color3B paint, float percent) {
  const Screen screen = sc.s.screen();
  const PaintMachine m = ShoePaintingScene::buildTheMachine(sc.s.root, screen);
  m.machine->setPosition(ShoePaintingScene::machineInPlace(screen));
  m.leftSpray->setPosition(ShoePaintingScene::sprayInPlace(screen, false));
  m.rightSpray->setPosition(ShoePaintingScene::sprayInPlace(screen, true));
  m.paintLevel->setPercentage(percent);
  m.paintLevel->setColor(paint);
}

void painted(const ShoeScreen& sc, int item, int colour) {
  const cb::Color3B paint = shoeColourTable()[static_cast<size_t>(colour)];
  addPaintingRoom(sc);
  addShoe(sc, item, {sc.fromCentre(-200), 230 * sc.s.by()}, sc.s.by(), paint, ShoeLook::Painted);
  addMachineAndSprays(sc, paint, 40);
}

// Spraying: the white shoe after three presses, the fog inside the upper's outline and under its
// lines, as the painting scene lays it (with the puffs' random anchors and turns fixed here).
void spraying(const ShoeScreen& sc, int item, int colour, int presses) {
  const float by = sc.s.by();
  const cb::Color3B paint = shoeColourTable()[static_cast<size_t>(colour)];
  addPaintingRoom(sc);
  cb::Sprite* sole =
      addShoe(sc, item, {sc.fromCentre(-200), 230 * by}, by, {255, 255, 255}, ShoeLook::White);
  const Vec2 offset = shoeUpperPlace(item, sole->getContentSize().width);
  const Vec2 at = sc.s.root->convertToNodeSpace(sole->convertToWorldSpace(offset));
  const std::string upper = "G2L1_FooterU" + std::to_string(item) + ".png";
  cb::Sprite* stencil = cb::Sprite::createWithSpriteFrameName(upper);
  stencil->setAnchorPoint({0.5f, 0.f});
  stencil->setPosition(at);
  stencil->setScale(by);
  cb::ClippingNode* clip = cb::ClippingNode::create(stencil);
  clip->setAlphaThreshold(0.1f);
  sc.s.root->addChild(clip, 0);
  cb::Sprite* overlay = sheetFrame(clip, upper, at, by);
  overlay->setAnchorPoint({0.5f, 0.f});
  overlay->setOpacity(0);
  const cb::Size o = overlay->getContentSize();
  for (int row = 1; row <= presses; ++row) {
    for (int i = 0; i <= 10; ++i) {
      cb::Sprite* puff =
          sheetFrame(overlay, "Fogg_Img1.png", {0.1f * i * o.width, row / 10.f * o.height}, 1);
      puff->setAnchorPoint(
          {0.3f + 0.04f * ((i * 7 + row * 3) % 11), 0.3f + 0.04f * ((i * 5 + row) % 11)});
      puff->setRotation(37.f * (i + row));
      puff->setColor(paint);
    }
  }
  sheetFrame(overlay, "G2L2_Shoe" + std::to_string(item) + "Lines.png", sheetCentre(overlay), 1, 1);
  addMachineAndSprays(sc, paint, 100 - 20 * presses);
}

// Nailing at the third swing on the second nail: the first nail driven (faded, its head left on
// the tread), the second sunk by two blows with the hammer following it, the third on the sole.
void nailing(const ShoeScreen& sc, int item, cb::Color3B paint) {
  const Screen screen = sc.s.screen();
  addFront(sc, "BG_Q2.png");
  cb::Sprite* sole =
      NailingScene::placeTheShoe(sc.s.root, screen, item, paint, NailingScene::shoeInPlace(screen));
  const std::vector<Vec2> places = NailingScene::nailPlaces(screen);
  const Vec2 blow = NailingScene::nailSunkByABlow();
  cb::Sprite* driven = NailingScene::placeTheNail(sc.s.root, screen, 1, places[0] + blow * 3);
  driven->setOpacity(0);
  NailingScene::leaveTheNailHead(sole, driven, 1);
  NailingScene::placeTheNail(sc.s.root, screen, 2, places[1] + blow * 2);
  NailingScene::placeTheNail(sc.s.root, screen, 3, places[2]);
  const Vec2 follow = NailingScene::hammerFollowingABlow(screen);
  cb::Sprite* hammer = NailingScene::placeTheHammer(
      sc.s.root, screen, NailingScene::hammerOverTheNail(screen, 1) + follow + follow);
  hammer->setRotation(-30);
}

// The decorated shoe with choice `pick` on it, as shoe decorating shows it: the palette at rest
// and the next button in.
void decorated(const ShoeScreen& sc, int item, const ShoeDecorating& d, size_t pick,
               cb::Color3B paint) {
  addFront(sc, "BG_Q1.png");
  const Screen screen = sc.s.screen();
  FinishedShoe shoe = ShoeDecoratingScene::standTheShoe(sc.s.root, screen, item, paint, d);
  const ChoicePanel p = ShoeDecoratingScene::offerTheDecorations(sc.s.root, screen, d, {});
  restPalette(p.palette, screen, PaletteStart::ScrolledToItsBottom);
  ShoeDecoratingScene::showTheChoice(shoe, p.looks, d, static_cast<int>(pick));
  cb::Button* next = addNextButton(sc.s.root, {});
  next->setPosition(nextButtonPlace(screen));
  next->setScale(screen.ky());
}

}  // namespace

cb::Size shoeSheetSize() {
  return {kGrid.cellLeft(kColumns), kGrid.kHeader + 2 * SHOE_ITEM_COUNT * kGrid.kRowH};
}

void buildShoeSheet(cb::Node* sheet) {
  const cb::Size size = shoeSheetSize();
  addSheetPaper(sheet, size, size.height - kGrid.kHeader, kGrid.kRowH, 2 * SHOE_ITEM_COUNT);
  for (int c = 0; c < kColumns; ++c) {
    addSheetLabel(sheet, kStages[c], 26,
                  {kGrid.cellLeft(c) + kGrid.cellWidth(c) / 2, size.height - kGrid.kHeader / 2});
  }
  for (int item = 1; item <= SHOE_ITEM_COUNT; ++item) {
    const float top = size.height - kGrid.kHeader - 2 * (item - 1) * kGrid.kRowH;
    const float mid = top - kGrid.kRowH / 2, decoMid = mid - kGrid.kRowH;
    addSheetIcon(sheet, "LVL3_Icon" + std::to_string(item) + ".png",
                 {kGrid.kIconColumn / 2, mid + 20});
    addSheetLabel(sheet, "DECO_WEAR_3_" + std::to_string(item), 24,
                  {kGrid.kIconColumn / 2, mid - 110});
    addSheetLabel(sheet, "each choice", 24, {kGrid.kIconColumn / 2, decoMid + 12});
    addSheetLabel(sheet, "(10th colour)", 20, {kGrid.kIconColumn / 2, decoMid - 20});
    auto cell = [&](int column, float rowMid, const char* background) {
      return ShoeScreen{addSheetCell(sheet, kGrid, column, rowMid, background)};
    };
    // A faulty part leaves its cells empty but for the line the scene would say.
    const Checked<LaserPath>& path = laserPath(item);
    if (readWell(sheet, path, kGrid.cell(0, mid))) {
      cutting(cell(0, mid, "BG_B1.png"), item, path->points);
    }
    cutPair(cell(1, mid, "BG_B1.png"), item);
    whiteByThePalette(cell(2, mid, "BG_P2.png"), item);
    spraying(cell(3, mid, "BG_P2.png"), item, kPaintShown[1], 3);
    painted(cell(4, mid, "BG_P2.png"), item, kPaintShown[0]);
    const cb::Color3B nailed = shoeColourTable()[kNailedColour];
    nailing(cell(5, mid, "BG_P1.png"), item, nailed);
    nailing(cell(6, mid, "BG_P1.png"), item, nailed);
    const Checked<ShoeDecorating>& d = shoeDecorating(lineNumber(ProductLine::Shoes), item);
    if (!readWell(sheet, d, kGrid.cell(0, decoMid))) continue;
    for (size_t k = 0; k < d->choices.size() && k < static_cast<size_t>(kColumns); ++k) {
      decorated(cell(static_cast<int>(k), decoMid, "BG_P3.png"), item, *d, k,
                shoeColourTable()[kDecoratedColour]);
    }
  }
}
