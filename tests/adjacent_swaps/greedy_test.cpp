// `vostrel_u16_overflow_xq` run as a user would, the 16-bit counter fault included.
#include <string>

#include "tests/adjacent_swaps/program_runs.h"

namespace {

using namespace adjacent_swaps_test;

// Zero times gives the empty string, which the k = 0 case of the counter test relies on.
std::string repeat(const std::string& piece, size_t times) {
  std::string text;
  for (size_t i = 0; i < times; ++i) text += piece;
  return text;
}

// In the last case the first 1 costs 8 of the 10 swaps, and the 2 left bring the 7 past 9 and 8,
// hence "17986...".
TEST(GreedyProgram, Answers) {
  struct Case {
    std::string s;
    std::string k;
    std::string answer;
  };
  const Case cases[] = {
      {"7", "0", "7"},
      {"7", "9223372036854775807", "7"},
      {"4321", "0", "4321"},
      {"4321", "2", "2431"},
      {"312", "1", "132"},
      {"312", "2", "123"},
      {"312", "3", "123"},
      {"2131", "2", "1213"},
      {"987654321", "35", "123456798"},
      {"987654321", "1000000000000000000", "123456789"},
      {"1111111111", "0", "1111111111"},
      {"98765432198765432191", "10", "17986543298765432191"},
  };
  std::string input = std::to_string(std::size(cases));
  std::string out;
  for (const Case& c : cases) {
    input += "\n" + c.s + " " + c.k;
    out += c.answer + "\n";
  }
  expect_answers(greedy, input, out);
}

// Even keeping the first character costs 0, which is more than -1, so no digit is affordable. The
// search then runs past the current digit and fails `digit <= cur`, unless that digit is 9: the
// loop ends there with nothing chosen.
TEST(GreedyProgram, StopsForANegativeBudgetInTheFirstPass) {
  expect_stop(greedy, "2 21 1 21 -1", "12\n", "87:9", "assertion failed: digit <= cur");
  expect_stop(greedy, "1 12 -9223372036854775808", "", "87:9", "assertion failed: digit <= cur");
  expect_stop(greedy, "2 21 1 91 -1", "12\n", "93:8", absent);
  expect_stop(greedy, "1 9 -1", "", "93:8", absent);
}

TEST(GreedyProgram, StopsAtTheFirstCharacterOutsideOneToNine) {
  const std::string index_report = "index out of bounds: the len is 9 but the index is ";
  // The index is the character code minus 49 in eight bits: "0" gives 48 - 49, which wraps to 255,
  // and "a" gives 97 - 49 = 48.
  expect_stop(greedy, "2 21 1 0 5", "12\n", "64:8", index_report + "255");
  expect_stop(greedy, "1 12a0 0", "", "64:8", index_report + "48");
  // Only the low byte of a code point counts: U+20AC keeps 0xAC = 172, and 172 - 49 = 123.
  expect_stop(greedy, "1 1\xC4\xB1\xE2\x82\xAC 0", "", "64:8", index_report + "123");  // U+0131 passes as "1"
  expect_stop(greedy, "1 0 x", "", greedy.parse_failed, parse_failed);                 // k is read first
}

// The counter-width inputs, n = 65537: a digit placed 65536 times wraps its counter.
TEST(GreedyProgram, SixteenBitCountersWrap) {
  const std::string ones_65536 = repeat("1", 65536);
  const std::string j_from_i = "assertion failed: j >= i";
  // The wrapped counter points back at position 0 while the first unplaced position is 65536, so j
  // < i whatever the budget.
  expect_stop(greedy, "2 21 1 " + ones_65536 + "2 0", "12\n", "78:7", j_from_i);
  expect_stop(greedy, "1 " + ones_65536 + "2 9223372036854775807", "", "78:7", j_from_i);
  expect_stop(greedy, "1 " + ones_65536 + "1 5", "", "78:7", j_from_i);
  // Each 1 pays one swap to pass the 2. In the last pass the 2 at position 0 is still unplaced, so
  // the reused position 1 passes `j >= i` at cost 0 and a 1 is written in place of the 2.
  expect_answers(greedy, "1 2" + ones_65536 + " 65536", ones_65536 + "1\n");
  expect_answers(greedy, "1 2" + ones_65536 + " 9223372036854775807", ones_65536 + "1\n");
  for (const size_t k : {size_t{0}, size_t{1}, size_t{40000}, size_t{65535}}) {
    expect_answers(greedy, "1 2" + ones_65536 + " " + std::to_string(k),
                   repeat("1", k) + "2" + repeat("1", 65536 - k) + "\n");
  }
  // Position 1 is now counted twice: for j = 2 the distance is 2 but the placed count is 3.
  expect_stop(greedy, "1 2" + ones_65536 + "1 65536", "", "82:7", "assertion failed: distance >= between");
  expect_stop(greedy, "1 2" + ones_65536 + "1 1000000", "", "82:7", "assertion failed: distance >= between");
  // One swap fewer places the 2 before the wrap, so the stale position lies below i.
  expect_stop(greedy, "1 2" + ones_65536 + "1 65535", "", "78:7", j_from_i);
  // Here the counter wraps on the last placement, and no later pass reads it.
  expect_answers(greedy, "2 " + ones_65536 + " 0 " + ones_65536 + " 99",
                 ones_65536 + "\n" + ones_65536 + "\n");
}

}  // namespace
