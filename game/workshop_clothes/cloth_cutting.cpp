#include "game/workshop_clothes/cloth_cutting.h"

#include <algorithm>

#include "engine/action/action.h"
#include "engine/core/log.h"
#include "engine/scene/sprite.h"
#include "game/core/host_calls.h"
#include "game/toolkit/effects.h"
#include "game/toolkit/idle_hint.h"
#include "game/toolkit/placing.h"
#include "game/toolkit/sound.h"

using layout::within;

ClothCuttingView ClothCuttingScene::view() const {
  ClothCuttingView v;
  v.cloth = cloth_;
  v.hintHolder = hintHolder_;
  v.laying = stage_ == Stage::Laying;
  v.waitingParts.assign(waitingParts_.begin(), waitingParts_.end());
  v.draggedParts.assign(draggedParts_.begin(), draggedParts_.end());
  v.placedParts.assign(placedParts_.begin(), placedParts_.end());
  v.outlines.assign(outlines_.begin(), outlines_.end());
  v.partPlaced = placed_;
  v.mover = mover_;
  v.moverHeld = moverHeld_;
  v.moverDot = moverDot_;
  v.clothPieces.assign(clothPieces_.begin(), clothPieces_.end());
  v.cutLines.assign(cutLines_.begin(), cutLines_.end());
  return v;
}

std::optional<DataFailure> ClothCuttingScene::readLevelData() {
  const Checked<ClothCutting>& read = itemData().cutting;
  if (read) data_ = *read;
  return failureOf(read);
}

void ClothCuttingScene::buildRoom() {
  const Screen& s = screen();
  background_ = addClothesRoomPicture(this, s, "BG_A1.png");
  placeTheDesk(this, s);
  table_ = addTable(this, s, "TableDeco_1.png");
}

cb::Sprite* ClothCuttingScene::placeTheDesk(cb::Node* room, const Screen& s) {
  cb::Sprite* desk = placePicture(room, "G1L1_Desk.png", {0.6f, 0.5f}, s.canvas(612, 384), s.ky());
  for (const DeskDecoration& d : CUTTING_DESK_DECORATIONS) {
    placeFrame(desk, d.frame, kCentre, {static_cast<float>(d.x), static_cast<float>(d.y)});
  }
  return desk;
}

cb::Sprite* ClothCuttingScene::placeTheCloth(cb::Node* room, const Screen& s,
                                             const ClothesFrames& item, int z) {
  return placeFrame(room, item.of("Cloth"), kCentre, s.canvas(612, 384), s.ky(), z);
}

void ClothCuttingScene::build() {
  const Screen& s = screen();
  cloth_ = placeTheCloth(this, s, frames());
  // Lies exactly on the cloth, so the hands put into it point at the cloth's own coordinates.
  hintHolder_ = placeTheCloth(this, s, frames(), 10);
  hintHolder_->setOpacity(0);

  listenToTouches(false);
  // Idle, the next part to lay or the mover to hold.
  IdleHint::attach(this, [this] {
    return !inputOn_                 ? IdleHint::inOrder()
           : stage_ == Stage::Laying ? IdleHint::inOrder(waitingParts_)
                                     : IdleHint::inOrder(mover_);
  });
  scheduleOnce([this](float) { letTheLayingStart(); }, 1.0f, "letTheLayingStart");
  setUpTheLaying();
}

// ------------------------------------------------------------------ laying the wooden parts

WoodenPartSprites ClothCuttingScene::layOutTheWoodenParts(cb::Sprite* cloth,
                                                          const ClothCutting& d,
                                                          const ClothesFrames& item) {
  WoodenPartSprites w;
  for (size_t k = 0; k < d.parts.size(); ++k) {
    const WoodenPart& part = d.parts[k];
    const std::string frame = item.of("Wood", cb::format("_P%zu", k + 1));
    w.waiting.push_back(placeFrame(cloth, frame, kCentre, part.waitsAt, part.scale));
    w.dragged.push_back(placeFrame(cloth, frame, kCentre, PARKING_POINT, part.scale, 5));
    cb::Sprite* placed = placeFrame(cloth, frame, kCentre, part.placeAt, 1.0f, 1);
    placed->setVisible(false);
    w.placed.push_back(placed);
    w.outlines.push_back(placeFrame(cloth, item.of("DLine", cb::format("_P%zu", k + 1)), kCentre,
                                    within(cloth, 0.5, 0.5)));
  }
  return w;
}

void ClothCuttingScene::setUpTheLaying() {
  WoodenPartSprites w = layOutTheWoodenParts(cloth_, data_, frames());
  for (cb::Sprite* waiting : w.waiting) waiting->setTouchTarget(true);
  waitingParts_ = std::move(w.waiting);
  draggedParts_ = std::move(w.dragged);
  placedParts_ = std::move(w.placed);
  outlines_ = std::move(w.outlines);
  placed_.assign(waitingParts_.size(), false);
}

void ClothCuttingScene::letTheLayingStart() {
  inputOn_ = true;
  showTheLayingHint(data_.parts[0].waitsAt, data_.parts[0].placeAt);
}

void ClothCuttingScene::showTheLayingHint(cb::Vec2 from, cb::Vec2 to) {
  // The hand slides from the first waiting part to its place, again and again.
  cb::Sprite* hand = placeFrame(hintHolder_, "Hint_Hand2.png", {0.25f, 0.75f}, from);
  hand->runAction(cb::RepeatForever::create(
      cb::Sequence::create(cb::DelayTime::create(0.5f), cb::MoveTo::create(1.0f, to),
                           cb::DelayTime::create(0.5f), cb::MoveTo::create(0.0f, from))));
}

bool ClothCuttingScene::onTouchBegan(cb::Touch* touch, cb::Event*) {
  const cb::Vec2 p = convertToNodeSpace(touch->getLocation());
  if (!inputOn_) return false;
  if (stage_ == Stage::Laying) {
    if (heldPart_ >= 0) return false;
    for (size_t k = 0; k < waitingParts_.size(); ++k) {
      cb::Sprite* part = waitingParts_[k];
      if (!part->getWorldBoundingBox().containsPoint(p) || part->getNumberOfRunningActions() != 0 ||
          placed_[k]) {
        continue;
      }
      heldPart_ = static_cast<int>(k);
      pickUpPart(k, cloth_->convertToNodeSpace(touch->getLocation()));
      return true;
    }
    return false;
  }
  if (stage_ == Stage::Cutting && mover_ && touchOnMover(p) && !moverHeld_) {
    playSound("Push1.mp3");
    hintHolder_->removeAllChildren();
    moverHeld_ = true;
    return true;
  }
  return false;
}

void ClothCuttingScene::pickUpPart(size_t k, cb::Vec2 onTheCloth) {
  hintHolder_->removeAllChildren();  // the sliding hint goes for good
  playSound("Push2.mp3");
  waitingParts_[k]->setVisible(false);
  draggedParts_[k]->setPosition(onTheCloth);
  draggedParts_[k]->runAction(cb::ScaleTo::create(0.5f, 1.0f));
  outlines_[k]->runAction(cb::RepeatForever::create(cb::Blink::create(0.3f, 1)));
}

void ClothCuttingScene::onTouchMoved(cb::Touch* touch, cb::Event*) {
  const cb::Vec2 p = convertToNodeSpace(touch->getLocation());
  if (!inputOn_) return;
  if (stage_ == Stage::Laying) {
    if (heldPart_ < 0) return;
    draggedParts_[static_cast<size_t>(heldPart_)]->setPosition(
        cloth_->convertToNodeSpace(touch->getLocation()));
    dropPoint_ = p;
    return;
  }
  // The mover never follows the finger freely: each move that lands on it advances it one dot.
  if (mover_ && moverHeld_ && touchOnMover(p)) pushTheMover();
}

void ClothCuttingScene::onTouchEnded(cb::Touch*, cb::Event*) {
  if (!inputOn_) return;
  if (stage_ == Stage::Cutting) {
    playSound("Woosh_S2.mp3");
    moverHeld_ = false;  // released; it keeps its dot
    return;
  }
  if (heldPart_ < 0) return;
  dropPart(static_cast<size_t>(heldPart_));
}

void ClothCuttingScene::dropPart(size_t k) {
  playSound("Woosh_S1.mp3");
  outlines_[k]->stopAllActions();
  outlines_[k]->setVisible(true);
  // The finger point where the part was last moved to lies in the place's box, edges included.
  if (placedParts_[k]->getWorldBoundingBox().containsPoint(dropPoint_)) {
    placed_[k] = true;  // it stays hidden where it waited
    placedParts_[k]->setVisible(true);
    placeWoodenPart(k);
  } else {
    waitingParts_[k]->setVisible(true);
    parkTheDraggedPart(k);
    heldPart_ = -1;
  }
}

void ClothCuttingScene::parkTheDraggedPart(size_t k) {
  // A copy let go of before it has grown shrinks back at once instead of growing on, parked.
  draggedParts_[k]->stopAllActions();
  draggedParts_[k]->setPosition(PARKING_POINT);
  draggedParts_[k]->setScale(data_.parts[k].scale);
  dropPoint_ = PARKING_POINT;
}

void ClothCuttingScene::placeWoodenPart(size_t k) {
  parkTheDraggedPart(k);
  addParticles(placedParts_[k], "Tap_Part_1.plist", within(placedParts_[k], 0.5, 0.5), 1.0f, 0);
  if (std::all_of(placed_.begin(), placed_.end(), [](bool p) { return p; })) {
    inputOn_ = false;
    scheduleOnce([this](float) { startCutting(); }, 1.0f, "startCutting");
  } else {
    heldPart_ = -1;
  }
}

// ------------------------------------------------------------------ cutting

void ClothCuttingScene::startCutting() {
  stage_ = Stage::Cutting;
  moverDot_ = 0;
  cut_ = 0;
  piecesGone_ = 0;
  placedParts_.clear();

  // The whole-cloth picture vanishes; the pieces below take its place (opacity is not passed on
  // to children). The laying's nodes go with the cloth's children.
  cloth_->removeAllChildren();
  waitingParts_.clear();
  draggedParts_.clear();
  outlines_.clear();
  placed_.clear();
  cloth_->runAction(cb::FadeOut::create(0.5f));
  inputOn_ = true;

  ClothPieceSprites p = cutTheClothApart(cloth_, data_, frames());
  clothPieces_ = std::move(p.pieces);
  placedParts_ = std::move(p.placedParts);
  cutLines_ = std::move(p.cutLines);
  for (cb::Sprite* line : cutLines_) line->setOpacity(0);
  mover_ = p.mover;
  mover_->setTouchTarget(true);
  const std::vector<cb::Vec2>& dots = data_.cuts[0].dots;

  cutLines_[0]->runAction(cb::FadeIn::create(0.1f));
  showTapHint(hintHolder_, dots[0], 1.0f, 0.0f, 1);
}

ClothPieceSprites ClothCuttingScene::cutTheClothApart(cb::Sprite* cloth, const ClothCutting& d,
                                                      const ClothesFrames& item) {
  ClothPieceSprites p;
  const cb::Vec2 centre = within(cloth, 0.5, 0.5);
  for (int c = 1; c <= d.pieceCount; ++c) {
    p.pieces.push_back(placeFrame(cloth, item.of("Cloth", cb::format("_C%d", c)), kCentre, centre));
  }
  for (size_t k = 0; k < d.parts.size(); ++k) {
    p.placedParts.push_back(placeFrame(cloth, item.of("Wood", cb::format("_P%zu", k + 1)), kCentre,
                                       d.parts[k].placeAt, 1.0f, 1));
  }
  for (int l = 1; l <= d.linePictureCount; ++l) {
    p.cutLines.push_back(
        placeFrame(cloth, item.of("CLine", cb::format("_P%d", l)), kCentre, centre, 1.0f, 2));
  }
  p.mover = placeFrame(cloth, "G1L1_Mover.png", kCentre, d.cuts[0].dots[0], 1.0f, 5);
  return p;
}

cb::Sprite* ClothCuttingScene::placeTheScissors(const std::vector<cb::Sprite*>& pieces,
                                                const ClothCutting& d, size_t cut) {
  return placeFrame(pieces[ClothCutting::kScissorsPiece[cut]], "G1L1_Scissor1.png", {0.5f, 0.9f},
                    d.cuts[cut].dots.back(), 1, 10);
}

bool ClothCuttingScene::touchOnMover(cb::Vec2 scenePoint) const {
  return mover_->getWorldBoundingBox().containsPoint(scenePoint);
}

void ClothCuttingScene::pushTheMover() {
  const std::vector<cb::Vec2>& dots = data_.cuts[cut_].dots;
  const int last = static_cast<int>(dots.size()) - 1;
  if (moverDot_ >= last) return;
  ++moverDot_;
  mover_->setPosition(dots[static_cast<size_t>(moverDot_)]);
  if (moverDot_ == last) cutAlongTheLine();
}

void ClothCuttingScene::cutAlongTheLine() {
  // The mover has reached the last dot: the scissors cut back along the line by themselves.
  const ClothCut& cut = data_.cuts[cut_];
  inputOn_ = false;
  mover_->setVisible(false);
  cutLines_[cut_]->setVisible(false);
  const int dots = static_cast<int>(cut.dots.size());
  scissorsDot_ = dots;

  cb::Sprite* scissors = placeTheScissors(clothPieces_, data_, cut_);
  // They snip between their two pictures.
  scissors->runAction(cb::RepeatForever::create(
      cb::Sequence::create(cb::DelayTime::create(0.2f),
                           cb::CallFunc::create(frameFlipper(scissors, "G1L1_Scissor", 2)))));
  scissors->runAction(cb::Sequence::create(
      cb::Repeat::create(
          cb::Sequence::create(cb::CallFunc::create([this, scissors] { snipOnce(scissors); }),
                               cb::DelayTime::create(0.2f)),
          static_cast<unsigned>(dots)),
      cb::CallFunc::create([this] { finishTheCut(); })));
}

void ClothCuttingScene::snipOnce(cb::Node* scissors) {
  if (scissorsDot_ <= 0) return;
  --scissorsDot_;
  const ClothCut& cut = data_.cuts[cut_];
  playSound("Twizzer.mp3");
  scissors->runAction(cb::MoveTo::create(0.2f, cut.dots[static_cast<size_t>(scissorsDot_)]));
  scissors->runAction(cb::RotateTo::create(
      0.2f, static_cast<float>(cut.angles[static_cast<size_t>(scissorsDot_)])));
}

void ClothCuttingScene::finishTheCut() {
  const PieceMove move = data_.cuts[cut_].move;
  clothPieces_[ClothCutting::kScissorsPiece[cut_]]->removeAllChildren();  // the scissors go
  ++cut_;
  praise();
  addParticles(cloth_, "ALL_Clean.plist", within(cloth_, 0.5, 0.5), 1.0f, 0);

  cb::Vec2 away;
  switch (move) {
    case PieceMove::Right:
      away = {1000, 0};
      break;
    case PieceMove::Up:
      away = {0, 1000};
      break;
    case PieceMove::Down:
      away = {0, -1000};
      break;
    case PieceMove::Left:
      away = {-1000, 0};
      break;
    case PieceMove::Stays:
      startTheNextCutOrFinish();
      return;
  }
  // The pieces leave in index order; piece 0 always stays.
  ++piecesGone_;
  clothPieces_[static_cast<size_t>(piecesGone_)]->runAction(cb::Sequence::create(
      cb::MoveBy::create(2.0f, away), cb::CallFunc::create([this] { startTheNextCutOrFinish(); })));
}

void ClothCuttingScene::startTheNextCutOrFinish() {
  if (stage_ != Stage::Cutting) return;
  if (cut_ == data_.cuts.size()) {
    stage_ = Stage::Done;
    // All cut: the wooden parts drop away one after another.
    for (size_t j = 0; j < placedParts_.size(); ++j) {
      placedParts_[j]->runAction(
          cb::Sequence::create(cb::DelayTime::create(0.5f + 0.5f * static_cast<float>(j)),
                               cb::MoveBy::create(0.5f, {0, -1000})));
    }
    praiseTheStep();
    scheduleOnce(
        [this](float) {
          host::showAdvert();
          openNextScene(SceneId::Sewing);
        },
        3.0f, "openTheSewing");
    return;
  }
  const std::vector<cb::Vec2>& dots = data_.cuts[cut_].dots;
  inputOn_ = true;
  mover_->setVisible(true);
  cutLines_[cut_]->setVisible(true);
  cutLines_[cut_]->runAction(cb::FadeIn::create(0.1f));
  mover_->setPosition(dots[0]);
  moverHeld_ = false;
  showTapHint(hintHolder_, dots[0], 1.0f, 0.0f, 1);
  moverDot_ = 0;
}
