// The greedy step against the plain form of its algorithm: nine lists, each
// digit tried in turn, the chosen candidate's cost worked out twice. Both must
// give the same answer or stop on the same check, also where the 16-bit counters
// wrap.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "adjacent_swaps/greedy.h"
#include "adjacent_swaps/token_reader.h"
#include "common/failed_check.h"
#include "common/stop_report.h"

namespace {

using failed_check::fail;
using failed_check::require;
using greedy::GreedyCheck;

std::string plain_smallest_reachable(const std::vector<uint8_t>& s, int64_t k) {
  const uint64_t n = s.size();
  std::array<std::vector<uint64_t>, 9> digit_positions;
  for (uint64_t p = 0; p < n; ++p) {
    if (s[p] >= 9) fail(GreedyCheck::digit_index, stop_report::index_out_of_range(9, s[p]));
    digit_positions[s[p]].push_back(p);
  }
  std::array<uint16_t, 9> next_occurrence{};
  std::vector<uint32_t> fenwick(n, 0);
  std::vector<bool> used(n, false);
  const auto fenwick_add = [&](uint64_t p) {
    for (; p < n; p |= p + 1) ++fenwick[p];
  };
  const auto fenwick_prefix_sum = [&](uint64_t r) -> int64_t {
    uint32_t sum = 0;
    for (; r > 0; r &= r - 1) sum += fenwick[r - 1];
    return static_cast<int32_t>(sum);
  };
  std::string answer;
  uint64_t i = 0;
  for (uint64_t pass = 0; pass < n; ++pass) {
    while (i < n && used[i]) ++i;
    if (i == n) fail(GreedyCheck::unplaced_search, stop_report::absent_value());
    require(!used[i], GreedyCheck::unplaced_i);
    const uint8_t cur = s[i];
    const int64_t before = fenwick_prefix_sum(i);
    const auto move_cost = [&](uint64_t j) {
      require(j >= i, GreedyCheck::j_from_i);
      require(j < n, GreedyCheck::j_below_n);
      const uint64_t distance = j - i;
      const uint64_t between =
          static_cast<uint64_t>(fenwick_prefix_sum(j + 1)) - static_cast<uint64_t>(before);
      require(distance >= between, GreedyCheck::distance_between);
      return distance - between;
    };
    std::optional<uint8_t> chosen;
    for (uint8_t digit = 0; digit < 9 && !chosen; ++digit) {
      require(digit <= cur, GreedyCheck::digit_up_to_cur);
      const std::vector<uint64_t>& list = digit_positions[digit];
      const uint16_t c = next_occurrence[digit];
      if (c >= list.size()) continue;
      if (static_cast<int64_t>(move_cost(list[c])) <= k) chosen = digit;
    }
    if (!chosen) fail(GreedyCheck::no_digit_chosen, stop_report::absent_value());
    const uint8_t digit = *chosen;
    const uint64_t j = digit_positions[digit][next_occurrence[digit]];
    k -= static_cast<int64_t>(move_cost(j));
    used[j] = true;
    fenwick_add(j);
    next_occurrence[digit] = static_cast<uint16_t>(next_occurrence[digit] + 1);
    answer += static_cast<char>('1' + digit);
  }
  return answer;
}

// The answer, or the check that stopped the step and its detail.
template <class Step>
std::string outcome(const Step& step) {
  try {
    return "answer " + std::string(step());
  } catch (const failed_check::Failure<GreedyCheck>& failure) {
    return "stop " + std::to_string(static_cast<int>(failure.id)) + " " + failure.detail;
  }
}

// Every test goes through one workspace, as in the program, so that what a test
// (or a stop in the middle of one) leaves behind is tried on the next.
void expect_same_outcomes(const std::vector<std::pair<std::string, int64_t>>& tests) {
  greedy::Workspace work;
  for (const auto& [s, k] : tests) {
    const std::vector<uint8_t> digits = adjacent_swaps::parse_digits(s);
    const std::string plain = outcome([&] { return plain_smallest_reachable(digits, k); });
    const std::string fast = outcome([&] { return greedy::smallest_reachable(digits, k, work); });
    ASSERT_EQ(fast, plain) << s.substr(0, 40) << " (" << s.size() << " characters), k = " << k;
  }
}

TEST(GreedyStep, AgreesWithThePlainFormOnShortStrings) {
  std::mt19937 rng(12);
  const std::string alphabet = "123456789123456789123456789a0";
  const int64_t budgets[] = {INT64_MIN, -1, 0, INT64_MAX};
  std::vector<std::pair<std::string, int64_t>> tests;
  for (int round = 0; round < 20000; ++round) {
    std::string s(std::uniform_int_distribution<size_t>(1, 30)(rng), '1');
    const size_t letters = std::uniform_int_distribution<size_t>(1, alphabet.size())(rng);
    for (char& c : s) c = alphabet[std::uniform_int_distribution<size_t>(0, letters - 1)(rng)];
    const int64_t k =
        round % 10 == 0 ? budgets[round / 10 % 4] : std::uniform_int_distribution<int64_t>(-2, 120)(rng);
    tests.emplace_back(s, k);
  }
  expect_same_outcomes(tests);
}

// Strings of more than 65536 characters where one digit holds most of them, so
// that its counter wraps: the same stops and the same wrong answers.
TEST(GreedyStep, AgreesWithThePlainFormWhereTheCountersWrap) {
  std::mt19937 rng(13);
  std::vector<std::pair<std::string, int64_t>> tests;
  const std::string ones(65536, '1');
  for (const int64_t k :
       {int64_t{0}, int64_t{1}, int64_t{65535}, int64_t{65536}, int64_t{65537}, INT64_MAX}) {
    tests.emplace_back(ones + "2", k);
    tests.emplace_back(ones + "1", k);
    tests.emplace_back("2" + ones, k);
    tests.emplace_back("2" + ones + "1", k);
    tests.emplace_back("32" + ones + "11", k);
  }
  for (int round = 0; round < 24; ++round) {
    const size_t n = std::uniform_int_distribution<size_t>(65537, 140000)(rng);
    const char heavy = static_cast<char>('1' + round % 9);
    const double others = std::uniform_real_distribution<double>(0.0, 0.3)(rng);
    std::string s(n, heavy);
    for (char& c : s) {
      if (std::bernoulli_distribution(others)(rng)) c = static_cast<char>('1' + rng() % 9);
    }
    const int64_t budgets[] = {0, static_cast<int64_t>(rng() % 100), 65535 + static_cast<int64_t>(rng() % 3),
                               static_cast<int64_t>(rng() % 100'000'000), INT64_MAX};
    tests.emplace_back(s, budgets[round % 5]);
    tests.emplace_back(std::to_string(round % 10), 5);  // a short test after each long one
  }
  expect_same_outcomes(tests);
}

// Each stop of the step names its check and the detail its report shows.
TEST(GreedyStep, StopsNameTheirCheck) {
  const std::string ones(65536, '1');
  struct Case {
    std::string s;
    int64_t k;
    GreedyCheck check;
    std::string detail;
  };
  const Case cases[] = {
      {"21", -1, GreedyCheck::digit_up_to_cur, ""},
      {"91", -1, GreedyCheck::no_digit_chosen, "called `Option::unwrap()` on a `None` value"},
      {"12a0", 0, GreedyCheck::digit_index, "index out of bounds: the len is 9 but the index is 48"},
      {ones + "2", 0, GreedyCheck::j_from_i, ""},
      {"2" + ones + "1", 65536, GreedyCheck::distance_between, ""},
  };
  greedy::Workspace work;
  for (const Case& c : cases) {
    try {
      greedy::smallest_reachable(adjacent_swaps::parse_digits(c.s), c.k, work);
      ADD_FAILURE() << "no stop for " << c.s.substr(0, 10) << " " << c.k;
    } catch (const failed_check::Failure<GreedyCheck>& failure) {
      EXPECT_EQ(failure.id, c.check) << c.s.substr(0, 10) << " " << c.k;
      EXPECT_EQ(failure.detail, c.detail);
    }
  }
}

}  // namespace
