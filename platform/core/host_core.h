#pragma once
// The host core: the one set-up of a run that every driver shares. It builds the Engine on the
// driver's machine pieces (renderer, sound, host bridge, view, asset source, storage) with the
// picture and font decoders all drivers share, launches the app, and steps one frame per tick().
// A driver owns only its loop: the desktop window and the headless driver call tick() in theirs,
// a browser's animation-frame callback and a phone's frame callback call it once a frame. There
// is no loop, no thread and no window code in here.
//
//   HostCore core(options, backends);
//   core.launch(app);
//   while (core.tick(dt)) { ... }     // or one tick per callback
//   return core.finish();
//
// With screenshot times the core steps fixed 1/60 s frames whatever dt is, reads each requested
// moment back from the renderer, encodes it as a PNG and hands it to backends.saveFile; the run
// ends after the last one.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/application.h"
#include "platform/core/run_options.h"

namespace cb {
class AssetSource;
class AudioDevice;
class Engine;
class HostBridge;
class PictureSaver;
class Renderer;
class Storage;
class View;
}  // namespace cb

namespace cb::core {

struct HostBackends {
  // Not owned; they must outlive the core. A null entry gets the Engine's harmless default.
  Renderer* renderer = nullptr;
  AudioDevice* audio = nullptr;
  HostBridge* host = nullptr;
  View* view = nullptr;
  AssetSource* assets = nullptr;
  Storage* storage = nullptr;        // the settings
  Storage* keepsakes = nullptr;      // the album, beside the settings
  PictureSaver* pictures = nullptr;  // where a card a grown-up saves goes
  // False for a renderer that never shows a pixel (the recording one): pictures are then sized
  // and checked (a broken one is still reported) but never decoded.
  bool showsPixels = true;
  // Saves a finished file (a screenshot): a file on the desktop, a download in a browser.
  std::function<bool(const std::string& path, const std::vector<unsigned char>& bytes,
                     std::string& error)>
      saveFile;
};

class HostCore {
 public:
  static constexpr float kFixedStep = 1.0f / 60.0f;

  // Builds the Engine (current from now on) and calls options.onEngineReady.
  HostCore(RunOptions options, const HostBackends& backends);
  ~HostCore();
  HostCore(const HostCore&) = delete;
  HostCore& operator=(const HostCore&) = delete;

  // The context the app asks for, before a driver makes its window (or pretends to).
  static GLContextAttrs contextAttributes(Application& app);

  Engine& engine();
  const RunOptions& options() const { return options_; }
  bool takesScreenshots() const { return !shots_.empty(); }

  // A driver that shows frames (swaps a window) says so after each: the start-up figure counts
  // to the first one. Without it the first frame drawn counts.
  void frameShown();

  // The app's launch (applicationDidFinishLaunching), then options.onLaunched.
  void launch(Application& app);

  // One frame of `dt` seconds of game time (screenshot runs step 1/60 s instead): the
  // beforeFrame hook, then the Director's frame step, drawn. True when a frame was stepped (a
  // window then shows it); false when the run is over (finished()) or the game stopped its frame
  // loop (in the background: nothing moves until it starts it again).
  // With `draw` false the frame is stepped but not drawn (a driver stepping several frames per
  // shown frame draws only the last).
  bool tick(double dt, bool draw = true);
  // True once the game ended (Director::end), `runFor` seconds passed, or the last screenshot
  // was taken.
  bool finished() const { return finished_; }

  // The end of the run: options.onExit, the summary line, every scene goes. Returns the exit
  // code: 0, or 1 when a screenshot could not be made. Calling it again does nothing more.
  int finish();

 private:
  struct Shot {
    double at;
    size_t index;  // in the order given: numbers the file
  };
  void takeDueShots();
  bool reachedEnd() const;

  RunOptions options_;
  HostBackends backends_;
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::vector<Shot> shots_;  // by time, the next first
  size_t nextShot_ = 0;
  bool stepped_ = false;
  double firstFrameMs_ = -1;
  bool frameShownSeen_ = false;
  bool finished_ = false;
  bool ended_ = false;
  bool failed_ = false;
};

}  // namespace cb::core
