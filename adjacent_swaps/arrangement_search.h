// The breadth-first search over adjacent swaps for a start code that is an exact
// base-9 number of n digits (0 <= code < 9^n): then every code it meets is an
// arrangement of the same digits, equal codes are equal arrangements, and the
// search can run on the digits themselves. Each arrangement carries its digits
// and its Lehmer code (per position, how many later digits are smaller) in
// nibbles, with the Lehmer rank; a swap of two neighbours changes two digits and
// two Lehmer entries, so a neighbour costs a few shifts and no decoding, and the
// rank, below n!, indexes a table of n! marks (or, for a search that reaches few
// arrangements, a small hash set) in place of a hash set over codes.
// Time: O(reached * n) per test; the set takes min(n!, 8 * reached) bytes or so.
#pragma once

#include <cstddef>
#include <cstdint>

namespace breadth_first {

// Whether the code's n base-9 digits stand for it exactly.
bool is_arrangement_code(int32_t code, size_t n);

// The smallest code within k adjacent swaps of `start` (`start` itself for
// k <= 0), as the plain search over codes finds it. Meant for the codes that
// is_arrangement_code accepts; any other goes to the search over codes.
int32_t smallest_arrangement_code(int32_t start, size_t n, int64_t k);

}  // namespace breadth_first
