// Arithmetic modulo the prime 998244353 and the factorial tables of the
// arrangement-counting solutions.
//
// Residues are signed 32-bit values; a product of two residues is formed in 64 bits
// and reduced by a full remainder. The tables hold factorials, inverses, inverse
// factorials and powers of two for 0 .. N, built in O(N) with one division of MOD
// per entry and no modular powers.
#pragma once

#include <cstdint>
#include <vector>

#include "common/failed_check.h"

namespace modular {

inline constexpr int32_t MOD = 998244353;

// a becomes a + b, less MOD once when the sum reaches MOD.
inline void add(int32_t& a, int32_t b) {
  a += b;
  if (a >= MOD) a -= MOD;
}

// a becomes a - b, plus MOD once when the difference is negative.
inline void sub(int32_t& a, int32_t b) {
  a -= b;
  if (a < 0) a += MOD;
}

// The 64-bit product, remainder truncated toward zero.
inline int32_t mult(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<int64_t>(a) * b % MOD);
}

// The two checks of the table set-up, run for each entry from 2 on; a failed one
// throws failed_check::Failure<TableCheck>.
enum class TableCheck {
  inverse,    // "mult(i, inv[i]) == 1"
  factorial,  // "mult(fact[i], ifact[i]) == 1"
};

// The largest number of entries one table may request.
inline constexpr int64_t max_table_entries = 1073741823;

struct Tables {
  std::vector<int32_t> fact;
  std::vector<int32_t> inv;
  std::vector<int32_t> ifact;
  std::vector<int32_t> pow2;

  // C(n, k) mod MOD; 0 when n < 0 or k > n. Needs k >= 0 and n within the tables;
  // an index outside them throws std::out_of_range.
  int32_t binom(int64_t n, int64_t k) const;
};

// Builds the tables for 0 .. n (empty for n = -1). A size outside -1 ..
// max_table_entries - 1 throws std::bad_alloc before anything is allocated.
Tables build_tables(int64_t n);

}  // namespace modular
