#include "platform/core/host_core.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "engine/core/time_reached.h"
#include "engine/core/log.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "platform/core/png_check.h"
#include "platform/core/png_writer.h"
#include "platform/core/stb_font_rasterizer.h"
#include "platform/core/stb_image_decoder.h"

namespace cb::core {

struct HostCore::Impl {
  // The decoders every driver shares; declared before the Engine, so they go after it.
  StbImageDecoder images;
  PngCheckDecoder sizesOnly;  // for drivers that never show a pixel
  StbFontRasterizer fonts;
  std::unique_ptr<Engine> engine;
};

HostCore::HostCore(RunOptions options, const HostBackends& backends)
    : options_(std::move(options)), backends_(backends), impl_(std::make_unique<Impl>()) {
  EngineConfig config;
  config.backends.renderer = backends.renderer;
  config.backends.assets = backends.assets;
  config.backends.storage = backends.storage;
  config.backends.keepsakes = backends.keepsakes;
  config.backends.pictures = backends.pictures;
  config.backends.images =
      backends.showsPixels ? static_cast<ImageDecoder*>(&impl_->images) : &impl_->sizesOnly;
  config.backends.fonts = &impl_->fonts;
  config.backends.audio = backends.audio;
  config.backends.host = backends.host;
  config.backends.random = options_.random;
  config.backends.view = backends.view;
  config.windowSize = options_.window;
  impl_->engine = std::make_unique<Engine>(config);

  for (size_t i = 0; i < options_.screenshotTimes.size(); ++i)
    shots_.push_back({std::max(0.0, options_.screenshotTimes[i]), i});
  std::stable_sort(shots_.begin(), shots_.end(),
                   [](const Shot& a, const Shot& b) { return a.at < b.at; });

  if (options_.report) logScenesShown(*impl_->engine);
  if (options_.onEngineReady) options_.onEngineReady(*impl_->engine);
}

HostCore::~HostCore() = default;

GLContextAttrs HostCore::contextAttributes(Application& app) {
  app.initGLContextAttrs();
  return Application::getGLContextAttrs();
}

Engine& HostCore::engine() {
  return *impl_->engine;
}

void HostCore::launch(Application& app) {
  app.applicationDidFinishLaunching();
  if (options_.onLaunched) options_.onLaunched(*impl_->engine);
}

bool HostCore::reachedEnd() const {
  const Director& director = impl_->engine->director();
  if (director.shouldQuit()) return true;
  // A screenshot run ends with its last picture.
  if (takesScreenshots()) return nextShot_ >= shots_.size();
  // A negative runFor sets no time limit.
  return options_.runFor >= 0 && cb::timeReached(director.getTotalTime(), options_.runFor);
}

bool HostCore::tick(double dt, bool draw) {
  if (finished_) return false;
  Engine& engine = *impl_->engine;
  Director& director = engine.director();
  // The end is checked on both sides of the step: here because the game may have quit since the
  // last tick, and again after the frame so that finished() is already true when the last frame
  // returns.
  if (reachedEnd()) {
    finished_ = true;
    return false;
  }
  if (!director.isAnimating()) {
    if (!takesScreenshots()) return false;
    // The index is in range because reachedEnd() was false above, which in a screenshot run means
    // a shot is still to come. Game time stands still without frames, so waiting could never reach
    // it and the run ends as failed.
    cb::log("screenshot: the game stopped its frame loop before %.3f s", shots_[nextShot_].at);
    failed_ = finished_ = true;
    return false;
  }
  // A negative dt becomes 0, so game time cannot run backwards, and a huge one is cut to a million
  // seconds.
  float step = static_cast<float>(std::clamp(dt, 0.0, 1e6));
  if (takesScreenshots()) {
    // A picture of the very first moment is a frame of no time.
    step = !stepped_ && shots_[nextShot_].at <= cb::kTimeSlack ? 0.0f : kFixedStep;
  }
  if (options_.beforeFrame) options_.beforeFrame(engine);
  // A screenshot needs the frame drawn; otherwise the driver's wish and one frame in drawEvery.
  const bool drawn =
      takesScreenshots() ||
      (draw && (options_.drawEvery <= 1 ||
                director.getTotalFrames() % static_cast<uint64_t>(options_.drawEvery) == 0));
  director.stepFrame(step, drawn);
  // Must run before stepped_ is set, as this is how the first frame is told from the rest.
  if (!stepped_) {
    firstFrameMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                              options_.started)
                        .count();
  }
  stepped_ = true;
  if (takesScreenshots()) takeDueShots();
  if (reachedEnd()) finished_ = true;
  return true;
}

// Only the first call counts. It replaces the time tick() took after the step with a later one
// that includes showing the frame.
void HostCore::frameShown() {
  if (frameShownSeen_) return;
  frameShownSeen_ = true;
  if (stepped_) {
    firstFrameMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                              options_.started)
                        .count();
  }
}

void HostCore::takeDueShots() {
  Engine& engine = *impl_->engine;
  const double now = engine.director().getTotalTime();
  while (nextShot_ < shots_.size() && cb::timeReached(now, shots_[nextShot_].at)) {
    const Shot& shot = shots_[nextShot_++];
    if (options_.atMoment) options_.atMoment(engine);
    if (options_.screenshotFile.empty()) continue;
    const std::string path = screenshotPath(options_.screenshotFile, shot.index, shots_.size());
    Image image;
    std::vector<unsigned char> png;
    std::string error;
    if (!engine.renderer().readPixels(image)) {
      cb::log("screenshot: cannot read the frame back for %s", path.c_str());
      failed_ = true;
    } else if (!encodePng(image, png, error)) {
      cb::log("screenshot: %s: %s", path.c_str(), error.c_str());
      failed_ = true;
    } else if (!backends_.saveFile) {
      cb::log("screenshot: %s: this driver cannot save files", path.c_str());
      failed_ = true;
    } else if (!backends_.saveFile(path, png, error)) {
      cb::log("screenshot: cannot write %s: %s", path.c_str(), error.c_str());
      failed_ = true;
    } else {
      cb::log("screenshot: %s at %.3f s", path.c_str(), now);
    }
  }
}

int HostCore::finish() {
  if (ended_) return failed_ ? 1 : 0;
  ended_ = finished_ = true;
  Engine& engine = *impl_->engine;
  Director& director = engine.director();
  if (takesScreenshots() && nextShot_ < shots_.size()) {
    for (size_t i = nextShot_; i < shots_.size(); ++i)
      cb::log("screenshot: the game ended at %.3f s, before %.3f s", director.getTotalTime(),
              shots_[i].at);
    failed_ = true;
  }
  // The hook, the figures and the summary all read the engine, so they come before the shutdown
  // that lets the scenes go.
  if (options_.onExit) options_.onExit(engine);
  if (options_.stats) {
    RunFigures figures;
    figures.firstFrameMs = firstFrameMs_;
    figures.headless = !backends_.showsPixels;
    std::printf("%s\n", statsLines(engine, figures).c_str());
  }
  if (options_.report) {
    std::printf("%s\n", summaryLine(engine).c_str());
    std::fflush(stdout);
  }
  director.shutdown();
  return failed_ ? 1 : 0;
}

}  // namespace cb::core
