// A full album (200 items, the newest 200 the album keeps) opened and paged through with the real
// GL ES 2 renderer in a hidden 1280 x 720 window.
//
// Opening: the scene reads album.plist (200 records), builds its first two pages (four cards, each
// the item drawn from its recipe with its animal's face) and draws its first frame. Goal: the
// game's own work for it (this thread's CPU: reading, building, the frame step and the renderer's
// calls, without the GL driver's rasterizer threads, which are Mesa's software GPU here) within
// one frame at 60 Hz, 16.7 ms, held against the median of 7 openings once the pictures' pages
// are up; the first opening (its pages decoded) and the wall time with glFinish are shown beside.
//
// Paging: the turns to the last pages and back (48 each way), the frame of each turn's start (the
// one that builds the next two pages), measured the same way, goal the same. And the memory stays
// flat: the heap after paging to the end and back is where it was on the second pages (goal: at
// most 64 KB more), the live nodes exactly so.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "game/album/album.h"
#include "game/album/album_scene.h"
#include "game/app/scene_registry.h"
#include "game/core/catalogue.h"
#include "game/workshop_shoes/shoe_upper.h"
#include "platform/core/run_options.h"
#include "platform/gles2/gles2_renderer.h"
#include "platform/headless/harness.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr double kFrameBudgetMs = 1000.0 / 60.0;

// Item n of a long play: the 16 items in turn, each with the first decoration of its line's
// choices, the shoes in the paints in turn.
AlbumRecord itemNumber(int n) {
  AlbumRecord r;
  const int line = 1 + n % 3;
  r.made.line = *productLineNumbered(line);
  r.made.item = 1 + (n / 3) % lineItemCount(line);
  if (line == 3) r.made.colour = shoeColourTable()[static_cast<size_t>(n) % SHOE_COLOUR_COUNT];
  r.animal = ALL_ANIMALS[static_cast<size_t>(n) % ALL_ANIMALS.size()];
  r.date = {2024, 1 + n % 12, 1 + n % 28};
  return r;
}

double msSince(double start) {
  return (bench::wallSeconds() - start) * 1e3;
}

void BM_FullAlbum(benchmark::State& state) {
  std::string error;
  static std::unique_ptr<bench::GlWindow> window =
      bench::GlWindow::open(cb::Size(kWidth, kHeight), error);
  if (!window) {
    state.SkipWithError(("no GL ES 2 context: " + error).c_str());
    return;
  }
  std::vector<double> opens, turns, openWalls, turnWalls;
  double firstOpen = 0;
  long heapGrowth = 0;
  long nodeGrowth = 0;
  size_t heapOnSecondPages = 0, nodesOnSecondPages = 0;
  for (auto _ : state) {
    cb::headless::HarnessOptions options;
    options.window = cb::Size(kWidth, kHeight);
    options.assets = bench::packFolder();
    options.renderer = window->renderer.get();
    cb::headless::Harness h(options);
    {
      Album album = Album::ofThisGame();
      for (int n = 0; n < static_cast<int>(Album::kMaxItems); ++n) album.add(itemNumber(n));
    }
    cb::Director& director = h.engine().director();
    AlbumScene* scene = nullptr;
    for (int i = 0; i < 8; ++i) {
      const double start = bench::wallSeconds();
      const double cpu = bench::threadCpuSeconds();
      scene = createScene<AlbumScene>();
      h.runScene(scene);
      director.stepFrame(1.f / 60, true);
      const double cpuMs = (bench::threadCpuSeconds() - cpu) * 1e3;
      window->finish();
      if (i == 0) {
        firstOpen = cpuMs;
      } else {
        opens.push_back(cpuMs);
        openWalls.push_back(msSince(start));
      }
      h.advance(0.5f);
    }
    // Paging to the last pages and back; the heap and the nodes on the second pages first.
    scene->turnPages(+1);
    h.advance(0.5f);
    const size_t heapBefore = cb::core::heapBytes();
    const size_t nodesBefore = h.engine().liveNodeCount();
    for (int direction : {+1, -1}) {
      for (;;) {
        const AlbumView v = scene->view();
        if (direction > 0 ? v.next == nullptr : v.spread <= 1) break;
        const double start = bench::wallSeconds();
        const double cpu = bench::threadCpuSeconds();
        scene->turnPages(direction);
        director.stepFrame(1.f / 60, true);
        turns.push_back((bench::threadCpuSeconds() - cpu) * 1e3);
        window->finish();
        turnWalls.push_back(msSince(start));
        h.advance(0.4f);
      }
    }
    heapOnSecondPages = heapBefore;
    nodesOnSecondPages = nodesBefore;
    heapGrowth = static_cast<long>(cb::core::heapBytes()) - static_cast<long>(heapBefore);
    nodeGrowth = static_cast<long>(h.engine().liveNodeCount()) - static_cast<long>(nodesBefore);
  }
  const bench::Spread open = bench::Spread::of(opens);
  const bench::Spread turn = bench::Spread::of(turns);
  state.counters["open_ms"] = open.median;
  state.counters["turn_ms"] = turn.median;
  bench::recordFigure({"album: a full album opens",
                       "200 items: read, first two pages built, first frame drawn; this thread's "
                       "CPU, 1280 x 720, 7 openings (the very first, its pages decoded: " +
                           bench::fixed(firstOpen) + " ms; wall time with glFinish " +
                           bench::Spread::of(openWalls).text(1, " ms") + ")",
                       "at most " + bench::fixed(kFrameBudgetMs) + " ms", open.text(1, " ms"),
                       open.median <= kFrameBudgetMs});
  bench::recordFigure({"album: a page turn",
                       "the frame that builds the next two pages, " + std::to_string(turns.size()) +
                           " turns; this thread's CPU (wall time with glFinish " +
                           bench::Spread::of(turnWalls).text(1, " ms") + ")",
                       "at most " + bench::fixed(kFrameBudgetMs) + " ms", turn.text(1, " ms"),
                       turn.median <= kFrameBudgetMs});
  bench::recordFigure(
      {"album: memory while paging",
       "heap and live nodes after " + std::to_string(turns.size()) +
           " turns to the end and back, less on the second pages (" +
           bench::fixed(heapOnSecondPages / 1048576.0) + " MB of heap and " +
           std::to_string(nodesOnSecondPages) + " nodes there, the album's 200 records among them)",
       "at most 64 KB, 0 nodes",
       bench::fixed(heapGrowth / 1024.0) + " KB, " + std::to_string(nodeGrowth) + " nodes",
       heapGrowth <= 64 * 1024 && nodeGrowth == 0});
}
BENCHMARK(BM_FullAlbum)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
