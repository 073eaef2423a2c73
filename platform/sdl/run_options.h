#pragma once
// What a runner (the desktop window or the headless driver) is asked to do, and the pieces both
// share: the `scene: <ClassName>` log line per scene shown and the summary line at exit.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/geometry.h"

namespace cb {

class Engine;
class Random;

struct RunOptions {
  Size window{1280, 720};  // window pixels; the headless view has this size too
  bool fullscreen = false;
  bool hiddenWindow = false;  // no visible window (tests)
  std::string assets;         // the content pack folder
  std::string dataDir;        // the settings folder ("" = the user's data folder)
  Random* random = nullptr;   // not owned; nullptr = arc4random
  double runFor = -1;         // seconds of game time, then exit; < 0 = until the game ends

  // Screenshots: render these moments of game time (fixed 1/60 s steps) to PNG files and exit.
  // With several times the file name gets a number before its extension (shot-1.png, ...).
  std::string screenshotFile;
  std::vector<double> screenshotTimes;

  // Hooks for the app: after the Engine is made (before the launch), after the launch, before
  // every frame step (scripted input, autoplay), and just before the Engine goes.
  std::function<void(Engine&)> onEngineReady;
  std::function<void(Engine&)> onLaunched;
  std::function<void(Engine&)> beforeFrame;
  std::function<void(Engine&)> onExit;
};

// The file of screenshot `index` (0-based) of `count`: the file itself for one shot, else
// "shot.png" -> "shot-1.png", "shot-2.png", ...
std::string screenshotPath(const std::string& file, size_t index, size_t count);

// Logs `scene: <ClassName>` for every scene the Director shows (keeps any hook already there).
void logScenesShown(Engine& engine);
// The line printed at exit: "summary: scenes=N missing_assets=M host_calls=H".
std::string summaryLine(Engine& engine);

}  // namespace cb
