// The answer for one line, and a whole run of the program over 10^6 lines.
#include <benchmark/benchmark.h>

#include <string>

#include "tests/harness/run_program.h"
#include "triangular/triangular.h"

namespace {

constexpr int lines = 1'000'000;

std::string many_sets() {
  std::string input;
  for (int line = 0; line < lines; ++line) input += " {1,2,3,4,5,6,7}\xC2\xA0\r\n";
  return input;
}

void BM_TriangleIndex(benchmark::State& state) {
  const std::string line = " {1,2,3,4,5,6,7}\xC2\xA0\r\n";
  for (auto _ : state) benchmark::DoNotOptimize(triangular::triangle_index(triangular::trim(line)));
}
BENCHMARK(BM_TriangleIndex);

void BM_ProgramRun(benchmark::State& state) {
  const std::string input = many_sets();
  for (auto _ : state) benchmark::DoNotOptimize(harness::run_with_input(PROGRAM_PATH_TRIANGULAR_SETS, input));
  state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(BM_ProgramRun)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
