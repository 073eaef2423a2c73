#include "game/core/host_calls.h"

#include "engine/runtime/engine.h"
#include "engine/services/host_bridge.h"
#include "engine/services/key_value_store.h"

namespace host {
namespace {

void callHost(const char* method) {
  if (cb::Engine* engine = cb::Engine::currentOrNull()) engine->host().call(method);
}

}  // namespace

void showAdvert() {
  callHost("showInterstitial");
}
void openRatePage() {
  callHost("openRateGame");
}
void openMoreGames() {
  callHost("OpenMoreGame");
}
void passBackKey() {
  callHost("BackButtonClicked");
}

}  // namespace host

bool storedFlag(const std::string& key) {
  return cb::Engine::current().settings().getBoolForKey(key, false);
}
