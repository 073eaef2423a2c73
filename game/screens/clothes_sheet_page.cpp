// The clothes page of the workshop sheet: one row per item, its icon first, then the item at each
// stage of its making in a 4:3 window as the four clothes scenes lay it out (the cloth with its
// dotted places and the wooden parts waiting; the cut pieces with every cut line, the mover on the
// first dot and the scissors at the first line's end; the garment under the machine's needle at
// its first stitch, and with its whole seam sewn; the creased garment by the iron; the garment
// with its first decoration and the panel of choices), and last the sewing half done in a 16:9
// window. The item's pattern hangs on the wall wherever the scenes hang it. Each cell is built by
// the scenes' own layout functions, then set to its moment. Under the items, the workshop's
// particle effects, each caught a moment after it starts, where the scenes show it.
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/core/color.h"
#include "engine/runtime/engine.h"
#include "engine/scene/draw_node.h"
#include "engine/scene/particles.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "game/screens/workshop_sheet.h"
#include "game/toolkit/choice_palette.h"
#include "game/toolkit/workshop_scene.h"
#include "game/workshop_clothes/cloth_cutting.h"
#include "game/workshop_clothes/clothes_decorating.h"
#include "game/workshop_clothes/clothes_item.h"
#include "game/workshop_clothes/ironing.h"
#include "game/workshop_clothes/sewing.h"

using cb::Vec2;

namespace {

const char* const kStages[] = {"cloth, places, parts waiting",
                               "pieces, cut lines, mover",
                               "sewing starts",
                               "sewn under the needle",
                               "creased, to iron",
                               "decorated (first choice)",
                               "half sewn, 16:9"};
constexpr SheetGrid kGrid{static_cast<int>(std::size(kStages))};

// The cutting desk with the cloth on it, as the cutting scene lays them out.
cb::Sprite* addDeskAndCloth(const SheetScreen& s, int line, int item) {
  ClothCuttingScene::placeTheDesk(s.root, s.screen());
  addTable(s.root, s.screen(), "TableDeco_1.png");
  return ClothCuttingScene::placeTheCloth(s.root, s.screen(), {line, item});
}

void cuttingParts(const SheetScreen& s, int line, int item, const ClothCutting& d) {
  ClothCuttingScene::layOutTheWoodenParts(addDeskAndCloth(s, line, item), d, {line, item});
}

void cuttingPieces(const SheetScreen& s, int line, int item, const ClothCutting& d) {
  cb::Sprite* cloth = addDeskAndCloth(s, line, item);
  cloth->setOpacity(0);
  const ClothPieceSprites p = ClothCuttingScene::cutTheClothApart(cloth, d, {line, item});
  // The scissors of the first cut as they start cutting back: turned to its last dot's angle.
  ClothCuttingScene::placeTheScissors(p.pieces, d, 0)
      ->setRotation(static_cast<float>(d.cuts.front().angles.back()));
}

// The sewing room's furniture, as sewing, ironing and decorating put it in.
void furnish(const SheetScreen& s, int line, int item) {
  furnishTheSewingRoom(s.root, s.screen(), {line, item});
}

// The sewing machine at the window's right edge with the garment under its needle at `stitch`
// (counted from 0; past the last, the last), the seam sewn on it so far.
void sewing(const SheetScreen& s, int line, int item, const Sewing& d, size_t stitch) {
  furnish(s, line, item);
  const SewingMachine m = SewingScene::buildTheMachine(s.root, s.screen(), {line, item}, d);
  stitch = std::min(stitch, d.stitches.size() - 1);
  m.wheel->setRotation(100.f * static_cast<float>(stitch));
  for (size_t k = 0; k < stitch; ++k) SewingScene::sewTheDash(m.garment, d, k);
  SewingScene::bringStitchUnderTheNeedle(m.garment, d, stitch);
}

void ironing(const SheetScreen& s, int line, int item) {
  furnish(s, line, item);
  IroningScene::layOutTheIroning(s.root, s.screen(), {line, item}).bar->setPercentage(35);
}

void decorating(const SheetScreen& s, int line, int item, const ClothesDecorating& d) {
  furnish(s, line, item);
  const Screen screen = s.screen();
  std::vector<cb::Sprite*> places;
  ClothesDecoratingScene::layOutTheGarment(s.root, screen, {line, item}, d, places);
  // The panel where it comes to rest, the first choice made and the done button in.
  const ChoicePanel p = ClothesDecoratingScene::offerTheDecorations(s.root, screen, d, {});
  restPalette(p.palette, screen, PaletteStart::AtItsTop);
  if (!places.empty()) ClothesDecoratingScene::showTheChoice(places[0], p.looks, d, 0, line);
  cb::Button* done = addNextButton(s.root, {});
  done->setPosition(nextButtonPlace(screen));
  done->setScale(screen.ky());
}

// One effect in a 4:3 window, at `at` in the window's pixels, advanced `seconds` in.
struct EffectShot {
  const char* file;
  const char* label;
  Vec2 at;    // canvas points
  bool byKx;  // scaled by kx (the finish of decorating), else by ky (on the cloth, the garment)
  float seconds;
};

const EffectShot kEffects[] = {
    {"Tap_Part_1.plist", "Tap_Part_1: a part lands", {612, 384}, false, 0.25f},
    {"ALL_Clean.plist", "ALL_Clean: a cut is done", {612, 384}, false, 0.45f},
    {"LC_Part_3.plist", "LC_Part_3: a step is done", {512, 384}, false, 0.5f},
    {"Iron_Part.plist", "Iron_Part: steam while ironing", {450, 384}, false, 1.5f},
    {"Spark_Part_1.plist", "Spark_Part_1: a decoration goes on", {450, 420}, false, 0.25f},
    {"Part_Heart1.plist", "Part_Heart1: hearts", {512, 0}, true, 1.4f},
    {"Part_Confatti1.plist", "Part_Confatti1: confetti, right", {1024, 0}, true, 0.9f},
    {"Part_Confatti2.plist", "Part_Confatti2: confetti, left", {0, 0}, true, 0.9f},
};
constexpr int kEffectsPerRow = 4;

// Rounds up, so a last row that is only partly filled still counts: 8 effects give 11 / 4 = 2
// rows, and 9 would give 12 / 4 = 3.
int effectRows() {
  return (int(std::size(kEffects)) + kEffectsPerRow - 1) / kEffectsPerRow;
}

// top is the upper edge of the first effect row, and rows go downwards from it. Every window takes
// the width of the first column, whatever stage column stands above it.
void effects(cb::Node* sheet, float top) {
  const float w = kGrid.cellWidth(0);
  for (size_t i = 0; i < std::size(kEffects); ++i) {
    const EffectShot& e = kEffects[i];
    // Effect 5, for example, goes to row 1, column 1.
    const int row = int(i) / kEffectsPerRow, col = int(i) % kEffectsPerRow;
    const float mid = top - row * kGrid.kRowH - kGrid.kRowH / 2;
    const float x = kGrid.kIconColumn + col * (w + kGrid.kGap);
    // The window is 20 lower than a normal cell and raised by 10, which leaves 10 free above it
    // and 10 below for the label.
    SheetScreen s =
        addSheetScreen(sheet, cb::Rect(x, mid - kGrid.kCellH / 2 + 10, w, kGrid.kCellH - 20),
                       kGrid.kWindow43, "BG_A2.png");
    addSheetLabel(sheet, e.label, 20, {x + w / 2, mid - kGrid.kCellH / 2 + 2});
    cb::ParticleSystem* effect = cb::ParticleSystem::create(e.file);
    effect->setPosition(s.canvas(e.at.x, e.at.y));
    effect->setScale(e.byKx ? s.kx() : s.ky());
    s.root->addChild(effect, 100);
    // The effect is run forward in steps of a sixtieth of a second, as if frames were passing, so
    // particles are born and move along their way; 0.25 seconds takes 15 steps.
    for (int f = 0; f < int(e.seconds * 60); ++f) effect->update(1.f / 60.f);
  }
}

int firstLine(int line) {
  return line == 2 ? 2 : 1;
}
int lastLine(int line) {
  return line == 1 ? 1 : 2;
}

}  // namespace

// The width is the left edge of the column after the last one. The rows are six per line plus the
// effects: 8 for a single line, 14 for both. buildClothesSheet counts its rows with the same
// formula, so the two must change together.
cb::Size clothesSheetSize(int line) {
  const int rows = 6 * (lastLine(line) - firstLine(line) + 1);
  return {kGrid.cellLeft(kGrid.columns), kGrid.kHeader + (rows + effectRows()) * kGrid.kRowH};
}

void buildClothesSheet(cb::Node* sheet, int line) {
  const cb::Size size = clothesSheetSize(line);
  const int rows = 6 * (lastLine(line) - firstLine(line) + 1);
  addSheetPaper(sheet, size, size.height - kGrid.kHeader, kGrid.kRowH, rows + effectRows());
  for (int stage = 0; stage < kGrid.columns; ++stage) {
    addSheetLabel(
        sheet, kStages[stage], 26,
        {kGrid.cellLeft(stage) + kGrid.cellWidth(stage) / 2, size.height - kGrid.kHeader / 2});
  }
  int row = 0;
  for (int l = firstLine(line); l <= lastLine(line); ++l) {
    for (int item = 1; item <= 6; ++item, ++row) {
      const float top = size.height - kGrid.kHeader - row * kGrid.kRowH;
      const float mid = top - kGrid.kRowH / 2;
      const std::string key = std::to_string(l) + "_" + std::to_string(item);
      addSheetIcon(sheet, "LVL" + std::to_string(l) + "_Icon" + std::to_string(item) + ".png",
                   {kGrid.kIconColumn / 2, mid + 20});
      addSheetLabel(sheet, "WEAR_" + key, 26, {kGrid.kIconColumn / 2, mid - 110});
      auto cell = [&](int stage, const char* background) {
        return addSheetCell(sheet, kGrid, stage, mid, background);
      };
      // A faulty part leaves its stages' cells empty but for the line the scene would say.
      const ClothesItem& d = clothesItem(l, item);
      if (readWell(sheet, d.cutting, kGrid.cell(0, mid))) {
        cuttingParts(cell(0, "BG_A1.png"), l, item, *d.cutting);
        cuttingPieces(cell(1, "BG_A1.png"), l, item, *d.cutting);
      }
      if (readWell(sheet, d.sewing, kGrid.cell(2, mid))) {
        sewing(cell(2, "BG_A2.png"), l, item, *d.sewing, 0);
        sewing(cell(3, "BG_A2.png"), l, item, *d.sewing, d.sewing->stitches.size());
      }
      ironing(cell(4, "BG_A2.png"), l, item);
      if (readWell(sheet, d.decorating, kGrid.cell(5, mid))) {
        decorating(cell(5, "BG_A2.png"), l, item, *d.decorating);
      }
      if (d.sewing) sewing(cell(6, "BG_A2.png"), l, item, *d.sewing, d.sewing->stitches.size() / 2);
    }
  }
  effects(sheet, size.height - kGrid.kHeader - row * kGrid.kRowH);
}
