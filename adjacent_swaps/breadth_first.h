// The exhaustive step of `vostrel_brute_xq`: a breadth-first search over the
// arrangements that adjacent swaps reach from s, one layer per swap, keeping the
// smallest arrangement met. Arrangements are base-9 codes in wrapping 32-bit
// arithmetic, the first character most significant; codes of characters outside
// "1" to "9" wrap and can collide, and equal codes are one state.
// Time: O(reached * n) per test, reached <= min(n!, (n-1)^k) for a start within
// the base-9 range; the search ends at its first empty layer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace breadth_first {

inline constexpr size_t max_length = 9;

enum class SearchCheck {
  length,  // n <= 9
};

// The smallest arrangement within k adjacent swaps of the digit list (s itself
// for k <= 0); fails `SearchCheck::length` when the list is longer than 9.
std::string smallest_reachable(const std::vector<uint8_t>& digits, int64_t k);

// The search over codes as they are: each code of the frontier is decoded whole
// and its neighbours' codes are found by the swap update. It serves the start
// codes outside the base-9 range, and is the reference of the faster search.
// For n <= max_length.
int32_t smallest_code(int32_t start, size_t n, int64_t k);

// The code of the digit list: the sum of each value times its place value
// 9^(n-1-i), wrapping in 32 bits.
int32_t start_code(const std::vector<uint8_t>& digits);

// The n base-9 digits of the code, most significant first, each taken by division
// truncated toward zero (so negative codes give digits of their sign).
std::vector<int32_t> to_digits(int32_t code, size_t n);

// Each value v becomes the character of code point (v + 0x31) mod 256.
std::string digits_to_string(const std::vector<int32_t>& digits);

}  // namespace breadth_first
