// The breadth-first step of `vostrel_brute_xq`: its code arithmetic, its set, and
// the search over arrangements against the plain search over codes.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "adjacent_swaps/arrangement_search.h"
#include "adjacent_swaps/breadth_first.h"
#include "adjacent_swaps/code_set.h"
#include "adjacent_swaps/reach_bound.h"
#include "common/failed_check.h"

namespace {

using breadth_first::SearchCheck;

std::vector<uint8_t> values_of(const std::string& s) {
  std::vector<uint8_t> digits;
  for (const char c : s) digits.push_back(static_cast<uint8_t>(static_cast<uint8_t>(c) - 0x31));
  return digits;
}

std::string brute(const std::string& s, int64_t k) {
  return breadth_first::smallest_reachable(values_of(s), k);
}

// The search as plainly as it can be written, kept apart from the step: codes in
// wrapping 32-bit arithmetic decoded whole at every expansion, an unordered set
// that the start is not put into, the frontier in the order codes are reached. It
// ends at the first empty layer, after which no layer changes the answer.
std::string reference(const std::vector<uint8_t>& digits, int64_t k) {
  const size_t n = digits.size();
  std::vector<uint32_t> weights(n);
  uint32_t place_value = 1;
  for (size_t i = n; i-- > 0;) {
    weights[i] = place_value;
    place_value *= 9;
  }
  uint32_t start = 0;
  for (size_t i = 0; i < n; ++i) start += digits[i] * weights[i];
  const auto decode = [n](int32_t x) {
    std::vector<int32_t> d(n);
    for (size_t i = n; i-- > 0;) {
      d[i] = x % 9;
      x /= 9;
    }
    return d;
  };
  auto best = static_cast<int32_t>(start);
  std::unordered_set<int32_t> seen;
  std::vector<int32_t> frontier{best};
  for (int64_t layer = 1; layer <= k && !frontier.empty(); ++layer) {
    std::vector<int32_t> next;
    for (const int32_t x : frontier) {
      const std::vector<int32_t> d = decode(x);
      for (size_t i = 1; i < n; ++i) {
        const auto y = static_cast<int32_t>(static_cast<uint32_t>(x) +
                                            static_cast<uint32_t>(d[i] - d[i - 1]) * weights[i - 1] +
                                            static_cast<uint32_t>(d[i - 1] - d[i]) * weights[i]);
        if (!seen.insert(y).second) continue;
        next.push_back(y);
        best = std::min(best, y);
      }
    }
    frontier = std::move(next);
  }
  return breadth_first::digits_to_string(decode(best));
}

// Digit values of n characters: mostly "1" to "9" from a small alphabet (so that
// repeats are common); with `hostile`, also the values of other characters: ":"
// to "B" (9 to 17, whose codes collide with those of two digits), "0" (255), "a"
// (48), and any byte (as the low byte of a code point above 0xFF).
std::vector<uint8_t> random_values(std::mt19937& rng, size_t n, bool hostile) {
  const int top = std::uniform_int_distribution<int>(0, 8)(rng);
  std::uniform_int_distribution<int> plain(0, top);
  std::uniform_int_distribution<int> kind(0, 9);
  std::vector<uint8_t> digits(n);
  for (uint8_t& d : digits) {
    switch (hostile ? kind(rng) : 0) {
      case 1:
        d = static_cast<uint8_t>(std::uniform_int_distribution<int>(9, 17)(rng));
        break;
      case 2:
        d = 255;
        break;
      case 3:
        d = 48;
        break;
      case 4:
        d = static_cast<uint8_t>(std::uniform_int_distribution<int>(0, 255)(rng));
        break;
      default:
        d = static_cast<uint8_t>(plain(rng));
    }
  }
  return digits;
}

// Lengths up to 9, the nine-character ones kept to budgets that stay well short
// of the whole arrangement space, which the reference would take long over.
struct RandomTest {
  std::vector<uint8_t> digits;
  int64_t k;
};

RandomTest random_test(std::mt19937& rng, bool hostile) {
  const size_t n = std::uniform_int_distribution<size_t>(1, 9)(rng);
  const int64_t most = n == 9 ? 6 : 40;
  return {random_values(rng, n, hostile), std::uniform_int_distribution<int64_t>(-2, most)(rng)};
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
  EXPECT_EQ(breadth_first::to_digits(255, 1), std::vector<int32_t>{3});            // truncated to n digits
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
      {"2:", 1, "13"},  // ":" is 9: the code 18 is that of "31", inside the range
  };
  for (const Case& c : cases) EXPECT_EQ(brute(c.s, c.k), c.answer) << c.s << " " << c.k;
}

TEST(BreadthFirst, LongerStringFailsTheLengthCheck) {
  for (const std::string s : {"1234567891", "1111111111111111111111111111111"}) {
    try {
      (void)brute(s, 0);
      ADD_FAILURE() << s << " was answered";
    } catch (const failed_check::Failure<SearchCheck>& failure) {
      EXPECT_EQ(failure.id, SearchCheck::length);
      EXPECT_EQ(failure.detail, "");
    }
  }
}

TEST(ReachBound, CountsArrangementsAndLayers) {
  using breadth_first::distinct_arrangements;
  using breadth_first::layer_bound;
  EXPECT_EQ(distinct_arrangements(std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}), 362880u);
  EXPECT_EQ(distinct_arrangements(std::vector<int32_t>{0, 0, 1, 1, 1}), 10u);
  EXPECT_EQ(distinct_arrangements(std::vector<int32_t>{-8, 8, 8, -8}), 6u);
  EXPECT_EQ(distinct_arrangements(std::vector<int32_t>(9, 4)), 1u);
  EXPECT_EQ(layer_bound(9, 0, 362880), 1u);
  EXPECT_EQ(layer_bound(9, 1, 362880), 9u);
  EXPECT_EQ(layer_bound(9, 2, 362880), 73u);
  EXPECT_EQ(layer_bound(9, 40, 362880), 362880u);
  EXPECT_EQ(layer_bound(9, INT64_MAX, 10), 10u);
  EXPECT_EQ(layer_bound(1, INT64_MAX, 1), 1u);
  EXPECT_EQ(layer_bound(2, -3, 2), 1u);
}

TEST(BreadthFirst, AnswersAsThePlainReferenceOnRandomAndHostileDigits) {
  std::mt19937 rng(20261222);
  for (int round = 0; round < 3000; ++round) {
    const RandomTest test = random_test(rng, round % 2 == 1);
    ASSERT_EQ(breadth_first::smallest_reachable(test.digits, test.k), reference(test.digits, test.k))
        << testing::PrintToString(test.digits) << " " << test.k;
  }
}

// Nine characters over the whole arrangement space: all distinct, and with repeats.
TEST(BreadthFirst, AnswersAsThePlainReferenceOnWholeSearches) {
  const std::vector<std::vector<uint8_t>> cases = {{8, 7, 6, 5, 4, 3, 2, 1, 0},
                                                   {3, 0, 8, 5, 1, 7, 2, 6, 4},
                                                   {2, 2, 0, 0, 1, 1, 8, 8, 8},
                                                   {5, 0, 5, 0, 5, 0, 5, 0, 5}};
  for (const std::vector<uint8_t>& digits : cases) {
    for (const int64_t k : {3, 4, 5, 17, 35, 40}) {
      ASSERT_EQ(breadth_first::smallest_reachable(digits, k), reference(digits, k))
          << testing::PrintToString(digits) << " " << k;
    }
  }
}

// The search over arrangements takes every start code inside the base-9 range,
// including those that wrapped digit values happen to land on; it must meet the
// codes' own search there, which the step uses outside the range.
TEST(ArrangementSearch, MeetsTheSearchOverCodesInsideTheRange) {
  std::mt19937 rng(5);
  int wrapped_inside = 0;
  for (int round = 0; round < 4000; ++round) {
    const RandomTest test = random_test(rng, true);
    const size_t n = test.digits.size();
    const int32_t start = breadth_first::start_code(test.digits);
    if (!breadth_first::is_arrangement_code(start, n)) continue;
    for (const uint8_t d : test.digits) wrapped_inside += d > 8 ? 1 : 0;
    ASSERT_EQ(breadth_first::smallest_arrangement_code(start, n, test.k),
              breadth_first::smallest_code(start, n, test.k))
        << start << " " << n << " " << test.k;
  }
  EXPECT_GT(wrapped_inside, 100);
  for (size_t n = 1; n <= breadth_first::max_length; ++n) {
    int64_t limit = 1;
    for (size_t i = 0; i < n; ++i) limit *= 9;
    const std::vector<int32_t> edges = {0, 1, static_cast<int32_t>(limit / 2),
                                        static_cast<int32_t>(limit - 1)};
    for (const int32_t start : edges) {
      for (const int64_t k : {0, 1, 2, 3, 40}) {
        ASSERT_EQ(breadth_first::smallest_arrangement_code(start, n, k),
                  breadth_first::smallest_code(start, n, k))
            << start << " " << n << " " << k;
      }
    }
  }
}

TEST(ArrangementSearch, RangeIsExactlyTheBase9NumbersOfNDigits) {
  EXPECT_TRUE(breadth_first::is_arrangement_code(0, 1));
  EXPECT_TRUE(breadth_first::is_arrangement_code(8, 1));
  EXPECT_FALSE(breadth_first::is_arrangement_code(9, 1));
  EXPECT_FALSE(breadth_first::is_arrangement_code(-1, 3));
  EXPECT_TRUE(breadth_first::is_arrangement_code(387420488, 9));
  EXPECT_FALSE(breadth_first::is_arrangement_code(387420489, 9));
  EXPECT_FALSE(breadth_first::is_arrangement_code(INT32_MIN, 9));
  EXPECT_FALSE(breadth_first::is_arrangement_code(0, 10));
  // Outside the range the search over arrangements hands over to the one over codes.
  for (const auto& [start, n] :
       std::vector<std::pair<int32_t, size_t>>{{255, 1}, {-10, 3}, {INT32_MIN, 9}, {INT32_MAX, 9}}) {
    EXPECT_EQ(breadth_first::smallest_arrangement_code(start, n, 3),
              breadth_first::smallest_code(start, n, 3))
        << start;
  }
}

}  // namespace
