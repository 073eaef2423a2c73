#include "game/workshop_shoes/sole_cutting.h"

#include "engine/action/action.h"
#include "engine/core/log.h"
#include "engine/scene/clipping_node.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"
#include "game/core/game_state.h"
#include "game/toolkit/effects.h"
#include "game/toolkit/idle_hint.h"
#include "game/toolkit/placing.h"
#include "game/toolkit/sound.h"
#include "game/workshop_shoes/shoe_layout.h"
#include "game/workshop_shoes/shoe_upper.h"

using layout::times;
using layout::within;

namespace {

// The hint slides from the start of the path to this point of it.
constexpr int kHintDot = 20;
const cb::Color3B kBurnt{186, 74, 0};

}  // namespace

SoleCuttingScene::SoleCuttingScene()
    : WorkshopScene(BackButton::WithAdvert), item_(gameState().item) {}
SoleCuttingScene::~SoleCuttingScene() = default;

SoleCuttingView SoleCuttingScene::view() const {
  SoleCuttingView v;
  v.cutter = cutter_;
  v.cutterDot = cutterDot_;
  v.cutterAtRest = cutter_ && cutter_->getNumberOfRunningActions() == 0;
  v.wayHintShowing = hintLayer_ && hintLayer_->getChildrenCount() > 0;
  v.cuttingStarted = cuttingStarted_;
  v.cutSoleShown = cutPiece_ && cutPiece_->getOpacity() != 0;
  v.cutterHeld = held_;
  v.pass = pass_ == Pass::First ? 1 : 2;
  v.cutPiece = cutPiece_;
  v.blinkingOutline = blinkingOutline_;
  v.hintLayer = hintLayer_;
  return v;
}

std::string SoleCuttingScene::cutSoleFrame(const std::string& name) const {
  return cutSoleName(name, item_) + ".png";
}

cb::Vec2 SoleCuttingScene::soleOnTheLeather(const Screen& screen) {
  return shoe_layout::point(screen, 512, 300);
}

cb::Vec2 SoleCuttingScene::leatherOnTheBench(const Screen& screen) {
  return shoe_layout::point(screen, 512, 10);
}

cb::Sprite* SoleCuttingScene::placeTheLeather(cb::Node* room, const Screen& screen, cb::Vec2 at) {
  return placePicture(room, "G2L1_Lather1.png", kBottomCentre, at, screen.by());
}

SoleOutline SoleCuttingScene::drawTheOutline(cb::Node* room, const Screen& screen, int item) {
  SoleOutline o;
  o.holder = placeFrame(room, cutSoleName("G2L1_ShapeL1", item) + ".png", kCentre,
                        soleOnTheLeather(screen), screen.by());
  o.holder->setOpacity(0);
  o.outline = placeFrame(o.holder, cutSoleName("G2L1_Shape2", item) + ".png", kCentre,
                         within(o.holder, 0.5, 0.5), 1, 2);
  return o;
}

cb::Sprite* SoleCuttingScene::placeTheSoleToCut(cb::Node* room, const Screen& screen, int item) {
  cb::Sprite* sole = placeFrame(room, cutSoleName("G2L1_ShapeL1", item) + ".png", kCentre,
                                soleOnTheLeather(screen), screen.by(), 5);
  sole->setOpacity(0);
  return sole;
}

cb::Sprite* SoleCuttingScene::placeTheCutter(cb::Sprite* sole, cb::Vec2 at) {
  cb::Sprite* cutter = placeFrame(sole, "G2L1_Laser1.png", kBottomCentre, at, 1, 5);
  cutter->setOpacity(0);
  return cutter;
}

void SoleCuttingScene::dressTheCutter(cb::Sprite* cutter, bool cutting) {
  cutter->removeAllChildren();
  if (cutting) {
    addParticles(cutter, "Part_Laser1.plist", {85, 40}, 1.0f, 0);
    addParticles(cutter, "Part_Welding1.plist", {85, -20}, 1.0f, 100);
  }
  placeFrame(cutter, "G2L1_LaserM1.png", {0.f, 0.f}, {10, 20}, 1, 2);
}

std::vector<cb::Vec2> SoleCuttingScene::burntDots(cb::Vec2 from, cb::Vec2 to) {
  std::vector<cb::Vec2> dots;
  const float d = from.distance(to);
  for (int k = 0; k < d; ++k) dots.push_back(from + (to - from) * (static_cast<float>(k) / d));
  return dots;
}

cb::Sprite* SoleCuttingScene::burntDot(cb::Vec2 at, float scale) {
  cb::Sprite* dot = cb::Sprite::createWithSpriteFrameName("Dot_Sprite.png");
  dot->setPosition(at);
  dot->setColor(kBurnt);
  dot->setScale(scale);
  return dot;
}

float SoleCuttingScene::burntDotScale(const Screen& screen) {
  return times(0.8, screen.ky());
}

cb::Sprite* SoleCuttingScene::showThePair(cb::Node* room, const Screen& screen, int item) {
  cb::Sprite* pair = buildSolePair(item);
  pair->setPosition(shoe_layout::point(screen, 512, 250));
  pair->setScale(screen.by());
  room->addChild(pair);
  return pair;
}

std::optional<DataFailure> SoleCuttingScene::readLevelData() {
  const Checked<LaserPath>& path = laserPath(item_);
  if (path) path_ = path->points;
  return failureOf(path);
}

void SoleCuttingScene::buildRoom() {
  background_ = addShoeRoomPicture(this, screen(), "BG_B1.png");
  table_ = addTable(this, screen(), "TableDeco_3.png");
}

void SoleCuttingScene::build() {
  layOutTheBench();
  listenToTouches(false);
  IdleHint::attach(this,
                   [this] { return active_ ? IdleHint::inOrder(cutter_) : IdleHint::inOrder(); });
  startPass();
}

void SoleCuttingScene::layOutTheBench() {
  const Screen& s = screen();
  stepLayer_ = cb::Layer::create();
  addChild(stepLayer_, 1);

  // Never seen: the finger is measured in the sole's own coordinates through it.
  touchReference_ =
      placeFrame(this, cutSoleFrame("G2L1_ShapeL1"), kCentre, soleOnTheLeather(s), s.by(), 5);
  touchReference_->setOpacity(0);

  hintLayer_ = cb::Layer::create();
  addChild(hintLayer_, 10);
}

void SoleCuttingScene::startPass() {
  const Screen& s = screen();
  const float by = s.by();
  playSoundAfter(hintLayer_, 1.0f, "Woosh_S1.mp3");

  // The leather slides in from below.
  leather_ = placeTheLeather(stepLayer_, s, shoe_layout::point(s, 512, -1000));
  leather_->runAction(cb::Sequence::create(cb::DelayTime::create(1.0f),
                                           cb::MoveTo::create(0.5f, leatherOnTheBench(s))));

  // The sole's outline fades in on it.
  const SoleOutline outline = drawTheOutline(stepLayer_, s, item_);
  outlineHolder_ = outline.holder;
  outline.outline->setOpacity(0);
  outline.outline->runAction(
      cb::Sequence::create(cb::DelayTime::create(1.5f), cb::FadeIn::create(0.5f)));

  // The burnt line shows only on the sole's shape.
  cb::Sprite* stencil = cb::Sprite::createWithSpriteFrameName(cutSoleFrame("G2L1_Shape1"));
  stencil->setPosition(soleOnTheLeather(s));
  stencil->setScale(by);
  burntLineClip_ = cb::ClippingNode::create(stencil);
  burntLineClip_->setAlphaThreshold(0.1f);
  stepLayer_->addChild(burntLineClip_, 0);
  burntLine_ = cb::RenderTexture::create(static_cast<int>(s.width()), static_cast<int>(s.height()));
  burntLine_->setAnchorPoint(kCentre);
  burntLine_->setPosition(s.centre());
  burntLineClip_->addChild(burntLine_, 2);

  cutPiece_ = placeTheSoleToCut(stepLayer_, s, item_);
  cuttingStarted_ = false;

  // The cutter comes down onto the start of the path.
  const cb::Vec2 start = path_[0];
  cutterDot_ = 0;
  cutter_ = placeTheCutter(cutPiece_, start + cb::Vec2(0, 1000));
  cutter_->setTouchTarget(true);
  cutter_->runAction(
      cb::Sequence::create(cb::DelayTime::create(2.0f), cb::MoveTo::create(0.5f, start)));

  dressTheCutter(cutter_, false);
  scheduleOnce([this](float) { letCuttingStart(); }, 3.0f, "letCuttingStart");
}

void SoleCuttingScene::letCuttingStart() {
  active_ = true;
  blinkingOutline_ = placeFrame(outlineHolder_, cutSoleFrame("G2L1_Shape3"), kCentre,
                                within(outlineHolder_, 0.5, 0.5), 1, 1);
  blinkingOutline_->setVisible(false);
  blinkingOutline_->runAction(cb::RepeatForever::create(cb::Blink::create(0.5f, 1)));
  showTheWayHint();
}

void SoleCuttingScene::showTheWayHint() {
  const cb::Vec2 lift(0, 100);
  const cb::Vec2 from = touchReference_->convertToWorldSpace(path_[0] + lift);
  const cb::Vec2 to = touchReference_->convertToWorldSpace(path_[kHintDot] + lift);
  showSlideHint(hintLayer_, from, to, 1.0f, screen().by(), 0.0f, 1);
}

cb::Vec2 SoleCuttingScene::onTheSole(cb::Touch* touch) const {
  return touchReference_ ? touchReference_->convertToNodeSpace(touch->getLocation()) : cb::Vec2();
}

bool SoleCuttingScene::onCutter(cb::Vec2 solePoint) const {
  return cutter_ && cutter_->getBoundingBox().containsPoint(solePoint);
}

bool SoleCuttingScene::onTouchBegan(cb::Touch* touch, cb::Event*) {
  const cb::Vec2 p = onTheSole(touch);
  if (!active_ || held_ || !onCutter(p)) return false;
  if (!cuttingStarted_) {
    // The first touch of the pass starts the trimmer's hum and takes the hints away.
    cuttingStarted_ = true;
    playLoopedSound("hair trimmer.mp3");
    playSound("Push1.mp3");
    hintLayer_->removeAllChildren();
    if (blinkingOutline_) {
      blinkingOutline_->removeFromParent();
      blinkingOutline_ = nullptr;
    }
  }
  dressTheCutter(cutter_, true);
  held_ = true;
  return true;
}

void SoleCuttingScene::onTouchMoved(cb::Touch* touch, cb::Event*) {
  const cb::Vec2 p = onTheSole(touch);
  if (!active_ || !held_ || !onCutter(p)) return;
  stepTheCutter();
}

void SoleCuttingScene::stepTheCutter() {
  // The cutter never follows the finger: every move on it is one step of the path.
  if (cutterDot_ < LaserPath::kLastDot) {
    const cb::Vec2 from = path_[static_cast<size_t>(cutterDot_)];
    ++cutterDot_;
    const cb::Vec2 to = path_[static_cast<size_t>(cutterDot_)];
    cutter_->setPosition(to);
    burnTheLine(to, from);
  } else {
    held_ = false;
    finishTheCut();
  }
}

void SoleCuttingScene::burnTheLine(cb::Vec2 from, cb::Vec2 to) {
  // Into the window-sized texture, in the window's pixels.
  burntLine_->begin();
  for (const cb::Vec2& at : burntDots(from, to)) {
    burntLine_->drawNode(burntDot(cutPiece_->convertToWorldSpace(at), burntDotScale(screen())));
  }
  burntLine_->end();
}

void SoleCuttingScene::onTouchEnded(cb::Touch*, cb::Event*) {
  if (!active_ || !held_) return;
  stopTheHum();
  dressTheCutter(cutter_, false);
  held_ = false;
}

void SoleCuttingScene::onTouchCancelled(cb::Touch* touch, cb::Event* event) {
  onTouchEnded(touch, event);
}

void SoleCuttingScene::stopTheHum() {
  stopLoopedSound();
}

void SoleCuttingScene::beforeLeaving() {
  // A finger still on the cutter never gets its lift here: the trimmer would hum on in the shop.
  if (held_) stopTheHum();
}

void SoleCuttingScene::finishTheCut() {
  stopTheHum();
  playSound("Effect_B1.mp3");
  dressTheCutter(cutter_, false);
  active_ = false;
  cutter_->runAction(cb::MoveBy::create(0.5f, {0, 1000}));
  cutPiece_->runAction(cb::FadeIn::create(0.5f));
  scheduleOnce([this](float) { liftTheSole(); }, 0.5f, "liftTheSole");
}

void SoleCuttingScene::liftTheSole() {
  const Screen& s = screen();
  playSound("Woosh_S1.mp3");

  // The burnt line, the cutter, the outline and the hint line go.
  burntLineClip_->removeAllChildren();
  cutPiece_->removeAllChildren();
  outlineHolder_->removeAllChildren();
  blinkingOutline_ = nullptr;
  burntLine_ = nullptr;
  cutter_ = nullptr;

  leather_->runAction(cb::MoveTo::create(0.5f, shoe_layout::point(s, 512, -1000)));
  const cb::Vec2 target = shoe_layout::point(s, 512, pass_ == Pass::First ? 350 : 250);
  cutPiece_->runAction(
      cb::Sequence::create(cb::DelayTime::create(0.5f),
                           cb::Spawn::create(cb::JumpTo::create(0.5f, target, 100, 1),
                                             cb::ScaleTo::create(0.5f, times(0.8, s.by())))));

  if (pass_ == Pass::Second) {
    // The first sole comes back into view above the second.
    outlineHolder_->setPosition(shoe_layout::point(s, 500, 500));
    outlineHolder_->setScale(times(0.8, s.by()));
    cb::Sprite* first = placeFrame(outlineHolder_, cutSoleFrame("G2L1_ShapeL1"), kCentre,
                                   {outlineHolder_->getContentSize().width / 2, -1000},
                                   1);  // as large as the second: a pair
    first->runAction(cb::MoveTo::create(1.0f, within(outlineHolder_, 0.5, 0.5)));
  }
  scheduleOnce([this](float) { praiseTheSole(); }, 2.0f, "praiseTheSole");
}

void SoleCuttingScene::praiseTheSole() {
  praise();
  if (pass_ == Pass::First) {
    cutPiece_->runAction(cb::MoveTo::create(1.0f, shoe_layout::point(screen(), 512, -1000)));
  } else {
    addParticles(this, "Part_Change1.plist", screen().centre(), screen().kx(), 100);
  }
  scheduleOnce([this](float) { startTheNextPassOrShowThePair(); }, 0.5f,
               "startTheNextPassOrShowThePair");
}

void SoleCuttingScene::startTheNextPassOrShowThePair() {
  stepLayer_->removeAllChildren();
  leather_ = nullptr;
  outlineHolder_ = nullptr;
  burntLineClip_ = nullptr;
  cutPiece_ = nullptr;
  if (pass_ == Pass::First) {
    pass_ = Pass::Second;
    startPass();
    return;
  }

  showThePair(stepLayer_, screen(), item_);
  scheduleOnce([this](float) { openNextScene(SceneId::ShoePainting); }, 2.0f, "openNextScene");
}
