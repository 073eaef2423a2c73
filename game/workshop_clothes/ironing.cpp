#include "game/workshop_clothes/ironing.h"

#include <algorithm>

#include "engine/action/action.h"
#include "engine/core/log.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/sprite.h"
#include "game/toolkit/effects.h"
#include "game/toolkit/idle_hint.h"
#include "game/toolkit/placing.h"
#include "game/toolkit/sound.h"

using layout::within;

IroningView IroningScene::view() const {
  IroningView v;
  v.iron = iron_;
  v.ironInHand = ironInHand_;
  v.garment = garment_;
  v.creased = creased_;
  v.bar = bar_;
  v.hintHolder = hintHolder_;
  v.moves = moves_;
  v.ironHeld = ironHeld_;
  v.smooth = smooth_;
  return v;
}

void IroningScene::buildRoom() {
  addSewingRoom();
}

void IroningScene::build() {
  setUpTheIroning();
  // The tapping hand points at the resting iron.
  showTapHint(hintHolder_, {75, 120}, 1.0f, 0.0f, 1);
  listenToTouches(false);
  IdleHint::attach(this,
                   [this] { return !smooth_ ? IdleHint::inOrder(iron_) : IdleHint::inOrder(); });
}

IroningTable IroningScene::layOutTheIroning(cb::Node* room, const Screen& s,
                                            const ClothesFrames& item) {
  IroningTable t;
  const float ky = s.ky();
  t.garment = placeFrame(room, item.of("Wear"), kCentre, s.canvas(450, 384), ky);
  t.garment->setOpacity(0);
  // Drawn over its parent; the parent's opacity is its own.
  t.creased = placeFrame(t.garment, item.of("WearI"), kCentre, within(t.garment, 0.5, 0.5));

  placeFrame(room, "G1L1_IronStand.png", kCentre, s.canvas(860, 400), ky);
  t.iron = placeFrame(room, "G1L1_IronDesk.png", kCentre, s.canvas(860, 400), ky);
  t.ironInHand = placeFrame(room, "G1L1_IronMove.png", {0.5f, 0.3f}, PARKING_POINT, ky);
  t.ironInHand->setOpacity(0);

  // The bar's x offset from the window centre follows the vertical factor.
  cb::Sprite* barFrame =
      placeFrame(room, "PBar_C1.png", kCentre, {s.centre().x - 500 * ky, 384 * ky}, ky);
  t.bar = addRisingBar(barFrame, "PBar_C2.png", 0);
  return t;
}

void IroningScene::setUpTheIroning() {
  const Screen& s = screen();
  const IroningTable t = layOutTheIroning(this, s, frames());
  garment_ = t.garment;
  creased_ = t.creased;
  iron_ = t.iron;
  iron_->setTouchTarget(true);
  ironInHand_ = t.ironInHand;
  bar_ = t.bar;

  hintHolder_ = placeFrame(this, "G1L1_IronDesk.png", kCentre, s.canvas(860, 400), s.ky(), 10);
  hintHolder_->setOpacity(0);
}

bool IroningScene::onTouchBegan(cb::Touch* touch, cb::Event*) {
  const cb::Vec2 p = convertToNodeSpace(touch->getLocation());
  if (smooth_ || ironHeld_) return true;
  if (iron_->getBoundingBox().containsPoint(p) && ironInHand_->getNumberOfRunningActions() == 0) {
    pickUpTheIron();
  }
  return true;
}

void IroningScene::pickUpTheIron() {
  hintHolder_->removeAllChildren();  // the hint goes for good
  playSound("Push1.mp3");
  playLoopedSound("Stream_S1.mp3");
  ironHeld_ = true;
  const cb::Vec2 centre = within(ironInHand_, 0.5, 0.5);
  addParticles(ironInHand_, "Iron_Part.plist", centre, 1.0f, 0);
  placeFrame(ironInHand_, "G1L1_IronMove.png", kCentre, centre, 1, 2);
}

void IroningScene::onTouchMoved(cb::Touch* touch, cb::Event*) {
  if (smooth_ || !ironHeld_) return;
  ironOnce(convertToNodeSpace(touch->getLocation()));
}

void IroningScene::ironOnce(cb::Vec2 fingerPoint) {
  iron_->setVisible(false);
  ironInHand_->setPosition(fingerPoint);
  ironInHand_->setRotation(0);

  // Over the garment (the finger point in its box, edges included) the iron tilts as it moves
  // sideways and smooths a little.
  const cb::Rect finger(fingerPoint.x, fingerPoint.y, 0, 0);
  if (!finger.intersectsRect(garment_->getBoundingBox()) || moves_ >= kMoves) return;
  ironInHand_->setRotation(fingerPoint.x / 3 + 180);
  ++moves_;
  creased_->setOpacity(static_cast<uint8_t>(std::max(0, creased_->getOpacity() - 1)));
  bar_->setPercentage(static_cast<float>(moves_ / 2));
  if (moves_ == kMoves) {
    creased_->runAction(cb::FadeOut::create(0.2f));
    stopLoopedSound();
    finishTheIroning();
  } else if (moves_ < 100) {
    garment_->setOpacity(static_cast<uint8_t>(std::min(255, garment_->getOpacity() + 2)));
  } else {
    garment_->runAction(cb::FadeIn::create(0.2f));
  }
}

void IroningScene::onTouchEnded(cb::Touch*, cb::Event*) {
  if (smooth_ || !ironHeld_) return;
  stopLoopedSound();
  playSound("Woosh_S1.mp3");
  putTheIronDown();  // the count keeps its value
}

void IroningScene::putTheIronDown() {
  iron_->setVisible(true);
  ironInHand_->removeAllChildren();  // its picture and particles
  ironInHand_->setPosition(PARKING_POINT);
  ironHeld_ = false;
}

void IroningScene::finishTheIroning() {
  putTheIronDown();
  smooth_ = true;
  praiseTheStep();
  scheduleOnce([this](float) { openNextScene(SceneId::ClothesDecorating); }, 1.0f,
               "openTheDecorating");
}

void IroningScene::beforeLeaving() {
  // The hiss belongs to the iron in the hand: it stops here and does not follow the child into
  // the shop. The iron is let go of quietly; the scene takes no more touches.
  if (ironHeld_) {
    stopLoopedSound();
    ironHeld_ = false;
  }
}
