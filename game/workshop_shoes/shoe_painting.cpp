#include "game/workshop_shoes/shoe_painting.h"

#include <algorithm>

#include "engine/action/action.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/scene/clipping_node.h"
#include "engine/scene/particles.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "game/core/layout.h"
#include "game/core/game_state.h"
#include "game/toolkit/atlases.h"
#include "game/toolkit/effects.h"
#include "game/toolkit/sound.h"
#include "game/toolkit/workshop_room.h"
#include "game/workshop_shoes/shoe_layout.h"
#include "game/workshop_shoes/shoe_upper.h"
#include "game/toolkit/idle_hint.h"
#include "game/core/scene_id.h"

using layout::bx;
using layout::by;
using layout::ky;
using layout::times;
using layout::within;
using shoe_layout::fromCentre;
using shoe_layout::fromRight;
using shoe_layout::point;

ShoePaintingScene* ShoePaintingScene::create() {
  return cb::createNode<ShoePaintingScene>();
}

ShoePaintingScene::ShoePaintingScene() : ITEM(gameState().item) {}
ShoePaintingScene::~ShoePaintingScene() = default;

bool ShoePaintingScene::init() {
  if (!cb::Scene::init()) return false;
  loadGameAtlases();
  WIN_SIZE = cb::Engine::current().director().getWinSize();
  WIN_CENTER = {WIN_SIZE.width / 2, WIN_SIZE.height / 2};

  for (int k = 0; k < SHOE_COLOUR_COUNT; ++k) PALETTE_POS.emplace_back(125.f, 30.f + 200.f * k);
  const auto& colours = shoeColourTable();
  COLOR_TABLE.assign(colours.begin(), colours.end());

  BG_SPR = shoe_layout::addRoomPicture(this, "BG_P2.png");
  BG_FRONT = shoe_layout::addRoomPicture(this, "BG_Q2.png");
  BACK_BTN = workshop_room::addBackButton(this, [this] { BACK_BTN_CLICKED(); });
  if (!SHOE_ITEM_OR_LEAVE(ITEM)) return true;

  STAND_SPR = cb::Sprite::createWithSpriteFrameName("G2L2_Stand1.png");
  STAND_SPR->setAnchorPoint({0.5f, 0.f});
  STAND_SPR->setPosition(fromCentre(-200), 0);
  STAND_SPR->setScale(by());
  addChild(STAND_SPR, 0);

  STEP_LAYER = cb::Layer::create();
  STEP_LAYER->setName("STEP_1");
  addChild(STEP_LAYER, 1);

  NEXT_BTN = shoe_layout::addNextButton(this, [this] { DONE_METHOD(); });

  listenToTouches(false);
  // Idle, a colour, then the next button, then the nozzle between presses.
  IdleHint::attach(this, [this] {
    return ACTIVE ? IdleHint::inOrder(TRIGGER_SPR) : IdleHint::inOrder(NEXT_BTN, COLOR_BTNS);
  });
  START_STEP_1();
  return true;
}

void ShoePaintingScene::START_STEP_1() {
  SOLE_SPR = cb::Sprite::createWithSpriteFrameName(cb::format("G2L1_FooterB%d.png", ITEM));
  SOLE_SPR->setAnchorPoint({0.5f, 0.f});
  SOLE_SPR->setPosition(fromCentre(-200), 230 * by());
  SOLE_SPR->setScale(by());
  STEP_LAYER->addChild(SOLE_SPR, 0);

  UPPER_OFFSETS = shoeUpperOffsets(SOLE_SPR->getContentSize().width);
  const cb::Vec2 offset = UPPER_OFFSETS[static_cast<size_t>(ITEM - 1)];
  const std::string upperFrame = cb::format("G2L1_FooterU%d.png", ITEM);

  // The white upper drops onto the sole.
  cb::Sprite* falling = cb::Sprite::createWithSpriteFrameName(upperFrame);
  falling->setAnchorPoint({0.5f, 0.f});
  falling->setPosition(within(SOLE_SPR, 0.5, 0).x, 2000);
  SOLE_SPR->addChild(falling, 0);
  falling->runAction(cb::Sequence::create(
      cb::DelayTime::create(1.0f), cb::EaseSineOut::create(cb::MoveTo::create(0.5f, offset))));

  // The fog shows only inside the upper's shape.
  const cb::Vec2 upperAt = SOLE_SPR->convertToWorldSpace(offset);
  STENCIL_UPPER = cb::Sprite::createWithSpriteFrameName(upperFrame);
  STENCIL_UPPER->setAnchorPoint({0.5f, 0.f});
  STENCIL_UPPER->setPosition(upperAt);
  STENCIL_UPPER->setScale(by());
  CLIP_NODE = cb::ClippingNode::create(STENCIL_UPPER);
  CLIP_NODE->setAlphaThreshold(0.1f);
  STEP_LAYER->addChild(CLIP_NODE, 0);

  OVERLAY_UPPER = cb::Sprite::createWithSpriteFrameName(upperFrame);
  OVERLAY_UPPER->setAnchorPoint({0.5f, 0.f});
  OVERLAY_UPPER->setPosition(upperAt);
  OVERLAY_UPPER->setScale(by());
  OVERLAY_UPPER->setOpacity(0);
  CLIP_NODE->addChild(OVERLAY_UPPER, 0);

  // 15 shelves of swatches; the inner area is 3.9 windows high.
  PALETTE = shoe_layout::addPalette(STEP_LAYER, 3.9f * WIN_SIZE.height, SHOE_COLOUR_COUNT);
  for (int k = 0; k < SHOE_COLOUR_COUNT; ++k) {
    cb::Button* button =
        shoe_layout::addChoiceButton(PALETTE, k, PALETTE_POS[static_cast<size_t>(k)] * ky(), ky(),
                                     [this, k] { DECO_BTN_CLICKED(k); });
    cb::Sprite* swatch =
        cb::Sprite::createWithSpriteFrameName(cb::format("G2L2_ClrT%d.png", k + 1));
    swatch->setAnchorPoint({0.5f, 0.f});
    swatch->setPosition(within(button, 0.5, 0));
    swatch->setName("IMG");
    button->addChild(swatch, 0);
    COLOR_BTNS.push_back(button);
  }

  // The press target: an invisible copy of the nozzle where the nozzle stands once the machine
  // is in.
  TRIGGER_SPR = cb::Sprite::createWithSpriteFrameName("G2L2_McnA2.png");
  TRIGGER_SPR->setAnchorPoint({0.5f, 0.f});
  TRIGGER_SPR->setPosition(machineX(), 440 * by());
  TRIGGER_SPR->setScale(by());
  TRIGGER_SPR->setName("HIDE");
  TRIGGER_SPR->setOpacity(0);
  STEP_LAYER->addChild(TRIGGER_SPR, 10);

  MACHINE_SPR = cb::Sprite::createWithSpriteFrameName("G2L2_McnB1.png");
  MACHINE_SPR->setAnchorPoint({0.5f, 0.f});
  MACHINE_SPR->setPosition(fromRight(500), 20 * by());
  MACHINE_SPR->setScale(by());
  MACHINE_SPR->setTag(0);
  STEP_LAYER->addChild(MACHINE_SPR, 5);

  // The paint level falls from the top as the presses use it up.
  LEVEL_BAR = workshop_room::addRisingBar(MACHINE_SPR, "G2L2_McnB2.png", 100);
  LEVEL_BAR->setTag(1);

  SPRING_SPR = cb::Sprite::createWithSpriteFrameName("G2L2_McnA1.png");
  SPRING_SPR->setAnchorPoint({0.5f, 0.05f});
  SPRING_SPR->setPosition(within(MACHINE_SPR, 0.5, 1.1));
  SPRING_SPR->setName("Spring");
  MACHINE_SPR->addChild(SPRING_SPR, 0);

  NOZZLE_SPR = cb::Sprite::createWithSpriteFrameName("G2L2_McnA2.png");
  NOZZLE_SPR->setAnchorPoint({0.5f, -1.8f});
  NOZZLE_SPR->setPosition(within(MACHINE_SPR, 0.5, 1));
  MACHINE_SPR->addChild(NOZZLE_SPR, 0);

  cb::Sprite* front = cb::Sprite::createWithSpriteFrameName("G2L2_McnB3.png");
  front->setAnchorPoint({0.5f, 0.2f});
  front->setPosition(within(MACHINE_SPR, 0.5, 0));
  MACHINE_SPR->addChild(front, 0);

  LEFT_SPRAY = addSpray(false, fromCentre(150));
  RIGHT_SPRAY = addSpray(true, fromCentre(-550));
}

cb::Sprite* ShoePaintingScene::addSpray(bool flipped, float x) {
  cb::Sprite* spray = cb::Sprite::createWithSpriteFrameName("G2L2_Spray1.png");
  spray->setFlippedX(flipped);
  spray->setAnchorPoint(flipped ? cb::Vec2(0.2f, 0.2f) : cb::Vec2(0.8f, 0.2f));
  spray->setPosition(x, -500 * by());
  spray->setScale(by());
  STEP_LAYER->addChild(spray, 0);

  cb::Sprite* cone = cb::Sprite::createWithSpriteFrameName("G2L2_Spray2.png");
  cone->setFlippedX(flipped);
  cone->setPosition(within(spray, flipped ? 0.66 : 0.33, 0.8));
  cone->setName("CONE_IN");
  spray->addChild(cone, 2);
  cb::Sprite* can = cb::Sprite::createWithSpriteFrameName("G2L2_Spray1.png");
  can->setFlippedX(flipped);
  can->setPosition(within(spray, 0.5, 0.5));
  spray->addChild(can, 3);
  return spray;
}

float ShoePaintingScene::machineX() const {
  return shoe_layout::paintMachineX(WIN_SIZE.width, by());
}

cb::Color3B ShoePaintingScene::chosenColour() const {
  const int k = std::clamp(MACHINE_SPR ? MACHINE_SPR->getTag() : 0, 0, SHOE_COLOUR_COUNT - 1);
  return COLOR_TABLE[static_cast<size_t>(k)];
}

void ShoePaintingScene::DECO_BTN_CLICKED(int k) {
  if (k < 0 || k >= static_cast<int>(COLOR_BTNS.size())) return;
  playSound("SEffect_X3.mp3");
  // One tick, on the chosen swatch only.
  for (cb::Button* button : COLOR_BTNS) {
    if (cb::Node* swatch = button->getChildByName("IMG")) swatch->removeAllChildren();
  }
  if (cb::Node* swatch = COLOR_BTNS[static_cast<size_t>(k)]->getChildByName("IMG")) {
    cb::Sprite* tick = cb::Sprite::createWithSpriteFrameName("Right_Sign.png");
    tick->setAnchorPoint({0.3f, 0.2f});
    tick->setPosition(100, 0);
    swatch->addChild(tick);
  }
  const cb::Color3B colour = COLOR_TABLE[static_cast<size_t>(k)];
  gameState().shoeColour = colour;
  LEVEL_BAR->setColor(colour);
  MACHINE_SPR->setTag(k);
  shoe_layout::showNextButton(NEXT_BTN);
}

void ShoePaintingScene::DONE_METHOD() {
  playSound("Woosh_S1.mp3");
  PALETTE->runAction(cb::MoveBy::create(1.0f, point(600, 0)));
  NEXT_BTN->runAction(cb::Sequence::create(cb::DelayTime::create(0.5f), cb::FadeOut::create(1.0f)));
  bringMachineIn();
}

void ShoePaintingScene::bringMachineIn() {
  MACHINE_SPR->runAction(
      cb::EaseSineOut::create(cb::MoveTo::create(1.0f, {machineX(), 20 * by()})));
  LEFT_SPRAY->runAction(cb::EaseBounceOut::create(cb::MoveTo::create(1.0f, {fromCentre(150), 0})));
  RIGHT_SPRAY->runAction(
      cb::EaseBounceOut::create(cb::MoveTo::create(1.0f, {fromCentre(-550), 0})));
  scheduleOnce([this](float) { SHOW_HINT(); }, 1.0f, "SHOW_HINT");
}

void ShoePaintingScene::SHOW_HINT() {
  ACTIVE = true;
  TRIGGER_SPR->setName("SHOW");
  TRIGGER_SPR->setTouchTarget(true);  // the see-through nozzle takes presses from now on
  showTapHint(TRIGGER_SPR, within(TRIGGER_SPR, 0.5, 0.7), 1, 0, 10);
}

void ShoePaintingScene::TOUCH_STARTED() {
  if (ACTIVE && PRESSED(TRIGGER_SPR, "Push2.mp3")) COLOR_START();
}

void ShoePaintingScene::setCones(bool pressing) {
  // Pressing, the cones tip towards the shoe.
  if (cb::Node* cone = LEFT_SPRAY->getChildByName("CONE_IN"))
    cone->setPosition(within(LEFT_SPRAY, pressing ? 0.23 : 0.33, pressing ? 0.9 : 0.8));
  if (cb::Node* cone = RIGHT_SPRAY->getChildByName("CONE_IN"))
    cone->setPosition(within(RIGHT_SPRAY, pressing ? 0.76 : 0.66, pressing ? 0.9 : 0.8));
}

void ShoePaintingScene::COLOR_START() {
  playSound("shiny spray.mp3");
  SPRING_SPR->runAction(cb::ScaleTo::create(0.3f, 1.5f, 0.25f));
  NOZZLE_SPR->runAction(cb::MoveBy::create(0.3f, {0, -200}));
  setCones(true);

  const cb::Color3B colour = chosenColour();
  const cb::Color4F fog{colour.r / 255.f, colour.g / 255.f, colour.b / 255.f, 1.f};
  const struct {
    cb::Sprite* spray;
    float angle;
    double x;
    float turn;
  } sprays[] = {{LEFT_SPRAY, 20, 0.4, 0}, {RIGHT_SPRAY, -20, 0.6, 60}};
  for (const auto& s : sprays) {
    s.spray->setRotation(s.angle);
    s.spray->runAction(cb::RotateTo::create(1.0f, 0));
    s.spray->runAction(
        cb::Repeat::create(cb::Sequence::create(cb::ScaleTo::create(0.2f, times(0.95, by())),
                                                cb::ScaleTo::create(0.2f, by())),
                           2));
    if (cb::ParticleSystem* puff = cb::ParticleSystem::create("Part_Fog1.plist")) {
      puff->setPosition(within(s.spray, s.x, 0.5));
      puff->setRotation(s.turn);
      puff->setStartColor(fog);
      puff->setEndColor(fog);
      puff->setName("PARTI");
      s.spray->addChild(puff, 0);
    }
  }

  LEVEL_BAR->runAction(cb::ProgressTo::create(1.0f, LEVEL_BAR->getPercentage() - 20));
  COLOR_FILL(LEVEL_BAR->getTag());
  scheduleOnce([this](float) { COLOR_STOP(); }, 1.1f, "COLOR_STOP");
}

void ShoePaintingScene::COLOR_FILL(int row) {
  // The upper's lines and shading lie over the paint, so it never covers them.
  if (!OVERLAY_UPPER->getChildByName("LINES")) {
    cb::Sprite* lines =
        cb::Sprite::createWithSpriteFrameName(cb::format("G2L2_Shoe%dLines.png", ITEM));
    lines->setPosition(within(OVERLAY_UPPER, 0.5, 0.5));
    lines->setName("LINES");
    OVERLAY_UPPER->addChild(lines, 1);
  }
  // Eleven puffs across the upper, one row higher with every press.
  cb::Random& random = cb::Engine::current().random();
  const cb::Color3B colour = chosenColour();
  for (int i = 0; i <= 10; ++i) {
    cb::Sprite* puff = cb::Sprite::createWithSpriteFrameName("Fogg_Img1.png");
    puff->setPosition(within(OVERLAY_UPPER, 0.1 * i, row / 10.0));
    const float ax = 0.3f + 0.4f * random.zeroToOne();
    const float ay = 0.3f + 0.4f * random.zeroToOne();
    puff->setAnchorPoint({ax, ay});
    puff->setRotation(360 * random.zeroToOne());
    puff->setOpacity(0);
    puff->setColor(colour);
    OVERLAY_UPPER->addChild(puff);
    puff->runAction(cb::FadeIn::create(1.0f));
  }
}

void ShoePaintingScene::COLOR_STOP() {
  if (LEVEL_BAR->getTag() == PRESSES) {
    TRIGGER_SPR->setName("STOP");
    scheduleOnce([this](float) { RIGHT_STEP_1(); }, 0.5f, "RIGHT_STEP_1");
  } else {
    TRIGGER_SPR->setName("SHOW");
    LEVEL_BAR->setTag(LEVEL_BAR->getTag() + 1);
  }
  setCones(false);
  SPRING_SPR->runAction(cb::ScaleTo::create(0.2f, 1));
  NOZZLE_SPR->runAction(cb::MoveTo::create(0.2f, within(MACHINE_SPR, 0.5, 1)));
}

void ShoePaintingScene::READY_SHOES_DECO(cb::Sprite* node, int, std::string mode) {
  buildShoeUpper(node, ITEM, chosenColour(), mode, UPPER_OFFSETS, ShoeLook::Painted);
}

void ShoePaintingScene::RIGHT_STEP_1() {
  playSound("Effect_B1.mp3");
  ACTIVE = false;
  TRIGGER_SPR->setTouchTarget(false);
  addParticles(this, "Part_Change1.plist", {fromCentre(-200), 384 * by()}, bx(), 100);
  OVERLAY_UPPER->removeAllChildren();
  READY_SHOES_DECO(SOLE_SPR, 0, "COLOR");
  scheduleOnce([this](float) { RIGHT_STEP_2(); }, 2.0f, "RIGHT_STEP_2");
}

void ShoePaintingScene::RIGHT_STEP_2() {
  playSound("SEffect_X2.mp3");
  MACHINE_SPR->runAction(
      cb::EaseSineOut::create(cb::MoveTo::create(1.0f, {fromRight(500), 20 * by()})));
  LEFT_SPRAY->runAction(
      cb::EaseSineOut::create(cb::MoveTo::create(1.0f, {fromCentre(150), -500 * by()})));
  RIGHT_SPRAY->runAction(
      cb::EaseSineOut::create(cb::MoveTo::create(1.0f, {fromCentre(-550), -500 * by()})));
  scheduleOnce([this](float) { RIGHT_STEP_3(); }, 1.0f, "RIGHT_STEP_3");
}

void ShoePaintingScene::RIGHT_STEP_3() {
  playSound("Woosh_S1.mp3");
  const std::string pass = STEP_LAYER->getName();
  if (pass == "STEP_1") {
    SOLE_SPR->runAction(cb::MoveTo::create(0.5f, point(-512, 230)));
    scheduleOnce([this](float) { RIGHT_STEP_4(); }, 0.6f, "RIGHT_STEP_4");
  } else if (pass == "STEP_2") {
    // Both painted shoes: this one hops to the front, the first comes back behind it.
    SOLE_SPR->runAction(cb::JumpTo::create(0.5f, {WIN_CENTER.x, 100 * by()}, 100, 1));
    STAND_SPR->runAction(cb::MoveBy::create(0.2f, {0, -700 * by()}));
    STEP_LAYER->reorderChild(SOLE_SPR, 2);
    cb::Sprite* first =
        cb::Sprite::createWithSpriteFrameName(cb::format("G2L1_FooterB%d.png", ITEM));
    first->setAnchorPoint({0.5f, 0.f});
    first->setPosition(WIN_CENTER.x, -700 * by());
    first->setScale(times(0.9, by()));
    STEP_LAYER->addChild(first);
    READY_SHOES_DECO(first, 0, "COLOR");
    first->runAction(cb::MoveTo::create(0.5f, {WIN_CENTER.x, 300 * by()}));
    scheduleOnce([this](float) { RIGHT_STEP_4(); }, 2.0f, "RIGHT_STEP_4");
  }
}

void ShoePaintingScene::RIGHT_STEP_4() {
  praise();
  const std::string pass = STEP_LAYER->getName();
  if (pass == "STEP_1") {
    // The second shoe, white again, with the colour already chosen.
    STEP_LAYER->setName("STEP_2");
    READY_SHOES_DECO(SOLE_SPR, 0, "WHITE");
    // It comes down from above, not back from the side the painted one left by.
    SOLE_SPR->setPosition(fromCentre(-200), WIN_SIZE.height);
    SOLE_SPR->runAction(cb::MoveTo::create(0.5f, {fromCentre(-200), 230 * by()}));
    LEVEL_BAR->setTag(1);
    LEVEL_BAR->setPercentage(100);
    bringMachineIn();
  } else if (pass == "STEP_2") {
    COMPLETE_LEVEL_1();
  }
}

void ShoePaintingScene::COMPLETE_LEVEL_1() {
  shoe_layout::openTheNextStep(SceneId::Nailing);
}

void ShoePaintingScene::BACK_BTN_CLICKED() {
  workshop_room::leaveForTheShop(BACK_BTN, true);
}
