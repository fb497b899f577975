/*
 * Runs three built programs as separate processes, gives each three counts on standard input, and
 * checks output, error text and exit status. Successful runs mostly go through expect_answer; the
 * tests that compare programs or expect a failure call the harness themselves. The answers of
 * segments_bug_wa are meant to differ from the other two on some inputs, and those differences are
 * pinned down too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/harness/run_program.h"

namespace {

const std::string formula = PROGRAM_PATH_TARNO5_FORMULA_MODEL;
const std::string segments_ok = PROGRAM_PATH_TARNO5_SEGMENTS_OK;
const std::string segments_bug_wa = PROGRAM_PATH_TARNO5_SEGMENTS_BUG_WA;
// Copies the three strings above, so it must stay below them: globals in one file are initialised
// in the order of their definitions.
const std::vector<std::string> all_programs{formula, segments_ok, segments_bug_wa};

// Output must match to the byte, with one line feed at the end and nothing on standard error. The
// checks do not end the test, so a caller's loop goes on to its remaining inputs.
void expect_answer(const std::string& program, const std::string& input, const std::string& answer) {
  const harness::RunResult r = harness::run_with_input(program, input);
  EXPECT_EQ(r.out, answer + "\n") << program << " on \"" << input << "\"\n" << harness::describe(r);
  EXPECT_EQ(r.err, "") << program << " on \"" << input << "\"";
  EXPECT_EQ(r.exit_status, 0) << program << " on \"" << input << "\"";
}

// Answers are kept as text because they are compared with the printed output. The programs stand
// in a different order here than in all_programs.
struct Row {
  const char* counts;
  const char* segments_ok;
  const char* segments_bug_wa;
  const char* formula;
};

// Answers of the three programs; nullptr where a program's answer is not listed.
const Row answers[] = {
    {"0 0 0", "0", "0", "1"},
    {"1 0 0", "0", "0", "1"},
    {"2 0 0", "0", "0", "0"},
    {"0 1 0", "1", "1", "1"},
    {"1 1 0", "2", "2", "2"},
    {"0 5 7", "0", "0", "0"},
    {"0 6 5", "1", "1", "1"},
    {"1 1 1", "6", "6", "6"},
    {"1 1 2", "6", "4", "6"},
    {"1 2 3", "10", "6", "10"},
    {"2 1 2", "12", "8", "12"},
    {"2 2 2", "30", "22", "30"},
    {"4 2 2", "24", "16", "24"},
    {"3 3 3", "174", "86", "174"},
    {"5 5 5", "7188", "1444", "7188"},
    {"10 10 10", "124948668", "2628300", "124948668"},
    {"40 40 40", nullptr, nullptr, "173496718"},
    {"100 100 100", "425292708", "474480806", "425292708"},
    {"1000 1000 1000", nullptr, nullptr, "345064629"},
    {"-5 3 3", nullptr, nullptr, "0"},
};

TEST(Arrangements, AnswerTable) {
  for (const Row& row : answers) {
    // The test for null is needed: building the std::string parameter from a null pointer is
    // undefined.
    if (row.formula) expect_answer(formula, row.counts, row.formula);
    if (row.segments_ok) expect_answer(segments_ok, row.counts, row.segments_ok);
    if (row.segments_bug_wa) expect_answer(segments_bug_wa, row.counts, row.segments_bug_wa);
  }
}

TEST(Arrangements, FormulaDoesNotDependOnTheOrderOfTheKinds) {
  const std::vector<std::pair<std::string, std::string>> orders{
      {"1 2 3", "10"}, {"1 3 2", "10"}, {"2 1 3", "10"}, {"2 3 1", "10"}, {"3 1 2", "10"}, {"3 2 1", "10"},
      {"2 2 4", "24"}, {"2 4 2", "24"}, {"4 2 2", "24"}, {"5 6 0", "1"},  {"6 0 5", "1"},
  };
  for (const auto& [counts, answer] : orders) expect_answer(formula, counts, answer);
}

TEST(Arrangements, SegmentsAgreeWithTheFormulaOnSmallCounts) {
  // Apart from 0 0 0 and 1 0 0 the accepted solution always agrees with the reference.
  for (int a = 0; a <= 4; ++a) {
    for (int b = 0; b <= 4; ++b) {
      for (int c = 0; c <= 4; ++c) {
        const std::string counts = std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c);
        // For both inputs the table lists 0 for segments_ok and 1 for the formula. The position
        // matters: for 0 1 0 both answer 1, so that input stays in the comparison.
        if (counts == "0 0 0" || counts == "1 0 0") continue;
        const harness::RunResult reference = harness::run_with_input(formula, counts);
        const harness::RunResult accepted = harness::run_with_input(segments_ok, counts);
        EXPECT_EQ(accepted.out, reference.out) << counts;
      }
    }
  }
}

TEST(Arrangements, WrongAnswerVariantDiffersOnExactlyItsFaultyInputs) {
  // Among the counts 0 .. 6, the missing factor changes 149 of the 343 answers.
  int differing = 0;
  for (int a = 0; a <= 6; ++a) {
    for (int b = 0; b <= 6; ++b) {
      for (int c = 0; c <= 6; ++c) {
        const std::string counts = std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c);
        const harness::RunResult accepted = harness::run_with_input(segments_ok, counts);
        const harness::RunResult faulty = harness::run_with_input(segments_bug_wa, counts);
        // Ends the test at once, since a run that failed could otherwise be counted as a differing
        // answer.
        ASSERT_EQ(faulty.exit_status, 0) << counts;
        // For example, 1 1 2 counts (4 against 6), while 1 1 1 does not (6 from both).
        if (faulty.out != accepted.out) ++differing;
      }
    }
  }
  EXPECT_EQ(differing, 149);
}

TEST(Arrangements, TestMaySpreadOverLinesAndBeFollowedByAnything) {
  for (const std::string& program : all_programs) {
    // The input is 2 1 2, for which the table lists 12, or 8 from segments_bug_wa.
    expect_answer(program, "\n  2\n\t1 \r\n 2\n", program == segments_bug_wa ? "8" : "12");
    // Reading must stop after the third count, so what follows is neither parsed nor reported.
    expect_answer(program, "2 1 2 junk 99 }", program == segments_bug_wa ? "8" : "12");
    expect_answer(program, "+2 1 2", program == segments_bug_wa ? "8" : "12");
  }
}

TEST(Arrangements, TablesBeyondTheLimitFailAsAMemoryRequest) {
  // The wording of the GNU C++ library for an uncaught std::bad_alloc, compared whole.
  const std::string report =
      "terminate called after throwing an instance of 'std::bad_alloc'\n  what():  std::bad_alloc\n";
  for (const std::string& program : all_programs) {
    // The sum of the counts decides, not a single count. The sum -2 is the first one refused below
    // zero, as -1 still gets an answer in the next test; the last input adds up to 2147483646
    // although one of its counts is negative.
    for (const char* counts : {"1073741823 0 0", "-2 0 0", "2147483647 2147483647 2147483647",
                               "-2147483648 -2147483648 -2147483648", "2147483647 2147483647 -2147483648"}) {
      const harness::RunResult r = harness::run_with_input(program, counts);
      EXPECT_EQ(r.exit_status, 3) << program << " " << counts << "\n" << harness::describe(r);
      EXPECT_EQ(r.out, "") << program << " " << counts;
      EXPECT_EQ(r.err, report) << program << " " << counts;
    }
  }
}

TEST(Arrangements, CountsAtTheEndsOfTheRangeDoNotOverflow) {
  // Sums of -1 give empty tables; every choice then holds a negative count.
  for (const std::string& program : all_programs) {
    // The last input adds up to 0, not -1, but two of its counts are negative. Adding or lowering
    // such counts in 32 bits could overflow, for instance when 1 is taken from -2147483648.
    for (const char* counts :
         {"2147483647 -2147483648 0", "-2147483648 2147483647 0", "0 2147483647 -2147483648",
          "0 -2147483648 2147483647", "0 0 -1", "2147483647 -1073741824 -1073741823"}) {
      expect_answer(program, counts, "0");
    }
  }
}

TEST(Arrangements, LostAnswerIsNotReportedAsSuccess) {
  for (const std::string& program : all_programs) {
    harness::RunOptions options;
    options.input = "1 1 1";
    options.output_mode = harness::Output::full_device;
    const harness::RunResult r = harness::run(program, options);
    // Status 1 keeps a lost answer apart from a refused memory request, which gives 3. The wording
    // of the message is left open.
    EXPECT_EQ(r.exit_status, 1) << program << "\n" << harness::describe(r);
    EXPECT_NE(r.err, "");
  }
}

}  // namespace
