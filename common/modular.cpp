#include "common/modular.h"

#include <cstdlib>
#include <new>

#include "common/huge_pages.h"

namespace modular {
namespace {

using huge_pages::page_size;

// A table of `size` entries whose entries 0 and 1 (as far as it has them) are 1,
// the rest left for the set-up to write.
Table ones_below_two(size_t size) {
  Table table(size);
  for (size_t i = 0; i < size && i < 2; ++i) table[i] = 1;
  return table;
}

}  // namespace

void* allocate_table(size_t bytes) {
  if (bytes < page_size) return ::operator new(bytes);
  const size_t rounded = (bytes + page_size - 1) / page_size * page_size;
  void* const storage = std::aligned_alloc(page_size, rounded);
  if (storage == nullptr) throw std::bad_alloc();
  huge_pages::advise(storage, rounded);
  return storage;
}

void release_table(void* storage, size_t bytes) {
  if (bytes < page_size) {
    ::operator delete(storage);
  } else {
    std::free(storage);
  }
}

int32_t Tables::binom(int64_t n, int64_t k) const {
  if (n < 0 || k > n) return 0;
  const int32_t lower = mult(ifact.at(static_cast<size_t>(k)), ifact.at(static_cast<size_t>(n - k)));
  return mult(lower, fact.at(static_cast<size_t>(n)));
}

Tables build_tables(int64_t n) {
  const int64_t entries = n + 1;
  if (entries < 0 || entries > max_table_entries) throw std::bad_alloc();
  const auto size = static_cast<size_t>(entries);

  Tables t;
  t.fact = ones_below_two(size);
  t.inv = ones_below_two(size);
  t.ifact = ones_below_two(size);
  // Every entry is reduced and non-negative. The inverse recurrence reads inv[MOD
  // mod i], scattered over the table: fetching it some entries ahead keeps the
  // loop from waiting on memory.
  for (size_t i = 2; i < size; ++i) {
    const auto value = static_cast<int32_t>(i);
    if (i + 64 < size) __builtin_prefetch(&t.inv[static_cast<size_t>(MOD % (value + 64))]);
    t.fact[i] = mult_non_negative(t.fact[i - 1], value);
    t.inv[i] = MOD - mult_non_negative(MOD / value, t.inv[static_cast<size_t>(MOD % value)]);
    failed_check::require(mult_non_negative(value, t.inv[i]) == 1, TableCheck::inverse);
    t.ifact[i] = mult_non_negative(t.ifact[i - 1], t.inv[i]);
    failed_check::require(mult_non_negative(t.fact[i], t.ifact[i]) == 1, TableCheck::factorial);
  }
  t.pow2 = ones_below_two(size);
  // Doubling a reduced residue and taking MOD off once is its full remainder.
  for (size_t i = 1; i < size; ++i) {
    int32_t doubled = t.pow2[i - 1] * 2;
    if (doubled >= MOD) doubled -= MOD;
    t.pow2[i] = doubled;
  }
  return t;
}

}  // namespace modular
