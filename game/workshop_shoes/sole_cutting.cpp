#include "game/workshop_shoes/sole_cutting.h"

#include <cmath>

#include "engine/action/action.h"
#include "engine/assets/asset_store.h"
#include "engine/core/log.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/scene/clipping_node.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"
#include "engine/services/audio.h"
#include "engine/ui/button.h"
#include "game/core/layout.h"
#include "game/core/game_state.h"
#include "game/toolkit/atlases.h"
#include "game/toolkit/effects.h"
#include "game/toolkit/sound.h"
#include "game/toolkit/level_data_file.h"
#include "game/toolkit/workshop_room.h"
#include "game/toolkit/data_failure.h"
#include "game/workshop_shoes/shoe_data.h"
#include "game/workshop_shoes/shoe_layout.h"
#include "game/workshop_shoes/shoe_upper.h"
#include "game/toolkit/idle_hint.h"
#include "game/core/scene_id.h"

using layout::by;
using layout::kx;
using layout::ky;
using layout::times;
using layout::within;
using shoe_layout::point;

namespace {

constexpr const char* kDataFile = "DataMap1.plist";
// The hint slides from the start of the path to this point of it.
constexpr int kHintDot = 20;

}  // namespace

SoleCuttingScene* SoleCuttingScene::create() {
  return cb::createNode<SoleCuttingScene>();
}

SoleCuttingScene::SoleCuttingScene() : ITEM(gameState().item) {}
SoleCuttingScene::~SoleCuttingScene() = default;

bool SoleCuttingScene::init() {
  if (!cb::Scene::init()) return false;
  loadGameAtlases();
  WIN_SIZE = cb::Engine::current().director().getWinSize();
  WIN_CENTER = {WIN_SIZE.width / 2, WIN_SIZE.height / 2};

  try {
    DATA_MAP = readLevelDataFile(kDataFile);
    LEVEL_MAP = DATA_MAP.at("G2L1_V2");
    LEVEL_MAP.asMapChecked();
    DOT_VALUES = LEVEL_MAP.at(shoe_data::cutSoleName("DOT_V2", ITEM));
    DOT_VALUES.asArrayChecked();
    FETCH_DATA();
  } catch (const cb::DataError& e) {
    BUILD_ROOM();
    leaveOnDataError(this, e);
    return true;
  }

  BUILD_ROOM();
  BUILD_LAYOUT_1();
  listenToTouches(false);
  IdleHint::attach(this,
                   [this] { return ACTIVE ? IdleHint::inOrder(CUTTER) : IdleHint::inOrder(); });
  START_STEP_1();
  return true;
}

std::string SoleCuttingScene::cutSoleFrame(const std::string& name) const {
  return shoe_data::cutSoleName(name, ITEM) + ".png";
}

void SoleCuttingScene::FETCH_DATA() {
  DOT_VEC.clear();
  for (const cb::Value& dot : DOT_VALUES.asArrayChecked())
    DOT_VEC.push_back(shoe_data::pointOf(dot));
  if (DOT_VEC.size() < static_cast<size_t>(LAST_DOT + 1)) {
    DOT_VALUES.fail(cb::format("the laser path has %zu points, it needs at least %d",
                               DOT_VEC.size(), LAST_DOT + 1));
  }
}

void SoleCuttingScene::BUILD_ROOM() {
  BG_SPR = shoe_layout::addRoomPicture(this, "BG_B1.png");
  TABLE_SPR = workshop_room::addTable(this, "TableDeco_3.png");
  BACK_BTN = workshop_room::addBackButton(this, [this] { BACK_BTN_CLICKED(); });
}

void SoleCuttingScene::BUILD_LAYOUT_1() {
  STEP_LAYER = cb::Layer::create();
  STEP_LAYER->setName("STEP_1");
  addChild(STEP_LAYER, 1);

  // Never seen: the finger is measured in the sole's own coordinates through it.
  TOUCH_REF = cb::Sprite::createWithSpriteFrameName(cutSoleFrame("G2L1_ShapeL1"));
  TOUCH_REF->setPosition(point(512, 300));
  TOUCH_REF->setScale(by());
  TOUCH_REF->setOpacity(0);
  addChild(TOUCH_REF, 5);

  HINT_LAYER = cb::Layer::create();
  addChild(HINT_LAYER, 10);
}

void SoleCuttingScene::START_STEP_1() {
  playSoundAfter(HINT_LAYER, 1.0f, "Woosh_S1.mp3");

  LATHER_SPR = cb::Sprite::create("G2L1_Lather1.png");
  LATHER_SPR->setAnchorPoint({0.5f, 0.f});
  LATHER_SPR->setPosition(point(512, -1000));
  LATHER_SPR->setScale(by());
  STEP_LAYER->addChild(LATHER_SPR, 0);
  LATHER_SPR->runAction(
      cb::Sequence::create(cb::DelayTime::create(1.0f), cb::MoveTo::create(0.5f, point(512, 10))));

  OUTLINE_HOLDER = cb::Sprite::createWithSpriteFrameName(cutSoleFrame("G2L1_ShapeL1"));
  OUTLINE_HOLDER->setPosition(point(512, 300));
  OUTLINE_HOLDER->setScale(by());
  OUTLINE_HOLDER->setOpacity(0);
  STEP_LAYER->addChild(OUTLINE_HOLDER, 0);

  cb::Sprite* outline = cb::Sprite::createWithSpriteFrameName(cutSoleFrame("G2L1_Shape2"));
  outline->setPosition(within(OUTLINE_HOLDER, 0.5, 0.5));
  outline->setOpacity(0);
  OUTLINE_HOLDER->addChild(outline, 2);
  outline->runAction(cb::Sequence::create(cb::DelayTime::create(1.5f), cb::FadeIn::create(0.5f)));

  // The burnt line shows only on the sole's shape.
  cb::Sprite* stencil = cb::Sprite::createWithSpriteFrameName(cutSoleFrame("G2L1_Shape1"));
  stencil->setPosition(point(512, 300));
  stencil->setScale(by());
  CLIP_NODE = cb::ClippingNode::create(stencil);
  CLIP_NODE->setAlphaThreshold(0.1f);
  STEP_LAYER->addChild(CLIP_NODE, 0);

  RENDER_TEX = cb::RenderTexture::create(static_cast<int>(WIN_SIZE.width),
                                         static_cast<int>(WIN_SIZE.height));
  RENDER_TEX->setAnchorPoint({0.5f, 0.5f});
  RENDER_TEX->setPosition(WIN_CENTER);
  RENDER_TEX->setTag(0);
  CLIP_NODE->addChild(RENDER_TEX, 2);

  CUT_PIECE = cb::Sprite::createWithSpriteFrameName(cutSoleFrame("G2L1_ShapeL1"));
  CUT_PIECE->setPosition(point(512, 300));
  CUT_PIECE->setScale(by());
  CUT_PIECE->setName("START");
  CUT_PIECE->setOpacity(0);
  STEP_LAYER->addChild(CUT_PIECE, 5);

  // The cutter's own picture is see-through; its decoration is what shows.
  const cb::Vec2 start = DOT_VEC[0];
  CUTTER = cb::Sprite::createWithSpriteFrameName("G2L1_Laser1.png");
  CUTTER->setAnchorPoint({0.5f, 0.f});
  CUTTER->setPosition(start + cb::Vec2(0, 1000));
  CUTTER->setOpacity(0);
  CUTTER->setTag(0);
  CUTTER->setTouchTarget(true);
  CUT_PIECE->addChild(CUTTER, 5);
  CUTTER->runAction(
      cb::Sequence::create(cb::DelayTime::create(2.0f), cb::MoveTo::create(0.5f, start)));

  LASER_DECO(CUTTER, "STOP");
  scheduleOnce([this](float) { START_STEP_2(); }, 3.0f, "START_STEP_2");
}

void SoleCuttingScene::START_STEP_2() {
  ACTIVE = true;
  cb::Sprite* line = cb::Sprite::createWithSpriteFrameName(cutSoleFrame("G2L1_Shape3"));
  line->setPosition(within(OUTLINE_HOLDER, 0.5, 0.5));
  line->setVisible(false);
  line->setName("HINT_LINE");
  OUTLINE_HOLDER->addChild(line, 1);
  line->runAction(cb::RepeatForever::create(cb::Blink::create(0.5f, 1)));
  SHOW_HINT();
}

void SoleCuttingScene::SHOW_HINT() {
  const cb::Vec2 lift(0, 100);
  const cb::Vec2 from = TOUCH_REF->convertToWorldSpace(DOT_VEC[0] + lift);
  const cb::Vec2 to = TOUCH_REF->convertToWorldSpace(DOT_VEC[kHintDot] + lift);
  showSlideHint(HINT_LAYER, from, to, 1.0f, by(), 0.0f, 1);
}

void SoleCuttingScene::LASER_DECO(cb::Sprite* node, std::string mode) {
  node->removeAllChildren();
  if (mode == "START") {
    addParticles(node, "Part_Laser1.plist", {85, 40}, 1.0f, 0);
    addParticles(node, "Part_Welding1.plist", {85, -20}, 1.0f, 100);
  }
  cb::Sprite* head = cb::Sprite::createWithSpriteFrameName("G2L1_LaserM1.png");
  head->setAnchorPoint({0.f, 0.f});
  head->setPosition(10, 20);
  node->addChild(head, 2);
}

void SoleCuttingScene::DRAW_Texture(cb::RenderTexture* texture) {
  texture->begin();
  const cb::Vec2 a = SEG_START;
  const cb::Vec2 b = SEG_END;
  const float d = a.distance(b);
  // One dot per unit of distance, from A up to (not including) B.
  for (int k = 0; k < d; ++k) {
    const cb::Vec2 at = a + (b - a) * (static_cast<float>(k) / d);
    cb::Sprite* dot = cb::Sprite::createWithSpriteFrameName("Dot_Sprite.png");
    dot->setPosition(CUT_PIECE->convertToWorldSpace(at));
    dot->setColor({186, 74, 0});
    dot->setScale(times(0.8, ky()));
    texture->drawNode(dot);
  }
  texture->end();
}

cb::Vec2 SoleCuttingScene::convertTouch(cb::Touch* touch) {
  TOUCH_POS = convertToNodeSpace(touch->getLocation());
  return TOUCH_REF ? TOUCH_REF->convertToNodeSpace(touch->getLocation()) : cb::Vec2();
}

bool SoleCuttingScene::onCutter(cb::Vec2 referencePoint) const {
  return CUTTER && CUTTER->getBoundingBox().containsPoint(referencePoint);
}

bool SoleCuttingScene::onTouchBegan(cb::Touch* touch, cb::Event*) {
  const cb::Vec2 p = convertTouch(touch);
  if (!ACTIVE || HELD || !onCutter(p)) return false;
  if (CUT_PIECE->getName() == "START") {
    // The first touch of the pass starts the trimmer's hum and takes the hints away.
    CUT_PIECE->setName("STOP");
    playLoopedSound("hair trimmer.mp3");
    playSound("Push1.mp3");
    HINT_LAYER->removeAllChildren();
    OUTLINE_HOLDER->removeChildByName("HINT_LINE");
  }
  LASER_DECO(CUTTER, "START");
  HELD = true;
  return true;
}

void SoleCuttingScene::onTouchMoved(cb::Touch* touch, cb::Event*) {
  const cb::Vec2 p = convertTouch(touch);
  if (!ACTIVE || !HELD || !onCutter(p)) return;
  // The cutter never follows the finger: every move on it is one step of the path.
  const int tag = CUTTER->getTag();
  if (tag < LAST_DOT) {
    SEG_END = DOT_VEC[static_cast<size_t>(tag)];
    CUTTER->setTag(tag + 1);
    SEG_START = DOT_VEC[static_cast<size_t>(tag + 1)];
    CUTTER->setPosition(SEG_START);
    DRAW_Texture(RENDER_TEX);
  } else {
    HELD = false;
    RIGHT_STEP_1();
  }
}

void SoleCuttingScene::onTouchEnded(cb::Touch* touch, cb::Event*) {
  convertTouch(touch);
  if (!ACTIVE || !HELD) return;
  stopTrimmer();
  LASER_DECO(CUTTER, "STOP");
  HELD = false;
}

void SoleCuttingScene::onTouchCancelled(cb::Touch* touch, cb::Event* event) {
  convertTouch(touch);
  onTouchEnded(touch, event);
}

void SoleCuttingScene::stopTrimmer() {
  stopLoopedSound();
}

void SoleCuttingScene::RIGHT_STEP_1() {
  stopTrimmer();
  playSound("Effect_B1.mp3");
  LASER_DECO(CUTTER, "STOP");
  ACTIVE = false;
  CUTTER->runAction(cb::MoveBy::create(0.5f, {0, 1000}));
  CUT_PIECE->runAction(cb::FadeIn::create(0.5f));
  scheduleOnce([this](float) { RIGHT_STEP_2(); }, 0.5f, "RIGHT_STEP_2");
}

void SoleCuttingScene::RIGHT_STEP_2() {
  playSound("Woosh_S1.mp3");
  const std::string pass = STEP_LAYER->getName();
  if (pass != "STEP_1" && pass != "STEP_2") return;

  // The burnt line, the cutter, the outline and the hint line go.
  CLIP_NODE->removeAllChildren();
  CUT_PIECE->removeAllChildren();
  OUTLINE_HOLDER->removeAllChildren();
  RENDER_TEX = nullptr;
  CUTTER = nullptr;

  LATHER_SPR->runAction(cb::MoveTo::create(0.5f, point(512, -1000)));
  const cb::Vec2 target = point(512, pass == "STEP_1" ? 350 : 250);
  CUT_PIECE->runAction(cb::Sequence::create(
      cb::DelayTime::create(0.5f), cb::Spawn::create(cb::JumpTo::create(0.5f, target, 100, 1),
                                                     cb::ScaleTo::create(0.5f, times(0.8, by())))));

  if (pass == "STEP_2") {
    // The first sole comes back into view above the second.
    OUTLINE_HOLDER->setPosition(point(500, 500));
    OUTLINE_HOLDER->setScale(times(0.8, by()));
    cb::Sprite* first = cb::Sprite::createWithSpriteFrameName(cutSoleFrame("G2L1_ShapeL1"));
    first->setPosition(OUTLINE_HOLDER->getContentSize().width / 2, -1000);
    first->setScale(1);  // as large as the second: a pair
    OUTLINE_HOLDER->addChild(first);
    first->runAction(cb::MoveTo::create(1.0f, within(OUTLINE_HOLDER, 0.5, 0.5)));
  }
  scheduleOnce([this](float) { RIGHT_STEP_3(); }, 2.0f, "RIGHT_STEP_3");
}

void SoleCuttingScene::RIGHT_STEP_3() {
  praise();
  const std::string pass = STEP_LAYER->getName();
  if (pass == "STEP_1") {
    CUT_PIECE->runAction(cb::MoveTo::create(1.0f, point(512, -1000)));
  } else if (pass == "STEP_2") {
    addParticles(this, "Part_Change1.plist", WIN_CENTER, kx(), 100);
  } else {
    return;
  }
  scheduleOnce([this](float) { RIGHT_STEP_4(); }, 0.5f, "RIGHT_STEP_4");
}

void SoleCuttingScene::RIGHT_STEP_4() {
  const std::string pass = STEP_LAYER->getName();
  if (pass != "STEP_1" && pass != "STEP_2") return;
  STEP_LAYER->removeAllChildren();
  LATHER_SPR = nullptr;
  OUTLINE_HOLDER = nullptr;
  CLIP_NODE = nullptr;
  CUT_PIECE = nullptr;
  if (pass == "STEP_1") {
    STEP_LAYER->setName("STEP_2");
    START_STEP_1();
    return;
  }

  // The finished pair: one sole standing on the other's top edge.
  cb::Sprite* pair = buildSolePair(ITEM);
  pair->setPosition(point(512, 250));
  pair->setScale(by());
  STEP_LAYER->addChild(pair);
  scheduleOnce([this](float) { COMPLETE_LEVEL_1(); }, 2.0f, "COMPLETE_LEVEL_1");
}

void SoleCuttingScene::COMPLETE_LEVEL_1() {
  shoe_layout::openTheNextStep(SceneId::ShoePainting);
}

void SoleCuttingScene::BACK_BTN_CLICKED() {
  // A finger still on the cutter never gets its lift here: the trimmer would hum on in the shop.
  if (HELD) stopTrimmer();
  workshop_room::leaveForTheShop(BACK_BTN, true);
}
