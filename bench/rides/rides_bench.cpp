// The reading, the split and the writing of a walk over 10^6 stops, in-process and
// as a whole run of the program (whose standard streams stay synchronised with
// stdio), on two walks: random 32-bit labels with no neighbouring difference of 1,
// and labels stepping by 2 and 3 in turn, so that every step is a ride.
//
// With RIDES_BASELINE naming an earlier build of the program, its whole runs are
// measured beside this build's; run with --benchmark_repetitions=N
// --benchmark_enable_random_interleaving=true for medians of alternated runs.
// (Peak memory is not measured here: a forked child's peak counts the benchmark's
// own pages; take it from /usr/bin/time -v.)
#include <benchmark/benchmark.h>

#include <ext/stdio_sync_filebuf.h>

#include <cstdio>
#include <cstdlib>
#include <istream>
#include <ostream>
#include <random>
#include <sstream>
#include <streambuf>
#include <string>

#include "rides/rides.h"
#include "tests/harness/run_program.h"

namespace {

constexpr uint32_t stops = 1'000'000;

std::string with_count_and_stops(const std::string& labels) {
  return std::to_string(stops) + "\n" + labels + "\n1 " + std::to_string(stops) + "\n";
}

// Labels 0, 2, 5, 7, 10, ...: steps of 2 and 3 alternate, so every step is a ride.
std::string stepping_test() {
  std::string labels;
  int64_t label = 0;
  for (uint32_t stop = 1; stop <= stops; ++stop) {
    labels += std::to_string(label) + ' ';
    label += stop % 2 == 1 ? 2 : 3;
  }
  return with_count_and_stops(labels);
}

// Uniform 32-bit labels, each drawn again while it is 1 away from the one before.
std::string random_test() {
  std::mt19937 rng(20261221);
  std::string labels;
  int32_t previous = 0;
  for (uint32_t stop = 1; stop <= stops; ++stop) {
    int32_t label = static_cast<int32_t>(rng());
    while (stop > 1 && rides::label_distance(previous, label) == 1) label = static_cast<int32_t>(rng());
    labels += std::to_string(label) + ' ';
    previous = label;
  }
  return with_count_and_stops(labels);
}

const std::string& input_of(const benchmark::State& state) {
  static const std::string stepping = stepping_test();
  static const std::string random = random_test();
  return state.range(0) == 0 ? stepping : random;
}

void name_input(benchmark::State& state) {
  state.SetLabel(state.range(0) == 0 ? "stepping" : "random");
  state.SetItemsProcessed(state.iterations() * stops);
}

rides::RideTest read_input(const std::string& input) {
  std::istringstream in(input);
  return rides::read_test(in);
}

void BM_ReadTest(benchmark::State& state) {
  const std::string& input = input_of(state);
  for (auto _ : state) benchmark::DoNotOptimize(read_input(input));
  name_input(state);
}
BENCHMARK(BM_ReadTest)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The program's own path: a stream synchronised with a C stream, here one over
// the input in memory.
void BM_ReadTestSynchronised(benchmark::State& state) {
  std::string input = input_of(state);
  for (auto _ : state) {
    std::FILE* file = fmemopen(input.data(), input.size(), "r");
    __gnu_cxx::stdio_sync_filebuf<char> synchronised(file);
    std::istream in(&synchronised);
    benchmark::DoNotOptimize(rides::read_test(in));
    std::fclose(file);
  }
  name_input(state);
}
BENCHMARK(BM_ReadTestSynchronised)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SplitWalk(benchmark::State& state) {
  const rides::RideTest test = read_input(input_of(state));
  for (auto _ : state) benchmark::DoNotOptimize(rides::split_walk(test.labels, test.s, test.t));
  name_input(state);
}
BENCHMARK(BM_SplitWalk)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A stream buffer that counts what it is handed and keeps none of it, so that the
// writing is measured without the cost of a growing string.
class CountingBuffer : public std::streambuf {
 public:
  size_t written = 0;

 protected:
  std::streamsize xsputn(const char*, std::streamsize count) override {
    written += static_cast<size_t>(count);
    return count;
  }
  int_type overflow(int_type c) override {
    ++written;
    return c;
  }
};

// The split and the writing of the answer, as write_answer does both.
void BM_WriteAnswer(benchmark::State& state) {
  const rides::RideTest test = read_input(input_of(state));
  for (auto _ : state) {
    CountingBuffer buffer;
    std::ostream out(&buffer);
    rides::write_answer(out, test);
    benchmark::DoNotOptimize(buffer.written);
  }
  name_input(state);
}
BENCHMARK(BM_WriteAnswer)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void run_program(benchmark::State& state, const char* program) {
  const std::string& input = input_of(state);
  for (auto _ : state) {
    if (harness::run_with_input(program, input).exit_status != 0) state.SkipWithError("the run failed");
  }
  name_input(state);
}

void BM_ProgramRun(benchmark::State& state) { run_program(state, PROGRAM_PATH_C08E1_QUENDAL_QZ_MAIN); }
BENCHMARK(BM_ProgramRun)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BaselineRun(benchmark::State& state) {
  const char* baseline = std::getenv("RIDES_BASELINE");
  if (baseline == nullptr) {
    state.SkipWithError("RIDES_BASELINE names no program");
    for (auto _ : state) {
    }
    return;
  }
  run_program(state, baseline);
}
BENCHMARK(BM_BaselineRun)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
