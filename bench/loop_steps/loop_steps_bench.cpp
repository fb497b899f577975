// tarno5_scanline_ok on n = 2147483647 and 10^6 rules of three shapes: (a) forward
// jumps that the walk takes one after another, (b) starts and targets spread
// evenly, (c) distinct random starts, a tenth of the rules targeting the next start
// (chains) and the rest landing halfway to it, in shuffled order. For each: `work`
// alone, the reading of the test text, and the whole program on that text (where
// reading is most of the cost). Alongside, the plain reading and walk that the fast
// paths replaced, for the ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "loop_steps/loop_text.h"
#include "loop_steps/work.h"
#include "tests/harness/run_program.h"
#include "tests/loop_steps/plain_loop_steps.h"

namespace {

constexpr int32_t largest_n = 2147483647;
constexpr int32_t rule_count = 1'000'000;

struct Rules {
  std::vector<int32_t> starts;
  std::vector<int32_t> targets;
};

// (a) Rule i jumps from 2000 i + 1 to 2000 i + 1000: the walk takes every jump.
Rules forward_rules(int32_t m) {
  Rules rules;
  for (int32_t i = 0; i < m; ++i) {
    rules.starts.push_back(2000 * i + 1);
    rules.targets.push_back(2000 * i + 1000);
  }
  return rules;
}

// (b) Starts and targets uniform below 2147483646.
Rules random_rules(int32_t m) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int32_t> position(0, largest_n - 2);
  Rules rules;
  for (int32_t i = 0; i < m; ++i) {
    rules.starts.push_back(position(random));
    rules.targets.push_back(position(random));
  }
  return rules;
}

// (c) Distinct random starts; a tenth of the rules target the next start, the rest
// land halfway to it (the last start's halfway to n); shuffled.
Rules chained_rules(int32_t m) {
  std::mt19937 random(11);
  std::uniform_int_distribution<int32_t> position(0, largest_n - 2);
  std::vector<int32_t> starts;
  while (starts.size() < static_cast<size_t>(m)) {
    while (starts.size() < static_cast<size_t>(m)) starts.push_back(position(random));
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
  }
  std::vector<std::pair<int32_t, int32_t>> pairs;
  for (size_t k = 0; k < starts.size(); ++k) {
    const int64_t next = k + 1 < starts.size() ? starts[k + 1] : largest_n;
    const bool chain = k + 1 < starts.size() && random() % 10 == 0;
    pairs.emplace_back(starts[k], chain ? next : (starts[k] + next) / 2);
  }
  std::shuffle(pairs.begin(), pairs.end(), random);
  Rules rules;
  for (const auto& [start, target] : pairs) {
    rules.starts.push_back(start);
    rules.targets.push_back(target);
  }
  return rules;
}

const Rules& rules_of(int shape) {
  static const Rules shapes[] = {forward_rules(rule_count), random_rules(rule_count),
                                 chained_rules(rule_count)};
  return shapes[shape];
}

std::string test_text(const Rules& rules) {
  std::string text = "{0, " + std::to_string(largest_n);
  for (size_t i = 0; i < rules.starts.size(); ++i) {
    text += ", " + std::to_string(rules.starts[i]) + ", " + std::to_string(rules.targets[i]);
  }
  return text + " }\n";
}

const std::string& text_of(int shape) {
  static const std::string texts[] = {test_text(rules_of(0)), test_text(rules_of(1)), test_text(rules_of(2))};
  return texts[shape];
}

template <class Work>
void run_work(benchmark::State& state, Work work) {
  const Rules& rules = rules_of(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(work(largest_n, rules.starts, rules.targets));
  state.SetItemsProcessed(state.iterations() * rule_count);
}

void BM_Work(benchmark::State& state) { run_work(state, loop_steps::work); }
void BM_PlainWork(benchmark::State& state) { run_work(state, loop_steps::plain::work); }
BENCHMARK(BM_Work)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWork)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

template <class Read>
void run_reading(benchmark::State& state, Read read) {
  const std::string& text = text_of(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::istringstream in(text);
    benchmark::DoNotOptimize(read(in));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void BM_ReadLoopTest(benchmark::State& state) { run_reading(state, loop_steps::read_loop_test); }
void BM_PlainReadLoopTest(benchmark::State& state) { run_reading(state, loop_steps::plain::read_loop_test); }
BENCHMARK(BM_ReadLoopTest)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainReadLoopTest)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The whole program, the text as its standard input (peak memory: /usr/bin/time -v
// on the program, since the harness's figure includes this process). The second
// argument 1 runs the program at the path in LOOP_STEPS_BASELINE instead (the
// build before, for the ratio); run with --benchmark_repetitions=11
// --benchmark_enable_random_interleaving=true so that the two alternate.
void BM_ProgramRun(benchmark::State& state) {
  const std::string& text = text_of(static_cast<int>(state.range(0)));
  const char* baseline = std::getenv("LOOP_STEPS_BASELINE");
  if (state.range(1) == 1 && baseline == nullptr) {
    state.SkipWithError("LOOP_STEPS_BASELINE is not set");
    return;
  }
  const std::string program = state.range(1) == 1 ? baseline : PROGRAM_PATH_TARNO5_SCANLINE_OK;
  for (auto _ : state) {
    const harness::RunResult r = harness::run_with_input(program, text);
    if (r.exit_status != 0) state.SkipWithError("the program failed");
  }
}
BENCHMARK(BM_ProgramRun)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
