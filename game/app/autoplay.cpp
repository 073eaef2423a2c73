#include "game/app/autoplay.h"

#include <utility>

#include "engine/assets/asset_store.h"
#include "engine/core/log.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/services/host_bridge.h"
#include "engine/runtime/trace.h"
#include "game/core/game_state.h"
#include "game/app/scene_registry.h"
#include "game/toolkit/scene_player.h"

namespace {

// With position 0, rfind can match only at the very start, so this is a prefix test: "G1_LVL3"
// passes and "XG1_LVL3" does not.
bool isWorkshop(const std::string& name) {
  return name.rfind("G1_LVL", 0) == 0 || name.rfind("G2_LVL", 0) == 0;
}

}  // namespace

Autoplay::Autoplay(AutoplayOptions options)
    : options_(options),
      adverts_(std::make_shared<int>(0)),
      hands_(options.seed, options.reaction) {
  engine_ = &cb::Engine::current();
  // Counts the adverts asked of the host, keeping any watcher already there. The counter is
  // shared with the hook, so the hook stays harmless should it outlive the player.
  cb::Host& host = engine_->host();
  host.onCall = [previous = host.onCall, adverts = adverts_](const std::string& method) {
    if (previous) previous(method);
    if (method == "showInterstitial") ++*adverts;
  };
  now_ = engine_->director().getTotalTime();
  // The stuck time counts from the creation of the player, not from the start of the director's
  // clock.
  lastProgress_ = now_;
  hands_.setNow(now_);
}

Autoplay::~Autoplay() = default;

void Autoplay::update() {
  if (finished_) return;
  cb::Director& director = engine_->director();
  now_ = director.getTotalTime();
  hands_.setNow(now_);
  summary_.adverts = *adverts_;

  if (hands_.deliver()) return;

  if (now_ - lastProgress_ > options_.stuckAfter) {
    cb::log(
        "autoplay: no customer finished and no scene changed in %.0f s of play (scene %s); "
        "stopping",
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
    lastProgress_ = now_;
    sceneName_ = scene->sceneName();
    hands_.clear();
    onSceneChanged(scene, sceneName_);
    player_ = makePlayerFor(scene);
  }
  if (now_ < hands_.readyAt() || !player_) return;

  player_->play(hands_);
  bool happy = false;
  AutoplayCustomer who;
  if (hands_.takeServed(happy, who)) report(who, happy);
}

void Autoplay::onSceneChanged(cb::Scene*, const std::string& name) {
  if (name == "Main_Level") {
    if (gameState().shopEntry == ShopEntry::Failed) {
      // Back without the item: the customer at the counter leaves sad.
      if (!hands_.haveCustomer()) hands_.setCustomer(currentCustomer(false));
      hands_.served(false);
      bool happy = false;
      AutoplayCustomer who;
      if (hands_.takeServed(happy, who)) report(who, happy);
    } else if (gameState().shopEntry == ShopEntry::Won) {
      hands_.setCustomer(currentCustomer(true));
    }
  } else if (name == "Level_Scene") {
    if (!hands_.haveCustomer()) hands_.setCustomer(currentCustomer(false));
  } else if (isWorkshop(name)) {
    if (!hands_.haveCustomer()) hands_.setCustomer(currentCustomer(false));
    if (hands_.customer().item == 0) hands_.customer().item = gameState().item;
  }
}

void Autoplay::report(const AutoplayCustomer& who, bool happy) {
  ++summary_.customers;
  (happy ? summary_.happy : summary_.sad) += 1;
  lastProgress_ = now_;
  // A shop entered without an animal shows nobody at the counter: "NONE".
  const std::string animal = who.animal ? animalName(*who.animal) : "NONE";
  cb::log("customer: %s line=%d item=%d result=%s", animal.c_str(), who.line, who.item,
          happy ? "happy" : "sad");
  if (cb::TraceWriter* trace = cb::TraceWriter::active()) {
    trace->write("customer", {{"animal", animal},
                              {"line", static_cast<long long>(who.line)},
                              {"item", static_cast<long long>(who.item)},
                              {"result", std::string(happy ? "happy" : "sad")}});
  }
  if (summary_.customers >= options_.customers) finish(false);
}

void Autoplay::finish(bool stuck) {
  if (finished_) return;
  finished_ = true;
  summary_.stuck = stuck;
  // Read again because the copy made at the start of update may be older than the latest advert
  // call.
  summary_.adverts = *adverts_;
  summary_.missingAssets = engine_->assets().unusableCount();
  cb::log("autoplay: customers=%d happy=%d sad=%d adverts=%d missing_assets=%zu",
          summary_.customers, summary_.happy, summary_.sad, summary_.adverts,
          summary_.missingAssets);
  hands_.clear();
  // The calls from update and report come outside play, so no scene player is destroyed while it
  // is running.
  player_.reset();
  if (options_.endWhenDone) engine_->director().end();
}
