// The pieces of the mate-distance table build: the first pass's rows against the
// plain `standing_of` and `count_successors` on every index, and the drain's
// un-moves, `predecessor_indices`, on valid indices in a fixed shuffled order (the
// drain meets them in queue order, not in index order). The whole build is
// `BM_BuildDistanceTable` in endgame_bench.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "endgame/distance_table.h"
#include "endgame/moves.h"

namespace {

using namespace endgame;

void BM_FirstPassRows(benchmark::State& state) {
  for (auto _ : state) {
    for (uint32_t row = 0; row < index_count >> 6; ++row) benchmark::DoNotOptimize(row_standings(row));
  }
}
BENCHMARK(BM_FirstPassRows)->Unit(benchmark::kMillisecond);

void BM_FirstPassPlain(benchmark::State& state) {
  for (auto _ : state) {
    for (uint64_t h = 0; h < index_count; ++h) {
      const Standing standing = standing_of(h);
      benchmark::DoNotOptimize(standing == Standing::in_play ? count_successors(h) : 0);
    }
  }
}
BENCHMARK(BM_FirstPassPlain)->Unit(benchmark::kMillisecond);

// Every 8th valid index, shuffled by a fixed xorshift.
const std::vector<uint32_t>& shuffled_valid_indices() {
  static const std::vector<uint32_t> indices = [] {
    std::vector<uint32_t> list;
    for (uint32_t h = 0; h < index_count; h += 8)
      if (standing_of(h) != Standing::invalid) list.push_back(h);
    uint64_t x = 88172645463325252u;
    for (size_t i = list.size() - 1; i > 0; --i) {
      x ^= x << 13;
      x ^= x >> 7;
      x ^= x << 17;
      std::swap(list[i], list[x % (i + 1)]);
    }
    return list;
  }();
  return indices;
}

void BM_Unmoves(benchmark::State& state) {
  IndexList list;
  for (auto _ : state) {
    for (const uint32_t h : shuffled_valid_indices()) {
      predecessor_indices(h, list);
      benchmark::DoNotOptimize(list);
    }
  }
}
BENCHMARK(BM_Unmoves)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
