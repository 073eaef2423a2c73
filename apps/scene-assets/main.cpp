// scene-assets: what each scene of the game asks of the content pack, found by playing it.
//
//   scene-assets --assets DIR [--thorough] [--out FILE]
//
// Every start the game offers before its workshops (the title, the shop in each mode with each
// animal and line, the picker of each line) is played headless on a fresh engine, by the
// autoplay, from the moment the scene starts to build until it makes the next scene. Everything
// the scene asks for by name in that time (pictures, atlases of the frames it looks up, sounds,
// particle files, the font, level data) is its own. The atlases are added before the scene
// starts, as the title would add them, so that adding them is nobody's use.
//
// Writes one line per scene and asset, "Title_Scene BG_M1.png", sorted, to FILE (or prints
// them); --thorough plays every start with other and more seeds. The browser build's pack is split
// by these lines (content/web_pack), and a test plays them again to check the split.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "apps/critter-boutique/app_factory.h"
#include "apps/critter-boutique/launch_options.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/sprite_frame_cache.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/input_script.h"
#include "game/app/autoplay.h"
#include "game/toolkit/atlas_names.h"
#include "platform/core/run_options.h"
#include "platform/headless/headless_runner.h"

namespace {

using Uses = std::map<std::string, std::set<std::string>>;  // scene -> assets

struct Start {
  std::string scene;
  LaunchOptions options;
  std::string script;  // played instead of the autoplay, when set
};

// The title's sound switch, off and on again: both of its pictures and its click.
const char* const kSoundSwitch = "at 1 canvas tap 155 70\nat 2.5 canvas tap 155 70\n";
// The grown-ups' gate over the title (its rate link at (100, 70) ky), three numbers of its top
// row tapped (one at least a wrong try) and the gate closed: its pictures and sounds come with
// the title.
const char* const kGrownUpsGate =
    "at 1 tap 100 698\nat 2 tap 806 240\nat 2.3 tap 956 240\nat 2.6 tap 1106 240\n"
    "at 3.5 tap 1172 84\n";

std::vector<Start> starts(bool thorough) {
  std::vector<Start> out;
  const int seeds = thorough ? 4 : 2;
  for (int seed = 1; seed <= seeds; ++seed) {
    const uint64_t s = thorough ? 100 + seed : seed;
    Start title{"Title_Scene", {}, ""};
    title.options.seed = s;
    out.push_back(title);
    title.script = kSoundSwitch;
    out.push_back(title);
    title.script = kGrownUpsGate;
    out.push_back(title);
    for (int line = 1; line <= 3; ++line) {
      Start picker{"Level_Scene", {}, ""};
      picker.options.line = line;
      picker.options.seed = s;
      out.push_back(picker);
      for (const char* mode : {"BEGIN", "FAIL"}) {
        Start shop{"Main_Level", {}, ""};
        shop.options.line = line;
        shop.options.mode = mode;
        shop.options.seed = s;
        out.push_back(shop);
      }
    }
    for (const char* animal : {"RABBIT", "MONKEY", "BEAR", "CATE"}) {
      Start paid{"Main_Level", {}, ""};
      paid.options.mode = "WIN";
      paid.options.animal = animal;
      paid.options.seed = s;
      out.push_back(paid);
    }
  }
  for (Start& s : out) {
    s.options.startScene = s.scene;
    s.options.headless = true;
    s.options.windowWidth = 1385;
    s.options.windowHeight = 768;
  }
  return out;
}

// Plays one start and adds what its scene asked for to `uses`. False when it did not run.
bool play(const Start& start, const std::string& assets, const std::string& dataDir, Uses& uses) {
  std::unique_ptr<cb::Application> app = makeGameApplication(start.options);
  if (!app) return false;
  cb::SeededRandom random(*start.options.seed);
  cb::core::RunOptions run;
  run.window = cb::Size(float(start.options.windowWidth), float(start.options.windowHeight));
  run.assets = assets;
  run.dataDir = dataDir;
  run.appName = "critter-boutique";
  run.random = &random;
  run.runFor = start.script.empty() ? 120 : 10;
  std::optional<cb::InputScript> script;
  if (!start.script.empty()) {
    std::string error;
    script = cb::InputScript::parse(start.script, "script", error);
    if (!script) {
      std::fprintf(stderr, "scene-assets: %s\n", error.c_str());
      return false;
    }
  }
  run.report = false;
  std::unique_ptr<Autoplay> autoplay;
  int made = 0;
  std::string current;
  std::set<std::string> own;  // what the start scene asked for
  run.onEngineReady = [&](cb::Engine& engine) {
    for (const char* atlas : GAME_ATLASES) engine.frames().addSpriteFramesWithFile(atlas);
    engine.assets().onUse = [&](const std::string& name) {
      if (made == 1) own.insert(name);
    };
    engine.director().onSceneMade = [&](cb::Scene*) { ++made; };
    // The start scene is named when it shows (after it was built).
    engine.director().onSceneShown = [&](cb::Scene*, const std::string& name) {
      if (current.empty()) current = name;
    };
    AutoplayOptions ao;
    ao.customers = 1000;
    ao.seed = *start.options.seed;
    autoplay = std::make_unique<Autoplay>(ao);
  };
  run.beforeFrame = [&](cb::Engine& engine) {
    if (made > 1)
      engine.director().end();  // the next scene is being made: ours is done
    else if (script)
      script->play(engine, engine.director().getTotalTime());
    else if (autoplay)
      autoplay->update();
  };
  run.onExit = [&](cb::Engine&) { autoplay.reset(); };
  cb::headless::runHeadless(*app, run);
  uses[current].insert(own.begin(), own.end());
  if (current != start.scene) {
    std::fprintf(stderr, "scene-assets: --start %s built %s first\n", start.scene.c_str(),
                 current.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string assets, outFile;
  bool thorough = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--assets" && i + 1 < argc) {
      assets = argv[++i];
    } else if (a == "--out" && i + 1 < argc) {
      outFile = argv[++i];
    } else if (a == "--thorough") {
      thorough = true;
    } else {
      std::fprintf(stderr, "usage: scene-assets --assets DIR [--thorough] [--out FILE]\n");
      return 2;
    }
  }
  if (assets.empty() || !std::filesystem::is_directory(assets)) {
    std::fprintf(stderr, "scene-assets: --assets needs the content pack folder\n");
    return 2;
  }
  // Settings of a first launch (sound on), in a folder of this run's own.
  char folder[] = "/tmp/cb-scene-assets-XXXXXX";
  if (!mkdtemp(folder)) {
    std::perror("scene-assets: a settings folder");
    return 1;
  }
  cb::setLogSink([](const std::string&) {}, false);  // the game's own lines are not ours
  Uses uses;
  bool ok = true;
  for (const Start& start : starts(thorough)) {
    std::filesystem::remove_all(std::filesystem::path(folder) / "settings.plist");
    ok = play(start, assets, folder, uses) && ok;
  }
  std::filesystem::remove_all(folder);
  FILE* out = outFile.empty() ? stdout : std::fopen(outFile.c_str(), "w");
  if (!out) {
    std::perror(("scene-assets: " + outFile).c_str());
    return 1;
  }
  for (const auto& [scene, names] : uses)
    for (const std::string& name : names) std::fprintf(out, "%s %s\n", scene.c_str(), name.c_str());
  if (out != stdout && std::fclose(out) != 0) ok = false;
  return ok ? 0 : 1;
}
