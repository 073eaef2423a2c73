#pragma once
// The host activity of a browser is the page the game is embedded in: each call
// ("showInterstitial", "openRateGame", "OpenMoreGame", "BackButtonClicked") runs the page's hook
// window.critterBoutiqueHost[method] after the current frame, or logs to the console when the
// page set none. The game never waits for it. The links out reach here only past the game's
// grown-ups' gate, right after the lift that passed it (the page's user activation).

#include <string>

#include "engine/services/host_bridge.h"

namespace cb::web {

class WebHostBridge : public HostBridge {
 public:
  void callStaticVoid(const std::string& method) override;
};

}  // namespace cb::web
