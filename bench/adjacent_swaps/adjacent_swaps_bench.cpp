// The two adjacent-swap steps on their largest inputs, and the whole frame
// (reader, step, output buffer) on many small tests. Output goes to /dev/null.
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

namespace {

const stop_report::Location bench_location{"bench", 1, 1};
const greedy::Checks greedy_checks{bench_location, bench_location, bench_location, bench_location,
                                   bench_location, bench_location, bench_location, bench_location};
const adjacent_swaps::FrameLocations frame_locations{
    bench_location, {bench_location, bench_location}, bench_location};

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
  for (auto _ : state) benchmark::DoNotOptimize(greedy::smallest_reachable(digits, int64_t{1} << 50, greedy_checks));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(digits.size()));
  state.SetLabel("items = characters");
}
BENCHMARK(BM_GreedyLongestWithoutWrap)->Unit(benchmark::kMillisecond);

// One string of 10^6 random digits with a large budget. Some digit occurs more
// than 65536 times, so its counter wraps and the step stops on a check a little
// after pass 65536; the figure covers the set-up over all 10^6 characters and the
// passes up to the stop. The stop report is sent to /dev/null.
void BM_GreedyMillionRandomDigits(benchmark::State& state) {
  std::mt19937 rng(3);
  const std::vector<uint8_t> digits = random_digits(rng, 1'000'000);
  const int saved_stderr = ::dup(STDERR_FILENO);
  const int null_device = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  ::dup2(null_device, STDERR_FILENO);
  bool stopped = false;
  for (auto _ : state) {
    try {
      benchmark::DoNotOptimize(greedy::smallest_reachable(digits, int64_t{1} << 50, greedy_checks));
    } catch (const stop_report::Stopped&) {
      stopped = true;
    }
  }
  ::dup2(saved_stderr, STDERR_FILENO);
  ::close(saved_stderr);
  ::close(null_device);
  state.SetLabel(stopped ? "stops on the wrapped counter" : "answered");
}
BENCHMARK(BM_GreedyMillionRandomDigits)->Unit(benchmark::kMillisecond);

// The whole frame of the greedy program on 10^5 tests of 1 to 9 digits.
void BM_GreedyFrameShortTests(benchmark::State& state) {
  std::mt19937 rng(4);
  std::uniform_int_distribution<size_t> length(1, 9);
  std::uniform_int_distribution<int> budget(0, 40);
  std::string input = "100000\n";
  for (int test = 0; test < 100'000; ++test) {
    for (const uint8_t d : random_digits(rng, length(rng))) input += static_cast<char>('1' + d);
    input += ' ' + std::to_string(budget(rng)) + '\n';
  }
  const int null_output = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  const adjacent_swaps::SmallestReachable step = [](const std::vector<uint8_t>& s, int64_t k) {
    return greedy::smallest_reachable(s, k, greedy_checks);
  };
  for (auto _ : state) {
    adjacent_swaps::TokenReader reader(bench_location, adjacent_swaps::text_source(input));
    output_buffer::OutputBuffer out(adjacent_swaps::output_capacity, null_output);
    if (!adjacent_swaps::answer_tests(reader, out, frame_locations, step)) state.SkipWithError("output failed");
  }
  ::close(null_output);
  state.SetItemsProcessed(state.iterations() * 100'000);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(input.size()));
  state.SetLabel("items = tests");
}
BENCHMARK(BM_GreedyFrameShortTests)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
