#include "game/workshop_shoes/shoe_layout.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/action/action.h"
#include "engine/assets/sprite_frame_cache.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "game/core/layout.h"
#include "game/toolkit/effects.h"
#include "game/toolkit/sound.h"

using layout::bx;
using layout::by;
using layout::kx;
using layout::ky;

namespace shoe_layout {

namespace {

cb::Size windowSize() {
  return cb::Engine::current().director().getWinSize();
}

}  // namespace

cb::Vec2 point(float a, float b) {
  return {a * kx(), b * by()};
}

float fromCentre(float n) {
  return windowSize().width / 2 + n * by();
}

float fromRight(float n) {
  return windowSize().width + n * by();
}

float paintMachineX(float width, float by) {
  float halfFoot = 125;
  if (auto foot = cb::Engine::current().frames().getSpriteFrameByName("G2L2_McnB3.png")) {
    halfFoot = foot->originalSize.width / 2;
  }
  return std::min(width / 2 + 500 * by, width - (halfFoot + 12) * by);
}

cb::Sprite* addRoomPicture(cb::Node* scene, const std::string& file) {
  cb::Sprite* picture = cb::Sprite::create(file);
  picture->setAnchorPoint({0.5f, 0.f});
  picture->setPosition(windowSize().width / 2, 0);
  picture->setScale(bx(), by());
  scene->addChild(picture, 0);
  return picture;
}

void openTheNextStep(SceneId next) {
  // The next scene is built before the jingle starts, then shown.
  cb::Scene* scene = buildScene(next);
  playSound("Winner_S1.mp3");
  showBuiltScene(scene);
}

cb::Button* addNextButton(cb::Node* scene, std::function<void()> onClick) {
  cb::Button* next = cb::Button::create("BTN_Right.png", "BTN_Right.png");
  next->setAnchorPoint({0.5f, 0.5f});
  next->setPosition(PARKING_POINT);
  next->setScale(0);
  next->setName("OUT");
  next->addClickEventListener([onClick = std::move(onClick)](cb::Node* n) {
    auto* button = static_cast<cb::Button*>(n);
    squeezeButton(button);
    button->setTouchEnabled(false);
    onClick();
  });
  scene->addChild(next, 5);
  return next;
}

void showNextButton(cb::Button* next) {
  if (next->getName() != "OUT") return;
  next->setName("IN");
  next->setPosition(windowSize().width - 320 * ky(), 700 * ky());
  next->runAction(cb::ScaleTo::create(0.5f, ky()));
}

cb::ScrollView* addPalette(cb::Node* parent, float innerHeight, int desks) {
  const cb::Size win = windowSize();
  cb::ScrollView* palette = cb::ScrollView::create();
  palette->setDirection(cb::ScrollView::Direction::VERTICAL);
  palette->setContentSize({250 * ky(), win.height});
  palette->setAnchorPoint({1.f, 0.5f});
  palette->setPosition(fromRight(300), 384 * by());
  palette->setTouchEnabled(true);
  palette->setScrollBarEnabled(false);
  palette->setInnerContainerSize({250 * ky(), innerHeight});
  parent->addChild(palette, 0);
  palette->scrollToBottom(3.0f, false);
  palette->runAction(cb::Sequence::create(cb::DelayTime::create(1.5f),
                                          cb::MoveTo::create(0.5f, {win.width, 384 * by()})));

  // The shelves stand 200 by apart, each at a whole pixel.
  float y = 0;
  for (int k = 0; k < desks; ++k) {
    cb::Sprite* desk = cb::Sprite::createWithSpriteFrameName("G2L2_Desk1.png");
    desk->setAnchorPoint({0.5f, 0.f});
    desk->setPosition(palette->getContentSize().width / 2, y);
    desk->setScale(by());
    palette->addChild(desk, 0);
    y = std::floor(y + 200 * by());
  }
  return palette;
}

cb::Button* addChoiceButton(cb::ScrollView* palette, int k, cb::Vec2 point, float scale,
                            std::function<void()> onClick) {
  // The button's own picture is transparent: it is the tap area, its child is the look.
  cb::Button* button = cb::Button::create("BTN_Back.png", "BTN_Back.png");
  button->setAnchorPoint({0.5f, 0.f});
  button->setPosition(point);
  button->setScale(scale);
  button->setTouchEnabled(true);
  button->setTag(k + 1);
  button->setName("OPEN");
  button->setOpacity(0);
  button->addClickEventListener([onClick = std::move(onClick)](cb::Node*) { onClick(); });
  palette->addChild(button, 5);
  return button;
}

}  // namespace shoe_layout
