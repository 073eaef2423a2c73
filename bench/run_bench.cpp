// The game binary itself, run as a player would start it: the start-up and the memory of whole
// runs, read from the figures it prints with --stats.
//
// BM_StartUp: the first title frame, from the start of main to the frame on screen (finished),
//   in a window (offscreen) and headless, with the full pack; the window's in turns with the
//   bare SDL2 + GL ES 2 program's first frame (bare_gles2.cpp: a window, a clear, a swap), since
//   the machine's load moves both, and held against it run by run. Goals: the window's at most
//   1.5 times the bare program's (what the game adds to the platform's own start: its shaders,
//   the pack's 49 atlases, the title's pictures, the first frame), headless at most 15 ms.
// BM_ScreenshotMemory: the peak resident memory of a screenshot run of the shop at 3 s against
//   one at 23 s, read in KB. Goal: at most 8 MB more (flat: frames no longer queue up).
// BM_CustomersMemory: the memory the allocator holds at the end of a headless autoplay run of
//   100 customers against one of 1,000, read to the KB (the same seed gives the same figure
//   every run; the resident memory moves by a page or two run to run and is shown beside it).
//   Goal: at most 0.2 KB per customer (it was about 2 KB).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_support.h"

namespace {

constexpr double kGoalWindowOverBare = 1.5, kGoalHeadlessMs = 15;
constexpr int kStartUpRuns = 9;
constexpr double kGoalScreenshotGrowthMb = 8;
constexpr double kGoalKbPerCustomer = 0.2;

std::string dataDir() {
  static const std::string dir = [] {
    char templ[] = "/tmp/cb-run-bench-XXXXXX";
    const char* made = mkdtemp(templ);
    return std::string(made ? made : "/tmp");
  }();
  return dir;
}

// The output of a command (stderr dropped).
std::string output(const std::string& command) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (!getenv("DISPLAY") && !getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::string out;
  if (FILE* p = popen((command + " 2>/dev/null").c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
  }
  return out;
}

// The output of the game binary run with these arguments (and --stats).
std::string run(const std::string& args) {
  std::string command(1, '\'');
  command += bench::gameBinary() + "' --data-dir '" + dataDir() + "' --stats " + args;
  return output(command);
}

// The number after "key=" in the output; -1 when it is not there.
double figure(const std::string& out, const std::string& key) {
  const size_t at = out.find(" " + key + "=");
  if (at == std::string::npos) return -1;
  return std::strtod(out.c_str() + at + key.size() + 2, nullptr);
}

void BM_StartUp(benchmark::State& state) {
  std::vector<double> window, bare, ratio, headless;
  for (auto _ : state) {
    for (int i = 0; i < kStartUpRuns; ++i) {
      const double w = figure(run("--run-for 0.01"), "first_frame_ms");
      std::string bareCommand(1, '\'');
      bareCommand += bench::bareBinary() + "'";
      const double b = figure(output(bareCommand), "first_frame_ms");
      const double h = figure(run("--headless --run-for 0.01"), "first_frame_ms");
      if (w < 0 || b <= 0 || h < 0) {
        state.SkipWithError("a run printed no start-up figure");
        return;
      }
      window.push_back(w);
      bare.push_back(b);
      ratio.push_back(w / b);
      headless.push_back(h);
    }
  }
  const bench::Spread w = bench::Spread::of(window), b = bench::Spread::of(bare),
                      r = bench::Spread::of(ratio), h = bench::Spread::of(headless);
  state.counters["window_ms"] = w.median;
  state.counters["bare_ms"] = b.median;
  state.counters["headless_ms"] = h.median;
  bench::recordFigure({"start-up: first title frame in a window / bare SDL2 + GL ES 2 first frame",
                       "start of main to the frame on screen, offscreen window 1280 x 720, full "
                       "pack, each run beside a run of the bare program, " +
                           std::to_string(kStartUpRuns) + " pairs (game " + w.text(0, " ms") +
                           ", bare " + b.text(0, " ms") + ")",
                       "at most " + bench::fixed(kGoalWindowOverBare, 1), r.text(2),
                       r.median <= kGoalWindowOverBare});
  bench::recordFigure({"start-up: first title frame headless",
                       "start of main to the first frame, headless, full pack, " +
                           std::to_string(kStartUpRuns) + " runs",
                       "at most " + bench::fixed(kGoalHeadlessMs, 0) + " ms", h.text(1, " ms"),
                       h.median <= kGoalHeadlessMs});
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ScreenshotMemory(benchmark::State& state) {
  double early = -1, late = -1;
  const std::string shot = dataDir() + "/shot.png";
  for (auto _ : state) {
    const std::string shop =
        "--start Main_Level --mode WIN --animal CATE --screenshot '" + shot + "' --at ";
    early = figure(run(shop + "3"), "peak_rss_kb") / 1024;
    late = figure(run(shop + "23"), "peak_rss_kb") / 1024;
  }
  if (early < 0 || late < 0) state.SkipWithError("the game printed no memory figure");
  const double growth = late - early;
  state.counters["peak_at_3s_mb"] = early;
  state.counters["peak_at_23s_mb"] = late;
  bench::recordFigure({"memory: screenshot run, 20 s more of frames",
                       "peak resident memory of --screenshot --at 23 less --at 3 (shop, 1280 x "
                       "720; " +
                           bench::fixed(early, 0) + " MB and " + bench::fixed(late, 0) + " MB)",
                       "at most " + bench::fixed(kGoalScreenshotGrowthMb, 0) + " MB",
                       bench::fixed(growth, 2) + " MB",
                       early >= 0 && growth <= kGoalScreenshotGrowthMb});
}
BENCHMARK(BM_ScreenshotMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_CustomersMemory(benchmark::State& state) {
  double fewHeap = -1, manyHeap = -1, fewRss = -1, manyRss = -1;
  for (auto _ : state) {
    const std::string few = run("--headless --seed 7 --autoplay 100");
    const std::string many = run("--headless --seed 7 --autoplay 1000");
    fewHeap = figure(few, "heap_kb"), manyHeap = figure(many, "heap_kb");
    fewRss = figure(few, "rss_kb"), manyRss = figure(many, "rss_kb");
  }
  if (fewHeap <= 0 || manyHeap <= 0) state.SkipWithError("the game printed no memory figure");
  const double kbPerCustomer = (manyHeap - fewHeap) / 900.0;
  state.counters["heap_100_kb"] = fewHeap;
  state.counters["heap_1000_kb"] = manyHeap;
  bench::recordFigure({"memory: headless autoplay, per customer",
                       "the allocator's memory in use at the end of 1,000 customers less 100, over "
                       "900 (" +
                           bench::fixed(fewHeap, 0) + " KB and " + bench::fixed(manyHeap, 0) +
                           " KB; resident " + bench::fixed(fewRss, 0) + " KB and " +
                           bench::fixed(manyRss, 0) + " KB)",
                       "at most " + bench::fixed(kGoalKbPerCustomer, 1) + " KB",
                       bench::fixed(kbPerCustomer, 3) + " KB",
                       fewHeap > 0 && kbPerCustomer <= kGoalKbPerCustomer});
}
BENCHMARK(BM_CustomersMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
