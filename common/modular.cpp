#include "common/modular.h"

#include <new>

namespace modular {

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
  t.fact.assign(size, 1);
  t.inv.assign(size, 1);
  t.ifact.assign(size, 1);
  for (size_t i = 2; i < size; ++i) {
    const auto value = static_cast<int32_t>(i);
    t.fact[i] = mult(t.fact[i - 1], value);
    t.inv[i] = MOD - mult(MOD / value, t.inv[static_cast<size_t>(MOD % value)]);
    failed_check::require(mult(value, t.inv[i]) == 1, TableCheck::inverse);
    t.ifact[i] = mult(t.ifact[i - 1], t.inv[i]);
    failed_check::require(mult(t.fact[i], t.ifact[i]) == 1, TableCheck::factorial);
  }
  t.pow2.assign(size, 1);
  for (size_t i = 1; i < size; ++i) t.pow2[i] = mult(t.pow2[i - 1], 2);
  return t;
}

}  // namespace modular
