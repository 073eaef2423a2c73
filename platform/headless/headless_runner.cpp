#include "platform/headless/headless_runner.h"

#include <cstdio>

#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/view.h"
#include "platform/headless/recording_audio.h"
#include "platform/headless/recording_host.h"
#include "platform/headless/recording_renderer.h"
#include "platform/sdl/sdl_font_rasterizer.h"
#include "platform/sdl/sdl_image_loader.h"

namespace cb::headless {

namespace {
constexpr float kStep = 1.0f / 60.0f;
}

int runHeadless(Application& app, const RunOptions& options) {
  app.initGLContextAttrs();  // nothing to make here, but the app's order of calls stays the same

  RecordingRenderer renderer;
  RecordingAudio audio;
  RecordingHost host;
  sdl::SdlImageLoader images;
  sdl::SdlFontRasterizer fonts;
  FixedView view(options.window);

  EngineConfig config;
  config.backends.renderer = &renderer;
  config.backends.images = &images;
  config.backends.fonts = &fonts;
  config.backends.audio = &audio;
  config.backends.host = &host;
  config.backends.random = options.random;
  config.backends.view = &view;
  config.windowSize = options.window;
  config.assetRoot = options.assets;
  config.dataDir = options.dataDir;
  {
    Engine engine(config);
    Director& director = engine.director();
    audio.setClock([&director] { return director.getTotalTime(); });
    if (!director.getOpenGLView()) director.setOpenGLView(&view);
    logScenesShown(engine);
    if (options.onEngineReady) options.onEngineReady(engine);

    app.applicationDidFinishLaunching();
    if (options.onLaunched) options.onLaunched(engine);

    while (!director.shouldQuit()) {
      if (options.runFor >= 0 && director.getTotalTime() >= options.runFor - 1e-6) break;
      if (!director.isAnimating()) break;  // nothing would ever move again
      if (options.beforeFrame) options.beforeFrame(engine);
      director.stepFrame(kStep, true);
    }
    if (options.onExit) options.onExit(engine);
    std::printf("%s\n", summaryLine(engine).c_str());
    std::fflush(stdout);
    director.shutdown();
  }
  return 0;
}

}  // namespace cb::headless
