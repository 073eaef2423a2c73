// critter-boutique: parses the command line, picks the desktop window or the headless driver and
// runs the app (see launch_options.h for the options).

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "apps/critter-boutique/app_factory.h"
#include "apps/critter-boutique/launch_options.h"
#include "engine/core/random.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/input_script.h"
#include "engine/ui/picture_boxes.h"
#include "engine/runtime/trace.h"
#include "game/app/autoplay.h"
#include "platform/core/run_options.h"
#include "platform/files/file_trace_sink.h"
#include "platform/files/regular_file.h"
#include "platform/headless/headless_runner.h"
#include "platform/sdl/sdl_runner.h"

namespace {

// The game's own folder under the user's data folder (settings.plist lives there).
const char* const kAppName = "critter-boutique";
// A script is a few lines typed by a person; anything larger is not one.
constexpr size_t kMaxScriptBytes = 4u << 20;

std::string fileName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The --script file, parsed; nullopt with one line in `error` when it cannot be read or has a
// malformed line.
std::optional<cb::InputScript> loadScript(const std::string& path, std::string& error) {
  std::vector<char> bytes;
  std::string why;
  switch (cb::files::readRegularFile(path, kMaxScriptBytes, bytes, why)) {
    case cb::files::FileRead::Ok:
      break;
    case cb::files::FileRead::Missing:
      error = "cannot read the script file " + path + ": there is no such file";
      return std::nullopt;
    case cb::files::FileRead::Failed:
    case cb::files::FileRead::Unreadable:
      error = "cannot read the script file " + path + ": " + why;
      return std::nullopt;
  }
  return cb::InputScript::parse(std::string(bytes.begin(), bytes.end()), fileName(path), error);
}

}  // namespace

int main(int argc, char** argv) {
  // The start-up figures (--stats) count from here.
  const auto started = std::chrono::steady_clock::now();
  LaunchOptions options;
  int code = parseCommandLine(argc, argv, options);
  if (code >= 0) return code;

  if (options.assets.empty()) {
    options.assets = defaultAssetsDir();
    if (!cb::files::isDirectory(options.assets)) {
      std::fprintf(stderr, "critter-boutique: no content pack at %s (use --assets DIR)\n",
                   options.assets.c_str());
    }
  } else if (!cb::files::isDirectory(options.assets)) {
    std::fprintf(stderr, "critter-boutique: --assets %s is not a folder; %s\n",
                 options.assets.c_str(), usageLine().c_str());
    return 2;
  }

  // Every file the run writes at its end is looked at before anything renders.
  std::vector<std::pair<const char*, std::string>> outputs = {
      {"--contact-sheet", options.contactSheet},
      {"--workshop-sheet", options.workshopSheet},
      {"--album-sheet", options.albumSheet},
      {"--boxes", options.boxes}};
  for (size_t i = 0; i < options.screenshotAt.size(); ++i) {
    outputs.emplace_back("--screenshot", cb::core::screenshotPath(options.screenshot, i,
                                                                  options.screenshotAt.size()));
  }
  for (const auto& [option, file] : outputs) {
    if (file.empty()) continue;
    const std::string problem = cb::files::outputFileProblem(file);
    if (!problem.empty()) {
      std::fprintf(stderr, "critter-boutique: %s %s cannot be written: %s; %s\n", option,
                   file.c_str(), problem.c_str(), usageLine().c_str());
      return 2;
    }
  }

  std::unique_ptr<cb::Random> random;
  if (options.seed) random = std::make_unique<cb::SeededRandom>(*options.seed);

  // A malformed script stops the run before it starts.
  std::optional<cb::InputScript> script;
  if (!options.script.empty()) {
    std::string error;
    script = loadScript(options.script, error);
    if (!script) {
      std::fprintf(stderr, "critter-boutique: %s\n", error.c_str());
      return 2;
    }
  }
  std::unique_ptr<cb::TraceWriter> trace;
  if (!options.trace.empty()) {
    std::string error;
    auto sink = cb::files::FileTraceSink::open(options.trace, error);
    if (!sink) {
      std::fprintf(stderr, "critter-boutique: %s\n", error.c_str());
      return 2;
    }
    trace = std::make_unique<cb::TraceWriter>(std::move(sink));
  }

  const bool contactSheet = !options.contactSheet.empty();
  const bool workshopSheet = !options.workshopSheet.empty();
  const bool albumSheet = !options.albumSheet.empty();
  std::unique_ptr<cb::Application> app = contactSheet    ? makeContactSheetApplication(options)
                                         : workshopSheet ? makeWorkshopSheetApplication(options)
                                         : albumSheet    ? makeAlbumSheetApplication(options)
                                                         : makeApplication(options);
  if (!app) return 2;

  cb::core::RunOptions run;
  run.window = cb::Size(float(options.windowWidth), float(options.windowHeight));
  run.fullscreen = options.fullscreen;
  run.assets = options.assets;
  run.dataDir = options.dataDir;
  run.pictureDir = options.albumExport;
  run.appName = kAppName;
  run.random = random.get();
  run.runFor = options.runFor;
  run.stats = options.stats;
  run.started = started;
  run.screenshotFile = options.screenshot;
  run.screenshotTimes = options.screenshotAt;
  // --boxes: the lines of every moment, written at the end.
  std::string boxLines;
  if (!options.boxes.empty()) {
    run.atMoment = [&boxLines](cb::Engine& engine) {
      const cb::Director& director = engine.director();
      for (const cb::PictureBox& box : cb::pictureBoxes(
               director.lastDrawList(), director.getRunningScene(), director.getWinSize()))
        boxLines += cb::pictureBoxLine(director.getTotalTime(), box);
    };
  }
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
  if (albumSheet) {
    run.window = albumSheetWindow();
    run.fullscreen = false;
    run.hiddenWindow = true;
    run.screenshotFile = options.albumSheet;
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

  // Screenshots need the real renderer, so they always go through a (hidden) window; the boxes
  // come from the frame's draw list and need none.
  int result = options.headless && run.screenshotFile.empty() ? cb::headless::runHeadless(*app, run)
                                                              : cb::sdl::runWindowed(*app, run);
  if (!options.boxes.empty()) {
    std::string error;
    if (!cb::files::writeWholeFile(
            options.boxes, std::vector<unsigned char>(boxLines.begin(), boxLines.end()), error)) {
      std::fprintf(stderr, "critter-boutique: cannot write the boxes file %s: %s\n",
                   options.boxes.c_str(), error.c_str());
      if (result == 0) result = 1;
    }
  }
  // A trace that could not be written (said when it happened) fails the run too.
  const bool traceLost = trace && !trace->ok();
  return result == 0 && (stuck || traceLost) ? 1 : result;
}
