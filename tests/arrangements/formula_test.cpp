/*
 * Checks count_by_formula against a direct sum over the same tables of modular values. For each of
 * the eight ways to take every count or one less, plain_formula adds up the terms of plain_term
 * for all fitting k. For 1 1 1 the choices give 2, three times 1, and 1, together 6.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "arrangements/formula.h"
#include "common/modular.h"

namespace {

using modular::add;
using modular::mult;

// The closed sum as plainly written: every k tried, odd u skipped, signed products.
int32_t plain_term(const modular::Tables& t, int64_t k, std::array<int64_t, 3> reduced) {
  // Exact, as the caller skips odd sums. The index h + k is half of x + y + z - k, so tables built
  // for a + b + c reach far enough.
  const int64_t h = (reduced[0] + reduced[1] + reduced[2]) / 2;
  int32_t value = mult(t.pow2.at(static_cast<size_t>(k)), t.fact.at(static_cast<size_t>(h + k)));
  value = mult(value, t.ifact.at(static_cast<size_t>(k)));
  for (const int64_t v : reduced) {
    // Without this return, h - v would be negative and turn into a huge index.
    if (h < v) return 0;
    value = mult(value, t.ifact.at(static_cast<size_t>(h - v)));
  }
  return value;
}

int32_t plain_formula(int32_t a, int32_t b, int32_t c) {
  const modular::Tables t = modular::build_tables(int64_t{a} + b + c);
  int32_t answer = 0;
  for (const int64_t x : {int64_t{a}, int64_t{a} - 1}) {
    for (const int64_t y : {int64_t{b}, int64_t{b} - 1}) {
      for (const int64_t z : {int64_t{c}, int64_t{c} - 1}) {
        int32_t sum = 0;
        // A negative choice leaves this loop without a single round.
        for (int64_t k = 0; k <= std::min({x, y, z}); ++k) {
          if ((x + y + z - 3 * k) % 2 != 0) continue;
          add(sum, plain_term(t, k, {x - k, y - k, z - k}));
        }
        add(answer, sum);
      }
    }
  }
  return answer;
}

TEST(CountByFormula, MatchesThePlainSum) {
  for (int32_t a = -2; a <= 9; ++a) {
    for (int32_t b = -2; b <= 9; ++b) {
      for (int32_t c = -2; c <= 9; ++c) {
        if (a + b + c < -1) continue;  // no tables: a failed memory request
        ASSERT_EQ(arrangements::count_by_formula(a, b, c), plain_formula(a, b, c))
            << a << " " << b << " " << c;
      }
    }
  }
  const std::array<int32_t, 3> larger[] = {
      {1000, 1000, 1000}, {12345, 678, 9101}, {4001, 4000, 3999}, {0, 5000, 5001}};
  for (const auto& [a, b, c] : larger) {
    EXPECT_EQ(arrangements::count_by_formula(a, b, c), plain_formula(a, b, c)) << a << " " << b << " " << c;
  }
}

}  // namespace
