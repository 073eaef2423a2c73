#include "game/workshop_shoes/nailing.h"

#include "engine/action/action.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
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

using layout::by;
using layout::times;
using layout::within;
using shoe_layout::fromCentre;
using shoe_layout::fromRight;

namespace {

// Where the hammer rests for each nail (x from the centre, in by), always at height 460.
constexpr float kHammerX[] = {-60, 160, 360};

}  // namespace

NailingScene* NailingScene::create() {
  return cb::createNode<NailingScene>();
}

NailingScene::NailingScene() : ITEM(gameState().item), COLOUR(gameState().shoeColour) {}
NailingScene::~NailingScene() = default;

bool NailingScene::init() {
  if (!cb::Scene::init()) return false;
  loadGameAtlases();
  WIN_SIZE = cb::Engine::current().director().getWinSize();
  WIN_CENTER = {WIN_SIZE.width / 2, WIN_SIZE.height / 2};

  BG_SPR = shoe_layout::addRoomPicture(this, "BG_P1.png");
  BG_FRONT = shoe_layout::addRoomPicture(this, "BG_Q2.png");
  BACK_BTN = workshop_room::addBackButton(this, [this] { BACK_BTN_CLICKED(); });
  if (!SHOE_ITEM_OR_LEAVE(ITEM)) return true;

  STEP_LAYER = cb::Layer::create();
  STEP_LAYER->setName("STEP_1");
  addChild(STEP_LAYER, 1);

  listenToTouches(false);
  IdleHint::attach(this,
                   [this] { return ACTIVE ? IdleHint::inOrder(HAMMER_SPR) : IdleHint::inOrder(); });
  START_STEP_1();
  return true;
}

void NailingScene::START_STEP_1() {
  UPPER_OFFSETS.clear();
  NAIL_POS.clear();
  NAILS.clear();
  NAIL_PICTURES.clear();

  // Upside down, its sole on top: a negative scale turns the shoe by half a turn.
  SOLE_SPR = cb::Sprite::createWithSpriteFrameName(cb::format("G2L1_FooterB%d.png", ITEM));
  SOLE_SPR->setAnchorPoint({0.5f, 0.f});
  SOLE_SPR->setPosition(fromCentre(-100), -500 * by());
  SOLE_SPR->setScale(times(-1.2, by()));
  STEP_LAYER->addChild(SOLE_SPR, 2);
  SOLE_SPR->runAction(
      cb::EaseSineOut::create(cb::MoveTo::create(0.5f, {fromCentre(-100), 250 * by()})));
  UPPER_OFFSETS = shoeUpperOffsets(SOLE_SPR->getContentSize().width);
  READY_SHOES_DECO(SOLE_SPR, 0, "COLOR");

  for (float x : {-300.f, -100.f, 100.f}) NAIL_POS.emplace_back(fromCentre(x), 350 * by());
  cb::Random& random = cb::Engine::current().random();
  for (size_t k = 0; k < NAIL_POS.size(); ++k) {
    const int picture = 1 + static_cast<int>(random.next() % 3);
    cb::Sprite* nail =
        cb::Sprite::createWithSpriteFrameName(cb::format("G2L3_Nail%d.png", picture));
    nail->setAnchorPoint({0.5f, 1.f});
    nail->setPosition(NAIL_POS[k].x, 1000 * by());
    nail->setScale(by());
    // Below the shoe: a driven nail's tip disappears behind it.
    STEP_LAYER->addChild(nail, 0);
    NAILS.push_back(nail);
    NAIL_PICTURES.push_back(picture);
  }
  NAILS[0]->runAction(cb::Sequence::create(
      cb::DelayTime::create(0.6f), cb::EaseSineIn::create(cb::MoveTo::create(0.5f, NAIL_POS[0]))));

  HAMMER_SPR = cb::Sprite::createWithSpriteFrameName("G2L3_Hammer.png");
  HAMMER_SPR->setAnchorPoint({0.76f, 0.28f});
  HAMMER_SPR->setPosition(fromRight(500), 460 * by());
  HAMMER_SPR->setScale(by());
  HAMMER_SPR->setName("HIDE");
  HAMMER_SPR->setTouchTarget(true);
  HAMMER_SPR->setTag(1);
  STEP_LAYER->addChild(HAMMER_SPR, 5);
  HAMMER_SPR->runAction(cb::Sequence::create(
      cb::DelayTime::create(1.5f),
      cb::EaseSineOut::create(cb::MoveTo::create(0.5f, {fromCentre(kHammerX[0]), 460 * by()}))));

  playSoundAfter(STEP_LAYER, 1.0f, "Woosh_S1.mp3");
  scheduleOnce([this](float) { START_STEP_2(); }, 2.0f, "START_STEP_2");
}

void NailingScene::START_STEP_2() {
  ACTIVE = true;
  HAMMER_SPR->setName("SHOW");
  showTapHint(HAMMER_SPR, within(HAMMER_SPR, 0.5, 0.5), 1, 0, 10);
}

void NailingScene::READY_SHOES_DECO(cb::Sprite* node, int, std::string mode) {
  buildShoeUpper(node, ITEM, COLOUR, mode, UPPER_OFFSETS, ShoeLook::Painted);
}

void NailingScene::TOUCH_STARTED() {
  if (ACTIVE && PRESSED(HAMMER_SPR, "Button_X1.mp3")) RIGHT_STEP_1();
}

void NailingScene::RIGHT_STEP_1() {
  ACTIVE = false;
  HAMMER_SPR->runAction(
      cb::Sequence::create(cb::EaseBounceOut::create(cb::RotateTo::create(0.1f, 20)),
                           cb::EaseBounceOut::create(cb::RotateTo::create(0.3f, -30)),
                           cb::CallFunc::create([this] { CALL_FUNC_1(); }),
                           cb::EaseBounceOut::create(cb::RotateTo::create(0.1f, 0))));
  scheduleOnce([this](float) { RIGHT_STEP_2(); }, 0.6f, "RIGHT_STEP_2");
}

void NailingScene::CALL_FUNC_1() {
  const int t = HAMMER_SPR->getTag();
  playSound("Tak_S1.mp3");
  SOLE_SPR->runAction(cb::EaseBounceOut::create(cb::Sequence::create(
      cb::MoveBy::create(0.2f, {0, -10 * by()}), cb::MoveBy::create(0.2f, {0, 10 * by()}))));
  if (t < 1 || t > STRIKES) return;
  // Three blows a nail; the nail sinks in whole pixels, the same on every screen.
  cb::Sprite* nail = NAILS[static_cast<size_t>((t - 1) / 3)];
  if (t % 3 != 0) {
    nail->runAction(cb::MoveBy::create(0.1f, {0, -20}));
  } else {
    nail->runAction(cb::MoveBy::create(0.1f, {0, -60}));
    nail->runAction(cb::FadeOut::create(0.1f));
    leaveNailHead(static_cast<size_t>((t - 1) / 3));
  }
}

void NailingScene::leaveNailHead(size_t n) {
  // The driven nail's head stays on the tread as the nail fades, and leaves with the shoe. Its
  // picture is drawn for the sole's bottom middle row, in the sole's own turned pixels.
  cb::Sprite* head =
      cb::Sprite::createWithSpriteFrameName(cb::format("G2L3_NailHead%d.png", NAIL_PICTURES[n]));
  head->setPosition(SOLE_SPR->convertToNodeSpace(NAILS[n]->getPosition()).x, 0);
  head->setOpacity(0);
  SOLE_SPR->addChild(head, 10);
  head->runAction(cb::FadeIn::create(0.1f));
}

void NailingScene::RIGHT_STEP_2() {
  playSound("Woosh_S1.mp3");
  const int t = HAMMER_SPR->getTag();
  if (t == 3 || t == 6) {
    // The next nail drops; the hammer goes over to it.
    const size_t next = static_cast<size_t>(t / 3);
    NAILS[next]->runAction(cb::EaseSineIn::create(cb::MoveTo::create(0.5f, NAIL_POS[next])));
    HAMMER_SPR->runAction(
        cb::Sequence::create(cb::DelayTime::create(0.5f),
                             cb::MoveTo::create(0.5f, {fromCentre(kHammerX[next]), 460 * by()})));
    scheduleOnce([this](float) { RIGHT_STEP_3(); }, 1.0f, "RIGHT_STEP_3");
  } else if (t == STRIKES) {
    HAMMER_SPR->runAction(cb::MoveTo::create(0.5f, {fromRight(500), 460 * by()}));
    scheduleOnce([this](float) { RIGHT_STEP_3(); }, 0.5f, "RIGHT_STEP_3");
  } else {
    // The hammer follows the sinking nail.
    HAMMER_SPR->runAction(cb::MoveBy::create(0.2f, {0, -20 * by()}));
    RIGHT_STEP_3();
  }
}

void NailingScene::RIGHT_STEP_3() {
  if (HAMMER_SPR->getTag() == STRIKES) {
    for (cb::Sprite* nail : NAILS) nail->setVisible(false);
    SOLE_SPR->runAction(
        cb::EaseSineOut::create(cb::MoveTo::create(0.5f, {fromCentre(-100), -500 * by()})));
    scheduleOnce([this](float) { RIGHT_STEP_4(); }, 1.0f, "RIGHT_STEP_4");
    praise();
    return;
  }
  HAMMER_SPR->setTag(HAMMER_SPR->getTag() + 1);
  ACTIVE = true;
  HAMMER_SPR->setName("SHOW");
}

void NailingScene::RIGHT_STEP_4() {
  const std::string pass = STEP_LAYER->getName();
  if (pass == "STEP_1") {
    STEP_LAYER->setName("STEP_2");
    STEP_LAYER->removeAllChildren();
    START_STEP_1();
  } else if (pass == "STEP_2") {
    COMPLETE_LEVEL_1();
  }
}

void NailingScene::COMPLETE_LEVEL_1() {
  shoe_layout::openTheNextStep(SceneId::ShoeDecorating);
}

void NailingScene::BACK_BTN_CLICKED() {
  workshop_room::leaveForTheShop(BACK_BTN, false);
}
