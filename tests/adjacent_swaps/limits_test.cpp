// Both programs at the edges of their input: memory that runs out, a line far
// longer than the rest, many tokens on one line, bytes cut off at the end.
#include <regex>
#include <string>

#include "tests/adjacent_swaps/program_runs.h"

namespace {

using namespace adjacent_swaps_test;

constexpr size_t mebibyte = size_t{1} << 20;

// The program itself, before any input: its code, libraries and output buffer.
constexpr size_t own_memory = 32 * mebibyte;

harness::RunResult run_limited(const Program& program, std::string input, size_t address_space_limit) {
  harness::RunOptions options;
  options.input = std::move(input);
  options.address_space_limit = address_space_limit;
  return harness::run(program.path, options);
}

// A memory request that cannot be met is a stop like the others: its report names
// the request's size, the answers of the tests before it are still written, and
// no signal ends the process.
TEST(Limits, MemoryThatRunsOutStopsWithTheAnswersSoFar) {
  if (harness::programs_sanitized)
    GTEST_SKIP() << "sanitized programs cannot start under an address-space limit";
  const std::string long_token = "3\n321 1\n321 2\n" + std::string(100'000'000, '9') + " 0\n";
  for (const Program& program : both) {
    const harness::RunResult r = run_limited(program, long_token, 64 * mebibyte);
    ASSERT_TRUE(r.exited()) << program.source << "\n" << harness::describe(r);
    EXPECT_EQ(r.out, "231\n132\n") << program.source;
    EXPECT_TRUE(std::regex_match(r.err, std::regex("thread 'main' panicked at " + program.source +
                                                   ":1:1:\nmemory allocation of [0-9]+ bytes failed\n")))
        << program.source << ": " << r.err;
    EXPECT_EQ(r.exit_status, 101) << program.source;
  }
  // The line fits, the step's positions (8 bytes a character) do not.
  const harness::RunResult r =
      run_limited(greedy, "2\n21 1\n" + std::string(30'000'000, '1') + " 0\n", 128 * mebibyte);
  ASSERT_TRUE(r.exited()) << harness::describe(r);
  EXPECT_EQ(r.out, "12\n");
  EXPECT_EQ(r.err, stop_report(greedy, "1:1", "memory allocation of 240000000 bytes failed"));
  EXPECT_EQ(r.exit_status, 101);
}

// Runs the program on one long line and checks that its peak memory stays within
// twice the line and the program's own. The input is moved, not copied: the child
// starts as a copy of this process, whose memory its peak figure includes.
void expect_peak_near_the_line(const Program& program, std::string line, size_t out_size, int status) {
  const size_t line_size = line.size();
  harness::RunOptions options;
  options.input = std::move(line);
  options.output_limit = 0;
  const harness::RunResult r = harness::run(program.path, options);
  ASSERT_TRUE(r.exited()) << program.source << "\n" << harness::describe(r);
  EXPECT_EQ(r.exit_status, status) << program.source << "\n" << r.err;
  EXPECT_EQ(r.out_size, out_size) << program.source;
  EXPECT_LT(static_cast<size_t>(r.peak_memory_kib) * 1024, 2 * line_size + own_memory)
      << program.source << ": " << r.peak_memory_kib << " KiB for a line of " << line_size << " bytes";
}

// The tokens of a line stay in the line's own bytes: however many a line holds,
// and however long one is, the reader needs about twice the line at most.
TEST(Limits, PeakMemoryStaysNearTheLongestLine) {
  if (harness::programs_sanitized) GTEST_SKIP() << "the sanitizers' own memory would swamp the figure";
  std::string many_tokens = "10000000";
  for (int test = 0; test < 10'000'000; ++test) many_tokens += " 1 0";
  expect_peak_near_the_line(greedy, std::move(many_tokens) + "\n", 20'000'000, 0);
  expect_peak_near_the_line(brute, "1 " + std::string(100'000'000, '7') + " 0\n", 0, 101);
}

// A character cut off at the very end of the input is no character: the line that
// holds it stops the program like any other line that is not UTF-8.
TEST(Limits, CharacterCutOffAtTheEndOfTheInput) {
  for (const Program& program : both) {
    expect_stop(program, "2 21 1\n12 0 \xE3\x80", "12\n", program.line_read, invalid_utf8);
    expect_stop(program, "1 21 \xF0\x9F\x98", "", program.line_read, invalid_utf8);
    expect_stop(program, "1\n21 1\xC2", "", program.line_read, invalid_utf8);
  }
}

}  // namespace
