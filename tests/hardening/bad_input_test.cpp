// Every program against hostile input and failing streams: empty input, input cut
// in the middle of a token, binary garbage, a very long line, standard input
// closed, standard output a full device or a pipe whose reader has gone. Each row
// names the exit status; no program may die by a signal or hang.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/harness/run_program.h"

namespace {

using harness::Input;
using harness::Output;

struct Program {
  std::string path;
  std::vector<std::string> args;
  std::string good_input;  // a test the program answers
  std::string long_line;   // one very long line
  // Exit statuses, row by row.
  int empty;
  int cut;
  int garbage;
  int long_input;
  int closed_input;
  int full_output;
  int broken_pipe;
};

std::string garbage() {
  std::mt19937 rng(20261221);
  std::string bytes(4096, '\0');
  for (char& c : bytes) c = static_cast<char>(rng());
  return bytes;
}

std::string digits(size_t count) { return std::string(count, '7'); }

std::string repeated(const std::string& piece, size_t times) {
  std::string text;
  for (size_t i = 0; i < times; ++i) text += piece;
  return text;
}

// One row a program.
// clang-format off
const std::vector<Program>& programs() {
  static const std::vector<Program> table{
      {PROGRAM_PATH_TARNO5_FORMULA_MODEL, {}, "1 1 1", "1 1 " + digits(1 << 20) + "\n", 0, 0, 0, 3, 0, 1, 1},
      {PROGRAM_PATH_TARNO5_SEGMENTS_OK, {}, "1 1 1", "1 1 " + digits(1 << 20) + "\n", 0, 0, 0, 3, 0, 1, 1},
      {PROGRAM_PATH_TARNO5_SEGMENTS_BUG_WA, {}, "1 1 1", "1 1 " + digits(1 << 20) + "\n", 0, 0, 0, 3, 0, 1, 1},
      {PROGRAM_PATH_TARNO5_SCANLINE_OK, {}, "{0, 10, 3, 5 }", "{0, " + digits(1 << 20) + " }\n", 3, 3, 3, 3, 3, 1,
       1},
      {PROGRAM_PATH_TARNO5_CHECKING_STUFF_WA, {}, "0000000 1101111", digits(1 << 20) + "\n", 3, 3, 3, 3, 3, 1, 1},
      {PROGRAM_PATH_TARNO5_CHECKING_STUFF_RE, {}, "0000000 1101111", digits(1 << 20) + "\n", 3, 3, 3, 3, 3, 1, 1},
      {PROGRAM_PATH_C08E1_QUENDAL_QZ_MAIN, {}, "7\n1 3 5 8 2 2 7\n1 7\n", "2 " + digits(1 << 20) + " 1 2\n", 0, 0,
       0, 0, 0, 1, 1},
      {PROGRAM_PATH_VOSTREL_BRUTE_XQ, {}, "2\n321 1\n132 1\n", "1 " + digits(1 << 20) + " 0\n", 101, 101, 101,
       101, 101, 1, 1},
      {PROGRAM_PATH_VOSTREL_U16_OVERFLOW_XQ, {}, "2\n321 1\n132 1\n", "1 " + repeated("123456789", 7000) + " 5\n",
       101, 101, 101, 0, 101, 1, 1},
      // The generators read no input: only their output can fail.
      {PROGRAM_PATH_DEEP_POSITIONS, {"77", "8"}, "", digits(1 << 20) + "\n", 0, 0, 0, 0, 0, 101, 101},
      {PROGRAM_PATH_ORPHAN_POSITIONS, {}, "", digits(1 << 20) + "\n", 0, 0, 0, 0, 0, 101, 101},
      {PROGRAM_PATH_TRIANGULAR_SETS, {}, "{1,2}\n{1}\n", "{" + std::string(1 << 20, ',') + "}\n", 0, 0, 0, 0, 1,
       1, 1},
  };
  return table;
}
// clang-format on

void expect_status(const Program& program, const std::string& row, const harness::RunOptions& options,
                   int status) {
  const harness::RunResult r = harness::run(program.path, options);
  ASSERT_TRUE(r.exited()) << program.path << " (" << row << ")\n" << harness::describe(r);
  EXPECT_EQ(r.exit_status, status) << program.path << " (" << row << ")\n" << harness::describe(r);
  if (status != 0) {
    EXPECT_NE(r.err, "") << program.path << " (" << row << "): a failure says why";
  }
}

harness::RunOptions with_input(const Program& program, std::string input) {
  harness::RunOptions options;
  options.args = program.args;
  options.input = std::move(input);
  return options;
}

TEST(BadInput, EveryProgramEndsWithItsStatus) {
  for (const Program& program : programs()) {
    expect_status(program, "empty input", with_input(program, ""), program.empty);
    expect_status(program, "input cut in a token",
                  with_input(program, program.good_input.substr(0, program.good_input.size() / 2 + 1)),
                  program.cut);
    expect_status(program, "binary garbage", with_input(program, garbage()), program.garbage);
    expect_status(program, "very long line", with_input(program, program.long_line), program.long_input);
    harness::RunOptions closed = with_input(program, "");
    closed.input_mode = Input::closed;
    expect_status(program, "standard input closed", closed, program.closed_input);
  }
}

TEST(BadOutput, LostOutputIsNeverReportedAsSuccess) {
  for (const Program& program : programs()) {
    harness::RunOptions full = with_input(program, program.good_input);
    full.output_mode = Output::full_device;
    expect_status(program, "standard output full", full, program.full_output);
    harness::RunOptions pipe = with_input(program, program.good_input);
    pipe.output_mode = Output::broken_pipe;
    expect_status(program, "reader gone", pipe, program.broken_pipe);
  }
}

}  // namespace
