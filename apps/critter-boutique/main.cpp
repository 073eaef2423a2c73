// critter-boutique: parses the command line, picks the desktop window or the headless driver and
// runs the app (see launch_options.h for the options).

#include <sys/stat.h>

#include <cstdio>
#include <memory>

#include "apps/critter-boutique/app_factory.h"
#include "apps/critter-boutique/launch_options.h"
#include "engine/core/random.h"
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

  std::unique_ptr<cb::Application> app = makeApplication(options);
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

  // Screenshots need the real renderer, so they always go through a (hidden) window.
  if (options.headless && run.screenshotTimes.empty()) return cb::headless::runHeadless(*app, run);
  return cb::sdl::runWindowed(*app, run);
}
