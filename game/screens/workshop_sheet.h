#pragma once
// The workshop sheet: every item of a workshop at each stage of its making, composed from the
// pack's frames the way the workshop scenes lay them out, in miniature windows side by side, each
// labelled. Not part of the game's flow: the app renders it to a picture (--workshop-sheet) to
// look at the workshop art through the real renderer.
//
// A page per workshop, each in its own file: the clothes (lines 1 and 2) in
// clothes_sheet_page.cpp; line 3 (the shoes) gets its page beside it.

#include <string>

#include "engine/core/geometry.h"
#include "engine/scene/scene.h"
#include "game/core/layout.h"
#include "game/toolkit/level_data.h"

namespace cb {
class Sprite;
}  // namespace cb

class WorkshopSheetScene : public cb::Scene {
 public:
  // line 1 or 2: that line's clothes; 0: both clothes lines; 3: the shoes.
  static WorkshopSheetScene* create(int line);
  // The window the sheet of a line is drawn for.
  static cb::Size sheetSize(int line);

  WorkshopSheetScene();
  ~WorkshopSheetScene() override;
  bool init() override;

 private:
  int line_ = 0;
};

// ---- what a page builds with

// A page's grid: a column of item icons, then `columns` cells a row, each a miniature window
// kCellH high; the last column's window is 16:9, the others' 4:3. A header of labels on top.
struct SheetGrid {
  static constexpr float kIconColumn = 230;
  static constexpr float kHeader = 70;
  static constexpr float kCellH = 346;
  static constexpr float kRowH = kCellH + 24;
  static constexpr float kGap = 12;
  static constexpr cb::Size kWindow43{1024, 768};
  static constexpr cb::Size kWindow169{1920, 1080};

  int columns = 1;

  cb::Size window(int column) const { return column == columns - 1 ? kWindow169 : kWindow43; }
  float cellWidth(int column) const;
  float cellLeft(int column) const;  // cellLeft(columns): the page's width
  // The cell of `column` in the row whose middle is at `rowMid`.
  cb::Rect cell(int column, float rowMid) const;
};

// A miniature window on the sheet: nodes added to `root` are laid out in the miniature window's
// own pixels (y up) as a scene would lay them out in a real one, with the layout factors of that
// window; the sheet shows it scaled into its cell and clipped to the window's edges.
struct SheetScreen {
  cb::Node* root = nullptr;
  float W = 1024, H = 768;

  float kx() const;
  float ky() const;
  float bx() const;
  float by() const;
  cb::Vec2 canvas(float a, float b) const { return {a * kx(), b * ky()}; }
  // The miniature window as the scenes' layout sees it.
  Screen screen() const { return Screen{{W, H}}; }
};

// A full-window picture file as the scenes lay it (anchor (0.5, 0) at canvas (512, 0), scaled
// by bx and by), not yet added.
cb::Sprite* sheetRoomPicture(const SheetScreen& screen, const std::string& file);
// A miniature `window` filling the cell (x, y, w, h of the sheet, y up) as far as its shape
// allows, with the full-window picture `background` laid as the scenes lay it (anchor (0.5, 0)
// at canvas (512, 0), scaled by bx and by).
SheetScreen addSheetScreen(cb::Node* sheet, const cb::Rect& cell, cb::Size window,
                           const std::string& background);
// The miniature window of `column` in the row whose middle is at `rowMid`.
SheetScreen addSheetCell(cb::Node* sheet, const SheetGrid& grid, int column, float rowMid,
                         const std::string& background);
void addSheetLabel(cb::Node* sheet, const std::string& text, float size, cb::Vec2 at);
// A table frame at the miniature window's left edge, half its height up, scale ky; z 0.
cb::Sprite* addSheetTable(const SheetScreen& screen, const std::string& frame);
// An item's icon, fitted into a 170-pixel square centred at `at`; z 1.
cb::Sprite* addSheetIcon(cb::Node* sheet, const std::string& frame, cb::Vec2 at);
// A sprite of the frame, centred at `at` of the parent's space.
cb::Sprite* sheetFrame(cb::Node* parent, const std::string& frame, cb::Vec2 at, float scale,
                       int z = 0);
// The centre of a node's content box, in its own space.
cb::Vec2 sheetCentre(const cb::Node* node);
// The data error of a level-data part, said as the scene would say it (one "data error: ..."
// line, the file counted once) and written into `cell` of the sheet.
void sayDataError(cb::Node* sheet, const std::string& message, const std::string& file,
                  const cb::Rect& cell);
// Whether a level-data part read well; if not, its data error is said (sayDataError) and the
// cell stays empty but for it.
template <class T>
bool readWell(cb::Node* sheet, const Checked<T>& part, const cb::Rect& cell) {
  if (part) return true;
  sayDataError(sheet, part.error, part.file, cell);
  return false;
}
// The sheet's paper, with a rule under each of `rows` rows of the given height below `top`.
void addSheetPaper(cb::Node* sheet, cb::Size size, float top, float rowHeight, int rows);

// The clothes page (clothes_sheet_page.cpp): line 1, 2, or 0 for both.
cb::Size clothesSheetSize(int line);
void buildClothesSheet(cb::Node* sheet, int line);

// The shoes' page (shoe_sheet_page.cpp): line 3.
cb::Size shoeSheetSize();
void buildShoeSheet(cb::Node* sheet);
