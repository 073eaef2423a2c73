// critter-boutique: parses the command line, picks the desktop window or the headless driver and
// runs the app (see launch_options.h for the options).

#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <optional>

#include "apps/critter-boutique/app_factory.h"
#include "apps/critter-boutique/launch_options.h"
#include "engine/core/random.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/input_script.h"
#include "engine/services/trace.h"
#include "game/app/autoplay.h"
#include "platform/headless/headless_runner.h"
#include "platform/sdl/run_options.h"
#include "platform/sdl/sdl_runner.h"

namespace {

bool isDirectory(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

int main(int argc, char** argv) {
  LaunchOptions options;
  int code = parseCommandLine(argc, argv, options);
  if (code >= 0) return code;

  if (options.assets.empty()) {
    options.assets = defaultAssetsDir();
    if (!isDirectory(options.assets)) {
      std::fprintf(stderr, "critter-boutique: no content pack at %s (use --assets DIR)\n",
                   options.assets.c_str());
    }
  } else if (!isDirectory(options.assets)) {
    std::fprintf(stderr, "critter-boutique: --assets %s is not a folder; %s\n",
                 options.assets.c_str(), usageLine().c_str());
    return 2;
  }

  std::unique_ptr<cb::Random> random;
  if (options.seed) random = std::make_unique<cb::SeededRandom>(*options.seed);

  // A malformed script stops the run before it starts.
  std::optional<cb::InputScript> script;
  if (!options.script.empty()) {
    std::string error;
    script = cb::InputScript::load(options.script, error);
    if (!script) {
      std::fprintf(stderr, "critter-boutique: %s\n", error.c_str());
      return 2;
    }
  }
  std::unique_ptr<cb::TraceWriter> trace;
  if (!options.trace.empty()) {
    std::string error;
    trace = cb::TraceWriter::open(options.trace, error);
    if (!trace) {
      std::fprintf(stderr, "critter-boutique: %s\n", error.c_str());
      return 2;
    }
  }

  const bool contactSheet = !options.contactSheet.empty();
  const bool workshopSheet = !options.workshopSheet.empty();
  std::unique_ptr<cb::Application> app = contactSheet    ? makeContactSheetApplication(options)
                                         : workshopSheet ? makeWorkshopSheetApplication(options)
                                                         : makeApplication(options);
  if (!app) return 2;

  cb::RunOptions run;
  run.window = cb::Size(float(options.windowWidth), float(options.windowHeight));
  run.fullscreen = options.fullscreen;
  run.assets = options.assets;
  run.dataDir = options.dataDir;
  run.random = random.get();
  run.runFor = options.runFor;
  run.screenshotFile = options.screenshot;
  run.screenshotTimes = options.screenshotAt;
  if (contactSheet) {
    // One picture of the whole sheet, in a hidden window big enough for every figure.
    run.window = cb::Size(2560, 1600);
    run.fullscreen = false;
    run.hiddenWindow = true;
    run.screenshotFile = options.contactSheet;
    run.screenshotTimes = {0.1};
  }
  if (workshopSheet) {
    run.window = workshopSheetWindow(options);
    run.fullscreen = false;
    run.hiddenWindow = true;
    run.screenshotFile = options.workshopSheet;
    run.screenshotTimes = {0.1};
  }

  std::unique_ptr<Autoplay> autoplay;
  run.onEngineReady = [&](cb::Engine& engine) {
    if (trace) trace->attach(engine);
    if (options.autoplay) {
      AutoplayOptions ao;
      ao.customers = *options.autoplay;
      ao.seed = options.seed.value_or(1);
      autoplay = std::make_unique<Autoplay>(ao);
    }
  };
  run.beforeFrame = [&](cb::Engine& engine) {
    if (script) script->play(engine, engine.director().getTotalTime());
    if (autoplay) autoplay->update();
  };
  bool stuck = false;
  run.onExit = [&](cb::Engine&) {
    stuck = autoplay && autoplay->summary().stuck;
    autoplay.reset();
    if (trace) trace->flush();
  };

  // Screenshots need the real renderer, so they always go through a (hidden) window.
  int result = options.headless && run.screenshotTimes.empty()
                   ? cb::headless::runHeadless(*app, run)
                   : cb::sdl::runWindowed(*app, run);
  return result == 0 && stuck ? 1 : result;
}
