// The walk cost of tarno5_scanline_ok for up to 10^6 rules with n = 2147483647:
// `work` alone (forward jumps that the walk takes one after another, and random
// rules), the reading of the test text, and the whole program on that text.
#include <benchmark/benchmark.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "loop_steps/loop_text.h"
#include "loop_steps/work.h"
#include "tests/harness/run_program.h"

namespace {

constexpr int32_t largest_n = 2147483647;

struct Rules {
  std::vector<int32_t> starts;
  std::vector<int32_t> targets;
};

// Rule i jumps from 2000 i + 1 to 2000 i + 1000: the walk takes every jump.
Rules forward_rules(int32_t m) {
  Rules rules;
  for (int32_t i = 0; i < m; ++i) {
    rules.starts.push_back(2000 * i + 1);
    rules.targets.push_back(2000 * i + 1000);
  }
  return rules;
}

Rules random_rules(int32_t m) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int32_t> position(0, largest_n - 1);
  Rules rules;
  for (int32_t i = 0; i < m; ++i) {
    rules.starts.push_back(position(random));
    rules.targets.push_back(position(random));
  }
  return rules;
}

std::string test_text(const Rules& rules) {
  std::string text = "{0, " + std::to_string(largest_n);
  for (size_t i = 0; i < rules.starts.size(); ++i) {
    text += ", " + std::to_string(rules.starts[i]) + ", " + std::to_string(rules.targets[i]);
  }
  return text + " }\n";
}

void BM_WorkForwardJumps(benchmark::State& state) {
  const Rules rules = forward_rules(static_cast<int32_t>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(loop_steps::work(largest_n, rules.starts, rules.targets));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WorkForwardJumps)->RangeMultiplier(10)->Range(10'000, 1'000'000)->Unit(benchmark::kMillisecond);

void BM_WorkRandomRules(benchmark::State& state) {
  const Rules rules = random_rules(1'000'000);
  for (auto _ : state) {
    benchmark::DoNotOptimize(loop_steps::work(largest_n, rules.starts, rules.targets));
  }
  state.SetItemsProcessed(state.iterations() * 1'000'000);
}
BENCHMARK(BM_WorkRandomRules)->Unit(benchmark::kMillisecond);

void BM_ReadLoopTest(benchmark::State& state) {
  const std::string text = test_text(forward_rules(1'000'000));
  for (auto _ : state) {
    std::istringstream in(text);
    benchmark::DoNotOptimize(loop_steps::read_loop_test(in));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ReadLoopTest)->Unit(benchmark::kMillisecond);

void BM_ProgramRun(benchmark::State& state) {
  const std::string text = test_text(forward_rules(1'000'000));
  for (auto _ : state) {
    const harness::RunResult r = harness::run_with_input(PROGRAM_PATH_TARNO5_SCANLINE_OK, text);
    if (r.exit_status != 0) state.SkipWithError("the program failed");
  }
}
BENCHMARK(BM_ProgramRun)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
