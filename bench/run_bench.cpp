// The game binary itself, run as a player would start it: the start-up and the memory of whole
// runs, read from the figures it prints with --stats.
//
// BM_StartUp: the first title frame, from the process start to the frame on screen, in a window
//   (offscreen) and headless, the median of 5 runs each with the full pack. Goals: the window's
//   at most 240 ms (what the first title frame took with the small pack before pages were
//   decoded at their first draw), headless at most 30 ms.
// BM_ScreenshotMemory: the peak resident memory of a screenshot run of the shop at 3 s against
//   one at 23 s. Goal: at most 8 MB more (flat: frames no longer queue up).
// BM_CustomersMemory: the resident memory at the end of a headless autoplay run of 100 customers
//   against one of 1,000. Goal: at most 0.2 KB per customer (it was about 2 KB).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_support.h"

namespace {

constexpr double kGoalWindowMs = 240, kGoalHeadlessMs = 30;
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

// The output of the game binary run with these arguments (and --stats).
std::string run(const std::string& args) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (!getenv("DISPLAY") && !getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::string command(1, '\'');
  command += bench::gameBinary() + "' --data-dir '" + dataDir() + "' --stats " + args +
             " 2>/dev/null";
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
  }
  return out;
}

// The number after "key=" in the output; -1 when it is not there.
double figure(const std::string& out, const std::string& key) {
  const size_t at = out.find(" " + key + "=");
  if (at == std::string::npos) return -1;
  return std::strtod(out.c_str() + at + key.size() + 2, nullptr);
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? -1 : v[v.size() / 2];
}

void BM_StartUp(benchmark::State& state) {
  double window = -1, headless = -1;
  for (auto _ : state) {
    std::vector<double> w, h;
    for (int i = 0; i < 5; ++i) {
      w.push_back(figure(run("--run-for 0.01"), "first_frame_ms"));
      h.push_back(figure(run("--headless --run-for 0.01"), "first_frame_ms"));
    }
    window = median(w);
    headless = median(h);
  }
  if (window < 0 || headless < 0) state.SkipWithError("the game printed no start-up figure");
  state.counters["window_ms"] = window;
  state.counters["headless_ms"] = headless;
  bench::recordFigure({"start-up: first title frame in a window",
                       "process start to the frame "
                       "on screen, offscreen window, full pack, median of 5 runs",
                       "at most " + bench::fixed(kGoalWindowMs, 0) + " ms",
                       bench::fixed(window, 0) + " ms", window >= 0 && window <= kGoalWindowMs});
  bench::recordFigure({"start-up: first title frame headless",
                       "process start to the first "
                       "frame, headless, full pack, median of 5 runs",
                       "at most " + bench::fixed(kGoalHeadlessMs, 0) + " ms",
                       bench::fixed(headless, 1) + " ms",
                       headless >= 0 && headless <= kGoalHeadlessMs});
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ScreenshotMemory(benchmark::State& state) {
  double early = -1, late = -1;
  const std::string shot = dataDir() + "/shot.png";
  for (auto _ : state) {
    const std::string shop =
        "--start Main_Level --mode WIN --animal CATE --screenshot '" + shot + "' --at ";
    early = figure(run(shop + "3"), "peak_rss_mb");
    late = figure(run(shop + "23"), "peak_rss_mb");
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
                       bench::fixed(growth, 1) + " MB",
                       early >= 0 && growth <= kGoalScreenshotGrowthMb});
}
BENCHMARK(BM_ScreenshotMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_CustomersMemory(benchmark::State& state) {
  double few = -1, many = -1;
  for (auto _ : state) {
    few = figure(run("--headless --seed 7 --autoplay 100"), "rss_mb");
    many = figure(run("--headless --seed 7 --autoplay 1000"), "rss_mb");
  }
  if (few < 0 || many < 0) state.SkipWithError("the game printed no memory figure");
  const double kbPerCustomer = (many - few) * 1024.0 / 900.0;
  state.counters["rss_100_mb"] = few;
  state.counters["rss_1000_mb"] = many;
  bench::recordFigure({"memory: headless autoplay, per customer",
                       "resident memory at the end of 1,000 customers less 100, over 900 (" +
                           bench::fixed(few, 1) + " MB and " + bench::fixed(many, 1) + " MB)",
                       "at most " + bench::fixed(kGoalKbPerCustomer, 1) + " KB",
                       bench::fixed(kbPerCustomer, 2) + " KB",
                       few >= 0 && kbPerCustomer <= kGoalKbPerCustomer});
}
BENCHMARK(BM_CustomersMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
