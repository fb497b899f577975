// The answer for one line, the read loop over the two heavy inputs in process, and
// whole runs of the program: 10^6 lines of sets of 1 to 20 random numbers below
// 10^6 (74 MB), and 4 lines of "{1,1,...,1}" of 25 MB each.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/line_reader.h"
#include "tests/harness/run_program.h"
#include "triangular/triangular.h"

namespace {

constexpr int lines = 1'000'000;

// Each line is 20 bytes, 20 MB in all, with a leading space and a UTF-8 no-break space plus CR LF
// at the end, so the trimming has work on both sides of the braces.
std::string many_sets() {
  std::string input;
  for (int line = 0; line < lines; ++line) input += " {1,2,3,4,5,6,7}\xC2\xA0\r\n";
  return input;
}

// Built on the first call and kept for the process, so the benchmarks that share it read the same
// bytes and the building runs outside their timing loops. The fixed seed repeats the generator's
// sequence from run to run.
const std::string& random_sets() {
  static const std::string input = [] {
    std::mt19937 random(12);
    std::uniform_int_distribution<int> count(1, 20);
    std::uniform_int_distribution<int> element(0, 999'999);
    std::string text;
    for (int line = 0; line < lines; ++line) {
      text += '{';
      for (int i = count(random); i > 0; --i) {
        text += std::to_string(element(random));
        // The counter runs down to 1, so the last element gets no comma: a count of 3 gives
        // "a,b,c".
        if (i > 1) text += ',';
      }
      text += "}\n";
    }
    return text;
  }();
  return input;
}

const std::string& long_ones() {
  static const std::string input = [] {
    std::string line = "{1";
    // The opening text already holds the first 1, so the loop starts at 1 and adds 12,499,999
    // more; with the braces and the line feed a line is 25,000,002 bytes.
    for (int i = 1; i < 12'500'000; ++i) line += ",1";
    line += "}\n";
    std::string text;
    for (int copy = 0; copy < 4; ++copy) text += line;
    return text;
  }();
  return input;
}

// Hands out `text` without copying it.
line_reader::ByteSource view_source(std::string_view text) {
  // The lambda is mutable because its own view shrinks by what each call hands out; once the text
  // is used up it returns a count of 0. The viewed characters must outlive the source.
  return [text](std::span<char> into) mutable -> line_reader::ReadResult {
    const size_t count = std::min(into.size(), text.size());
    std::memcpy(into.data(), text.data(), count);
    text.remove_prefix(count);
    return {count, 0};
  };
}

void answer_sets_over(benchmark::State& state, const std::string& input) {
  const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  std::ostringstream err;
  // A new source is made for each iteration, since a used one stays at its end. The answers go to
  // /dev/null, which keeps storage cost out of the figure.
  for (auto _ : state) benchmark::DoNotOptimize(triangular::answer_sets(view_source(input), null, err));
  ::close(null);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(input.size()));
}

void BM_TriangleIndex(benchmark::State& state) {
  const std::string line = " {1,2,3,4,5,6,7}\xC2\xA0\r\n";
  for (auto _ : state) benchmark::DoNotOptimize(triangular::triangle_index(triangular::trim(line)));
}
BENCHMARK(BM_TriangleIndex);

// Scans the same line as BM_TriangleIndex, so the two times compare directly. The scan object is
// made anew each time, and finish comes after the last piece and before the answer is taken.
void BM_LineScan(benchmark::State& state) {
  const std::string line = " {1,2,3,4,5,6,7}\xC2\xA0\r\n";
  for (auto _ : state) {
    triangular::LineScan scan;
    scan.add(line);
    scan.finish();
    benchmark::DoNotOptimize(scan.answer());
  }
}
BENCHMARK(BM_LineScan);

void BM_NearestTriangleIndex(benchmark::State& state) {
  uint32_t n = 1;
  // The unsigned sum wraps modulo 2^32: 1 becomes 2654435762, then 1013904227. As the step is odd,
  // all 32-bit values come up before one repeats, so the argument keeps changing.
  for (auto _ : state) benchmark::DoNotOptimize(triangular::nearest_triangle_index(n += 2654435761u));
}
BENCHMARK(BM_NearestTriangleIndex);

void BM_AnswerSetsRandomSets(benchmark::State& state) { answer_sets_over(state, random_sets()); }
BENCHMARK(BM_AnswerSetsRandomSets)->Unit(benchmark::kMillisecond);

void BM_AnswerSetsLongLines(benchmark::State& state) { answer_sets_over(state, long_ones()); }
BENCHMARK(BM_AnswerSetsLongLines)->Unit(benchmark::kMillisecond);

// The horizon: reading the input with plain read calls into a block of the reader's
// size, and nothing else, from a file in memory.
void plain_read_of(benchmark::State& state, const std::string& input) {
  const int fd = ::memfd_create("triangular-input", MFD_CLOEXEC);
  // A short write counts as a failure too, because the byte rate below is worked out from the full
  // input size.
  if (fd < 0 || ::write(fd, input.data(), input.size()) != static_cast<ssize_t>(input.size())) {
    state.SkipWithError("no file in memory");
    return;
  }
  std::vector<char> block(line_reader::LineReader::default_block_size);
  for (auto _ : state) {
    size_t total = 0;
    ssize_t count;
    // The write left the file offset at the end, so a plain read would return 0 at once. pread
    // takes its position from the running total, which starts at 0 in each iteration.
    while ((count = ::pread(fd, block.data(), block.size(), static_cast<off_t>(total))) > 0) {
      total += static_cast<size_t>(count);
    }
    benchmark::DoNotOptimize(total);
  }
  ::close(fd);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(input.size()));
}

void BM_PlainReadRandomSets(benchmark::State& state) { plain_read_of(state, random_sets()); }
BENCHMARK(BM_PlainReadRandomSets)->Unit(benchmark::kMillisecond);

void BM_PlainReadLongLines(benchmark::State& state) { plain_read_of(state, long_ones()); }
BENCHMARK(BM_PlainReadLongLines)->Unit(benchmark::kMillisecond);

void program_run(benchmark::State& state, const std::string& input) {
  for (auto _ : state) benchmark::DoNotOptimize(harness::run_with_input(PROGRAM_PATH_TRIANGULAR_SETS, input));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(input.size()));
}

void BM_ProgramRun(benchmark::State& state) {
  // Built before the timing loop starts, so only the program runs are measured.
  const std::string input = many_sets();
  program_run(state, input);
  state.SetItemsProcessed(state.iterations() * lines);
}
// Real time is used because the work happens in another process, whose CPU time the benchmark's
// own CPU clock does not count.
BENCHMARK(BM_ProgramRun)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProgramRunRandomSets(benchmark::State& state) { program_run(state, random_sets()); }
BENCHMARK(BM_ProgramRunRandomSets)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProgramRunLongLines(benchmark::State& state) { program_run(state, long_ones()); }
BENCHMARK(BM_ProgramRunLongLines)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
