#include "game/app/autoplay.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/assets/asset_store.h"
#include "engine/core/log.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/event_dispatcher.h"
#include "engine/scene/label.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/services/host_bridge.h"
#include "engine/services/trace.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "game/app/game_state.h"
#include "game/screens/level_scene.h"
#include "game/screens/title_scene.h"
#include "game/shop/main_level.h"
#include "game/workshop_clothes/g1_lvl1.h"
#include "game/workshop_shoes/g2_lvl1.h"

namespace {

// The centre of a node's box on screen, in window pixels.
cb::Vec2 screenCentre(const cb::Node* node) {
  const cb::Size s = node->getContentSize();
  return node->getNodeToWorldTransform().applyRect(cb::Rect(0, 0, s.width, s.height)).center();
}

}  // namespace

Autoplay::Autoplay(AutoplayOptions options)
    : options_(options), adverts_(std::make_shared<int>(0)) {
  engine_ = &cb::Engine::current();
  // Counts the adverts asked of the host, keeping any watcher already there. The counter is
  // shared with the hook, so the hook stays harmless should it outlive the player.
  cb::Host& host = engine_->host();
  host.onCall = [previous = host.onCall, adverts = adverts_](const std::string& method) {
    if (previous) previous(method);
    if (method == "showInterstitial") ++*adverts;
  };
  now_ = engine_->director().getTotalTime();
  lastProgress_ = now_;
}

Autoplay::~Autoplay() = default;

void Autoplay::update() {
  if (finished_) return;
  cb::Director& director = engine_->director();
  now_ = director.getTotalTime();
  summary_.adverts = *adverts_;

  if (!touches_.empty()) {
    const PendingTouch t = touches_.front();
    touches_.pop_front();
    engine_->events().queueTouch(static_cast<cb::TouchPhase>(t.phase), 0, t.point);
    return;
  }

  if (now_ - lastProgress_ > options_.stuckAfter) {
    cb::log("autoplay: no customer finished in %.0f s of play (scene %s); stopping",
            static_cast<double>(options_.stuckAfter), sceneName_.c_str());
    finish(true);
    return;
  }

  if (director.isInTransition()) return;
  cb::Scene* scene = director.getRunningScene();
  if (!scene) return;
  if (director.scenesShown() != scenesSeen_ || scene != scene_) {
    scenesSeen_ = director.scenesShown();
    scene_ = scene;
    sceneName_ = cb::Director::classNameOf(scene);
    onSceneChanged(scene, sceneName_);
  }
  if (now_ < readyAt_) return;

  if (sceneName_ == "Title_Scene") {
    playTitle(scene);
  } else if (sceneName_ == "Main_Level") {
    playShop(scene);
  } else if (sceneName_ == "Level_Scene") {
    playPicker(scene);
  } else if (sceneName_ == "G1_LVL1" || sceneName_ == "G2_LVL1") {
    playWorkshop(scene);
  }
}

void Autoplay::onSceneChanged(cb::Scene* scene, const std::string& name) {
  acted_ = false;
  lookTarget_ = nullptr;
  drags_ = 0;
  if (name == "Main_Level") {
    orderHandled_ = false;
    coinTapped_ = false;
    bagTapped_ = false;
    if (LVL_MODE == "FAIL") {
      // Back without the item: the customer at the counter leaves sad.
      if (!haveCustomer_) customer_ = {CHAR_BRIDGE, LEVEL_STORE, 0};
      report(customer_, false);
    } else if (LVL_MODE == "WIN") {
      customer_ = {CHAR_BRIDGE, LEVEL_STORE, SUB_LVL_STORE};
      haveCustomer_ = true;
    }
  } else if (name == "Level_Scene") {
    if (!haveCustomer_) customer_ = {CHAR_BRIDGE, LEVEL_STORE, 0};
    haveCustomer_ = true;
  } else if (name == "G1_LVL1" || name == "G2_LVL1") {
    if (!haveCustomer_) customer_ = {CHAR_BRIDGE, LEVEL_STORE, 0};
    haveCustomer_ = true;
    if (customer_.item == 0) customer_.item = SUB_LVL_STORE;
  }
}

bool Autoplay::ready(const cb::Node* target) {
  if (lookTarget_ != target) {
    lookTarget_ = target;
    lookUntil_ = now_ + options_.reaction;
  }
  return now_ >= lookUntil_;
}

void Autoplay::playTitle(cb::Scene* scene) {
  auto* title = dynamic_cast<Title_Scene*>(scene);
  if (!title || acted_ || !title->PLAY_BTN) return;
  if (!ready(title->PLAY_BTN)) return;
  tap(title->PLAY_BTN);
  acted_ = true;
}

void Autoplay::playShop(cb::Scene* scene) {
  auto* shop = dynamic_cast<Main_Level*>(scene);
  if (!shop || !shop->BUBBLE_SPR || !shop->COIN_SPR || !shop->BAG_SPR) return;

  // Paying and taking the parcel.
  if (shop->COIN_SPR->getName() == "TAKE" && !coinTapped_) {
    if (!haveCustomer_) customer_ = {CHAR_BRIDGE, LEVEL_STORE, SUB_LVL_STORE};
    haveCustomer_ = true;
    if (ready(shop->COIN_SPR)) {
      tap(shop->COIN_SPR);
      coinTapped_ = true;
    }
    return;
  }
  if (shop->BAG_SPR->getName() == "PAKED" && !bagTapped_) {
    if (ready(shop->BAG_SPR)) {
      tap(shop->BAG_SPR);
      bagTapped_ = true;
    }
    return;
  }
  if (bagTapped_ && shop->BAG_SPR->getName() != "PAKED") {
    bagTapped_ = false;
    coinTapped_ = false;
    report(customer_, true);
    return;
  }

  // Orders.
  const bool open = shop->BUBBLE_SPR->getName() == "OPEN";
  if (open && !orderHandled_) {
    orderHandled_ = true;
    customer_ = {CHAR_BRIDGE, LEVEL_STORE, 0};
    haveCustomer_ = true;
    lettingTimeOut_ = (summary_.customers + 1) % 4 == 0;
  }
  if (orderHandled_ && !open) {
    // The customer gave up waiting.
    orderHandled_ = false;
    lettingTimeOut_ = false;
    report(customer_, false);
    return;
  }
  if (open && !lettingTimeOut_ && ready(shop->BUBBLE_SPR)) {
    tap(shop->BUBBLE_SPR);
    readyAt_ = now_ + 1.0;  // the picker is on its way
  }
}

void Autoplay::playPicker(cb::Scene* scene) {
  auto* picker = dynamic_cast<Level_Scene*>(scene);
  if (!picker || acted_ || picker->ITEM_BTNS.empty() || !picker->SCROLL_VIEW) return;
  if (picker->SCROLL_VIEW->isScrolling() || picker->SCROLL_VIEW->isAutoScrolling()) return;

  const int count = static_cast<int>(picker->ITEM_BTNS.size());
  const int line = LEVEL_STORE;
  int item = nextItem_.count(line) ? nextItem_[line] : 1;
  if (item < 1 || item > count) item = 1;
  cb::Button* button = picker->ITEM_BTNS[item - 1];

  // Drag the strip until the item is well inside the window, as a child would.
  const float W = picker->WIN_SIZE.width;
  const float H = picker->WIN_SIZE.height;
  const cb::Vec2 at = screenCentre(button);
  const bool inside = at.x >= 0.1f * W && at.x <= 0.9f * W;
  if (!inside && drags_ < 6) {
    const float shift = std::clamp(at.x - W / 2, -0.6f * W, 0.6f * W);
    ++drags_;
    drag({W / 2 + shift / 2, 0.2f * H}, {W / 2 - shift / 2, 0.2f * H});
    lookTarget_ = nullptr;
    return;
  }
  if (!ready(button)) return;
  tap(button);
  customer_.item = item;
  nextItem_[line] = item % count + 1;
  acted_ = true;
}

void Autoplay::playWorkshop(cb::Scene* scene) {
  cb::Button* back = nullptr;
  if (auto* clothes = dynamic_cast<G1_LVL1*>(scene)) back = clothes->BACK_BTN;
  if (auto* shoes = dynamic_cast<G2_LVL1*>(scene)) back = shoes->BACK_BTN;
  if (!back || acted_) return;
  // The workshops are not played yet: back to the shop, and the customer leaves sad.
  if (!ready(back)) return;
  tap(back);
  acted_ = true;
}

void Autoplay::tap(const cb::Node* node) {
  const cb::Vec2 p = screenCentre(node);
  touches_.push_back({static_cast<int>(cb::TouchPhase::Began), p});
  touches_.push_back({static_cast<int>(cb::TouchPhase::Ended), p});
  lookTarget_ = nullptr;
}

void Autoplay::drag(cb::Vec2 from, cb::Vec2 to) {
  constexpr int kSteps = 12;
  touches_.push_back({static_cast<int>(cb::TouchPhase::Began), from});
  for (int i = 1; i <= kSteps; ++i) {
    const float f = static_cast<float>(i) / kSteps;
    touches_.push_back({static_cast<int>(cb::TouchPhase::Moved), from + (to - from) * f});
  }
  // Hold still a moment before letting go, so the strip does not glide on.
  for (int i = 0; i < 6; ++i) touches_.push_back({static_cast<int>(cb::TouchPhase::Moved), to});
  touches_.push_back({static_cast<int>(cb::TouchPhase::Ended), to});
}

void Autoplay::report(Customer c, bool happy) {
  haveCustomer_ = false;
  customer_ = {};
  ++summary_.customers;
  (happy ? summary_.happy : summary_.sad) += 1;
  lastProgress_ = now_;
  // A shop entered without an animal shows nobody at the counter: "NONE".
  if (c.animal.empty()) c.animal = "NONE";
  cb::log("customer: %s line=%d item=%d result=%s", c.animal.c_str(), c.line, c.item,
          happy ? "happy" : "sad");
  if (cb::TraceWriter* trace = cb::TraceWriter::active()) {
    trace->write("customer", {{"animal", c.animal},
                              {"line", static_cast<long long>(c.line)},
                              {"item", static_cast<long long>(c.item)},
                              {"result", std::string(happy ? "happy" : "sad")}});
  }
  if (summary_.customers >= options_.customers) finish(false);
}

void Autoplay::finish(bool stuck) {
  if (finished_) return;
  finished_ = true;
  summary_.stuck = stuck;
  summary_.adverts = *adverts_;
  summary_.missingAssets = engine_->assets().missingCount();
  cb::log("autoplay: customers=%d happy=%d sad=%d adverts=%d missing_assets=%zu",
          summary_.customers, summary_.happy, summary_.sad, summary_.adverts,
          summary_.missingAssets);
  touches_.clear();
  if (options_.endWhenDone) engine_->director().end();
}
