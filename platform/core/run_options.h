#pragma once
// What a run is asked to do, whichever driver runs it (the desktop window, the headless driver, a
// browser, a phone), and the lines every run logs: `scene: <ClassName>` per scene shown and the
// summary line at the end.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/geometry.h"

namespace cb {
class Engine;
class Random;
}  // namespace cb

namespace cb::core {

struct RunOptions {
  Size window{1280, 720};  // window pixels; the headless view has this size too
  bool fullscreen = false;
  bool hiddenWindow = false;  // no visible window (tests)
  std::string assets;         // the content pack folder (drivers with a file system)
  std::string dataDir;        // the settings folder ("" = the app's folder in the user's data)
  std::string pictureDir;     // where saved pictures go ("" = "album" in the settings folder)
  std::string appName;        // names the app's data folder ("critter-boutique")
  Random* random = nullptr;   // not owned; nullptr = arc4random
  double runFor = -1;         // seconds of game time, then the run ends; < 0 = until the game ends
  bool report = true;         // log `scene: <ClassName>` and print the summary line at the end
  // Draw one frame in this many (1: every frame). A headless run that only follows the game's
  // state (a long soak) draws now and then, so the drawing still runs but costs little;
  // screenshot runs draw every frame whatever this says.
  int drawEvery = 1;
  // Print the run's figures before the summary line, each beside its goal (--stats).
  bool stats = false;
  // When the process started (main sets it first thing): the start-up figures count from here.
  std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();

  // Moments: step fixed 1/60 s frames, and at each of these moments of game time render the
  // frame to a PNG (when screenshotFile is given) and call atMoment (the picture boxes); the run
  // ends after the last. With several times the file name gets a number before its extension
  // (shot-1.png, ...).
  std::string screenshotFile;
  std::vector<double> screenshotTimes;
  std::function<void(Engine&)> atMoment;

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
// The line printed at exit: "summary: scenes=N missing_assets=M host_calls=H", M counting every
// asset that could not be used, absent or broken.
std::string summaryLine(Engine& engine);

// What --stats prints, measured by the host core.
struct RunFigures {
  double firstFrameMs = -1;  // process start to the first frame on screen (drawn, headless)
  bool headless = false;     // the renderer shows no pixels
};
// The --stats lines (each "stats: what=value (goal ...)"): the start-up, the last frame's draw
// calls, quads and overdraw, the atlas pages decoded, the memory.
std::string statsLines(Engine& engine, const RunFigures& figures);

// The resident and the peak resident memory of this process in bytes (0 where unknown).
size_t residentBytes();
size_t peakResidentBytes();
// Bytes the allocator has handed out and not had back (0 where it cannot tell): what a leak
// grows, to the byte, without the page-sized steps of the resident figure.
size_t heapBytes();

}  // namespace cb::core
