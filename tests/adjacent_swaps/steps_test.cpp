#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "adjacent_swaps/breadth_first.h"
#include "adjacent_swaps/greedy.h"
#include "adjacent_swaps/token_reader.h"

namespace {

std::string brute(const std::string& s, int64_t k) {
  return breadth_first::smallest_reachable(adjacent_swaps::parse_digits(s), k);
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
