// The two adjacent-swap steps on their largest inputs, the whole frame (reader,
// step, output buffer) on many small tests, and a whole run of the greedy program
// on them. Output goes to /dev/null.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "adjacent_swaps/breadth_first.h"
#include "adjacent_swaps/greedy.h"
#include "adjacent_swaps/swap_frame.h"
#include "tests/harness/run_program.h"

namespace {

std::vector<uint8_t> random_digits(std::mt19937& rng, size_t n) {
  std::uniform_int_distribution<int> digit(0, 8);
  std::vector<uint8_t> digits(n);
  for (uint8_t& d : digits) d = static_cast<uint8_t>(digit(rng));
  return digits;
}

// 100 tests of 9 distinct digits with k = 40: every one of the 362880 arrangements
// is reached.
void BM_BruteWholeArrangementSpace(benchmark::State& state) {
  std::mt19937 rng(1);
  std::vector<std::vector<uint8_t>> tests(100, std::vector<uint8_t>(9));
  for (auto& digits : tests) {
    std::iota(digits.begin(), digits.end(), uint8_t{0});
    std::shuffle(digits.begin(), digits.end(), rng);
  }
  for (auto _ : state) {
    for (const auto& digits : tests) benchmark::DoNotOptimize(breadth_first::smallest_reachable(digits, 40));
  }
  state.SetItemsProcessed(state.iterations() * 100);
  state.SetLabel("items = tests");
}
BENCHMARK(BM_BruteWholeArrangementSpace)->Unit(benchmark::kMillisecond);

// 10^5 tests of nine equal digits: each reaches one arrangement only, so the cost
// is the set-up of each search.
void BM_BruteManySmallSearches(benchmark::State& state) {
  const std::vector<uint8_t> digits(9, 0);
  for (auto _ : state) {
    for (int test = 0; test < 100000; ++test) {
      benchmark::DoNotOptimize(breadth_first::smallest_reachable(digits, 40));
    }
  }
  state.SetItemsProcessed(state.iterations() * 100000);
  state.SetLabel("items = tests");
}
BENCHMARK(BM_BruteManySmallSearches)->Unit(benchmark::kMillisecond);

// The longest string that the 16-bit counters take to the end: "1" to "8" 65535
// times each and "9" 65536 times, shuffled, with a budget that sorts it.
void BM_GreedyLongestWithoutWrap(benchmark::State& state) {
  std::vector<uint8_t> digits;
  for (uint8_t d = 0; d < 9; ++d) digits.insert(digits.end(), d == 8 ? 65536 : 65535, d);
  std::mt19937 rng(2);
  std::shuffle(digits.begin(), digits.end(), rng);
  greedy::Workspace work;
  for (auto _ : state) benchmark::DoNotOptimize(greedy::smallest_reachable(digits, int64_t{1} << 50, work));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(digits.size()));
  state.SetLabel("items = characters");
}
BENCHMARK(BM_GreedyLongestWithoutWrap)->Unit(benchmark::kMillisecond);

// One string of 10^6 random digits with a large budget. Some digit occurs more
// than 65536 times, so its counter wraps and the step stops on a check a little
// after pass 65536; the figure covers the set-up over all 10^6 characters and the
// passes up to the stop.
void BM_GreedyMillionRandomDigits(benchmark::State& state) {
  std::mt19937 rng(3);
  const std::vector<uint8_t> digits = random_digits(rng, 1'000'000);
  greedy::Workspace work;
  bool stopped = false;
  for (auto _ : state) {
    try {
      benchmark::DoNotOptimize(greedy::smallest_reachable(digits, int64_t{1} << 50, work));
    } catch (const failed_check::Failure<greedy::GreedyCheck>&) {
      stopped = true;
    }
  }
  state.SetLabel(stopped ? "stops on the wrapped counter" : "answered");
}
BENCHMARK(BM_GreedyMillionRandomDigits)->Unit(benchmark::kMillisecond);

// `tests` tests of `length` random digits 1 to 9 (1 to 9 digits when `length` is
// 0), each with a budget from 0 to `top_budget`.
std::string short_tests(int tests, size_t length, int top_budget) {
  std::mt19937 rng(4);
  std::uniform_int_distribution<size_t> any_length(1, 9);
  std::uniform_int_distribution<int> budget(0, top_budget);
  std::string input = std::to_string(tests) + "\n";
  for (int test = 0; test < tests; ++test) {
    for (const uint8_t d : random_digits(rng, length ? length : any_length(rng)))
      input += static_cast<char>('1' + d);
    input += ' ' + std::to_string(budget(rng)) + '\n';
  }
  return input;
}

// The whole frame of the greedy program on 10^5 short tests: 1 to 9 digits with k
// up to 40 (argument 0), or 10 digits with k up to 45 (argument 10).
void BM_GreedyFrameShortTests(benchmark::State& state) {
  const auto length = static_cast<size_t>(state.range(0));
  const std::string input = short_tests(100'000, length, length ? 45 : 40);
  const int null_output = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  greedy::Workspace work;
  const adjacent_swaps::SmallestReachable step = [&work](const std::vector<uint8_t>& s, int64_t k) {
    return greedy::smallest_reachable(s, k, work);
  };
  for (auto _ : state) {
    adjacent_swaps::TokenReader reader(adjacent_swaps::text_source(input));
    output_buffer::OutputBuffer out(adjacent_swaps::output_capacity, null_output);
    if (!adjacent_swaps::answer_tests(reader, out, step)) state.SkipWithError("output failed");
  }
  ::close(null_output);
  state.SetItemsProcessed(state.iterations() * 100'000);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(input.size()));
  state.SetLabel("items = tests");
}
BENCHMARK(BM_GreedyFrameShortTests)->Arg(0)->Arg(10)->Unit(benchmark::kMillisecond);

// The program itself, started as a user would, on 10^5 tests of 10 digits.
void BM_GreedyProgramRun(benchmark::State& state) {
  const std::string input = short_tests(100'000, 10, 45);
  for (auto _ : state) {
    const harness::RunResult r = harness::run_with_input(PROGRAM_PATH_VOSTREL_U16_OVERFLOW_XQ, input);
    if (r.exit_status != 0) state.SkipWithError("the run failed");
  }
  state.SetItemsProcessed(state.iterations() * 100'000);
  state.SetLabel("items = tests");
}
BENCHMARK(BM_GreedyProgramRun)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
