#include "game/toolkit/workshop_room.h"

#include <utility>

#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "game/core/host_calls.h"
#include "game/core/layout.h"
#include "game/core/game_state.h"
#include "game/toolkit/effects.h"
#include "game/core/scene_id.h"

namespace workshop_room {

cb::Sprite* addTable(cb::Node* scene, const char* frame) {
  cb::Sprite* table = cb::Sprite::createWithSpriteFrameName(frame);
  // With the anchor on the left edge, scaling by ky widens the table to the right only, so it
  // stays flush with x 0.
  table->setAnchorPoint({0.f, 0.5f});
  table->setPosition({0, cb::Engine::current().director().getWinSize().height / 2});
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

void leaveForTheShop(cb::Button* back, bool advert) {
  squeezeButton(back);
  back->setTouchEnabled(false);
  if (advert) host::showAdvert();
  // the shop entry stays ShopEntry::Failed: the customer leaves sad.
  openTheShop();
}

void openTheShop() {
  showScene(SceneId::Shop);
}

cb::ProgressTimer* addRisingBar(cb::Node* holder, const std::string& frame, float percent) {
  cb::ProgressTimer* bar = cb::ProgressTimer::create(cb::Sprite::createWithSpriteFrameName(frame));
  bar->setType(cb::ProgressTimer::Type::BAR);
  // The midpoint pins the fill to the bottom edge, and the change rate keeps the full width while
  // the height follows the percentage: at 25 the lowest quarter shows.
  bar->setMidpoint({0.5f, 0.f});
  bar->setBarChangeRate({0.f, 1.f});
  bar->setPosition(layout::within(holder, 0.5, 0.5));
  bar->setPercentage(percent);
  holder->addChild(bar, 0);
  return bar;
}

}  // namespace workshop_room
