// Every scene's busiest frame on the real GL ES 2 renderer at 1920 x 1080, against the emptiest
// frame a bare SDL2 + GL ES 2 program shows in the same window.
//
// The autoplay plays three customers (clothes of both lines and a pair of shoes: every scene,
// the spray stage with its presses, the iron's steam, the decorations' confetti) on the harness,
// with the GL renderer's textures but no drawing; of every scene the frame that fills the most
// (FrameStats::overdraw, clears and clipped quads counted as drawn; the fades between scenes
// are the director's and left out) is kept. Each kept frame is
// then drawn again and again, each time right after a bare frame (glClear, swap, glFinish: what
// any program pays for an empty window of that size), both timed on the wall clock to the end
// of glFinish, so the machine's load moves both alike.
//
// Goals per scene, on the median of its blocks (see kBlocks): at most 16.7 ms a frame (60 frames a second on
// software GL, llvmpipe), and at most 3 times the bare frame of the same round (the fill left is
// then about two windows' worth, where a child's eye sees at most three layers).

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "engine/render/frame_stats.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "game/app/autoplay.h"
#include "game/app/game_app.h"
#include "platform/gles2/gles2_renderer.h"
#include "platform/headless/harness.h"
#include "platform/sdl/sdl_view.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
constexpr double kGoalFrameMs = 16.7;
constexpr double kGoalBareRatio = 3.0;
// Rounds of one bare frame and one scene frame, in blocks: each block's figure is its fastest
// scene frame (and that over its fastest bare frame), so a block where the machine's load let
// up at least once gives the frame's own cost; the blocks' spread shows how far that holds.
constexpr int kBlocks = 7, kRoundsPerBlock = 5;

// Uploads the game's pictures to the GL renderer but draws no frame of the autoplay (only the
// passes into render textures, so what they hold is real): of each scene it keeps the list of
// the frame that fills the most. Textures are destroyed only when it goes, so every kept list
// can still be drawn once the autoplay is over (the renderer never gives an id twice).
class BusiestFrames : public cb::Renderer {
 public:
  explicit BusiestFrames(cb::Renderer& gl) : gl_(gl) {}
  ~BusiestFrames() override {
    for (cb::TextureId id : gone_) gl_.destroyTexture(id);
  }
  cb::TextureId createTexture(const cb::Image& image) override { return gl_.createTexture(image); }
  cb::TextureId createRenderTarget(int w, int h) override { return gl_.createRenderTarget(w, h); }
  void destroyTexture(cb::TextureId id) override { gone_.push_back(id); }
  void render(const cb::DrawList& list, cb::Size viewport) override {
    for (const cb::DrawCommand& c : list.commands()) {
      if (c.type == cb::DrawCmd::BeginTarget || c.type == cb::DrawCmd::ClearTarget) {
        gl_.render(list, viewport);
        break;
      }
    }
    // The fade between scenes is the director's, not a moment of either scene.
    if (!director || director->isInTransition()) return;
    const cb::FrameStats stats = cb::measureFrame(list, viewport, &gl_);
    const cb::Scene* scene = director->getRunningScene();
    Busiest& b = busiest[scene ? scene->sceneName() : std::string()];
    if (stats.overdraw > b.stats.overdraw) {
      b.stats = stats;
      b.list = list;
      b.time = director->getTotalTime();
    }
  }
  struct Busiest {
    cb::FrameStats stats;
    cb::DrawList list;
    double time = 0;
  };
  std::map<std::string, Busiest> busiest;
  cb::Director* director = nullptr;

 private:
  cb::Renderer& gl_;
  std::vector<cb::TextureId> gone_;
};

// Wall seconds of `frame` and the swap and glFinish after it.
template <class Frame>
double timedFrame(bench::GlWindow& w, Frame&& frame) {
  const double t0 = bench::wallSeconds();
  frame();
  w.view->swap();
  w.finish();
  return bench::wallSeconds() - t0;
}

void BM_BusiestFrames(benchmark::State& state) {
  std::string error;
  std::unique_ptr<bench::GlWindow> window =
      bench::GlWindow::open(cb::Size(kWidth, kHeight), error);
  if (!window) {
    state.SkipWithError(("no GL ES 2 context: " + error).c_str());
    return;
  }
  BusiestFrames capture(*window->renderer);
  size_t customers = 0;
  {
    cb::headless::HarnessOptions options;
    options.window = cb::Size(kWidth, kHeight);
    options.assets = bench::packFolder();
    options.renderer = &capture;
    cb::headless::Harness h(options);
    capture.director = &h.engine().director();
    GameApp app;
    app.applicationDidFinishLaunching();
    AutoplayOptions ao;
    ao.customers = 3;
    ao.seed = 7;
    Autoplay autoplay(ao);
    while (!capture.director->shouldQuit() && h.time() < 900) {
      autoplay.update();
      h.step();
    }
    customers = size_t(autoplay.summary().customers);
    capture.director = nullptr;
  }
  const cb::Size size(kWidth, kHeight);
  for (auto _ : state) {
    for (auto& entry : capture.busiest) {
      const std::string& scene = entry.first;
      BusiestFrames::Busiest& b = entry.second;
      std::vector<double> frameMs, ratios;
      window->renderer->render(b.list, size);  // warm: pages decoded and uploaded
      window->finish();
      for (int block = 0; block < kBlocks; ++block) {
        double bare = 1e9, full = 1e9;
        for (int round = 0; round < kRoundsPerBlock; ++round) {
          bare = std::min(bare, timedFrame(*window, [] {
                            glBindFramebuffer(GL_FRAMEBUFFER, 0);
                            glViewport(0, 0, kWidth, kHeight);
                            glClearColor(0, 0, 0, 1);
                            glClear(GL_COLOR_BUFFER_BIT);
                          }));
          full = std::min(full,
                          timedFrame(*window, [&] { window->renderer->render(b.list, size); }));
        }
        frameMs.push_back(full * 1e3);
        ratios.push_back(full / bare);
      }
      const bench::Spread ms = bench::Spread::of(frameMs);
      const bench::Spread ratio = bench::Spread::of(ratios);
      state.counters[scene + "_ms"] = ms.median;
      bench::recordFigure({"busiest frame of " + scene + ", 1920 x 1080: wall time",
                           "its fullest frame in an autoplay of " + std::to_string(customers) +
                               " customers (at " + bench::fixed(b.time, 1) + " s, overdraw " +
                               bench::fixed(b.stats.overdraw, 2) + ", blended " +
                               bench::fixed(b.stats.blended, 2) +
                               "), drawn, swapped and finished on llvmpipe; the fastest of " +
                               std::to_string(kRoundsPerBlock) + " in each of " +
                               std::to_string(kBlocks) + " blocks",
                           "at most " + bench::fixed(kGoalFrameMs, 1) + " ms", ms.text(1, " ms"),
                           ms.median <= kGoalFrameMs});
      bench::recordFigure({"busiest frame of " + scene + " / bare frame",
                           "the same blocks: the fastest scene frame over the fastest bare SDL2 + "
                           "GL ES 2 frame (clear, swap, finish), the two drawn in turns in the "
                           "same window",
                           "at most " + bench::fixed(kGoalBareRatio, 1), ratio.text(2),
                           ratio.median <= kGoalBareRatio});
    }
  }
}
BENCHMARK(BM_BusiestFrames)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
