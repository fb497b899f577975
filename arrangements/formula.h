// The closed sum for the number of rows of a, b and c items of three kinds with no
// two equal neighbours, modulo 998244353.
//
// For each of the eight choices (x, y, z) of a or a - 1, b or b - 1, c or c - 1 it
// sums, over k = 0 .. min(x, y, z) with u = x + y + z - 3k even and h = u / 2,
// the terms 2^k (h + k)! / (k! (h - x + k)! (h - y + k)! (h - z + k)!).
// Time: O(a + b + c) for the tables, O(min(a, b, c)) for the sum.
#pragma once

#include <cstdint>

#include "common/modular.h"

namespace arrangements {

// A failed check of the table set-up throws failed_check::Failure<modular::TableCheck>.
int32_t count_by_formula(int32_t a, int32_t b, int32_t c);

}  // namespace arrangements
