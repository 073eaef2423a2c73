#include "platform/sdl/sdl_runner.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numeric>

#include "engine/core/log.h"
#include "engine/render/image.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "platform/gles2/gles2_renderer.h"
#include "platform/sdl/desktop_host.h"
#include "platform/sdl/sdl_audio_device.h"
#include "platform/sdl/sdl_event_pump.h"
#include "platform/sdl/sdl_font_rasterizer.h"
#include "platform/sdl/sdl_image_loader.h"
#include "platform/sdl/sdl_view.h"

namespace cb::sdl {

namespace {

constexpr float kFixedStep = 1.0f / 60.0f;
constexpr double kMaxFrameTime = 0.1;

bool runScreenshots(Engine& engine, Renderer& renderer, const RunOptions& options) {
  Director& director = engine.director();
  const auto& times = options.screenshotTimes;
  std::vector<size_t> order(times.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return times[a] < times[b]; });
  bool ok = true;
  bool stepped = false;
  for (size_t index : order) {
    double at = std::max(0.0, times[index]);
    while (director.getTotalTime() < at - 1e-6 && !director.shouldQuit()) {
      if (!director.isAnimating()) {
        cb::log("screenshot: the game stopped its frame loop before %.3f s", at);
        return false;
      }
      if (options.beforeFrame) options.beforeFrame(engine);
      director.stepFrame(kFixedStep, true);
      stepped = true;
    }
    if (!stepped) {
      // A picture of the very first moment.
      director.stepFrame(0.0f, true);
      stepped = true;
    }
    std::string path = screenshotPath(options.screenshotFile, index, times.size());
    Image image;
    std::string error;
    if (!renderer.readPixels(image)) {
      cb::log("screenshot: cannot read the frame back for %s", path.c_str());
      ok = false;
    } else if (!writePng(path, image, error)) {
      cb::log("screenshot: %s", error.c_str());
      ok = false;
    } else {
      cb::log("screenshot: %s at %.3f s", path.c_str(), director.getTotalTime());
    }
    if (director.shouldQuit()) break;
  }
  return ok;
}

void runLoop(Engine& engine, SdlView& view, EventPump& pump, const RunOptions& options) {
  Director& director = engine.director();
  uint64_t frequency = SDL_GetPerformanceFrequency();
  uint64_t last = SDL_GetPerformanceCounter();
  while (!director.shouldQuit()) {
    uint64_t frameStart = SDL_GetPerformanceCounter();
    if (!pump.pump(engine.events())) break;
    double dt = double(frameStart - last) / double(frequency);
    last = frameStart;
    dt = std::clamp(dt, 0.0, kMaxFrameTime);
    if (director.isAnimating()) {
      if (options.beforeFrame) options.beforeFrame(engine);
      director.stepFrame(float(dt), true);
      view.swap();
    }
    if (options.runFor >= 0 && director.getTotalTime() >= options.runFor - 1e-6) break;
    // Keep to the app's frame interval (vsync may be faster, or missing offscreen).
    double interval = director.getAnimationInterval();
    if (interval <= 0) interval = 1.0 / 60.0;
    double spent = double(SDL_GetPerformanceCounter() - frameStart) / double(frequency);
    if (spent < interval) SDL_Delay(Uint32((interval - spent) * 1000.0));
  }
}

}  // namespace

bool writePng(const std::string& path, const Image& image, std::string& error) {
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != size_t(image.width) * size_t(image.height) * 4) {
    error = "no picture to write to " + path;
    return false;
  }
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels.data()), image.width,
                                         image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    error = std::string("cannot make a picture for ") + path + ": " + SDL_GetError();
    return false;
  }
  int rc = IMG_SavePNG(surface, path.c_str());
  SDL_FreeSurface(surface);
  if (rc != 0) {
    error = std::string("cannot write ") + path + ": " + IMG_GetError();
    return false;
  }
  return true;
}

int runWindowed(Application& app, const RunOptions& options) {
  const bool screenshots = !options.screenshotTimes.empty();
  if (screenshots && !std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") &&
      !std::getenv("WAYLAND_DISPLAY")) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  }

  app.initGLContextAttrs();
  WindowOptions window;
  window.size = options.window;
  window.fullscreen = options.fullscreen && !screenshots;
  window.hidden = options.hiddenWindow || screenshots;
  std::string error;
  std::unique_ptr<SdlView> view = SdlView::create(window, Application::getGLContextAttrs(), error);
  if (!view) {
    cb::log("window: %s", error.c_str());
    return 1;
  }

  int exitCode = 0;
  {
    gles2::Gles2Renderer renderer;
    if (!renderer.isReady()) {
      cb::log("window: the renderer cannot start: %s", renderer.error().c_str());
      return 1;
    }
    SdlImageLoader images;
    SdlFontRasterizer fonts;
    // Screenshots are silent; a window plays sound.
    std::unique_ptr<SdlAudioDevice> audio;
    if (!screenshots) audio = std::make_unique<SdlAudioDevice>();
    DesktopHostBridge host;

    EngineConfig config;
    config.backends.renderer = &renderer;
    config.backends.images = &images;
    config.backends.fonts = &fonts;
    config.backends.audio = audio.get();
    config.backends.host = &host;
    config.backends.random = options.random;
    config.backends.view = view.get();
    config.windowSize = view->getFrameSize();
    config.assetRoot = options.assets;
    config.dataDir = options.dataDir;
    Engine engine(config);
    Director& director = engine.director();
    if (!director.getOpenGLView()) director.setOpenGLView(view.get());
    logScenesShown(engine);
    if (options.onEngineReady) options.onEngineReady(engine);

    app.applicationDidFinishLaunching();
    if (options.onLaunched) options.onLaunched(engine);

    if (screenshots) {
      if (!runScreenshots(engine, renderer, options)) exitCode = 1;
    } else {
      EventPump pump(*view, &app);
      runLoop(engine, *view, pump, options);
    }
    if (options.onExit) options.onExit(engine);
    std::printf("%s\n", summaryLine(engine).c_str());
    std::fflush(stdout);
    director.shutdown();
  }
  return exitCode;
}

}  // namespace cb::sdl
