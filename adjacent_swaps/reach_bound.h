// How many codes a breadth-first search over adjacent swaps can meet, so that its
// set is sized for what the test can reach rather than for every arrangement.
// Time: O(n + k) with k capped at the first layer past the bound.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace breadth_first {

// The number of distinct orders of the digits: n! over the factorial of each
// value's count. Digits of a decoded code lie in -8..8.
inline size_t distinct_arrangements(std::span<const int32_t> digits) {
  std::array<size_t, 17> count_of_value{};
  size_t count = 1;
  for (size_t i = 0; i < digits.size(); ++i) count = count * (i + 1) / ++count_of_value[digits[i] + 8];
  return count;
}

// 1 + m + m^2 + ... + m^k for m = n - 1 neighbours a code, or `cap` if that is
// smaller: no search of k layers meets more codes than that.
inline size_t layer_bound(size_t n, int64_t k, size_t cap) {
  const size_t neighbours = n > 1 ? n - 1 : 0;
  size_t total = 1;
  size_t layer = 1;
  for (int64_t depth = 1; depth <= k && total < cap && neighbours > 0; ++depth) {
    layer *= neighbours;  // layer <= total < cap before the step: no overflow
    total += layer;
  }
  return total < cap ? total : cap;
}

}  // namespace breadth_first
