#pragma once
// The host activity of the desktop: there is no store or advert here, so each call is only
// logged ("host: showInterstitial"), one line per call.

#include <string>

#include "engine/services/host_bridge.h"

namespace cb::sdl {

class DesktopHostBridge : public HostBridge {
 public:
  void callStaticVoid(const std::string& method) override;
};

}  // namespace cb::sdl
