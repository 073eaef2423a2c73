// The game's application for this binary, with the command line's start scene and game-state
// values (--start SCENE --line N --item K --mode M --animal NAME) chosen before the launch.

#include <cstdio>
#include <memory>

#include "apps/critter-boutique/app_factory.h"
#include "game/app/game_app.h"
#include "game/app/launch.h"

std::unique_ptr<cb::Application> makeGameApplication(const LaunchOptions& options) {
  clearStartScene();
  if (!options.startScene.empty()) {
    LaunchValues values;
    values.line = options.line;
    values.item = options.item;
    values.mode = options.mode;
    values.animal = options.animal;
    std::string error;
    if (!setStartScene(options.startScene, values, &error)) {
      std::fprintf(stderr, "critter-boutique: %s; %s\n", error.c_str(), usageLine().c_str());
      return nullptr;
    }
  }
  return std::make_unique<GameApp>();
}
