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

class WorkshopSheet_Scene : public cb::Scene {
 public:
  // line 1 or 2: that line's clothes; 0: both clothes lines; 3: the shoes.
  static WorkshopSheet_Scene* createScene(int line);
  // The window the sheet of a line is drawn for.
  static cb::Size sheetSize(int line);

  WorkshopSheet_Scene();
  ~WorkshopSheet_Scene() override;
  bool init() override;

 private:
  int line_ = 0;
};

// ---- what a page builds with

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
};

// A miniature `window` filling the cell (x, y, w, h of the sheet, y up) as far as its shape
// allows, with the full-window picture `background` laid as the scenes lay it (anchor (0.5, 0)
// at canvas (512, 0), scaled by bx and by).
SheetScreen addSheetScreen(cb::Node* sheet, const cb::Rect& cell, cb::Size window,
                           const std::string& background);
void addSheetLabel(cb::Node* sheet, const std::string& text, float size, cb::Vec2 at);
// The sheet's paper, with a rule under each of `rows` rows of the given height below `top`.
void addSheetPaper(cb::Node* sheet, cb::Size size, float top, float rowHeight, int rows);

// The clothes page (clothes_sheet_page.cpp): line 1, 2, or 0 for both.
cb::Size clothesSheetSize(int line);
void buildClothesSheet(cb::Node* sheet, int line);

// The shoes' page (shoe_sheet_page.cpp): line 3.
cb::Size shoeSheetSize();
void buildShoeSheet(cb::Node* sheet);
