#include "arrangements/formula.h"

#include <algorithm>
#include <array>

#include "arrangements/table_entry.h"

namespace arrangements {
namespace {

using modular::add;
using modular::mult_non_negative;

// The term of one k for the reduced counts x', y', z' (u = x' + y' + z' even).
int32_t term(const modular::Tables& t, int64_t k, std::array<int64_t, 3> reduced) {
  const int64_t h = (reduced[0] + reduced[1] + reduced[2]) / 2;
  int32_t value = mult_non_negative(entry(t.pow2, k), entry(t.fact, h + k));
  value = mult_non_negative(value, entry(t.ifact, k));
  for (const int64_t v : reduced) {
    if (h < v) return 0;
    value = mult_non_negative(value, entry(t.ifact, h - v));
  }
  return value;
}

int32_t choice_sum(const modular::Tables& t, int64_t x, int64_t y, int64_t z) {
  int32_t sum = 0;
  const int64_t m = std::min({x, y, z});
  // u = x + y + z - 3k is even every other k, from the first k of the parity of
  // x + y + z.
  for (int64_t k = (x + y + z) % 2 == 0 ? 0 : 1; k <= m; k += 2) add(sum, term(t, k, {x - k, y - k, z - k}));
  return sum;
}

}  // namespace

int32_t count_by_formula(int32_t a, int32_t b, int32_t c) {
  const int64_t n = int64_t{a} + b + c;
  const modular::Tables tables = modular::build_tables(n);
  int32_t answer = 0;
  for (const int64_t x : {int64_t{a}, int64_t{a} - 1}) {
    for (const int64_t y : {int64_t{b}, int64_t{b} - 1}) {
      for (const int64_t z : {int64_t{c}, int64_t{c} - 1}) add(answer, choice_sum(tables, x, y, z));
    }
  }
  return answer;
}

}  // namespace arrangements
