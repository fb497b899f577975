#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "tests/harness/run_program.h"

namespace {

const std::string program = PROGRAM_PATH_TARNO5_SCANLINE_OK;

// The check-failure report of the program for the check at `line`.
std::string report(unsigned line, const std::string& expression) {
  return "Assertion failed!\n\nProgram: " + program + "\nFile: tarno5_scanline_ok.cpp, Line " +
         std::to_string(line) + "\n\nExpression: " + expression + "\n";
}

const std::string odd_count = report(105, "nums.size() % 2U == 0");
const std::string too_few = report(106, "nums.size() >= 2U");
const std::string not_from_zero = report(107, "nums[0] == 0");
const std::string landing_above_stops = report(45, "cur != -1");
const std::string no_end_piece = report(99, "in >> piece");

// `answer` is the expected output line; when it is null the run must fail with
// `report_text` on standard error.
struct Case {
  const char* input;
  const char* answer;
  const std::string* report_text = nullptr;
};

void expect_run(const Case& c, const harness::RunResult& r) {
  const std::string context = std::string("input \"") + c.input + "\"\n" + harness::describe(r);
  if (c.answer != nullptr) {
    EXPECT_EQ(r.out, std::string(c.answer) + "\n") << context;
    EXPECT_EQ(r.err, "") << context;
    EXPECT_EQ(r.exit_status, 0) << context;
  } else {
    EXPECT_EQ(r.out, "") << context;
    EXPECT_EQ(r.err, *c.report_text) << context;
    EXPECT_EQ(r.exit_status, 3) << context;
  }
}

void expect_cases(const std::vector<Case>& cases) {
  for (const Case& c : cases) expect_run(c, harness::run_with_input(program, c.input));
}

TEST(ScanlineReading, PiecesUpToAStandAloneBraceGiveTheNumbers) {
  expect_cases({
      {"{0, 10 }", "32"},
      {"{0, 10, 3, 5 }", "35"},
      {"{{0,10},{3,5}, }", "35"},
      {"{0,\n10,\n3,\n5\n}\n", "35"},
      {"\t{0,\r\n\v10\f}", "32"},
      {"{0, -10, 3, -5 }", "35"},
      {"{0, +10, 3; 5 }", "35"},
      {"0, 10 }", "32"},
      {"{0, 1 0 }", "32"},  // neighbouring pieces join: "1" and "0" read as 10
      {"{0, 10} }", "32"},
      {"{0, 10 }} x} {} }", "32"},
      {"{0, 10 } 7 8", "32"},
      {"{0, 10 } 7 8 } 9 }", "32"},
      {"{0, 007 }", "23"},
      {"{0, 000000000000000000010 }", "32"},
      {"{0,\xc3\xa9"
       "10\xff }",
       "32"},
      {"{0, 2147483647 }", "6442450943"},
      {"{0, 10, 2147483647, 3 }", "42"},
      {"{0, 10, 3, 5, 2147483648, 7, 8 }", "35"},  // a run too large ends the list
  });
}

TEST(ScanlineReading, MalformedNumberListsFailTheirChecks) {
  expect_cases({
      {"0 10 }", nullptr, &odd_count},
      {"{0 }", nullptr, &odd_count},
      {"{0, 99999999999, 3, 5 }", nullptr, &odd_count},
      {"{0, 2147483648 }", nullptr, &odd_count},
      {"{0, 1\xb1"
       "0 }",
       nullptr, &odd_count},  // a byte above 127 separates digits
      {"{0, 10, 3 }", nullptr, &odd_count},
      {"{ }", nullptr, &too_few},
      {"}", nullptr, &too_few},
      {"{a, b} }", nullptr, &too_few},
      {"{1, 10 }", nullptr, &not_from_zero},
      {"{5, 10, 0, 3 }", nullptr, &not_from_zero},
  });
}

TEST(ScanlineReading, InputEndingBeforeTheBracePieceStopsWithAReport) {
  expect_cases({
      {"", nullptr, &no_end_piece},
      {"{0, 10", nullptr, &no_end_piece},
      {"{0, 10 }}", nullptr, &no_end_piece},
      {"{0, 10 x}\n\n  \t", nullptr, &no_end_piece},
  });
  for (const harness::Input mode : {harness::Input::closed, harness::Input::folder}) {
    harness::RunOptions options;
    options.input_mode = mode;
    options.time_limit = std::chrono::seconds(30);
    expect_run({"<no readable input>", nullptr, &no_end_piece}, harness::run(program, options));
  }
}

// A memory request that cannot be met while reading ends the program as every
// unhandled error does, not as input that ends before the "}" piece. The rules
// stand in one piece of 60 MB, so the request may fail inside the piece's reading.
TEST(ScanlineReading, MemoryRunningOutWhileReadingIsReportedAsSuch) {
  if (harness::programs_sanitized)
    GTEST_SKIP() << "sanitized programs cannot start under an address-space limit";
  std::string input = "{0,1";
  for (int i = 0; i < 30'000'000; ++i) input += ",1";  // 120 MB of rules
  input += " }";
  harness::RunOptions options;
  options.input = input;
  options.address_space_limit = size_t{64} << 20;
  const harness::RunResult r = harness::run(program, options);
  EXPECT_EQ(r.out, "") << harness::describe(r);
  EXPECT_EQ(r.err,
            "terminate called after throwing an instance of 'std::bad_alloc'\n  what():  std::bad_alloc\n")
      << harness::describe(r);
  EXPECT_EQ(r.exit_status, 3) << harness::describe(r);
}

// The pieces are read as they stream past: a piece of 100 MB needs no memory of its
// own, and the answer is the one the program gives without a limit.
TEST(ScanlineReading, LongPieceNeedsNoMemoryOfItsOwn) {
  if (harness::programs_sanitized)
    GTEST_SKIP() << "sanitized programs cannot start under an address-space limit";
  harness::RunOptions options;
  options.input = "{0, " + std::string(100'000'000, '7') + " }";
  options.address_space_limit = size_t{64} << 20;
  expect_run({"{0, <100 MB of 7> }", nullptr, &odd_count}, harness::run(program, options));
}

TEST(ScanlineWalk, JumpRulesGiveTheCostOfTheWalk) {
  expect_cases({
      {"{0, 0 }", "2"},
      {"{0, 10, 3, 5 }", "35"},
      {"{0, 10, 3, 5, 5, 7 }", "34"},  // a chain: both rules in one jump
      {"{0, 10, 5, 7, 3, 5 }", "43"},  // chains run through later rules only
      {"{0, 10, 3, 5, 3, 7 }", "43"},  // the first rule of a start decides
      {"{0, 10, 5, 5 }", "43"},        // a start equal to its target
      {"{0, 10, 5, 5, 5, 8 }", "39"},
      {"{0, 10, 0, 5 }", "23"},      // a jump at the very start
      {"{0, 0, 0, 5, 9, 1 }", "2"},  // a rule at n never fires
      {"{0, 10, 3, 9 }", "19"},      // landing exactly at n
      {"{0, 10, 10, 3 }", "42"},
      {"{0, 10, 12, 3 }", "42"},
      {"{0, 10, 3, 5, 6, 2 }", "-1"},  // landing on a rule start, back and forth
      {"{0, 10, 3, 5, 5, 3 }", "-1"},
      {"{0, 10, 3, 10, 20, 1 }", "-1"},  // above n, then back below
      {"{0, 2147483647 }", "6442450943"},
      {"{0, 2147483647, 2147483647, 5 }", "8589934590"},
      {"{0, 2147483647, 0, 2147483646 }", "7"},
      {"{0, 2147483647, 2147483646, 0 }", "-1"},
  });
}

TEST(ScanlineWalk, LandingAboveEveryStopFailsItsCheck) {
  expect_cases({
      {"{0, 10, 3, 10 }", nullptr, &landing_above_stops},
      {"{0, 0, 0, 5 }", nullptr, &landing_above_stops},
      {"{0, 10, 3, 5, 4, 30 }", nullptr, &landing_above_stops},  // even where the walk never goes
      {"{0, 10, 3, 2147483647 }", nullptr, &landing_above_stops},
      {"{0, 2147483647, 5, 2147483647 }", nullptr, &landing_above_stops},
      {"{0, 10, 2147483647, 2147483647 }", nullptr, &landing_above_stops},
  });
}

TEST(ScanlineWalk, TargetOfTheLargestValueMayChainOn) {
  // The jump at 3 runs through the rule at 2147483647 and lands at 6.
  expect_cases({{"{0, 10, 3, 2147483647, 2147483647, 5 }", "44"}});
}

}  // namespace
