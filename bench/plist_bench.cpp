// Reading a plist with one large dictionary through the build's reader (parsePlistBytes, the
// guard first). libplist fills a dictionary in time growing with the square of its keys past its
// table's 4096 chains; such a text goes to rapidxml, so the time per key stays flat.
//
// BM_ReadLargeDictionary/N: a dictionary of N keys (up to the guard's 50,000). Goal: a key of the
//   largest costs at most twice a key of a dictionary of 4,000.

#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "bench/bench_support.h"
#include "engine/assets/asset_store.h"
#include "engine/core/value.h"

namespace {

constexpr double kGoalPerKeyGrowth = 2.0;
constexpr int kSmall = 4000;
constexpr int kLarge = 48000;

std::map<int, double> usPerKey;

std::string dictionaryText(int keys) {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n";
  for (int i = 0; i < keys; ++i)
    out += "<key>WEAR_" + std::to_string(i) + "</key><string>412,300</string>\n";
  return out + "</dict></plist>\n";
}

void BM_ReadLargeDictionary(benchmark::State& state) {
  const int keys = static_cast<int>(state.range(0));
  const std::string text = dictionaryText(keys);
  double total = 0;
  for (auto _ : state) {
    const double t0 = bench::wallSeconds();
    cb::Value v;
    std::string error;
    if (!cb::parsePlistBytes(text.data(), text.size(), "Data_V2.plist", v, error))
      state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(v);
    total += bench::wallSeconds() - t0;
  }
  usPerKey[keys] = total / double(state.iterations()) / keys * 1e6;
  state.counters["us_per_key"] = usPerKey[keys];
  if (usPerKey.count(kSmall) && usPerKey.count(kLarge)) {
    const double growth = usPerKey[kLarge] / usPerKey[kSmall];
    bench::recordFigure({"plist: time per key, 48,000 keys against 4,000",
                         "one dictionary read through the guard and the build's reader (" +
                             bench::fixed(usPerKey[kLarge], 2) + " against " +
                             bench::fixed(usPerKey[kSmall], 2) + " us a key)",
                         "at most " + bench::fixed(kGoalPerKeyGrowth, 1) + " times",
                         bench::fixed(growth, 2), growth <= kGoalPerKeyGrowth});
  }
}
BENCHMARK(BM_ReadLargeDictionary)
    ->Arg(kSmall)
    ->Arg(16000)
    ->Arg(kLarge)
    ->Unit(benchmark::kMillisecond);

}  // namespace
