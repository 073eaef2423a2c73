#include "game/workshop_shoes/nailing.h"

#include "engine/action/action.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/runtime/engine.h"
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
using shoe_layout::fromCentre;
using shoe_layout::fromRight;

namespace {

// Where the hammer rests for each nail (x from the centre, in by), always at height 460.
constexpr float kHammerX[] = {-60, 160, 360};

}  // namespace

NailingScene::NailingScene()
    : WorkshopScene(BackButton::WithoutAdvert),
      item_(gameState().item),
      colour_(gameState().shoeColour) {}
NailingScene::~NailingScene() = default;

NailingView NailingScene::view() const {
  NailingView v;
  v.pressTarget = hammerSprite_;
  v.takesPress = hammer_ == Hammer::TakesTap;
  v.strike = strike_;
  v.sole = sole_;
  v.nails.assign(nails_.begin(), nails_.end());
  v.nailPlaces = nailPlaces_;
  v.shoe = shoe_ == Shoe::First ? 1 : 2;
  return v;
}

std::optional<DataFailure> NailingScene::readLevelData() {
  return shoe_layout::unlessAShoeItem(item_);
}

void NailingScene::buildRoom() {
  background_ = addShoeRoomPicture(this, screen(), "BG_P1.png");
  addShoeRoomPicture(this, screen(), "BG_Q2.png");
}

void NailingScene::build() {
  stepLayer_ = cb::Layer::create();
  addChild(stepLayer_, 1);
  listenToTouches(false);
  IdleHint::attach(
      this, [this] { return active_ ? IdleHint::inOrder(hammerSprite_) : IdleHint::inOrder(); });
  bringTheShoeAndItsNails();
}

cb::Vec2 NailingScene::shoeInPlace(const Screen& screen) {
  return {fromCentre(screen, -100), 250 * screen.by()};
}

cb::Sprite* NailingScene::placeTheShoe(cb::Node* room, const Screen& screen, int item,
                                       cb::Color3B colour, cb::Vec2 at) {
  // Upside down, its sole on top: a negative scale turns the shoe by half a turn.
  cb::Sprite* sole = placeFrame(room, cb::format("G2L1_FooterB%d.png", item), kBottomCentre, at,
                                times(-1.2, screen.by()), 2);
  buildShoeUpper(sole, item, colour, ShoeLook::Painted);
  return sole;
}

std::vector<cb::Vec2> NailingScene::nailPlaces(const Screen& screen) {
  std::vector<cb::Vec2> places;
  for (float x : {-300.f, -100.f, 100.f})
    places.emplace_back(fromCentre(screen, x), 350 * screen.by());
  return places;
}

cb::Sprite* NailingScene::placeTheNail(cb::Node* room, const Screen& screen, int picture,
                                       cb::Vec2 at) {
  return placeFrame(room, cb::format("G2L3_Nail%d.png", picture), {0.5f, 1.f}, at, screen.by());
}

cb::Vec2 NailingScene::nailSunkByABlow() {
  return {0, -20};
}

cb::Sprite* NailingScene::leaveTheNailHead(cb::Sprite* sole, const cb::Sprite* nail, int picture) {
  // Its picture is drawn for the sole's bottom middle row, in the sole's own turned pixels.
  const cb::Vec2 nailAt = nail->getParent()->convertToWorldSpace(nail->getPosition());
  return placeFrame(sole, cb::format("G2L3_NailHead%d.png", picture), kCentre,
                    {sole->convertToNodeSpace(nailAt).x, 0}, 1, 10);
}

cb::Vec2 NailingScene::hammerOverTheNail(const Screen& screen, size_t nail) {
  return {fromCentre(screen, kHammerX[nail]), 460 * screen.by()};
}

cb::Vec2 NailingScene::hammerFollowingABlow(const Screen& screen) {
  return {0, -20 * screen.by()};
}

cb::Sprite* NailingScene::placeTheHammer(cb::Node* room, const Screen& screen, cb::Vec2 at) {
  return placeFrame(room, "G2L3_Hammer.png", {0.76f, 0.28f}, at, screen.by(), 5);
}

void NailingScene::bringTheShoeAndItsNails() {
  const Screen& s = screen();
  const float by = s.by();
  nails_.clear();
  nailPictures_.clear();

  sole_ = placeTheShoe(stepLayer_, s, item_, colour_, {fromCentre(s, -100), -500 * by});
  sole_->runAction(cb::EaseSineOut::create(cb::MoveTo::create(0.5f, shoeInPlace(s))));

  nailPlaces_ = nailPlaces(s);
  cb::Random& random = cb::Engine::current().random();
  for (const cb::Vec2& place : nailPlaces_) {
    const int picture = 1 + static_cast<int>(random.next() % 3);
    // Below the shoe: a driven nail's tip disappears behind it.
    nails_.push_back(placeTheNail(stepLayer_, s, picture, {place.x, 1000 * by}));
    nailPictures_.push_back(picture);
  }
  nails_[0]->runAction(
      cb::Sequence::create(cb::DelayTime::create(0.6f),
                           cb::EaseSineIn::create(cb::MoveTo::create(0.5f, nailPlaces_[0]))));

  hammer_ = Hammer::Coming;
  strike_ = 1;
  hammerSprite_ = placeTheHammer(stepLayer_, s, {fromRight(s, 500), 460 * by});
  hammerSprite_->setTouchTarget(true);
  hammerSprite_->runAction(cb::Sequence::create(
      cb::DelayTime::create(1.5f),
      cb::EaseSineOut::create(cb::MoveTo::create(0.5f, hammerOverTheNail(s, 0)))));

  playSoundAfter(stepLayer_, 1.0f, "Woosh_S1.mp3");
  scheduleOnce([this](float) { letTheHammerTakeTaps(); }, 2.0f, "letTheHammerTakeTaps");
}

void NailingScene::letTheHammerTakeTaps() {
  active_ = true;
  hammer_ = Hammer::TakesTap;
  showTapHint(hammerSprite_, within(hammerSprite_, 0.5, 0.5), 1, 0, 10);
}

bool NailingScene::onTouchBegan(cb::Touch* touch, cb::Event*) {
  // The hammer lies in a layer at the scene's origin: its box is in the scene's pixels.
  const cb::Vec2 p = convertToNodeSpace(touch->getLocation());
  if (active_ && hammer_ == Hammer::TakesTap && hammerSprite_->getBoundingBox().containsPoint(p)) {
    hammer_ = Hammer::Swinging;
    playSound("Button_X1.mp3");
    hammerSprite_->removeAllChildren();  // the hint goes
    swingTheHammer();
  }
  return false;
}

void NailingScene::swingTheHammer() {
  active_ = false;
  hammerSprite_->runAction(
      cb::Sequence::create(cb::EaseBounceOut::create(cb::RotateTo::create(0.1f, 20)),
                           cb::EaseBounceOut::create(cb::RotateTo::create(0.3f, -30)),
                           cb::CallFunc::create([this] { strikeTheNail(); }),
                           cb::EaseBounceOut::create(cb::RotateTo::create(0.1f, 0))));
  scheduleOnce([this](float) { followTheNail(); }, 0.6f, "followTheNail");
}

void NailingScene::strikeTheNail() {
  const float by = screen().by();
  playSound("Tak_S1.mp3");
  sole_->runAction(cb::EaseBounceOut::create(cb::Sequence::create(
      cb::MoveBy::create(0.2f, {0, -10 * by}), cb::MoveBy::create(0.2f, {0, 10 * by}))));
  if (strike_ < 1 || strike_ > kStrikes) return;
  // Three blows a nail; the nail sinks in whole pixels, the same on every screen.
  cb::Sprite* nail = nails_[static_cast<size_t>((strike_ - 1) / 3)];
  if (strike_ % 3 != 0) {
    nail->runAction(cb::MoveBy::create(0.1f, nailSunkByABlow()));
  } else {
    nail->runAction(cb::MoveBy::create(0.1f, nailSunkByABlow() * 3));
    nail->runAction(cb::FadeOut::create(0.1f));
    driveTheNailHome(static_cast<size_t>((strike_ - 1) / 3));
  }
}

void NailingScene::driveTheNailHome(size_t n) {
  // The driven nail's head stays on the tread as the nail fades, and leaves with the shoe.
  cb::Sprite* head = leaveTheNailHead(sole_, nails_[n], nailPictures_[n]);
  head->setOpacity(0);
  head->runAction(cb::FadeIn::create(0.1f));
}

void NailingScene::followTheNail() {
  const Screen& s = screen();
  const float by = s.by();
  playSound("Woosh_S1.mp3");
  if (strike_ == 3 || strike_ == 6) {
    // The next nail drops; the hammer goes over to it.
    const size_t next = static_cast<size_t>(strike_ / 3);
    nails_[next]->runAction(cb::EaseSineIn::create(cb::MoveTo::create(0.5f, nailPlaces_[next])));
    hammerSprite_->runAction(cb::Sequence::create(
        cb::DelayTime::create(0.5f), cb::MoveTo::create(0.5f, hammerOverTheNail(s, next))));
    scheduleOnce([this](float) { takeTheNextStrikeOrSendTheShoeAway(); }, 1.0f,
                 "takeTheNextStrikeOrSendTheShoeAway");
  } else if (strike_ == kStrikes) {
    hammerSprite_->runAction(cb::MoveTo::create(0.5f, {fromRight(s, 500), 460 * by}));
    scheduleOnce([this](float) { takeTheNextStrikeOrSendTheShoeAway(); }, 0.5f,
                 "takeTheNextStrikeOrSendTheShoeAway");
  } else {
    // The hammer follows the sinking nail.
    hammerSprite_->runAction(cb::MoveBy::create(0.2f, hammerFollowingABlow(s)));
    takeTheNextStrikeOrSendTheShoeAway();
  }
}

void NailingScene::takeTheNextStrikeOrSendTheShoeAway() {
  if (strike_ == kStrikes) {
    for (cb::Sprite* nail : nails_) nail->setVisible(false);
    sole_->runAction(cb::EaseSineOut::create(
        cb::MoveTo::create(0.5f, {fromCentre(screen(), -100), -500 * screen().by()})));
    scheduleOnce([this](float) { nailTheSecondShoeOrFinish(); }, 1.0f, "nailTheSecondShoeOrFinish");
    praise();
    return;
  }
  ++strike_;
  active_ = true;
  hammer_ = Hammer::TakesTap;
}

void NailingScene::nailTheSecondShoeOrFinish() {
  if (shoe_ == Shoe::Second) {
    openNextScene(SceneId::ShoeDecorating);
    return;
  }
  shoe_ = Shoe::Second;
  stepLayer_->removeAllChildren();
  bringTheShoeAndItsNails();
}
