#include "apps/critter-boutique/app_factory.h"

// Which app the binary runs: the game (makeDemoApplication shows the engine's features instead).
std::unique_ptr<cb::Application> makeApplication(const LaunchOptions& options) {
  return makeGameApplication(options);
}
