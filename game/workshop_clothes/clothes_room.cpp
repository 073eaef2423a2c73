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
#include "game/toolkit/data_failure.h"
#include "game/workshop_clothes/clothes_data.h"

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
  const float halfHeight = cb::Engine::current().director().getWinSize().height / 2;
  return addFrame(scene, "TableDeco_1.png", {0.f, 0.5f}, {0, halfHeight}, layout::ky());
}

cb::Sprite* addFrame(cb::Node* parent, const std::string& frame, cb::Vec2 anchor, cb::Vec2 position,
                     float scale, int z) {
  cb::Sprite* sprite = cb::Sprite::createWithSpriteFrameName(frame);
  sprite->setAnchorPoint(anchor);
  sprite->setPosition(position);
  sprite->setScale(scale);
  parent->addChild(sprite, z);
  return sprite;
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

cb::Button* leaveOnDataError(cb::Scene* scene, std::function<void()> onBack,
                             const std::string& message) {
  cb::Button* back = addBackButton(scene, std::move(onBack));
  // Every clothes scene reads its data from the one file: it is what is broken.
  LEAVE_ON_DATA_ERROR(scene, message, clothes_data::kFile);
  return back;
}

}  // namespace clothes_room
