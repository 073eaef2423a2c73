#include "game/screens/item_picker.h"

#include <algorithm>

#include "engine/action/action.h"
#include "engine/core/log.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/scene/sprite.h"
#include "engine/services/audio.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "game/core/host_calls.h"
#include "game/core/layout.h"
#include "game/core/game_state.h"
#include "game/core/catalogue.h"
#include "game/toolkit/atlases.h"
#include "game/toolkit/effects.h"
#include "game/toolkit/sound.h"
#include "game/core/scene_id.h"

using layout::bx;
using layout::by;
using layout::canvas;
using layout::kx;
using layout::ky;
using layout::times;
using layout::within;

ItemPickerScene* ItemPickerScene::create() {
  return cb::createNode<ItemPickerScene>();
}

ItemPickerScene::ItemPickerScene() = default;
ItemPickerScene::~ItemPickerScene() = default;

bool ItemPickerScene::init() {
  if (!cb::Scene::init()) return false;
  loadGameAtlases();
  WIN_SIZE = cb::Engine::current().director().getWinSize();
  const float W = WIN_SIZE.width;
  const float H = WIN_SIZE.height;

  const int items = lineItemCount(lineNumber(gameState().line));
  for (int i = 1; i <= items; ++i) SLOT_POS.emplace_back(220.f + 440.f * (i - 1), 320.f);

  // The strip reaches 220 design points past the last slot, and is never narrower than the window.
  // The frames are laid out by ky: on a portrait window, where by is the smaller factor, the strip
  // still reaches past the last frame, so every item can be brought into view.
  INNER_W = SLOT_POS.empty() ? W : (SLOT_POS.back().x + 220) * std::max(by(), ky());
  if (INNER_W < W) INNER_W = W;

  BG_SPR = cb::Sprite::create("BG_P2.png");
  BG_SPR->setAnchorPoint({0.5f, 0.f});
  BG_SPR->setPosition(512 * kx(), 0);
  BG_SPR->setScale(bx(), by());
  addChild(BG_SPR, 0);

  cb::Sprite* front = cb::Sprite::create("BG_Q3.png");
  front->setAnchorPoint({0.5f, 0.f});
  front->setPosition(W / 2, 0);
  front->setScale(bx(), by());
  addChild(front, 0);

  SCROLL_VIEW = cb::ScrollView::create();
  SCROLL_VIEW->setAnchorPoint({0.f, 0.f});
  SCROLL_VIEW->setContentSize({W, H});
  SCROLL_VIEW->setPosition(0, 0);
  SCROLL_VIEW->setDirection(cb::ScrollView::Direction::HORIZONTAL);
  SCROLL_VIEW->setScrollBarEnabled(false);
  SCROLL_VIEW->setInnerContainerSize({INNER_W, H});
  addChild(SCROLL_VIEW, 2);

  const float k = ky();
  for (int i = 1; i <= items; ++i) {
    // The button's own picture is transparent: it is the tap area, its children are the look.
    cb::Button* button = cb::Button::create("Level_BTN.png", "Level_BTN.png");
    button->setAnchorPoint({0.5f, 0.5f});
    button->setPosition(SLOT_POS[i - 1].x * k, SLOT_POS[i - 1].y * k);
    button->setScale(k);
    button->setTouchEnabled(true);
    button->setTag(i);
    button->setName("OPEN");
    button->setOpacity(0);
    SCROLL_VIEW->addChild(button, 5);
    ITEM_BTNS.push_back(button);

    cb::Sprite* shadow = cb::Sprite::createWithSpriteFrameName("LVL_Shadow1.png");
    shadow->setAnchorPoint({0.5f, 1.f});
    shadow->setPosition(within(button, 0.5, 0));
    button->addChild(shadow);

    cb::Sprite* frame = cb::Sprite::createWithSpriteFrameName("LVL_Frame.png");
    frame->setAnchorPoint({0.5f, 0.96f});
    frame->setPosition(within(button, 0.5, 1.2));
    button->addChild(frame);
    swingBetween(frame, 0, 1, 1, -1, true);

    cb::Sprite* icon =
        cb::Sprite::createWithSpriteFrameName(itemIconName(lineNumber(gameState().line), i));
    icon->setAnchorPoint({0.5f, 0.5f});
    icon->setPosition(within(frame, 0.5, 0.4));
    icon->setScale(1);
    frame->addChild(icon);

    button->addClickEventListener([this](cb::Node* n) { LVL_BTN_CLICKED(n->getTag()); });
  }

  BACK_BTN = cb::Button::create("BTN_Back.png", "BTN_Back.png");
  BACK_BTN->setAnchorPoint({0.5f, 0.5f});
  BACK_BTN->setPosition(canvas(60, 708));
  BACK_BTN->setScale(k);
  BACK_BTN->setTouchEnabled(true);
  BACK_BTN->addClickEventListener([this](cb::Node*) { BACK_BTN_CLICKED(); });
  addChild(BACK_BTN, 9);

  listenToTouches(false);
  return true;
}

void ItemPickerScene::LVL_BTN_CLICKED(int item) {
  playSound("SEffect_X3.mp3");
  gameState().item = item;
  if (item < 1 || item > static_cast<int>(ITEM_BTNS.size())) return;
  if (ITEM_BTNS[item - 1]->getName() == "OPEN") GO_PLAY(item);
}

void ItemPickerScene::GO_PLAY(int item) {
  host::showAdvert();
  // The workshop opens once its pictures are in (a browser's first visit may still be fetching
  // them); meanwhile the item wiggles and the others wait.
  for (cb::Button* button : ITEM_BTNS) button->setTouchEnabled(false);
  showSceneWhenReady(
      gameState().line == ProductLine::Shoes ? SceneId::SoleCutting : SceneId::ClothCutting,
      ITEM_BTNS[item - 1]);
}

void ItemPickerScene::BACK_BTN_CLICKED() {
  cb::Engine::current().audio().stopAllEffects();
  playSound("Effect_B1.mp3");
  BACK_BTN->setTouchEnabled(false);
  BACK_BTN->runAction(cb::Sequence::create(cb::ScaleTo::create(0.2f, times(0.9, ky())),
                                           cb::ScaleTo::create(0.2f, ky())));
  SCROLL_VIEW->stopAutoScroll();
  // the shop entry is still ShopEntry::Failed: the waiting customer leaves sad.
  showScene(SceneId::Shop);
}

void ItemPickerScene::convertTouch(cb::Touch* touch) {
  TOUCH_POS = convertToNodeSpace(touch->getLocation());
}

// The scene only watches: the strip and the buttons handle every touch.
bool ItemPickerScene::onTouchBegan(cb::Touch* touch, cb::Event* event) {
  convertTouch(touch);
  return false;
}

void ItemPickerScene::onTouchEnded(cb::Touch* touch, cb::Event* event) {
  convertTouch(touch);
}
void ItemPickerScene::onTouchMoved(cb::Touch* touch, cb::Event* event) {
  convertTouch(touch);
}
