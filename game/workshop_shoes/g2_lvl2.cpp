#include "game/workshop_shoes/g2_lvl2.h"

#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "game/app/ad_call_jni.h"
#include "game/app/game_state.h"
#include "game/shop/main_level.h"
#include "game/toolkit/bridge_method.h"

using layout::bx;
using layout::by;
using layout::canvas;
using layout::ky;

G2_LVL2* G2_LVL2::createScene() {
  return create();
}

G2_LVL2* G2_LVL2::create() {
  return cb::createNode<G2_LVL2>();
}

G2_LVL2::G2_LVL2() : LEVEL(LEVEL_STORE), SUB_LEVEL(SUB_LVL_STORE) {}
G2_LVL2::~G2_LVL2() = default;

bool G2_LVL2::init() {
  if (!cb::Scene::init()) return false;
  Bridge_Method::Sprite_Frame();
  WIN_SIZE = cb::Engine::current().director().getWinSize();

  BG_SPR = cb::Sprite::create("BG_P2.png");
  BG_SPR->setAnchorPoint({0.5f, 0.f});
  BG_SPR->setPosition(WIN_SIZE.width / 2, 0);
  BG_SPR->setScale(bx(), by());
  addChild(BG_SPR, 0);
  cb::Sprite* front = cb::Sprite::create("BG_Q2.png");
  front->setAnchorPoint({0.5f, 0.f});
  front->setPosition(WIN_SIZE.width / 2, 0);
  front->setScale(bx(), by());
  addChild(front, 0);

  BACK_BTN = cb::Button::create("BTN_Back.png", "BTN_Back.png");
  BACK_BTN->setAnchorPoint({0.5f, 0.5f});
  BACK_BTN->setPosition(canvas(60, 700));
  BACK_BTN->setScale(ky());
  BACK_BTN->addClickEventListener([this](cb::Node*) { BACK_BTN_CLICKED(); });
  addChild(BACK_BTN, 5);
  return true;
}

void G2_LVL2::BACK_BTN_CLICKED() {
  Bridge_Method::Click_Act(BACK_BTN, 1);
  BACK_BTN->setTouchEnabled(false);
  AdCall_Jni::showFullScreenAd();
  cb::Engine::current().director().replaceScene(Main_Level::createScene(), 1.0f);
}
