#include "game/screens/workshop_sheet.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/core/color.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/scene/clipping_node.h"
#include "engine/scene/draw_node.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "game/toolkit/atlases.h"

namespace {

const cb::Color4F kPaper{0.992f, 0.965f, 0.933f, 1.f};
const cb::Color4F kRule{0.87f, 0.80f, 0.76f, 1.f};
const cb::Color4B kInk{59, 38, 64, 255};

}  // namespace

// The longer side is measured against 1024 and the shorter against 768, so 1024 x 768 and 768 x
// 1024 both give 1. A square window uses 1024 for both factors.
float SheetScreen::kx() const {
  return W / (H > W ? 768.f : 1024.f);
}
float SheetScreen::ky() const {
  return H / (W > H ? 768.f : 1024.f);
}
// Here the longer side counts as 1385: a 1024 x 768 window gives bx of about 0.74 and by of 1.
float SheetScreen::bx() const {
  return W / (H > W ? 768.f : 1385.f);
}
float SheetScreen::by() const {
  return H / (W > H ? 768.f : 1385.f);
}

// The picture comes back without a parent; the caller adds it or uses it as a stencil.
cb::Sprite* sheetRoomPicture(const SheetScreen& screen, const std::string& file) {
  cb::Sprite* picture = cb::Sprite::create(file);
  picture->setAnchorPoint({0.5f, 0.f});
  picture->setPosition(screen.canvas(512, 0));
  picture->setScale(screen.bx(), screen.by());
  return picture;
}

SheetScreen addSheetScreen(cb::Node* sheet, const cb::Rect& cell, cb::Size window,
                           const std::string& background) {
  SheetScreen screen;
  screen.W = window.width;
  screen.H = window.height;
  // The smaller ratio lets the whole window fit: 1024 x 768 in a 512 x 400 cell gives min(0.5,
  // 0.52) = 0.5.
  const float scale = std::min(cell.size.width / window.width, cell.size.height / window.height);
  // The background doubles as the stencil: it covers the miniature window exactly.
  cb::ClippingNode* clip = cb::ClippingNode::create(sheetRoomPicture(screen, background));
  clip->setAlphaThreshold(0.05f);
  clip->setScale(scale);
  clip->setPosition(
      {cell.getMidX() - window.width * scale / 2, cell.getMidY() - window.height * scale / 2});
  sheet->addChild(clip, 1);
  // A stencil only masks, so a second copy is needed for the background to be seen.
  clip->addChild(sheetRoomPicture(screen, background), 0);
  screen.root = clip;
  return screen;
}

float SheetGrid::cellWidth(int column) const {
  const cb::Size w = window(column);
  return kCellH * w.width / w.height;
}

// Passing the number of columns gives the sheet's full width, with one gap after the last cell.
float SheetGrid::cellLeft(int column) const {
  float x = kIconColumn;
  for (int c = 0; c < column; ++c) x += cellWidth(c) + kGap;
  return x;
}

cb::Rect SheetGrid::cell(int column, float rowMid) const {
  return cb::Rect(cellLeft(column), rowMid - kCellH / 2, cellWidth(column), kCellH);
}

SheetScreen addSheetCell(cb::Node* sheet, const SheetGrid& grid, int column, float rowMid,
                         const std::string& background) {
  return addSheetScreen(sheet, grid.cell(column, rowMid), grid.window(column), background);
}

cb::Sprite* addSheetTable(const SheetScreen& screen, const std::string& frame) {
  cb::Sprite* table = sheetFrame(screen.root, frame, {0, screen.H / 2}, screen.ky());
  table->setAnchorPoint({0.f, 0.5f});
  return table;
}

cb::Sprite* addSheetIcon(cb::Node* sheet, const std::string& frame, cb::Vec2 at) {
  cb::Sprite* icon = sheetFrame(sheet, frame, at, 1, 1);
  const cb::Size is = icon->getContentSize();
  // The longer side becomes 170, so 340 x 200 shrinks by half to 170 x 100. A frame of zero width
  // keeps scale 1, which avoids dividing by zero.
  icon->setScale(is.width > 0 ? 170 / std::max(is.width, is.height) : 1.f);
  return icon;
}

cb::Sprite* sheetFrame(cb::Node* parent, const std::string& frame, cb::Vec2 at, float scale,
                       int z) {
  cb::Sprite* s = cb::Sprite::createWithSpriteFrameName(frame);
  s->setPosition(at);
  s->setScale(scale);
  parent->addChild(s, z);
  return s;
}

cb::Vec2 sheetCentre(const cb::Node* node) {
  const cb::Size s = node->getContentSize();
  return {s.width / 2, s.height / 2};
}

void addSheetLabel(cb::Node* sheet, const std::string& text, float size, cb::Vec2 at) {
  cb::Label* label = cb::Label::createWithTTF(text, "ARLRDBD.ttf", size);
  label->setTextColor(kInk);
  label->setAnchorPoint({0.5f, 0.5f});
  label->setPosition(at);
  sheet->addChild(label, 2);
}

void sayDataError(cb::Node* sheet, const std::string& message, const std::string& file,
                  const cb::Rect& cell) {
  const std::string line = "data error: " + message;
  cb::Engine::current().assets().reportDataError(line, file);
  // The file, the key path and what is wrong, each on a line of its own in the cell.
  std::vector<std::string> parts;
  for (size_t from = 0;;) {
    const size_t colon = line.find(": ", from);
    parts.push_back(line.substr(from, colon == std::string::npos ? colon : colon + 1 - from));
    if (colon == std::string::npos) break;
    from = colon + 2;
  }
  constexpr float kLineHeight = 28;
  float y = cell.getMidY() + kLineHeight * static_cast<float>(parts.size() - 1) / 2;
  for (const std::string& part : parts) {
    addSheetLabel(sheet, part, 20, {cell.getMidX(), y});
    y -= kLineHeight;
  }
}

void addSheetPaper(cb::Node* sheet, cb::Size size, float top, float rowHeight, int rows) {
  cb::DrawNode* paper = cb::DrawNode::create();
  paper->drawSegment({0, size.height / 2}, {size.width, size.height / 2}, size.height, kPaper);
  // Rules frame the rows above and below, so 3 rows take 4 lines.
  for (int r = 0; r <= rows; ++r) {
    paper->drawSegment({0, top - r * rowHeight}, {size.width, top - r * rowHeight}, 1.5f, kRule);
  }
  sheet->addChild(paper, -1);
}

WorkshopSheetScene* WorkshopSheetScene::create(int line) {
  auto* scene = new WorkshopSheetScene();
  scene->line_ = line;
  scene->setSceneName("WorkshopSheet_Scene");
  if (!scene->init()) {
    delete scene;
    return nullptr;
  }
  return scene;
}

cb::Size WorkshopSheetScene::sheetSize(int line) {
  return line == 3 ? shoeSheetSize() : clothesSheetSize(line);
}

WorkshopSheetScene::WorkshopSheetScene() = default;
WorkshopSheetScene::~WorkshopSheetScene() = default;

bool WorkshopSheetScene::init() {
  if (!cb::Scene::init()) return false;
  loadGameAtlases();
  if (line_ == 3) {
    buildShoeSheet(this);
  } else {
    buildClothesSheet(this, line_);
  }
  return true;
}
