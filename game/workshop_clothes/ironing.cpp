#include "game/workshop_clothes/ironing.h"

#include <algorithm>

#include "engine/action/action.h"
#include "engine/core/log.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/scene/particles.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/sprite.h"
#include "engine/services/audio.h"
#include "engine/ui/button.h"
#include "game/core/layout.h"
#include "game/core/game_state.h"
#include "game/toolkit/atlases.h"
#include "game/toolkit/effects.h"
#include "game/toolkit/sound.h"
#include "game/toolkit/workshop_room.h"
#include "game/workshop_clothes/clothes_room.h"
#include "game/toolkit/idle_hint.h"
#include "game/core/scene_id.h"

using clothes_room::addFrame;
using layout::canvas;
using layout::ky;
using layout::within;

IroningScene* IroningScene::create() {
  return cb::createNode<IroningScene>();
}

IroningScene::IroningScene() : LEVEL(lineNumber(gameState().line)), SUB_LEVEL(gameState().item) {}
IroningScene::~IroningScene() = default;

bool IroningScene::init() {
  if (!cb::Scene::init()) return false;
  loadGameAtlases();
  WIN_SIZE = cb::Engine::current().director().getWinSize();
  WIN_CENTER = {WIN_SIZE.width / 2, WIN_SIZE.height / 2};

  BG_SPR = clothes_room::addBackground(this, "BG_A2.png");
  TABLE_SPR = clothes_room::addTable(this);
  clothes_room::addPatternCard(this, LEVEL, SUB_LEVEL);

  WEAR_SPR = addFrame(this, cb::format("G1L%d_Wear%d.png", LEVEL, SUB_LEVEL), {0.5f, 0.5f},
                      canvas(450, 384), ky());
  WEAR_SPR->setOpacity(0);

  // Drawn over its parent; the parent's opacity is its own.
  CREASED_SPR =
      cb::Sprite::createWithSpriteFrameName(cb::format("G1L%d_WearI%d.png", LEVEL, SUB_LEVEL));
  CREASED_SPR->setPosition(within(WEAR_SPR, 0.5, 0.5));
  WEAR_SPR->addChild(CREASED_SPR, 0);

  const cb::Vec2 centre{0.5f, 0.5f};
  STAND_SPR = addFrame(this, "G1L1_IronStand.png", centre, canvas(860, 400), ky());
  IRON_SPR = addFrame(this, "G1L1_IronDesk.png", centre, canvas(860, 400), ky());
  IRON_SPR->setTag(0);
  IRON_SPR->setTouchTarget(true);

  IRON_MOVE_SPR = addFrame(this, "G1L1_IronMove.png", {0.5f, 0.3f}, PARKING_POINT, ky());
  IRON_MOVE_SPR->setOpacity(0);

  IRON_MARKER = cb::Sprite::create();
  IRON_MARKER->setPosition(PARKING_POINT);
  IRON_MARKER->setScale(ky());
  addChild(IRON_MARKER, 0);

  // The bar's x offset from the window centre follows the vertical factor.
  PBAR_FRAME = addFrame(this, "PBar_C1.png", centre, {WIN_CENTER.x - 500 * ky(), 384 * ky()}, ky());

  PBAR = workshop_room::addRisingBar(PBAR_FRAME, "PBar_C2.png", 0);
  PBAR->setTag(0);

  BACK_BTN = workshop_room::addBackButton(this, [this] { BACK_BTN_CLICKED(); });

  HINT_SPR = addFrame(this, "G1L1_IronDesk.png", centre, canvas(860, 400), ky(), 10);
  HINT_SPR->setOpacity(0);

  // The tapping hand points at the resting iron.
  showTapHint(HINT_SPR, {75, 120}, 1.0f, 0.0f, 1);
  listenToTouches(false);
  IdleHint::attach(this, [this] {
    return INPUT_ON && PHASE == 1 ? IdleHint::inOrder(IRON_SPR) : IdleHint::inOrder();
  });
  return true;
}

void IroningScene::convertTouch(cb::Touch* touch) {
  TOUCH_POS = convertToNodeSpace(touch->getLocation());
}

bool IroningScene::onTouchBegan(cb::Touch* touch, cb::Event*) {
  convertTouch(touch);
  if (!INPUT_ON || PHASE != 1) return true;
  if (!IRON_SPR->getBoundingBox().containsPoint(TOUCH_POS) ||
      IRON_MOVE_SPR->getNumberOfRunningActions() != 0 || HOLDING == 1) {
    return true;
  }
  // The iron is picked up.
  HINT_SPR->removeAllChildren();  // the hint goes for good
  playSound("Push1.mp3");
  playLoopedSound("Stream_S1.mp3");
  IRON_SPR->setTag(1);
  HOLDING = 1;
  const cb::Vec2 centre = within(IRON_MOVE_SPR, 0.5, 0.5);
  addParticles(IRON_MOVE_SPR, "Iron_Part.plist", centre, 1.0f, 0);
  cb::Sprite* iron = cb::Sprite::createWithSpriteFrameName("G1L1_IronMove.png");
  iron->setPosition(centre);
  IRON_MOVE_SPR->addChild(iron, 2);
  return true;
}

void IroningScene::onTouchMoved(cb::Touch* touch, cb::Event*) {
  convertTouch(touch);
  if (!INPUT_ON || PHASE != 1 || HOLDING != 1) return;
  IRON_SPR->setVisible(false);
  IRON_MOVE_SPR->setPosition(TOUCH_POS);
  IRON_MARKER->setPosition(TOUCH_POS);
  IRON_MOVE_SPR->setRotation(0);

  // Over the garment (the finger point in its box, edges included) the iron tilts as it moves
  // sideways and smooths a little.
  const int counter = PBAR->getTag();
  if (!IRON_MARKER->getBoundingBox().intersectsRect(WEAR_SPR->getBoundingBox()) ||
      counter >= IRON_MOVES) {
    return;
  }
  IRON_MOVE_SPR->setRotation(TOUCH_POS.x / 3 + 180);
  const int now = counter + 1;
  PBAR->setTag(now);
  CREASED_SPR->setOpacity(static_cast<uint8_t>(std::max(0, CREASED_SPR->getOpacity() - 1)));
  PBAR->setPercentage(static_cast<float>(now / 2));
  if (now == IRON_MOVES) {
    CREASED_SPR->runAction(cb::FadeOut::create(0.2f));
    stopLoopedSound();
    RIGHT_METHOD();
  } else if (now < 100) {
    WEAR_SPR->setOpacity(static_cast<uint8_t>(std::min(255, WEAR_SPR->getOpacity() + 2)));
  } else {
    WEAR_SPR->runAction(cb::FadeIn::create(0.2f));
  }
}

void IroningScene::onTouchEnded(cb::Touch* touch, cb::Event*) {
  convertTouch(touch);
  if (!INPUT_ON || PHASE != 1 || HOLDING != 1) return;
  stopLoopedSound();
  playSound("Woosh_S1.mp3");
  PUT_DOWN();  // the counter keeps its value
}

void IroningScene::PUT_DOWN() {
  IRON_SPR->setVisible(true);
  IRON_MOVE_SPR->removeAllChildren();  // its picture and particles
  IRON_MOVE_SPR->setPosition(PARKING_POINT);
  IRON_MARKER->setPosition(PARKING_POINT);
  HOLDING = 0;
}

void IroningScene::RIGHT_METHOD() {
  PUT_DOWN();
  PHASE = 2;  // touches are ignored from now on
  clothes_room::praiseTheStep(BG_SPR);
  scheduleOnce([this](float) { LC_METHOD(); }, 1.0f, "LC_METHOD");
}

void IroningScene::LC_METHOD() {
  playSound("Winner_S1.mp3");
  showScene(SceneId::ClothesDecorating);
}

void IroningScene::BACK_BTN_CLICKED() {
  // The hiss belongs to the iron in the hand: it stops here and does not follow the child into
  // the shop. The iron is let go of quietly; the scene takes no more touches.
  if (HOLDING == 1) {
    stopLoopedSound();
    HOLDING = 0;
  }
  workshop_room::leaveForTheShop(BACK_BTN, true);
}
