#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "adjacent_swaps/breadth_first.h"
#include "adjacent_swaps/code_set.h"
#include "adjacent_swaps/greedy.h"
#include "adjacent_swaps/token_reader.h"

namespace {

const breadth_first::Checks brute_checks{{"brute", 1, 1}};

std::string brute(const std::string& s, int64_t k) {
  return breadth_first::smallest_reachable(adjacent_swaps::parse_digits(s), k, brute_checks);
}

// One workspace for all tests, as in the program: what one test leaves in it must
// not change the next one's answer.
std::string greedy_answer(const std::string& s, int64_t k) {
  static greedy::Workspace work;
  return std::string(greedy::smallest_reachable(adjacent_swaps::parse_digits(s), k, work));
}

// The smallest string within k adjacent swaps, by the plain quadratic rule: the
// smallest character among the first k + 1 remaining ones (its leftmost occurrence)
// comes next, for as many swaps as characters stand before it.
std::string quadratic_reference(std::string rest, int64_t k) {
  std::string answer;
  while (!rest.empty()) {
    const size_t window = static_cast<size_t>(std::min<int64_t>(k + 1, static_cast<int64_t>(rest.size())));
    size_t pick = 0;
    for (size_t p = 1; p < window; ++p) {
      if (rest[p] < rest[pick]) pick = p;
    }
    answer += rest[pick];
    rest.erase(pick, 1);
    k -= static_cast<int64_t>(pick);
  }
  return answer;
}

std::string random_digits(std::mt19937& rng, size_t length) {
  // A small alphabet now and then, so that repeated digits are common.
  const int top = std::uniform_int_distribution<int>(1, 9)(rng);
  std::uniform_int_distribution<int> digit(1, top);
  std::string s;
  for (size_t i = 0; i < length; ++i) s += static_cast<char>('0' + digit(rng));
  return s;
}

TEST(CodeSet, ReportsNewCodesOnceAndGrowsPastItsFirstSize) {
  breadth_first::CodeSet set(1);
  std::vector<int32_t> codes{-1, 0, INT32_MIN, INT32_MAX, 387420488};
  for (int32_t code = 1; code < 5000; ++code) codes.push_back(code * 7919 - 2'000'000);
  for (const int32_t code : codes) EXPECT_TRUE(set.insert(code)) << code;
  for (const int32_t code : codes) EXPECT_FALSE(set.insert(code)) << code;
  EXPECT_EQ(set.size(), codes.size());
}

TEST(BreadthFirst, CodesAndCharacters) {
  EXPECT_EQ(breadth_first::to_digits(7, 3), (std::vector<int32_t>{0, 0, 7}));
  EXPECT_EQ(breadth_first::to_digits(387420488, 9), std::vector<int32_t>(9, 8));
  EXPECT_EQ(breadth_first::to_digits(255, 1), std::vector<int32_t>{3});  // truncated to n digits
  EXPECT_EQ(breadth_first::to_digits(-10, 3), (std::vector<int32_t>{0, -1, -1}));  // remainders keep the sign
  EXPECT_EQ(breadth_first::digits_to_string({0, 8, -8, -0x31}), std::string("19)") + '\0');
  EXPECT_EQ(breadth_first::digits_to_string({0x50}), "\xC2\x81");  // code point 0x81
}

TEST(BreadthFirst, WrappedDigitValuesFollowTheCodeArithmetic) {
  struct Case {
    const char* s;
    int64_t k;
    const char* answer;
  };
  // Codes of characters outside "1" to "9" leave the base-9 range and wrap past
  // 2^31, giving negative codes and digits.
  const Case cases[] = {
      {"0", 7, "4"},
      {"00", 0, "54"},
      {"00", 1, "45"},
      {"a0z9", 5, "2369"},
      {"000000000", 0, ".-1.1,+.1"},
      {"000000000", 40, "+,-...111"},
      {"zzzzzzzzz", 40, ")*+,,,-.."},
  };
  for (const Case& c : cases) EXPECT_EQ(brute(c.s, c.k), c.answer) << c.s << " " << c.k;
}

TEST(BreadthFirst, LongerStringStops) {
  testing::internal::CaptureStderr();
  EXPECT_THROW(brute("1234567891", 0), stop_report::Stopped);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "thread 'main' panicked at brute:1:1:\nassertion failed: n <= 9\n");
}

TEST(Greedy, AgreesWithTheBreadthFirstSearchOnShortStrings) {
  std::mt19937 rng(20261221);
  for (int round = 0; round < 1500; ++round) {
    const std::string s = random_digits(rng, std::uniform_int_distribution<size_t>(1, 9)(rng));
    const int64_t k = std::uniform_int_distribution<int64_t>(0, 40)(rng);
    ASSERT_EQ(greedy_answer(s, k), brute(s, k)) << s << " " << k;
  }
}

TEST(Greedy, AgreesWithTheQuadraticRuleOnLongerStrings) {
  std::mt19937 rng(7);
  for (int round = 0; round < 300; ++round) {
    const size_t n = std::uniform_int_distribution<size_t>(10, 400)(rng);
    const std::string s = random_digits(rng, n);
    const auto most = static_cast<int64_t>(n * (n - 1) / 2);
    const int64_t k = std::uniform_int_distribution<int64_t>(0, most + 5)(rng);
    ASSERT_EQ(greedy_answer(s, k), quadratic_reference(s, k)) << s << " " << k;
  }
}

}  // namespace
