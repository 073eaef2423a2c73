#include "game/workshop_clothes/sewing.h"

#include "engine/action/action.h"
#include "engine/core/log.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/scene/draw_node.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "game/core/layout.h"
#include "game/core/game_state.h"
#include "game/toolkit/atlases.h"
#include "game/toolkit/effects.h"
#include "game/toolkit/sound.h"
#include "game/toolkit/workshop_room.h"
#include "game/workshop_clothes/clothes_data.h"
#include "game/workshop_clothes/clothes_room.h"
#include "game/toolkit/idle_hint.h"
#include "game/core/scene_id.h"

using layout::canvas;
using layout::ky;
using layout::within;

namespace {

constexpr const char* kMachineStart = "Machine_Start";

// The anchor that puts a point of the garment's own pixels at its position.
cb::Vec2 anchorAt(const cb::Sprite* garment, cb::Vec2 point) {
  const cb::Size s = garment->getContentSize();
  if (s.width <= 0 || s.height <= 0) return {0.5f, 0.5f};
  return {point.x / s.width, point.y / s.height};
}

}  // namespace

SewingScene* SewingScene::create() {
  return cb::createNode<SewingScene>();
}

SewingScene::SewingScene() : LEVEL(lineNumber(gameState().line)), SUB_LEVEL(gameState().item) {}
SewingScene::~SewingScene() = default;

bool SewingScene::init() {
  if (!cb::Scene::init()) return false;
  loadGameAtlases();
  WIN_SIZE = cb::Engine::current().director().getWinSize();

  const std::optional<std::string> error = clothes_data::readChecked([this] { READ_DATA(); });
  DATA_OK = !error;
  INPUT_ON = DATA_OK;

  BG_SPR = clothes_room::addBackground(this, "BG_A2.png");
  TABLE_SPR = clothes_room::addTable(this);
  clothes_room::addPatternCard(this, LEVEL, SUB_LEVEL);
  if (error) {
    BACK_BTN = clothes_room::leaveOnDataError(
        this, [this] { BACK_BTN_CLICKED(); }, *error);
    return true;
  }
  GET_VEC(0);
  BUILD_MACHINE();

  // The tapping hand points at the pedal.
  showTapHint(HINT_SPR, {150, 135}, 1.0f, 0.0f, 1);
  listenToTouches(false);
  IdleHint::attach(
      this, [this] { return INPUT_ON ? IdleHint::inOrder(PEDAL_SPR) : IdleHint::inOrder(); });
  return true;
}

void SewingScene::READ_DATA() {
  DATA = clothes_data::readFile();
  ITEM_DATA = clothes_data::item(DATA, cb::format("WEAR_%d_%d", LEVEL, SUB_LEVEL));
  SAVING_DOT = ITEM_DATA.at("SavingDot");
  SAVING_ROT = ITEM_DATA.at("SavingRot");
  const size_t points = clothes_data::list(SAVING_DOT, 2, "stitch point").size();
  clothes_data::list(SAVING_ROT, points, "angle");
  GET_VEC(0);  // the texts and the colour
}

void SewingScene::GET_VEC(int) {
  STITCH_POINTS.clear();
  GARMENT_ANGLES.clear();
  const cb::Value& colour = ITEM_DATA.at("DorCLR");
  const cb::ValueVector& dots = SAVING_DOT.asArrayChecked();
  for (size_t j = 0; j < dots.size(); ++j) {
    STITCH_POINTS.push_back(clothes_data::point(dots[j]));
    GARMENT_ANGLES.push_back(SAVING_ROT.at(j).asFloatChecked());
  }
  THREAD_CLR = clothes_data::colour(colour);
}

void SewingScene::BUILD_MACHINE() {
  using clothes_room::addFrame;
  const cb::Vec2 centre{0.5f, 0.5f};
  // The machine stands at the right edge.
  const cb::Vec2 machineAt{WIN_SIZE.width, 450 * ky()};

  MACHINE_SPR = addFrame(this, "G1L1_SMachine1.png", {1.f, 0.5f}, machineAt, ky());
  WHEEL_SPR = addFrame(MACHINE_SPR, "G1L1_SMachine5.png", {0.4f, 0.5f}, {449, 292});
  addFrame(MACHINE_SPR, "G1L1_SMachine2.png", centre, within(MACHINE_SPR, 0.5, 0.5));

  // The garment hangs under the body at its anchor: the stitch point that is its anchor sits
  // under the needle.
  GARMENT_SPR =
      cb::Sprite::createWithSpriteFrameName(cb::format("G1L%d_Wear%d.png", LEVEL, SUB_LEVEL));
  GARMENT_SPR->setAnchorPoint(anchorAt(GARMENT_SPR, STITCH_POINTS[0]));
  GARMENT_SPR->setPosition(318, 310);
  GARMENT_SPR->setRotation(GARMENT_ANGLES[0]);
  MACHINE_SPR->addChild(GARMENT_SPR, 1);

  FRONT_SPR = addFrame(this, "G1L1_SMachine3.png", {1.f, 0.5f}, machineAt, ky(), 2);
  addFrame(FRONT_SPR, "G1L1_SMachine4.png", centre, within(FRONT_SPR, 0.5, 0.5));
  addFrame(FRONT_SPR, "G1L1_SMachine3.png", centre, within(FRONT_SPR, 0.5, 0.5), 1.0f, 2);
  NEEDLE_SPR = addFrame(FRONT_SPR, "G1L1_SMachine6.png", {0.5f, 1.f}, NEEDLE_REST);
  addFrame(NEEDLE_SPR, "G1L1_SMachine7.png", {0.f, 0.f}, {5, 10})->setColor(THREAD_CLR);
  addFrame(NEEDLE_SPR, "G1L1_SMachine8.png", centre, within(NEEDLE_SPR, 0.5, 0.5));

  PEDAL_SPR = addFrame(this, "G1L1_Presure1.png", {1.f, 0.f}, canvas(1000, 20), ky(), 3);
  PEDAL_SPR->setTag(0);
  PEDAL_SPR->setTouchTarget(true);
  addFrame(PEDAL_SPR, "G1L1_Presure2.png", {1.f, 0.f}, {82, 31})->setTag(PEDAL_TOP_TAG);
  addFrame(PEDAL_SPR, "G1L1_Presure3.png", {0.9f, 0.1f}, {240, 25})->setTag(PEDAL_LEVER_TAG);

  BACK_BTN = workshop_room::addBackButton(this, [this] { BACK_BTN_CLICKED(); });

  // Lies exactly on the pedal.
  HINT_SPR = addFrame(this, "G1L1_Presure1.png", {1.f, 0.f}, canvas(1000, 20), ky(), 10);
  HINT_SPR->setOpacity(0);
}

bool SewingScene::onPedal() const {
  return PEDAL_SPR && PEDAL_SPR->getBoundingBox().containsPoint(TOUCH_POS);
}

void SewingScene::PRESS_PEDAL() {
  playSound("Push1.mp3");
  HINT_SPR->removeAllChildren();  // the hint goes for good
  PEDAL_SPR->setTag(1);
  PEDAL_SPR->getChildByTag(PEDAL_TOP_TAG)->setScale(1.f, 0.f);
  PEDAL_SPR->getChildByTag(PEDAL_LEVER_TAG)->setRotation(333);
  schedule([this](float) { Machine_Start(); }, 0.1f, kMachineStart);
}

void SewingScene::RELEASE_PEDAL(bool woosh) {
  if (woosh) playSound("Woosh_S1.mp3");
  PEDAL_SPR->setTag(0);
  PEDAL_SPR->getChildByTag(PEDAL_TOP_TAG)->setScale(1.f);
  PEDAL_SPR->getChildByTag(PEDAL_LEVER_TAG)->setRotation(0);
  NEEDLE_SPR->runAction(cb::MoveTo::create(0.1f, NEEDLE_REST));
  unschedule(kMachineStart);
}

bool SewingScene::onTouchBegan(cb::Touch* touch, cb::Event*) {
  TOUCH_POS = convertToNodeSpace(touch->getLocation());
  if (GARMENT_SPR) {
    const cb::Vec2 g = GARMENT_SPR->convertToNodeSpace(touch->getLocation());
    cb::log("%f,%f", static_cast<double>(g.x), static_cast<double>(g.y));
  }
  if (INPUT_ON && onPedal() && PEDAL_SPR->getTag() == 0) PRESS_PEDAL();
  return true;
}

void SewingScene::onTouchMoved(cb::Touch* touch, cb::Event*) {
  TOUCH_POS = convertToNodeSpace(touch->getLocation());
  // Sliding off the pedal stops the machine at once (any finger: each touch is its own).
  if (PEDAL_SPR && !onPedal() && PEDAL_SPR->getTag() == 1) RELEASE_PEDAL(true);
}

void SewingScene::onTouchEnded(cb::Touch* touch, cb::Event*) {
  TOUCH_POS = convertToNodeSpace(touch->getLocation());
  if (INPUT_ON && onPedal() && PEDAL_SPR->getTag() == 1) RELEASE_PEDAL(true);
}

void SewingScene::Machine_Start() {
  const int n = static_cast<int>(STITCH_POINTS.size());
  if (STITCH < n - 1) {
    // Each stitch draws the first half of its gap: the seam is dashed. It turns and moves with
    // the garment.
    const cb::Vec2 from = STITCH_POINTS[STITCH];
    const cb::Vec2 mid = (from + STITCH_POINTS[STITCH + 1]) * 0.5f;
    const cb::Color4F threadColour{THREAD_CLR.r / 255.f, THREAD_CLR.g / 255.f, THREAD_CLR.b / 255.f,
                                   1.0f};
    cb::DrawNode* seam = cb::DrawNode::create();
    seam->drawSegment(from, mid, 2.0f, threadColour);
    GARMENT_SPR->addChild(seam);
    ++STITCH;
    WHEEL_SPR->runAction(cb::RotateBy::create(0.1f, 100));
    GARMENT_SPR->setAnchorPoint(anchorAt(GARMENT_SPR, STITCH_POINTS[STITCH]));
    GARMENT_SPR->setRotation(GARMENT_ANGLES[STITCH]);
    playSound("Tak_S1.mp3");
    NEEDLE_SPR->runAction(cb::Sequence::create(cb::MoveTo::create(0.05f, NEEDLE_DOWN),
                                               cb::MoveTo::create(0.05f, NEEDLE_REST)));
    return;
  }
  // The path is sewn.
  INPUT_ON = false;
  RELEASE_PEDAL(false);
  clothes_room::praiseTheStep(BG_SPR);
  scheduleOnce([this](float) { LC_STEP_1(); }, 2.0f, "LC_STEP_1");
}

void SewingScene::LC_STEP_1() {
  playSound("Winner_S1.mp3");
  showScene(SceneId::Ironing);
}

void SewingScene::BACK_BTN_CLICKED() {
  workshop_room::leaveForTheShop(BACK_BTN, true);
}
