#include "game/workshop_shoes/shoe_scene.h"

#include "engine/core/log.h"
#include "engine/runtime/touch.h"
#include "game/toolkit/sound.h"
#include "game/toolkit/data_failure.h"
#include "game/workshop_shoes/shoe_upper.h"

void ShoeScene::convertTouch(cb::Touch* touch) {
  TOUCH_POS = convertToNodeSpace(touch->getLocation());
}

bool ShoeScene::onTouchBegan(cb::Touch* touch, cb::Event*) {
  convertTouch(touch);
  TOUCH_STARTED();
  return false;
}

void ShoeScene::onTouchMoved(cb::Touch* touch, cb::Event*) {
  convertTouch(touch);
}

void ShoeScene::onTouchEnded(cb::Touch* touch, cb::Event*) {
  convertTouch(touch);
}

void ShoeScene::onTouchCancelled(cb::Touch* touch, cb::Event* event) {
  convertTouch(touch);
  onTouchEnded(touch, event);
}

bool ShoeScene::PRESSED(cb::Node* target, const char* sound) {
  // The target lies in a layer at the scene's origin: its box is in the scene's coordinates.
  if (!target || target->getName() != "SHOW" || !target->getBoundingBox().containsPoint(TOUCH_POS))
    return false;
  target->setName("STOP");
  playSound(sound);
  target->removeAllChildren();
  return true;
}

bool ShoeScene::SHOE_ITEM_OR_LEAVE(int item) {
  if (isShoeItem(item)) return true;
  leaveOnDataError(
      this, cb::format("SUB_LVL_STORE: %d is not a shoe item (1 to %d)", item, SHOE_ITEM_COUNT));
  return false;
}
