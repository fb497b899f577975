// `vostrel_brute_xq` run as a user would.
#include <string>
#include <vector>

#include "tests/adjacent_swaps/program_runs.h"

namespace {

using namespace adjacent_swaps_test;

// Both s and k stay text and reach the program as typed, so a row can hold an s such as "a" or a k
// at either end of the signed 64-bit range.
struct Answer {
  std::string s;
  std::string k;
  std::string answer;
};

// All cases go into one run, one test each.
void expect_answer_table(const Program& program, const std::vector<Answer>& answers) {
  std::string input = std::to_string(answers.size()) + "\n";
  std::string out;
  for (const Answer& a : answers) {
    input += a.s + " " + a.k + "\n";
    out += a.answer + "\n";
  }
  // The run must also exit with status 0 and leave standard error empty, so one row that stops the
  // program fails the whole table.
  expect_answers(program, input, out);
}

// "987654321" has 9 * 8 / 2 = 36 pairs out of order: 36 swaps sort it, 35 leave one pair reversed.
// The answers for "0" fit the last base-9 digit of its code: 48 - 49 wraps to 255, and 255 mod 9 =
// 3 is written "4".
TEST(BruteProgram, Answers) {
  expect_answer_table(brute,
                      {
                          {"321", "0", "321"},
                          {"321", "1", "231"},
                          {"321", "2", "132"},
                          {"321", "3", "123"},
                          {"321", "4", "123"},
                          {"321", "1000", "123"},
                          {"321", "-5", "321"},
                          {"321", "-9223372036854775808", "321"},
                          {"7", "0", "7"},
                          {"7", "5", "7"},
                          {"11", "1", "11"},
                          {"19", "1", "19"},
                          {"132", "1", "123"},
                          {"2131", "2", "1213"},
                          {"987654321", "1", "897654321"},
                          {"987654321", "3", "698754321"},
                          {"987654321", "35", "123456798"},
                          {"987654321", "36", "123456789"},
                          {"987654321", "9223372036854775807", "123456789"},  // ends at the first empty layer
                          {"999999999", "40", "999999999"},
                          {"0", "0", "4"},
                          {"0", "12", "4"},
                          {"0", "-1", "4"},
                          {"a", "3", "4"},
                          {"00", "1", "45"},
                      });
}

// Characters outside "1" to "9" whose wrapped code still lies in 0..9^n-1: the
// code is then that of another string of "1" to "9" ("2:" is 1 * 9 + 9 = 18, the
// code of "31"), and the answer is that string's.
TEST(BruteProgram, WrappedCodesInsideTheBase9Range) {
  // In "1~360" the digits are 0, 77, 2, 5 and 255, so the code is 77 * 729 + 2 * 81 + 5 * 9 + 255
  // = 56595, that of "96674"; 40 swaps are enough to sort it.
  expect_answer_table(brute, {
                                 {"2:", "1", "13"},
                                 {"2:", "40", "13"},
                                 {"1~360", "40", "46679"},
                                 {"42aa2", "40", "24479"},
                                 {"410~5", "40", "33567"},
                                 {"19a~6;B00", "1", "236677454"},
                                 {"4aA9>z8:>", "3", "295942925"},
                             });
}

TEST(BruteProgram, LongerStringStopsAfterItsBudgetIsRead) {
  expect_stop(brute, "3 21 1 1111111111 0 12 0", "12\n", "33:3", "assertion failed: n <= 9");
  // Without a usable k the run stops on k, not on the ten-character string: k is read before the
  // length check.
  expect_stop(brute, "2 21 1 1111111111", "12\n", brute.absent_number, absent);
  expect_stop(brute, "2 21 1 1111111111 -x", "12\n", brute.parse_failed, parse_failed);
}

}  // namespace
