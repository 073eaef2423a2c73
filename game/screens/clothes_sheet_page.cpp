// The clothes page of the workshop sheet: one row per item, its icon first, then the item at each
// stage of its making in a 4:3 window as the four clothes scenes lay it out (the cloth with its
// dotted places and the wooden parts waiting; the cut pieces with every cut line, the mover on the
// first dot and the scissors at the first line's end; the garment under the machine's needle at
// its first stitch, and with its whole seam sewn; the creased garment by the iron; the garment
// with its first decoration and the panel of choices), and last the sewing half done in a 16:9
// window. The item's pattern hangs on the wall wherever the scenes hang it. Under the items, the
// workshop's particle effects, each caught a moment after it starts, where the scenes show it.
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/core/color.h"
#include "engine/runtime/engine.h"
#include "engine/scene/draw_node.h"
#include "engine/scene/particles.h"
#include "engine/scene/sprite.h"
#include "game/screens/workshop_sheet.h"
#include "game/toolkit/workshop_scene.h"
#include "game/workshop_clothes/clothes_item.h"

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

// "G1L1_Cloth3.png", "G1L1_Cloth3_C2.png", ...
std::string itemFrame(int line, int item, const std::string& kind, const std::string& tail = "") {
  return "G1L" + std::to_string(line) + "_" + kind + std::to_string(item) + tail + ".png";
}

void addTable(const SheetScreen& s) {
  addSheetTable(s, "TableDeco_1.png");
}

// The cutting desk with the cloth on it, as the cutting scene lays them out.
cb::Sprite* addDeskAndCloth(const SheetScreen& s, int line, int item) {
  cb::Sprite* desk = cb::Sprite::create("G1L1_Desk.png");
  desk->setAnchorPoint({0.6f, 0.5f});
  desk->setPosition(s.canvas(612, 384));
  desk->setScale(s.ky());
  s.root->addChild(desk, 0);
  sheetFrame(desk, "G1L1_Deco1.png", {330, 325}, 1);
  sheetFrame(desk, "G1L1_Deco2.png", {1115, 300}, 1);
  sheetFrame(desk, "G1L1_Deco3.png", {1115, 100}, 1);
  addTable(s);
  return sheetFrame(s.root, itemFrame(line, item, "Cloth"), s.canvas(612, 384), s.ky());
}

void cuttingParts(const SheetScreen& s, int line, int item, const ClothCutting& d) {
  cb::Sprite* cloth = addDeskAndCloth(s, line, item);
  for (size_t k = 0; k < d.parts.size(); ++k) {
    const std::string tail = "_P" + std::to_string(k + 1);
    sheetFrame(cloth, itemFrame(line, item, "DLine", tail), sheetCentre(cloth), 1);
    sheetFrame(cloth, itemFrame(line, item, "Wood", tail), d.parts[k].waitsAt, d.parts[k].scale);
  }
}

void cuttingPieces(const SheetScreen& s, int line, int item, const ClothCutting& d) {
  cb::Sprite* cloth = addDeskAndCloth(s, line, item);
  cloth->setOpacity(0);
  std::vector<cb::Sprite*> pieces;
  for (int c = 1; c <= d.pieceCount; ++c) {
    pieces.push_back(sheetFrame(cloth, itemFrame(line, item, "Cloth", "_C" + std::to_string(c)),
                                sheetCentre(cloth), 1));
  }
  for (size_t k = 0; k < d.parts.size(); ++k) {
    sheetFrame(cloth, itemFrame(line, item, "Wood", "_P" + std::to_string(k + 1)),
               d.parts[k].placeAt, 1, 1);
  }
  for (int l = 1; l <= d.linePictureCount; ++l) {
    sheetFrame(cloth, itemFrame(line, item, "CLine", "_P" + std::to_string(l)), sheetCentre(cloth),
               1, 2);
  }
  if (d.cuts.empty()) return;
  const ClothCut& first = d.cuts.front();
  sheetFrame(cloth, "G1L1_Mover.png", first.dots.front(), 1, 5);
  // The scissors of the first cut, at its last dot as they start cutting back, on piece 1.
  if (pieces.size() > 1) {
    cb::Sprite* scissors = sheetFrame(pieces[1], "G1L1_Scissor1.png", first.dots.back(), 1, 10);
    scissors->setAnchorPoint({0.5f, 0.9f});
    scissors->setRotation(float(first.angles.back()));
  }
}

// The item's pattern on the wall, where sewing, ironing and decorating hang it.
void addPatternCard(const SheetScreen& s, int line, int item) {
  sheetFrame(s.root, itemFrame(line, item, "Pattern"), s.canvas(267, 634), s.ky());
}

// The sewing machine at the window's right edge with the garment under its needle at `stitch`
// (counted from 0; past the last, the last), the seam sewn on it so far.
void sewing(const SheetScreen& s, int line, int item, const Sewing& d, size_t stitch) {
  addTable(s);
  addPatternCard(s, line, item);
  const float ky = s.ky();
  cb::Sprite* body = sheetFrame(s.root, "G1L1_SMachine1.png", {s.W, 450 * ky}, ky);
  body->setAnchorPoint({1.f, 0.5f});
  cb::Sprite* wheel = sheetFrame(body, "G1L1_SMachine5.png", {449, 292}, 1);
  wheel->setAnchorPoint({0.4f, 0.5f});
  sheetFrame(body, "G1L1_SMachine2.png", sheetCentre(body), 1);
  if (!d.stitches.empty()) {
    stitch = std::min(stitch, d.stitches.size() - 1);
    wheel->setRotation(100.f * static_cast<float>(stitch));
    cb::Sprite* garment = sheetFrame(body, itemFrame(line, item, "Wear"), {318, 310}, 1, 1);
    const cb::Size size = garment->getContentSize();
    const Vec2 at = d.stitches[stitch];
    garment->setAnchorPoint({at.x / size.width, at.y / size.height});
    garment->setRotation(d.garmentAngles[stitch]);
    const cb::Color4F thread{d.thread.r / 255.f, d.thread.g / 255.f, d.thread.b / 255.f, 1.f};
    for (size_t k = 0; k < stitch; ++k) {
      cb::DrawNode* sewn = cb::DrawNode::create(2);
      const Vec2 a = d.stitches[k], b = d.stitches[k + 1];
      sewn->drawSegment(a, {(a.x + b.x) / 2, (a.y + b.y) / 2}, 2, thread);
      garment->addChild(sewn);
    }
  }
  cb::Sprite* front = sheetFrame(s.root, "G1L1_SMachine3.png", {s.W, 450 * ky}, ky, 2);
  front->setAnchorPoint({1.f, 0.5f});
  sheetFrame(front, "G1L1_SMachine4.png", sheetCentre(front), 1);
  cb::Sprite* needle = sheetFrame(front, "G1L1_SMachine6.png", {318, 520}, 1);
  needle->setAnchorPoint({0.5f, 1.f});
  cb::Sprite* thread = sheetFrame(needle, "G1L1_SMachine7.png", {5, 10}, 1);
  thread->setAnchorPoint({0.f, 0.f});
  thread->setColor(d.thread);
  sheetFrame(needle, "G1L1_SMachine8.png", sheetCentre(needle), 1);
  sheetFrame(front, "G1L1_SMachine3.png", sheetCentre(front), 1, 2);
  cb::Sprite* pedal = sheetFrame(s.root, "G1L1_Presure1.png", s.canvas(1000, 20), ky, 3);
  pedal->setAnchorPoint({1.f, 0.f});
  sheetFrame(pedal, "G1L1_Presure2.png", {82, 31}, 1)->setAnchorPoint({1.f, 0.f});
  sheetFrame(pedal, "G1L1_Presure3.png", {240, 25}, 1)->setAnchorPoint({0.9f, 0.1f});
}

void ironing(const SheetScreen& s, int line, int item) {
  addTable(s);
  addPatternCard(s, line, item);
  const float ky = s.ky();
  cb::Sprite* smooth = sheetFrame(s.root, itemFrame(line, item, "Wear"), s.canvas(450, 384), ky);
  smooth->setOpacity(0);
  sheetFrame(smooth, itemFrame(line, item, "WearI"), sheetCentre(smooth), 1);
  sheetFrame(s.root, "G1L1_IronStand.png", s.canvas(860, 400), ky);
  sheetFrame(s.root, "G1L1_IronDesk.png", s.canvas(860, 400), ky);
  cb::Sprite* bar = sheetFrame(s.root, "PBar_C1.png", {s.W / 2 - 500 * ky, 384 * ky}, ky);
  addRisingBar(bar, "PBar_C2.png", 35);
}

void decorating(const SheetScreen& s, int line, int item, const ClothesDecorating& d) {
  addTable(s);
  addPatternCard(s, line, item);
  const float ky = s.ky(), by = s.by();
  cb::Sprite* garment = sheetFrame(s.root, itemFrame(line, item, "Wear"), s.canvas(450, 384), ky);
  if (!d.choices.empty()) {
    cb::Node* place = cb::Node::create();
    place->setContentSize({100, 100});
    place->setAnchorPoint({0.5f, 0.5f});
    place->setPosition(d.places.front());
    garment->addChild(place);
    sheetFrame(place, d.choices.front().decoration + ".png", {50, 50}, line == 1 ? 0.8f : 1.f);
  }
  // The panel of choices where it comes to rest, showing the top of its inner area.
  const size_t n = d.choices.size();
  const float inner = std::max(s.H, (30 + 200 * (float(n) - 1) + 180) * by);
  cb::Node* panel = cb::Node::create();
  panel->setPosition({s.W - 250 * ky, s.H - inner});
  s.root->addChild(panel, 0);
  float y = 0;
  for (size_t i = 0; i < n; ++i) {
    cb::Sprite* shelf = sheetFrame(panel, "G2L2_Desk1.png", {125 * ky, y}, by);
    shelf->setAnchorPoint({0.5f, 0.f});
    y = float(int(200 * by + y));
    sheetFrame(panel, d.choices[i].thumbnail + ".png", {125 * ky, (30 + 200 * float(i) + 56) * ky},
               ky, 5)
        ->setScale(i == 0 ? 0.9f * ky : ky);
  }
  cb::Sprite* done = cb::Sprite::create("BTN_Right.png");
  done->setPosition({s.W - 320 * ky, 700 * ky});
  done->setScale(ky);
  s.root->addChild(done, 5);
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

int effectRows() {
  return (int(std::size(kEffects)) + kEffectsPerRow - 1) / kEffectsPerRow;
}

void effects(cb::Node* sheet, float top) {
  const float w = kGrid.cellWidth(0);
  for (size_t i = 0; i < std::size(kEffects); ++i) {
    const EffectShot& e = kEffects[i];
    const int row = int(i) / kEffectsPerRow, col = int(i) % kEffectsPerRow;
    const float mid = top - row * kGrid.kRowH - kGrid.kRowH / 2;
    const float x = kGrid.kIconColumn + col * (w + kGrid.kGap);
    SheetScreen s =
        addSheetScreen(sheet, cb::Rect(x, mid - kGrid.kCellH / 2 + 10, w, kGrid.kCellH - 20),
                       kGrid.kWindow43, "BG_A2.png");
    addSheetLabel(sheet, e.label, 20, {x + w / 2, mid - kGrid.kCellH / 2 + 2});
    cb::ParticleSystem* effect = cb::ParticleSystem::create(e.file);
    effect->setPosition(s.canvas(e.at.x, e.at.y));
    effect->setScale(e.byKx ? s.kx() : s.ky());
    s.root->addChild(effect, 100);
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
