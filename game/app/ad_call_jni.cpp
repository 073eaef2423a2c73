/*
 * Passes each service call to the current engine's host as a method name; Autoplay compares the
 * same "showInterstitial" string when it counts adverts.
 */
#include "game/app/ad_call_jni.h"

#include "engine/runtime/engine.h"
#include "engine/services/host_bridge.h"

namespace {

void callHost(const char* method) {
  if (cb::Engine* engine = cb::Engine::currentOrNull()) engine->host().call(method);
}

}  // namespace

void AdCall_Jni::showFullScreenAd() {
  callHost("showInterstitial");
}
void AdCall_Jni::RateGame() {
  callHost("openRateGame");
}
void AdCall_Jni::MoreGame() {
  callHost("OpenMoreGame");
}
void AdCall_Jni::BackButtonClicked() {
  callHost("BackButtonClicked");
}
