// The reading and the split of a walk over 10^6 stops, in-process and as a whole
// run of the program (whose standard streams stay synchronised with stdio).
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "rides/rides.h"
#include "tests/harness/run_program.h"

namespace {

constexpr uint32_t stops = 1'000'000;

// Labels 0, 2, 5, 7, 10, ...: steps of 2 and 3 alternate, so every step is a ride.
std::string many_rides_test() {
  std::string input = std::to_string(stops) + "\n";
  int64_t label = 0;
  for (uint32_t stop = 1; stop <= stops; ++stop) {
    input += std::to_string(label) + ' ';
    label += stop % 2 == 1 ? 2 : 3;
  }
  return input + "\n1 " + std::to_string(stops) + "\n";
}

const std::string input = many_rides_test();

void BM_ReadTest(benchmark::State& state) {
  for (auto _ : state) {
    std::istringstream in(input);
    benchmark::DoNotOptimize(rides::read_test(in));
  }
  state.SetItemsProcessed(state.iterations() * stops);
}
BENCHMARK(BM_ReadTest)->Unit(benchmark::kMillisecond);

void BM_SplitWalk(benchmark::State& state) {
  std::istringstream in(input);
  const rides::RideTest test = rides::read_test(in);
  for (auto _ : state) benchmark::DoNotOptimize(rides::split_walk(test.labels, test.s, test.t));
  state.SetItemsProcessed(state.iterations() * stops);
}
BENCHMARK(BM_SplitWalk)->Unit(benchmark::kMillisecond);

void BM_ProgramRun(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(harness::run_with_input(PROGRAM_PATH_C08E1_QUENDAL_QZ_MAIN, input));
  state.SetItemsProcessed(state.iterations() * stops);
}
BENCHMARK(BM_ProgramRun)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
