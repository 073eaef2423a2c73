// Real scenes' frames replayed through the GL ES 2 renderer.
//
// Each scene of the game (the title, the shop with a customer, the item picker and every
// workshop scene) is built and played for a few seconds through the test harness, drawing with
// the real renderer into a hidden 1280 x 720 window; its last frame's draw list is then drawn
// again and again. Per scene: the draw calls against the textures the frame draws from, the
// quads, how many times over the window is filled (all, and blended), and the renderer's CPU
// time per frame (this thread) apart from the GPU wait.
//
// Goal per scene: no more draw calls than one per texture, two per clip or mask (each breaks the
// batches around it; a mask also draws its stencil picture and takes it out again) and 3 where
// the draw order makes a texture come back over another (FrameStats::drawCallGoal). The ratio
// printed is draw calls per texture.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "engine/render/frame_stats.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "game/app/launch.h"
#include "platform/gles2/gles2_renderer.h"
#include "platform/headless/harness.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

struct Replay {
  std::string scene;
  cb::FrameStats stats;
  double cpuMs = 0, gpuMs = 0;
};

LaunchValues valuesFor(const std::string& scene) {
  LaunchValues v;
  if (scene == "Main_Level") {
    v.mode = "WIN";
    v.animal = "CATE";
    v.line = 1;
  } else if (scene.rfind("G2_", 0) == 0) {
    v.line = 3;
    v.item = 1;
  } else if (scene.rfind("G1_", 0) == 0 || scene == "Level_Scene") {
    v.line = 1;
    v.item = 1;
  }
  return v;
}

void BM_RealSceneFrames(benchmark::State& state) {
  std::string error;
  static std::unique_ptr<bench::GlWindow> window =
      bench::GlWindow::open(cb::Size(kWidth, kHeight), error);
  if (!window) {
    state.SkipWithError(("no GL ES 2 context: " + error).c_str());
    return;
  }
  std::vector<Replay> replays;
  for (auto _ : state) {
    replays.clear();
    for (const std::string& name : knownSceneNames()) {
      cb::headless::HarnessOptions options;
      options.window = cb::Size(kWidth, kHeight);
      options.assets = bench::packFolder();
      options.renderer = window->renderer.get();
      cb::headless::Harness h(options);
      const LaunchValues values = valuesFor(name);
      if (!checkLaunchValues(values)) continue;
      applyLaunchValues(values);
      cb::Scene* scene = createSceneByName(name);
      if (!scene) continue;
      h.runScene(scene);
      h.advance(3.0f);
      const cb::DrawList list = h.engine().director().lastDrawList();
      Replay r;
      r.scene = name;
      r.stats = cb::measureFrame(list, cb::Size(kWidth, kHeight), window->renderer.get());
      constexpr int kFrames = 30;
      for (int i = 0; i < kFrames; ++i) {
        const double c0 = bench::threadCpuSeconds();
        window->renderer->render(list, cb::Size(kWidth, kHeight));
        const double c1 = bench::threadCpuSeconds();
        const double w0 = bench::wallSeconds();
        window->finish();
        r.gpuMs += (bench::wallSeconds() - w0) * 1e3;
        r.cpuMs += (c1 - c0) * 1e3;
      }
      r.cpuMs /= kFrames;
      r.gpuMs /= kFrames;
      replays.push_back(r);
    }
  }
  for (const Replay& r : replays) {
    const int textures = int(r.stats.textures);
    const bool met = r.stats.drawCalls <= r.stats.drawCallGoal();
    state.counters[r.scene + "_draw_calls"] = r.stats.drawCalls;
    bench::recordFigure(
        {"frame of " + r.scene + ": draw calls",
         "its frame after 3 s replayed through the GL ES 2 renderer, 1280 x 720",
         "at most textures + 2 x walls + 3 = " + std::to_string(r.stats.drawCallGoal()),
         std::to_string(r.stats.drawCalls) + " for " + std::to_string(textures) + " textures, " +
             std::to_string(r.stats.walls) + " walls (ratio " +
             bench::fixed(textures ? double(r.stats.drawCalls) / textures : 0, 2) + "); " +
             std::to_string(r.stats.quads) + " quads, overdraw " +
             bench::fixed(r.stats.overdraw, 2) + " (blended " + bench::fixed(r.stats.blended, 2) +
             "), renderer CPU " + bench::fixed(r.cpuMs, 2) + " ms, GPU wait " +
             bench::fixed(r.gpuMs, 1) + " ms",
         met});
  }
}
BENCHMARK(BM_RealSceneFrames)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
