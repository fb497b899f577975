// The two generators run as a user runs them: arguments, then standard output,
// standard error and exit status compared byte for byte. Every run of
// `deep_positions` builds the whole table, so the cases are few and chosen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/harness/run_program.h"

namespace {

// The build must define both path macros as strings, since each run below starts one of these two
// binaries.
const std::string deep_positions = PROGRAM_PATH_DEEP_POSITIONS;
const std::string orphan_positions = PROGRAM_PATH_ORPHAN_POSITIONS;

// This is 2^64 - 1, the largest value an unsigned 64-bit count can hold, so as a line budget it
// cuts nothing off.
const std::string max_n = "18446744073709551615";
const std::string report = "thread 'main' panicked at ";
// An expected error text is joined as report, program name, source place, this prefix and the
// cause. The comparison is exact, so a changed number in a place such as 487:31 fails the tests
// too.
const std::string unwrap = "called `Result::unwrap()` on an `Err` value: ";
const std::string orphan_count_line = "[orphan_positions:494] q.len() = 14264\n";

// The limit caps only the text kept in the result's out; out_size still counts all that the
// program wrote, which CountLines relies on.
harness::RunResult run(const std::string& program, std::vector<std::string> args,
                       harness::Output output = harness::Output::capture, size_t output_limit = SIZE_MAX) {
  harness::RunOptions options;
  options.args = std::move(args);
  options.output_mode = output;
  options.output_limit = output_limit;
  return harness::run(program, options);
}

// Text without a newline gives an empty string: find returns npos, and npos + 1 wraps to 0. Output
// cut off before its first line ends therefore cannot match an expected count line.
std::string first_line(const std::string& text) { return text.substr(0, text.find('\n') + 1); }

// Bytes of a file of m positions: 56 a position and the count line.
size_t file_size(size_t m) { return 56 * m + std::to_string(4 * m).size() + 1; }

// The second argument counts lines, not positions, so 8 asks for two positions with four turns
// each. The selection yields index 121830 (a1 d6 f8 e7 w) before 180084 (a1 f4 h6 g5 w); the file
// has them the other way round because shuffling a list of two swaps it.
TEST(DeepPositions, LongestDistanceFileByteForByte) {
  const harness::RunResult r = run(deep_positions, {"77", "8"});
  EXPECT_EQ(r.out,
            "8\n"
            "a1 f4 h6 g5 w\nh1 e6 c8 d7 w\nh8 c5 a3 b4 w\na8 d3 f1 e2 w\n"
            "a1 d6 f8 e7 w\nh1 c4 a6 b5 w\nh8 e3 c1 d2 w\na8 f5 h3 g4 w\n")
      << harness::describe(r);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.exit_status, 0);
}

// The budget is divided by four and rounded down: 40 lines give 10 positions and 2 lines give
// none. With 1000 lines at distance 77 the selection runs out first, at 12 positions.
TEST(DeepPositions, CountLines) {
  const struct {
    std::vector<std::string> args;
    size_t positions;
  } cases[] = {
      {{"76", "40"}, 10},       {{"77", "1000"}, 12}, {{"0", max_n}, 5674073},
      {{"253", max_n}, 741588}, {{"78", max_n}, 0},   {{"254", max_n}, 0},
      {{"255", "3"}, 0},        {{"0", "0"}, 0},      {{"76", "2"}, 0},
  };
  for (const auto& c : cases) {
    // Keeping 64 bytes is enough for the count line. The largest case writes 56 * 5674073 + 9 =
    // 317748097 bytes, which are checked by size alone.
    const harness::RunResult r = run(deep_positions, c.args, harness::Output::capture, 64);
    EXPECT_EQ(first_line(r.out), std::to_string(4 * c.positions) + "\n") << c.args[0] << " " << c.args[1];
    EXPECT_EQ(r.out_size, file_size(c.positions)) << c.args[0] << " " << c.args[1];
    EXPECT_EQ(r.err, "") << c.args[0] << " " << c.args[1];
    EXPECT_EQ(r.exit_status, 0) << harness::describe(r);
  }
}

TEST(DeepPositions, ArgumentFormsAndExtraItems) {
  // A sign, leading zeros and a third item change nothing.
  const harness::RunResult plain = run(deep_positions, {"76", "216"});
  const harness::RunResult written = run(deep_positions, {"+076", "0216", "ignored"});
  EXPECT_EQ(first_line(plain.out), "216\n");
  // 216 lines are 54 positions, so the size is 56 * 54 + 4 = 3028 bytes.
  EXPECT_EQ(plain.out.size(), file_size(54));
  EXPECT_EQ(written.out, plain.out);
  EXPECT_EQ(written.exit_status, 0) << harness::describe(written);
}

// The program's own name is item 0, which is why a run without arguments reports a length of 1.
// The first argument is read and parsed before the second, and it must fit in 8 bits, so 256 is
// already too large.
TEST(DeepPositions, ArgumentErrorsStopAfterTheBuild) {
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{}, "487:19:\nindex out of bounds: the len is 1 but the index is 1\n"},
      {{"5"}, "488:26:\nindex out of bounds: the len is 2 but the index is 2\n"},
      {{"256", "8"}, "487:31:\n" + unwrap + "number too large to fit in target type\n"},
      {{"-1", "8"}, "487:31:\n" + unwrap + "invalid digit found in string\n"},
      {{"", "8"}, "487:31:\n" + unwrap + "cannot parse integer from empty string\n"},
      {{" 5", "8"}, "487:31:\n" + unwrap + "invalid digit found in string\n"},
      {{"5", "18446744073709551616"}, "488:38:\n" + unwrap + "number too large to fit in target type\n"},
      {{"5", "+"}, "488:38:\n" + unwrap + "invalid digit found in string\n"},
  };
  for (const auto& c : cases) {
    const harness::RunResult r = run(deep_positions, c.args);
    EXPECT_EQ(r.err, report + "deep_positions:" + c.err) << harness::describe(r);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.exit_status, 101);
  }
}

// A file shorter than the buffer fails at the flush, a longer one at the first
// position line that does not fit.
TEST(DeepPositions, OutputFailuresAreReported) {
  // The eight-line file has only 56 * 2 + 2 = 114 bytes, so nothing reaches the descriptor before
  // the final flush.
  const struct {
    std::vector<std::string> args;
    harness::Output output;
    std::string err;
  } cases[] = {
      {{"77", "8"},
       harness::Output::full_device,
       "528:18:\n" + unwrap + "No space left on device (os error 28)\n"},
      {{"77", "8"}, harness::Output::broken_pipe, "528:18:\n" + unwrap + "Broken pipe (os error 32)\n"},
      {{"70", "1000"},
       harness::Output::full_device,
       "523:37:\n" + unwrap + "No space left on device (os error 28)\n"},
      {{"70", "1000"}, harness::Output::broken_pipe, "523:37:\n" + unwrap + "Broken pipe (os error 32)\n"},
  };
  for (const auto& c : cases) {
    const harness::RunResult r = run(deep_positions, c.args, c.output);
    EXPECT_EQ(r.err, report + "deep_positions:" + c.err) << harness::describe(r);
    // On a broken pipe this status also shows that SIGPIPE did not end the process; only then can
    // the write return error 32 and be reported.
    EXPECT_EQ(r.exit_status, 101) << harness::describe(r);
  }
}

TEST(OrphanPositions, FileAndCountLine) {
  const harness::RunResult r = run(orphan_positions, {"ignored"});
  EXPECT_EQ(r.err, orphan_count_line);
  EXPECT_EQ(r.exit_status, 0) << harness::describe(r);
  EXPECT_EQ(first_line(r.out), "57056\n");
  // 14264 positions at 56 bytes each are 798784 bytes, and the count line "57056" with its newline
  // adds 6.
  EXPECT_EQ(r.out.size(), 798790u);
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 57057);
  // Each group of four lines holds one chosen position and its turns.
  EXPECT_NE(r.out.find("\na1 e5 f8 e4 b\nh1 d5 a6 e5 b\nh8 d4 c1 d5 b\na8 e4 h3 d4 b\n"), std::string::npos);
  // The leading newline in the search text ties the match to the start of a line, and the four
  // lines must follow one another in turn order.
  EXPECT_NE(r.out.find("\nb3 a1 b1 h8 w\nf2 h1 h2 a8 w\ng6 h8 g8 a1 w\nc7 a8 a7 h1 w\n"), std::string::npos);
  // A run without arguments must give the same bytes, which shows both that the argument is
  // ignored and that the shuffled order repeats from run to run.
  EXPECT_EQ(run(orphan_positions, {}).out, r.out);
}

// The count line stands before the report because it goes to standard error before the file is
// written, so it appears even when standard output fails.
TEST(OrphanPositions, OutputFailuresAreReported) {
  const struct {
    harness::Output output;
    std::string description;
  } cases[] = {
      {harness::Output::full_device, "No space left on device (os error 28)"},
      {harness::Output::broken_pipe, "Broken pipe (os error 32)"},
  };
  for (const auto& c : cases) {
    const harness::RunResult r = run(orphan_positions, {}, c.output);
    EXPECT_EQ(r.err,
              orphan_count_line + report + "orphan_positions:502:37:\n" + unwrap + c.description + "\n")
        << harness::describe(r);
    EXPECT_EQ(r.exit_status, 101);
  }
}

}  // namespace

namespace {

// Here standard error is the full device, so the report cannot be read back. The exit status and
// the empty standard output are what remain to check.
TEST(OrphanPositions, FailedCountLineStopsBeforeTheFile) {
  harness::RunOptions options;
  options.error_mode = harness::Output::full_device;
  const harness::RunResult r = harness::run(orphan_positions, options);
  EXPECT_EQ(r.exit_status, 101) << harness::describe(r);
  EXPECT_EQ(r.out, "");
}

}  // namespace
