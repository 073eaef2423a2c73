#include "game/workshop_shoes/shoe_painting.h"

#include <algorithm>
#include <cmath>

#include "engine/action/action.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/runtime/engine.h"
#include "engine/scene/clipping_node.h"
#include "engine/scene/particles.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "game/core/game_state.h"
#include "game/toolkit/choice_palette.h"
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

ShoePaintingScene::ShoePaintingScene()
    : WorkshopScene(BackButton::WithAdvert), item_(gameState().item) {}
ShoePaintingScene::~ShoePaintingScene() = default;

ShoePaintingView ShoePaintingScene::view() const {
  ShoePaintingView v;
  v.palette = palette_;
  v.colourButtons.assign(colourButtons_.begin(), colourButtons_.end());
  v.colourChosen = colourChosen_;
  v.nextButton = nextButton_;
  v.pressTarget = pressTarget_;
  v.takesPress = nozzleState_ == Nozzle::TakesPress;
  v.press = press_;
  v.paintLevel = paintLevel_;
  v.machine = machine_;
  v.sole = sole_;
  v.shoe = shoe_ == Shoe::First ? 1 : 2;
  return v;
}

std::optional<DataFailure> ShoePaintingScene::readLevelData() {
  return shoe_layout::unlessAShoeItem(item_);
}

void ShoePaintingScene::buildRoom() {
  background_ = addShoeRoomPicture(this, screen(), "BG_P2.png");
  addShoeRoomPicture(this, screen(), "BG_Q2.png");
}

void ShoePaintingScene::build() {
  const Screen& s = screen();
  stand_ = placeFrame(this, "G2L2_Stand1.png", kBottomCentre, {fromCentre(s, -200), 0}, s.by());
  stepLayer_ = cb::Layer::create();
  addChild(stepLayer_, 1);
  nextButton_ = addNextButton(this, [this] { startPainting(); });

  listenToTouches(false);
  // Idle, a colour, then the next button, then the nozzle between presses.
  IdleHint::attach(this, [this] {
    return active_ ? IdleHint::inOrder(pressTarget_)
                   : IdleHint::inOrder(nextButton_, colourButtons_);
  });
  showTheWhiteShoe();
}

void ShoePaintingScene::showTheWhiteShoe() {
  const Screen& s = screen();
  const float by = s.by();
  sole_ = placeFrame(stepLayer_, cb::format("G2L1_FooterB%d.png", item_), kBottomCentre,
                     {fromCentre(s, -200), 230 * by}, by);
  const cb::Vec2 upperPlace = shoeUpperPlace(item_, sole_->getContentSize().width);
  const std::string upperFrame = cb::format("G2L1_FooterU%d.png", item_);

  // The white upper drops onto the sole.
  cb::Sprite* falling =
      placeFrame(sole_, upperFrame, kBottomCentre, {within(sole_, 0.5, 0).x, 2000});
  falling->runAction(cb::Sequence::create(
      cb::DelayTime::create(1.0f), cb::EaseSineOut::create(cb::MoveTo::create(0.5f, upperPlace))));

  // The fog shows only inside the upper's shape.
  const cb::Vec2 upperAt = sole_->convertToWorldSpace(upperPlace);
  cb::Sprite* stencil = cb::Sprite::createWithSpriteFrameName(upperFrame);
  stencil->setAnchorPoint(kBottomCentre);
  stencil->setPosition(upperAt);
  stencil->setScale(by);
  cb::ClippingNode* clip = cb::ClippingNode::create(stencil);
  clip->setAlphaThreshold(0.1f);
  stepLayer_->addChild(clip, 0);
  fogUpper_ = placeFrame(clip, upperFrame, kBottomCentre, upperAt, by);
  fogUpper_->setOpacity(0);
  // The coat lies under the puffs still fading in and under the upper's lines. Its pixels sit on
  // the window's, so it shows the puffs exactly as they were drawn into it.
  const cb::Rect upperBox = fogUpper_->getNodeToWorldTransform().applyRect(
      {{0, 0}, fogUpper_->getContentSize()});
  coatOrigin_ = {std::floor(upperBox.getMinX()), std::floor(upperBox.getMinY())};
  fogCoat_ = cb::RenderTexture::create(
      static_cast<int>(std::ceil(upperBox.getMaxX()) - coatOrigin_.x),
      static_cast<int>(std::ceil(upperBox.getMaxY()) - coatOrigin_.y));
  if (fogCoat_) {
    fogCoat_->setPosition(clip->convertToNodeSpace(coatOrigin_));
    clip->addChild(fogCoat_, -1);
  }

  ChoicePanel tins = offerTheColours(stepLayer_, s, [this](int k) { chooseColour(k); });
  palette_ = tins.palette;
  colourButtons_ = std::move(tins.buttons);
  swatches_ = std::move(tins.looks);

  // The press target: a see-through copy of the nozzle where the nozzle stands once the
  // machine is in.
  pressTarget_ = placeFrame(stepLayer_, "G2L2_McnA2.png", kBottomCentre,
                            {shoe_layout::paintMachineX(s), 440 * by}, by, 10);
  pressTarget_->setOpacity(0);

  const PaintMachine m = buildTheMachine(stepLayer_, s);
  machine_ = m.machine;
  paintLevel_ = m.paintLevel;
  spring_ = m.spring;
  nozzle_ = m.nozzle;
  leftSpray_ = m.leftSpray;
  rightSpray_ = m.rightSpray;
  leftCone_ = m.leftCone;
  rightCone_ = m.rightCone;
}

ChoicePanel ShoePaintingScene::offerTheColours(cb::Node* room, const Screen& s,
                                               const std::function<void(int)>& onChoice) {
  ChoicePanel p;
  // 15 shelves of paint tins; the inner area is 3.9 windows high.
  p.palette = addPalette(room, s, 3.9f * s.height(), SHOE_COLOUR_COUNT,
                         PaletteStart::ScrolledToItsBottom);
  std::vector<std::string> tins;
  for (int k = 1; k <= SHOE_COLOUR_COUNT; ++k) tins.push_back(cb::format("G2L2_ClrT%d.png", k));
  addChoiceButtons(p, tins, s.ky(), kBottomCentre, 0, onChoice);
  return p;
}

void ShoePaintingScene::tickTheColour(const std::vector<cb::Sprite*>& tins, int k) {
  for (cb::Sprite* tin : tins) tin->removeAllChildren();
  placeFrame(tins[static_cast<size_t>(k)], "Right_Sign.png", {0.3f, 0.2f}, {100, 0});
}

cb::Vec2 ShoePaintingScene::machineInPlace(const Screen& s) {
  return {shoe_layout::paintMachineX(s), 20 * s.by()};
}

cb::Vec2 ShoePaintingScene::sprayInPlace(const Screen& s, bool mirrored) {
  return {fromCentre(s, mirrored ? -550 : 150), 0};
}

PaintMachine ShoePaintingScene::buildTheMachine(cb::Node* room, const Screen& s) {
  PaintMachine m;
  const float by = s.by();
  m.machine =
      placeFrame(room, "G2L2_McnB1.png", kBottomCentre, {fromRight(s, 500), 20 * by}, by, 5);
  // The paint level falls from the top as the presses use it up.
  m.paintLevel = addRisingBar(m.machine, "G2L2_McnB2.png", 100);
  m.spring = placeFrame(m.machine, "G2L2_McnA1.png", {0.5f, 0.05f}, within(m.machine, 0.5, 1.1));
  m.nozzle = placeFrame(m.machine, "G2L2_McnA2.png", {0.5f, -1.8f}, within(m.machine, 0.5, 1));
  placeFrame(m.machine, "G2L2_McnB3.png", {0.5f, 0.2f}, within(m.machine, 0.5, 0));

  for (const bool mirrored : {false, true}) {
    cb::Sprite* spray = cb::Sprite::createWithSpriteFrameName("G2L2_Spray1.png");
    spray->setFlippedX(mirrored);
    spray->setAnchorPoint(mirrored ? cb::Vec2(0.2f, 0.2f) : cb::Vec2(0.8f, 0.2f));
    spray->setPosition(sprayInPlace(s, mirrored).x, -500 * by);
    spray->setScale(by);
    room->addChild(spray, 0);
    cb::Sprite* cone = placeFrame(spray, "G2L2_Spray2.png", kCentre,
                                  within(spray, mirrored ? 0.66 : 0.33, 0.8), 1, 2);
    cone->setFlippedX(mirrored);
    placeFrame(spray, "G2L2_Spray1.png", kCentre, within(spray, 0.5, 0.5), 1, 3)
        ->setFlippedX(mirrored);
    (mirrored ? m.rightSpray : m.leftSpray) = spray;
    (mirrored ? m.rightCone : m.leftCone) = cone;
  }
  return m;
}

cb::Color3B ShoePaintingScene::chosenColour() const {
  return shoeColourTable()[static_cast<size_t>(std::clamp(colour_, 0, SHOE_COLOUR_COUNT - 1))];
}

void ShoePaintingScene::chooseColour(int k) {
  if (k < 0 || k >= static_cast<int>(colourButtons_.size())) return;
  playSound("SEffect_X3.mp3");
  // One tick, on the chosen tin only.
  tickTheColour(swatches_, k);
  colour_ = k;
  const cb::Color3B colour = chosenColour();
  gameState().shoeColour = colour;
  paintLevel_->setColor(colour);
  if (!colourChosen_) {
    colourChosen_ = true;
    bringInNextButton(nextButton_, screen());
  }
}

void ShoePaintingScene::startPainting() {
  playSound("Woosh_S1.mp3");
  palette_->runAction(cb::MoveBy::create(1.0f, shoe_layout::point(screen(), 600, 0)));
  nextButton_->runAction(
      cb::Sequence::create(cb::DelayTime::create(0.5f), cb::FadeOut::create(1.0f)));
  bringTheMachineIn();
}

void ShoePaintingScene::bringTheMachineIn() {
  const Screen& s = screen();
  machine_->runAction(cb::EaseSineOut::create(cb::MoveTo::create(1.0f, machineInPlace(s))));
  leftSpray_->runAction(cb::EaseBounceOut::create(cb::MoveTo::create(1.0f, sprayInPlace(s, false))));
  rightSpray_->runAction(cb::EaseBounceOut::create(cb::MoveTo::create(1.0f, sprayInPlace(s, true))));
  scheduleOnce([this](float) { letTheNozzleTakePresses(); }, 1.0f, "letTheNozzleTakePresses");
}

void ShoePaintingScene::letTheNozzleTakePresses() {
  active_ = true;
  nozzleState_ = Nozzle::TakesPress;
  pressTarget_->setTouchTarget(true);  // the see-through nozzle takes presses from now on
  showTapHint(pressTarget_, within(pressTarget_, 0.5, 0.7), 1, 0, 10);
}

bool ShoePaintingScene::onTouchBegan(cb::Touch* touch, cb::Event*) {
  // The press target lies in a layer at the scene's origin: its box is in the scene's pixels.
  const cb::Vec2 p = convertToNodeSpace(touch->getLocation());
  if (active_ && nozzleState_ == Nozzle::TakesPress &&
      pressTarget_->getBoundingBox().containsPoint(p)) {
    nozzleState_ = Nozzle::Pressed;
    playSound("Push2.mp3");
    pressTarget_->removeAllChildren();  // the hint goes
    spray();
  }
  return false;
}

void ShoePaintingScene::tipTheCones(bool pressing) {
  // Pressing, the cones tip towards the shoe.
  leftCone_->setPosition(within(leftSpray_, pressing ? 0.23 : 0.33, pressing ? 0.9 : 0.8));
  rightCone_->setPosition(within(rightSpray_, pressing ? 0.76 : 0.66, pressing ? 0.9 : 0.8));
}

void ShoePaintingScene::spray() {
  const float by = screen().by();
  playSound("shiny spray.mp3");
  spring_->runAction(cb::ScaleTo::create(0.3f, 1.5f, 0.25f));
  nozzle_->runAction(cb::MoveBy::create(0.3f, {0, -200}));
  tipTheCones(true);

  const cb::Color3B colour = chosenColour();
  const cb::Color4F fog{colour.r / 255.f, colour.g / 255.f, colour.b / 255.f, 1.f};
  const struct {
    cb::Sprite* spray;
    float angle;
    double x;
    float turn;
  } sprays[] = {{leftSpray_, 20, 0.4, 0}, {rightSpray_, -20, 0.6, 60}};
  for (const auto& s : sprays) {
    s.spray->setRotation(s.angle);
    s.spray->runAction(cb::RotateTo::create(1.0f, 0));
    s.spray->runAction(
        cb::Repeat::create(cb::Sequence::create(cb::ScaleTo::create(0.2f, times(0.95, by)),
                                                cb::ScaleTo::create(0.2f, by)),
                           2));
    if (cb::ParticleSystem* puff = cb::ParticleSystem::create("Part_Fog1.plist")) {
      puff->setPosition(within(s.spray, s.x, 0.5));
      puff->setRotation(s.turn);
      puff->setStartColor(fog);
      puff->setEndColor(fog);
      s.spray->addChild(puff, 0);
    }
  }

  paintLevel_->runAction(cb::ProgressTo::create(1.0f, paintLevel_->getPercentage() - 20));
  puffARowOfFog(press_);
  scheduleOnce([this](float) { endThePress(); }, 1.1f, "endThePress");
}

void ShoePaintingScene::puffARowOfFog(int row) {
  // The upper's lines and shading lie over the paint, so it never covers them.
  if (!upperLines_) {
    upperLines_ = placeFrame(fogUpper_, cb::format("G2L2_Shoe%dLines.png", item_), kCentre,
                             within(fogUpper_, 0.5, 0.5), 1, 1);
  }
  // Eleven puffs across the upper, one row higher with every press.
  cb::Random& random = cb::Engine::current().random();
  const cb::Color3B colour = chosenColour();
  for (int i = 0; i <= 10; ++i) {
    cb::Sprite* puff = cb::Sprite::createWithSpriteFrameName("Fogg_Img1.png");
    puff->setPosition(within(fogUpper_, 0.1 * i, row / 10.0));
    const float ax = 0.3f + 0.4f * random.zeroToOne();
    const float ay = 0.3f + 0.4f * random.zeroToOne();
    puff->setAnchorPoint({ax, ay});
    puff->setRotation(360 * random.zeroToOne());
    puff->setOpacity(0);
    puff->setColor(colour);
    fogUpper_->addChild(puff);
    puff->runAction(cb::FadeIn::create(1.0f));
  }
  scheduleOnce([this](float) { settleTheFog(); }, 1.0f, "settleTheFog");
}

void ShoePaintingScene::settleTheFog() {
  // Drawn into the coat where they lie on the window, the row's puffs leave the frame: five
  // presses then cost the frame one coat and at most a row, not fifty-five puffs of blending.
  if (!fogCoat_) return;
  const cb::Affine toCoat = cb::Affine::translation(-coatOrigin_.x, -coatOrigin_.y) *
                            fogUpper_->getNodeToWorldTransform();
  std::vector<cb::Node*> settled;
  fogCoat_->begin();
  for (cb::Node* puff : fogUpper_->getChildren()) {
    if (puff == upperLines_) continue;
    puff->stopAllActions();
    puff->setOpacity(255);
    puff->visit(fogCoat_->passList(), toCoat);
    settled.push_back(puff);
  }
  fogCoat_->end();
  for (cb::Node* puff : settled) puff->removeFromParent();
}

void ShoePaintingScene::endThePress() {
  if (press_ == kPresses) {
    scheduleOnce([this](float) { paintTheUpper(); }, 0.5f, "paintTheUpper");
  } else {
    nozzleState_ = Nozzle::TakesPress;
    ++press_;
  }
  tipTheCones(false);
  spring_->runAction(cb::ScaleTo::create(0.2f, 1));
  nozzle_->runAction(cb::MoveTo::create(0.2f, within(machine_, 0.5, 1)));
}

void ShoePaintingScene::paintTheUpper() {
  const Screen& s = screen();
  playSound("Effect_B1.mp3");
  active_ = false;
  pressTarget_->setTouchTarget(false);
  addParticles(this, "Part_Change1.plist", {fromCentre(s, -200), 384 * s.by()}, s.bx(), 100);
  fogUpper_->removeAllChildren();
  upperLines_ = nullptr;
  if (fogCoat_) fogCoat_->clear(0, 0, 0, 0);
  buildShoeUpper(sole_, item_, chosenColour(), ShoeLook::Painted);
  scheduleOnce([this](float) { sendTheMachineAway(); }, 2.0f, "sendTheMachineAway");
}

void ShoePaintingScene::sendTheMachineAway() {
  const Screen& s = screen();
  playSound("SEffect_X2.mp3");
  machine_->runAction(
      cb::EaseSineOut::create(cb::MoveTo::create(1.0f, {fromRight(s, 500), 20 * s.by()})));
  leftSpray_->runAction(
      cb::EaseSineOut::create(cb::MoveTo::create(1.0f, {fromCentre(s, 150), -500 * s.by()})));
  rightSpray_->runAction(
      cb::EaseSineOut::create(cb::MoveTo::create(1.0f, {fromCentre(s, -550), -500 * s.by()})));
  scheduleOnce([this](float) { moveTheShoeOn(); }, 1.0f, "moveTheShoeOn");
}

void ShoePaintingScene::moveTheShoeOn() {
  const Screen& s = screen();
  const float by = s.by();
  playSound("Woosh_S1.mp3");
  if (shoe_ == Shoe::First) {
    sole_->runAction(cb::MoveTo::create(0.5f, shoe_layout::point(s, -512, 230)));
    scheduleOnce([this](float) { startTheSecondShoeOrFinish(); }, 0.6f,
                 "startTheSecondShoeOrFinish");
    return;
  }
  // Both painted shoes: this one hops to the front, the first comes back behind it.
  sole_->runAction(cb::JumpTo::create(0.5f, {s.centre().x, 100 * by}, 100, 1));
  stand_->runAction(cb::MoveBy::create(0.2f, {0, -700 * by}));
  stepLayer_->reorderChild(sole_, 2);
  cb::Sprite* first = placeFrame(stepLayer_, cb::format("G2L1_FooterB%d.png", item_), kBottomCentre,
                                 {s.centre().x, -700 * by}, times(0.9, by));
  buildShoeUpper(first, item_, chosenColour(), ShoeLook::Painted);
  first->runAction(cb::MoveTo::create(0.5f, {s.centre().x, 300 * by}));
  scheduleOnce([this](float) { startTheSecondShoeOrFinish(); }, 2.0f, "startTheSecondShoeOrFinish");
}

void ShoePaintingScene::startTheSecondShoeOrFinish() {
  praise();
  if (shoe_ == Shoe::Second) {
    openNextScene(SceneId::Nailing);
    return;
  }
  // The second shoe, white again, with the colour already chosen.
  shoe_ = Shoe::Second;
  buildShoeUpper(sole_, item_, chosenColour(), ShoeLook::White);
  // It comes down from above, not back from the side the painted one left by.
  sole_->setPosition(fromCentre(screen(), -200), screen().height());
  sole_->runAction(cb::MoveTo::create(0.5f, {fromCentre(screen(), -200), 230 * screen().by()}));
  press_ = 1;
  paintLevel_->setPercentage(100);
  bringTheMachineIn();
}
