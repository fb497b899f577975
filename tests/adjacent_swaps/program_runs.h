// The two programs as the end-to-end tests see them: their paths, the locations
// their stop reports name, and a check of a whole run.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/harness/run_program.h"

namespace adjacent_swaps_test {

struct Program {
  std::string path;
  std::string source;
  // line:column of the frame's stops
  std::string line_read;
  std::string absent_number;
  std::string parse_failed;
  std::string absent_string;
};

inline const Program brute{
    PROGRAM_PATH_VOSTREL_BRUTE_XQ, "vostrel_brute_xq", "70:7", "12:35", "15:7", "83:8"};
inline const Program greedy{
    PROGRAM_PATH_VOSTREL_U16_OVERFLOW_XQ, "vostrel_u16_overflow_xq", "107:7", "11:35", "14:7", "120:8"};
inline const Program both[] = {brute, greedy};

inline const std::string absent = "called `Option::unwrap()` on a `None` value";
inline const std::string parse_failed = "parse failed";
inline const std::string invalid_utf8 =
    "called `Result::unwrap()` on an `Err` value: stream did not contain valid UTF-8";

inline std::string stop_report(const Program& program, const std::string& where, const std::string& message) {
  return "thread 'main' panicked at " + program.source + ":" + where + ":\n" + message + "\n";
}

// One run compared byte for byte: standard output, standard error, exit status.
inline void expect_run(const Program& program, const harness::RunOptions& options, const std::string& out,
                       const std::string& err, int status) {
  const harness::RunResult r = harness::run(program.path, options);
  const std::string context = program.source + " on " + testing::PrintToString(options.input.substr(0, 200));
  ASSERT_TRUE(r.exited()) << context << "\n" << harness::describe(r);
  EXPECT_EQ(r.out, out) << context;
  EXPECT_EQ(r.err, err) << context;
  EXPECT_EQ(r.exit_status, status) << context;
}

inline void expect_answers(const Program& program, const std::string& input, const std::string& out) {
  harness::RunOptions options;
  options.input = input;
  expect_run(program, options, out, "", 0);
}

inline void expect_stop(const Program& program, const std::string& input, const std::string& out,
                        const std::string& where, const std::string& message) {
  harness::RunOptions options;
  options.input = input;
  expect_run(program, options, out, stop_report(program, where, message), 101);
}

}  // namespace adjacent_swaps_test
