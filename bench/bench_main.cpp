// The benchmarks' main: Google Benchmark runs them, then one table says what was measured, how,
// the goal and today's figure. A missed goal makes the run fail (exit code 1).

#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/bench_support.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  bool allMet = true;
  const std::string table = bench::figureTable(allMet);
  std::printf("\n%s\n%s\n", table.c_str(),
              allMet ? "every goal met" : "GOALS MISSED: see the lines marked NO");
  return allMet ? 0 : 1;
}
