// The exhaustive step of `vostrel_brute_xq`: its two searches over the whole
// arrangement space, the cost of a search by budget, and the whole program on its
// two heaviest kinds of input (the full space many times; many one-layer tests).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "adjacent_swaps/arrangement_search.h"
#include "adjacent_swaps/breadth_first.h"
#include "tests/harness/run_program.h"

namespace {

// Shuffles of "123456789": every one of the 362880 arrangements is within 36 swaps.
std::vector<std::vector<uint8_t>> shuffled_nines(size_t count) {
  std::mt19937 rng(1);
  std::vector<std::vector<uint8_t>> tests(count, std::vector<uint8_t>(9));
  for (auto& digits : tests) {
    std::iota(digits.begin(), digits.end(), uint8_t{0});
    std::shuffle(digits.begin(), digits.end(), rng);
  }
  return tests;
}

// The two searches on the same ten start codes, k = 40.
template <int32_t (*search)(int32_t, size_t, int64_t)>
void BM_WholeSpace(benchmark::State& state) {
  std::vector<int32_t> starts;
  for (const auto& digits : shuffled_nines(10)) starts.push_back(breadth_first::start_code(digits));
  for (auto _ : state) {
    for (const int32_t start : starts) benchmark::DoNotOptimize(search(start, 9, 40));
  }
  state.SetItemsProcessed(state.iterations() * 10);
  state.SetLabel("items = tests");
}
BENCHMARK(BM_WholeSpace<breadth_first::smallest_arrangement_code>)
    ->Name("BM_WholeSpaceByArrangements")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeSpace<breadth_first::smallest_code>)
    ->Name("BM_WholeSpaceByCodes")
    ->Unit(benchmark::kMillisecond);

// One test of "987654321" by budget: a search should cost what its layers reach.
void BM_ByBudget(benchmark::State& state) {
  const std::vector<uint8_t> digits{8, 7, 6, 5, 4, 3, 2, 1, 0};
  const int64_t k = state.range(0);
  for (auto _ : state) benchmark::DoNotOptimize(breadth_first::smallest_reachable(digits, k));
}
BENCHMARK(BM_ByBudget)->DenseRange(0, 6)->Arg(12)->Arg(40)->Unit(benchmark::kMicrosecond);

std::string whole_space_input() {
  std::string input = "100\n";
  for (const auto& digits : shuffled_nines(100)) {
    for (const uint8_t d : digits) input += static_cast<char>('1' + d);
    input += " 40\n";
  }
  return input;
}

std::string one_layer_input() {
  std::string input = "20000\n";
  for (int test = 0; test < 20000; ++test) input += "987654321 1\n";
  return input;
}

void run_program(benchmark::State& state, const std::string& input) {
  long peak_kib = 0;
  for (auto _ : state) {
    const harness::RunResult result = harness::run_with_input(PROGRAM_PATH_VOSTREL_BRUTE_XQ, input);
    if (!result.exited() || result.exit_status != 0) state.SkipWithError("the program failed");
    peak_kib = std::max(peak_kib, result.peak_memory_kib);
  }
  state.counters["peak_KiB"] = static_cast<double>(peak_kib);
}

// 100 shuffles of "123456789" with k = 40.
void BM_ProgramWholeSpace(benchmark::State& state) { run_program(state, whole_space_input()); }
BENCHMARK(BM_ProgramWholeSpace)->Unit(benchmark::kMillisecond)->UseRealTime();

// 20000 tests of "987654321 1".
void BM_ProgramOneLayer(benchmark::State& state) { run_program(state, one_layer_input()); }
BENCHMARK(BM_ProgramOneLayer)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
