#include "apps/critter-boutique/app_factory.h"

// Which app the binary runs: the game.
std::unique_ptr<cb::Application> makeApplication(const LaunchOptions& options) {
  return makeGameApplication(options);
}
