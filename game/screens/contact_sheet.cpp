#include "game/screens/contact_sheet.h"

#include <algorithm>
#include <string>

#include "engine/core/color.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/scene/draw_node.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "game/core/catalogue.h"
#include "game/characters/animal_views.h"
#include "game/toolkit/atlases.h"

using cb::Vec2;

namespace {

const char* const kFrontLooks[] = {"NORMAL", "HAPPY", "SAD", "HEY", "WAITING"};
const char* const kSideLooks[] = {"NORMAL", "HAPPY", "SAD"};

// Must equal the lengths of the two look lists together, because init takes columns 0 to 4 from
// the first and the rest from the second.
constexpr int kColumns = 8;  // five front looks, then three side looks
// The tallest animal (the rabbit, ears up) in its own points.
constexpr float kFigureHeight = 560;

const cb::Color4F kPaper{0.992f, 0.965f, 0.933f, 1.f};
const cb::Color4F kRule{0.87f, 0.80f, 0.76f, 1.f};
const cb::Color4B kInk{59, 38, 64, 255};

void addLabel(cb::Node* parent, const std::string& text, float size, Vec2 at) {
  cb::Label* label = cb::Label::createWithTTF(text, "ARLRDBD.ttf", size);
  label->setTextColor(kInk);
  label->setAnchorPoint({0.5f, 0.5f});
  label->setPosition(at);
  parent->addChild(label, 2);
}

}  // namespace

ContactSheetScene* ContactSheetScene::create() {
  ContactSheetScene* scene = cb::createNode<ContactSheetScene>();
  if (scene) scene->setSceneName("ContactSheet_Scene");
  return scene;
}

ContactSheetScene::ContactSheetScene() = default;
ContactSheetScene::~ContactSheetScene() = default;

bool ContactSheetScene::init() {
  if (!cb::Scene::init()) return false;
  loadGameAtlases();
  const cb::Size win = cb::Engine::current().director().getWinSize();
  const float W = win.width, H = win.height;

  // One row per animal, a row of icons at the bottom.
  const float iconRow = H * 0.16f;
  const float row = (H - iconRow) / 4;
  const float cell = W / kColumns;
  const float labelSize = std::max(12.f, row * 0.065f);
  // The tallest figure fills three quarters of a row over its label; a happy hop has room left.
  const float scale = row * 0.72f / kFigureHeight;

  cb::DrawNode* paper = cb::DrawNode::create();
  paper->drawSegment({0, H / 2}, {W, H / 2}, H, kPaper);
  for (int r = 0; r <= 4; ++r) {
    paper->drawSegment({0, iconRow + r * row}, {W, iconRow + r * row}, 1.5f, kRule);
  }
  // front looks on the left, side looks on the right
  paper->drawSegment({5 * cell, iconRow}, {5 * cell, H}, 1.5f, kRule);
  addChild(paper, -1);

  for (int a = 0; a < 4; ++a) {
    const Animal animal = ALL_ANIMALS[static_cast<size_t>(a)];
    const float bottom = iconRow + (3 - a) * row;
    for (int c = 0; c < kColumns; ++c) {
      const bool front = c < 5;
      const std::string look = front ? kFrontLooks[c] : kSideLooks[c - 5];
      cb::Node* holder = cb::Node::create();
      holder->setPosition({(c + 0.5f) * cell, bottom + row * 0.14f});
      holder->setScale(scale);
      addChild(holder, 1);
      if (front) {
        showFrontView(holder, animal, look);
      } else {
        showSideView(holder, animal, look);
      }
      addLabel(this, std::string(animalName(animal)) + (front ? " " : " side ") + look, labelSize,
               {(c + 0.5f) * cell, bottom + row * 0.06f});
    }
  }

  int icons = 0;
  for (int line = 1; line <= PRODUCT_LINE_COUNT; ++line) icons += lineItemCount(line);
  const float iconCell = W / float(icons);
  int k = 0;
  for (int line = 1; line <= PRODUCT_LINE_COUNT; ++line) {
    for (int i = 1; i <= lineItemCount(line); ++i, ++k) {
      const std::string frame = itemIconName(line, i);
      const std::string name = frame.substr(0, frame.size() - 4);  // without ".png"
      cb::Sprite* icon = cb::Sprite::createWithSpriteFrameName(frame);
      const cb::Size size = icon->getContentSize();
      const float fit = std::min(iconCell * 0.82f, iconRow * 0.58f);
      icon->setScale(size.width > 0 ? fit / std::max(size.width, size.height) : 1.f);
      icon->setPosition({(k + 0.5f) * iconCell, iconRow * 0.62f});
      addChild(icon, 1);
      // The item's name over its frame's.
      const float small = std::max(10.f, labelSize * 0.8f);
      addLabel(this, itemName(line, i), small, {(k + 0.5f) * iconCell, iconRow * 0.24f});
      addLabel(this, name, small, {(k + 0.5f) * iconCell, iconRow * 0.1f});
    }
  }
  return true;
}
