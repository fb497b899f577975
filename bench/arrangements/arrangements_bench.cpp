// The table set-up and the full answers of the arrangement solutions at
// A = B = C = 10^7 (tables of 3 * 10^7 + 1 entries), in process and as a whole run
// of the reference solution, where first touching the tables' 480 MB counts too.
#include <benchmark/benchmark.h>

#include "arrangements/formula.h"
#include "arrangements/segments.h"
#include "common/modular.h"
#include "tests/harness/run_program.h"

namespace {

constexpr int32_t count = 10'000'000;

void BM_BuildTables(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(modular::build_tables(3 * int64_t{count}));
  state.SetItemsProcessed(state.iterations() * 3 * int64_t{count});
}
BENCHMARK(BM_BuildTables)->Unit(benchmark::kMillisecond);

void BM_FormulaAnswer(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(arrangements::count_by_formula(count, count, count));
}
BENCHMARK(BM_FormulaAnswer)->Unit(benchmark::kMillisecond);

void BM_SegmentsAnswer(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        arrangements::count_by_segments(count, count, count, arrangements::OddGapChoice::counted));
  }
}
BENCHMARK(BM_SegmentsAnswer)->Unit(benchmark::kMillisecond);

void BM_FormulaProgramRun(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        harness::run_with_input(PROGRAM_PATH_TARNO5_FORMULA_MODEL, "10000000 10000000 10000000"));
  }
}
BENCHMARK(BM_FormulaProgramRun)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
