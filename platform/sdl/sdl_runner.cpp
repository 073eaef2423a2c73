#include "platform/sdl/sdl_runner.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/assets/texture_cache.h"
#include "engine/core/log.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/services/storage.h"
#include "platform/core/host_core.h"
#include "platform/files/file_storage.h"
#include "platform/files/folder_asset_source.h"
#include "platform/files/picture_folder.h"
#include "platform/files/regular_file.h"
#include "platform/gles2/gles2_renderer.h"
#include "platform/sdl/desktop_host.h"
#include "platform/sdl/sdl_audio_device.h"
#include "platform/sdl/sdl_event_pump.h"
#include "platform/sdl/sdl_view.h"

namespace cb::sdl {

namespace {

constexpr double kMaxFrameTime = 0.1;

void runLoop(core::HostCore& core, SdlView& view, Renderer& renderer, EventPump& pump) {
  Engine& engine = core.engine();
  bool shown = false;
  const uint64_t frequency = SDL_GetPerformanceFrequency();
  uint64_t last = SDL_GetPerformanceCounter();
  while (!core.finished()) {
    const uint64_t frameStart = SDL_GetPerformanceCounter();
    if (!pump.pump(engine.events())) break;
    const double dt = std::clamp(double(frameStart - last) / double(frequency), 0.0, kMaxFrameTime);
    last = frameStart;
    if (core.tick(dt)) {
      view.swap();
      // The start-up counts to the first frame really drawn, not just handed to the driver.
      if (!shown) renderer.finishFrame();
      shown = true;
      core.frameShown();
    }
    // Keep to the app's frame interval (vsync may be faster, or missing offscreen).
    double interval = engine.director().getAnimationInterval();
    if (interval <= 0) interval = 1.0 / 60.0;
    const double spent = double(SDL_GetPerformanceCounter() - frameStart) / double(frequency);
    if (spent < interval) SDL_Delay(Uint32((interval - spent) * 1000.0));
  }
}

}  // namespace

int runWindowed(Application& app, const core::RunOptions& options) {
  const bool screenshots = !options.screenshotTimes.empty();
  const bool noDisplay =
      !std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
  if (noDisplay && screenshots) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  } else if (noDisplay && !options.hiddenWindow) {
    // A window no one can see would play on unseen and unheard.
    cb::log(
        "window: there is no display (DISPLAY and WAYLAND_DISPLAY are not set); --headless "
        "plays without one, SDL_VIDEODRIVER=offscreen draws into an unseen window");
    return 1;
  }

  const GLContextAttrs attrs = core::HostCore::contextAttributes(app);
  WindowOptions window;
  window.size = options.window;
  window.fullscreen = options.fullscreen && !screenshots;
  window.hidden = options.hiddenWindow || screenshots;
  std::string error;
  std::unique_ptr<SdlView> view = SdlView::create(window, attrs, error);
  if (!view) {
    cb::log("window: %s", error.c_str());
    return 1;
  }

  gles2::Gles2Renderer renderer;
  if (!renderer.isReady()) {
    cb::log("window: the renderer cannot start: %s", renderer.error().c_str());
    return 1;
  }
  files::FolderAssetSource assets(options.assets);
  std::unique_ptr<Storage> storage = files::makeSettingsStorage(options.dataDir, options.appName);
  std::unique_ptr<Storage> album =
      files::makeRecordStorage(options.dataDir, options.appName, "album.plist", "album");
  files::PictureFolder pictures(
      files::pictureFolder(options.pictureDir, options.dataDir, options.appName));
  // Screenshots are silent; a window plays sound.
  std::unique_ptr<SdlAudioDevice> audio;
  if (!screenshots) audio = std::make_unique<SdlAudioDevice>(assets);
  DesktopHostBridge host;

  core::HostBackends backends;
  backends.renderer = &renderer;
  backends.audio = audio.get();
  backends.host = &host;
  backends.view = view.get();
  backends.assets = &assets;
  backends.storage = storage.get();
  backends.keepsakes = album.get();
  backends.pictures = &pictures;
  backends.saveFile = &files::writeWholeFile;
  core::RunOptions run = options;
  run.window = view->getFrameSize();
  core::HostCore core(run, backends);
  // The title's pictures are decoded together at its first frame, on several threads.
  core.engine().textures().setDecodeFilesAtFirstDraw(true);
  core.launch(app);
  if (screenshots) {
    // Frames come as fast as they are made and the hidden window shows none, so nothing would
    // hold the game back from queueing frame after frame in the GL driver: each is finished
    // before the next (read back first when it is a screenshot's moment).
    while (core.tick(core::HostCore::kFixedStep)) {
      view->swap();
      renderer.finishFrame();
      core.frameShown();
    }
  } else {
    EventPump pump(*view, &app);
    runLoop(core, *view, renderer, pump);
  }
  return core.finish();
}

}  // namespace cb::sdl
