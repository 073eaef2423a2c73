#include "game/workshop_clothes/sewing.h"

#include "engine/action/action.h"
#include "engine/core/log.h"
#include "engine/scene/draw_node.h"
#include "engine/scene/sprite.h"
#include "game/toolkit/effects.h"
#include "game/toolkit/idle_hint.h"
#include "game/toolkit/placing.h"
#include "game/toolkit/sound.h"

using layout::within;

namespace {

constexpr const char* kStitching = "stitchOnce";

// The anchor that puts a point of the garment's own pixels at its position.
cb::Vec2 anchorAt(const cb::Sprite* garment, cb::Vec2 point) {
  const cb::Size s = garment->getContentSize();
  if (s.width <= 0 || s.height <= 0) return {0.5f, 0.5f};
  return {point.x / s.width, point.y / s.height};
}

}  // namespace

SewingView SewingScene::view() const {
  SewingView v;
  v.pedal = pedal_;
  v.pedalDown = pedalDown_;
  v.pedalTop = pedalTop_;
  v.pedalLever = pedalLever_;
  v.hintHolder = hintHolder_;
  v.garment = garment_;
  v.wheel = wheel_;
  v.needle = needle_;
  v.stitch = stitch_;
  v.seamSewn = seamSewn_;
  return v;
}

std::optional<DataFailure> SewingScene::readLevelData() {
  const Checked<Sewing>& read = itemData().sewing;
  if (read) data_ = *read;
  inputOn_ = read.value.has_value();
  return failureOf(read);
}

void SewingScene::buildRoom() {
  addSewingRoom();
}

void SewingScene::build() {
  setUpTheMachine();
  // The tapping hand points at the pedal.
  showTapHint(hintHolder_, {150, 135}, 1.0f, 0.0f, 1);
  listenToTouches(false);
  IdleHint::attach(this,
                   [this] { return inputOn_ ? IdleHint::inOrder(pedal_) : IdleHint::inOrder(); });
}

SewingMachine SewingScene::buildTheMachine(cb::Node* room, const Screen& s,
                                           const ClothesFrames& item, const Sewing& sewing) {
  SewingMachine m;
  const float ky = s.ky();
  // The machine stands at the right edge.
  const cb::Vec2 machineAt{s.width(), 450 * ky};
  cb::Sprite* machine = placeFrame(room, "G1L1_SMachine1.png", {1.f, 0.5f}, machineAt, ky);
  m.wheel = placeFrame(machine, "G1L1_SMachine5.png", {0.4f, 0.5f}, {449, 292});
  placeFrame(machine, "G1L1_SMachine2.png", kCentre, within(machine, 0.5, 0.5));

  // The garment hangs under the body at its anchor: the stitch point that is its anchor sits
  // under the needle.
  m.garment = cb::Sprite::createWithSpriteFrameName(item.of("Wear"));
  bringStitchUnderTheNeedle(m.garment, sewing, 0);
  m.garment->setPosition(318, 310);
  machine->addChild(m.garment, 1);

  cb::Sprite* front = placeFrame(room, "G1L1_SMachine3.png", {1.f, 0.5f}, machineAt, ky, 2);
  placeFrame(front, "G1L1_SMachine4.png", kCentre, within(front, 0.5, 0.5));
  placeFrame(front, "G1L1_SMachine3.png", kCentre, within(front, 0.5, 0.5), 1.0f, 2);
  m.needle = placeFrame(front, "G1L1_SMachine6.png", {0.5f, 1.f}, kNeedleRest);
  placeFrame(m.needle, "G1L1_SMachine7.png", {0.f, 0.f}, {5, 10})->setColor(sewing.thread);
  placeFrame(m.needle, "G1L1_SMachine8.png", kCentre, within(m.needle, 0.5, 0.5));

  m.pedal = placeFrame(room, "G1L1_Presure1.png", {1.f, 0.f}, s.canvas(1000, 20), ky, 3);
  m.pedalTop = placeFrame(m.pedal, "G1L1_Presure2.png", {1.f, 0.f}, {82, 31});
  m.pedalLever = placeFrame(m.pedal, "G1L1_Presure3.png", {0.9f, 0.1f}, {240, 25});
  return m;
}

void SewingScene::bringStitchUnderTheNeedle(cb::Sprite* garment, const Sewing& sewing,
                                            size_t stitch) {
  garment->setAnchorPoint(anchorAt(garment, sewing.stitches[stitch]));
  garment->setRotation(sewing.garmentAngles[stitch]);
}

void SewingScene::sewTheDash(cb::Sprite* garment, const Sewing& sewing, size_t stitch) {
  // It turns and moves with the garment.
  const cb::Vec2 from = sewing.stitches[stitch];
  const cb::Vec2 mid = (from + sewing.stitches[stitch + 1]) * 0.5f;
  const cb::Color3B& thread = sewing.thread;
  const cb::Color4F threadColour{thread.r / 255.f, thread.g / 255.f, thread.b / 255.f, 1.0f};
  cb::DrawNode* seam = cb::DrawNode::create();
  seam->drawSegment(from, mid, 2.0f, threadColour);
  garment->addChild(seam);
}

void SewingScene::setUpTheMachine() {
  const Screen& s = screen();
  const float ky = s.ky();
  const SewingMachine m = buildTheMachine(this, s, frames(), data_);
  wheel_ = m.wheel;
  garment_ = m.garment;
  needle_ = m.needle;
  pedal_ = m.pedal;
  pedal_->setTouchTarget(true);
  pedalTop_ = m.pedalTop;
  pedalLever_ = m.pedalLever;

  // Lies exactly on the pedal.
  hintHolder_ = placeFrame(this, "G1L1_Presure1.png", {1.f, 0.f}, s.canvas(1000, 20), ky, 10);
  hintHolder_->setOpacity(0);
}

bool SewingScene::onPedal(cb::Vec2 scenePoint) const {
  return pedal_ && pedal_->getBoundingBox().containsPoint(scenePoint);
}

bool SewingScene::onTouchBegan(cb::Touch* touch, cb::Event*) {
  const cb::Vec2 p = convertToNodeSpace(touch->getLocation());
  if (garment_) {
    // Where on the garment the finger came down: the one line of the game's own log.
    const cb::Vec2 g = garment_->convertToNodeSpace(touch->getLocation());
    cb::log("%f,%f", static_cast<double>(g.x), static_cast<double>(g.y));
  }
  if (inputOn_ && onPedal(p) && !pedalDown_) pressThePedal();
  return true;
}

void SewingScene::onTouchMoved(cb::Touch* touch, cb::Event*) {
  const cb::Vec2 p = convertToNodeSpace(touch->getLocation());
  // Sliding off the pedal stops the machine at once (any finger: each touch is its own).
  if (pedal_ && !onPedal(p) && pedalDown_) releaseThePedal(true);
}

void SewingScene::onTouchEnded(cb::Touch* touch, cb::Event*) {
  const cb::Vec2 p = convertToNodeSpace(touch->getLocation());
  if (inputOn_ && onPedal(p) && pedalDown_) releaseThePedal(true);
}

void SewingScene::pressThePedal() {
  playSound("Push1.mp3");
  hintHolder_->removeAllChildren();  // the hint goes for good
  pedalDown_ = true;
  pedalTop_->setScale(1.f, 0.f);
  pedalLever_->setRotation(333);
  schedule([this](float) { stitchOnce(); }, 0.1f, kStitching);
}

void SewingScene::releaseThePedal(bool woosh) {
  if (woosh) playSound("Woosh_S1.mp3");
  pedalDown_ = false;
  pedalTop_->setScale(1.f);
  pedalLever_->setRotation(0);
  needle_->runAction(cb::MoveTo::create(0.1f, kNeedleRest));
  unschedule(kStitching);
}

void SewingScene::stitchOnce() {
  const int n = static_cast<int>(data_.stitches.size());
  if (stitch_ >= n - 1) {
    finishTheSeam();
    return;
  }
  // Each stitch draws the first half of its gap: the seam is dashed.
  sewTheDash(garment_, data_, static_cast<size_t>(stitch_));
  ++stitch_;
  wheel_->runAction(cb::RotateBy::create(0.1f, 100));
  bringStitchUnderTheNeedle(garment_, data_, static_cast<size_t>(stitch_));
  playSound("Tak_S1.mp3");
  needle_->runAction(cb::Sequence::create(cb::MoveTo::create(0.05f, kNeedleDown),
                                          cb::MoveTo::create(0.05f, kNeedleRest)));
}

void SewingScene::finishTheSeam() {
  inputOn_ = false;
  seamSewn_ = true;
  releaseThePedal(false);
  praiseTheStep();
  scheduleOnce([this](float) { openNextScene(SceneId::Ironing); }, 2.0f, "openTheIroning");
}
