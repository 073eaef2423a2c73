#include "game/workshop_clothes/clothes_room.h"

#include <utility>

#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "game/app/ad_call_jni.h"
#include "game/app/game_state.h"
#include "game/shop/main_level.h"
#include "game/toolkit/bridge_method.h"

namespace clothes_room {

cb::Sprite* addBackground(cb::Node* scene, const char* picture) {
  cb::Sprite* bg = cb::Sprite::create(picture);
  bg->setAnchorPoint({0.5f, 0.f});
  bg->setPosition(layout::canvas(512, 0));
  bg->setScale(layout::bx(), layout::by());
  scene->addChild(bg, 0);
  return bg;
}

cb::Sprite* addTable(cb::Node* scene) {
  cb::Sprite* table = cb::Sprite::createWithSpriteFrameName("TableDeco_1.png");
  table->setAnchorPoint({0.f, 0.5f});
  table->setPosition(0, cb::Engine::current().director().getWinSize().height / 2);
  table->setScale(layout::ky());
  scene->addChild(table, 0);
  return table;
}

cb::Button* addBackButton(cb::Node* scene, std::function<void()> onClick) {
  cb::Button* back = cb::Button::create("BTN_Back.png", "BTN_Back.png");
  back->setAnchorPoint({0.5f, 0.5f});
  back->setPosition(layout::canvas(60, 700));
  back->setScale(layout::ky());
  back->addClickEventListener([onClick = std::move(onClick)](cb::Node*) { onClick(); });
  scene->addChild(back, 5);
  return back;
}

void leaveForShop(cb::Button* back) {
  Bridge_Method::Click_Act(back, 1);
  back->setTouchEnabled(false);
  AdCall_Jni::showFullScreenAd();
  // LVL_MODE stays as it is ("FAIL"): the customer leaves sad.
  cb::Engine::current().director().replaceScene(Main_Level::createScene(), 1.0f);
}

}  // namespace clothes_room
