// The two heavy passes of the endgame generators: the mate-distance table build
// of `deep_positions` (target: well under a second with its selection) and the
// orphan selection of `orphan_positions` (target: under a tenth of a second).
#include <benchmark/benchmark.h>

#include "endgame/deep_selection.h"
#include "endgame/distance_table.h"
#include "endgame/orphans.h"

namespace {

void BM_BuildDistanceTable(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(endgame::build_distance_table());
}
BENCHMARK(BM_BuildDistanceTable)->Unit(benchmark::kMillisecond);

void BM_ChooseDeepPositions(benchmark::State& state) {
  const endgame::DistanceTable table = endgame::build_distance_table();
  for (auto _ : state) benchmark::DoNotOptimize(endgame::choose_deep_positions({76, 216}, table));
}
BENCHMARK(BM_ChooseDeepPositions)->Unit(benchmark::kMillisecond);

void BM_CollectOrphans(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(endgame::collect_orphans());
}
BENCHMARK(BM_CollectOrphans)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
