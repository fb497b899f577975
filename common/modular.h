// Arithmetic modulo the prime 998244353 and the factorial tables of the
// arrangement-counting solutions.
//
// Residues are signed 32-bit values; a product of two residues is formed in 64 bits
// and reduced by a full remainder. The tables hold factorials, inverses, inverse
// factorials and powers of two for 0 .. N, built in O(N) with one division of MOD
// per entry and no modular powers.
// Time: O(N) for the tables, O(1) for the rest.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>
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
inline int32_t mult(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<int64_t>(a) * b % MOD); }

// mult for non-negative a and b, as every table entry is: the remainder of an
// unsigned product needs no correction for the sign, which the hot loops feel.
inline int32_t mult_non_negative(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b) % MOD);
}

// The two checks of the table set-up, run for each entry from 2 on; a failed one
// throws failed_check::Failure<TableCheck>.
enum class TableCheck {
  inverse,    // "mult(i, inv[i]) == 1"
  factorial,  // "mult(fact[i], ifact[i]) == 1"
};

// The largest number of entries one table may request.
inline constexpr int64_t max_table_entries = 1073741823;

// Storage for the tables. A large one is aligned to 2 MiB and marked for
// transparent huge pages: first touching hundreds of megabytes then costs one page
// fault per 2 MiB rather than per 4 KiB, and the scattered reads of the inverses
// miss the TLB far less. A request that cannot be met throws std::bad_alloc.
void* allocate_table(size_t bytes);
void release_table(void* storage, size_t bytes);

// An allocator over that storage that leaves an entry made without a value
// uninitialised: the set-up writes every entry before anything reads it, so the
// tables are touched once, not twice.
template <class T>
struct TableAllocator {
  using value_type = T;

  TableAllocator() = default;
  template <class U>
  explicit TableAllocator(const TableAllocator<U>&) {}

  T* allocate(size_t n) { return static_cast<T*>(allocate_table(n * sizeof(T))); }
  void deallocate(T* storage, size_t n) { release_table(storage, n * sizeof(T)); }

  template <class U>
  void construct(U* at) {
    ::new (static_cast<void*>(at)) U;
  }
  template <class U, class... Args>
  void construct(U* at, Args&&... args) {
    ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
  }

  friend bool operator==(const TableAllocator&, const TableAllocator&) { return true; }
};

using Table = std::vector<int32_t, TableAllocator<int32_t>>;

struct Tables {
  Table fact;
  Table inv;
  Table ifact;
  Table pow2;

  // C(n, k) mod MOD; 0 when n < 0 or k > n. Needs k >= 0 and n within the tables;
  // an index outside them throws std::out_of_range.
  int32_t binom(int64_t n, int64_t k) const;
};

// Builds the tables for 0 .. n (empty for n = -1). A size outside -1 ..
// max_table_entries - 1 throws std::bad_alloc before anything is allocated.
Tables build_tables(int64_t n);

}  // namespace modular
