#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <vector>

#include "common/modular.h"

namespace {

using modular::MOD;

TEST(ModularArithmetic, AddAndSubCorrectOnce) {
  int32_t a = MOD - 1;
  modular::add(a, MOD - 1);
  EXPECT_EQ(a, MOD - 2);
  int32_t b = 3;
  modular::add(b, MOD - 3);
  EXPECT_EQ(b, 0);
  int32_t c = 0;
  modular::sub(c, 1);
  EXPECT_EQ(c, MOD - 1);
  int32_t d = 5;
  modular::sub(d, 5);
  EXPECT_EQ(d, 0);
}

TEST(ModularArithmetic, MultUsesTheFullSixtyFourBitProduct) {
  EXPECT_EQ(modular::mult(MOD - 1, MOD - 1), 1);
  EXPECT_EQ(modular::mult(1 << 30, 2), 150994942);
  EXPECT_EQ(modular::mult(-3, 5), -15);  // remainder has the sign of the product
}

TEST(FactorialTables, HoldTheValuesForTen) {
  const modular::Tables t = modular::build_tables(10);
  ASSERT_EQ(t.fact.size(), 11u);
  EXPECT_EQ(t.fact[10], 3628800);
  EXPECT_EQ(t.inv[2], 499122177);
  EXPECT_EQ(t.inv[3], 332748118);
  EXPECT_EQ(t.inv[4], 748683265);
  EXPECT_EQ(t.ifact[2], 499122177);
  EXPECT_EQ(t.ifact[3], 166374059);
  EXPECT_EQ(t.pow2[10], 1024);
  for (int i = 1; i <= 10; ++i) {
    EXPECT_EQ(modular::mult(i, t.inv[static_cast<size_t>(i)]), 1) << i;
    EXPECT_EQ(modular::mult(t.fact[static_cast<size_t>(i)], t.ifact[static_cast<size_t>(i)]), 1) << i;
  }
}

TEST(FactorialTables, ReduceFactorialsAndPowersOfTwo) {
  const modular::Tables t = modular::build_tables(31);
  EXPECT_EQ(t.fact[12], 479001600);
  EXPECT_EQ(t.fact[13], 237554682);
  EXPECT_EQ(t.pow2[30], 75497471);
  EXPECT_EQ(t.pow2[31], 150994942);
}

TEST(FactorialTables, SmallestSizes) {
  const modular::Tables none = modular::build_tables(-1);
  EXPECT_TRUE(none.fact.empty() && none.inv.empty() && none.ifact.empty() && none.pow2.empty());
  const modular::Tables zero = modular::build_tables(0);
  EXPECT_EQ(zero.fact, std::vector<int32_t>{1});
  EXPECT_EQ(zero.pow2, std::vector<int32_t>{1});
  const modular::Tables one = modular::build_tables(1);
  EXPECT_EQ(one.fact, (std::vector<int32_t>{1, 1}));
  EXPECT_EQ(one.inv, (std::vector<int32_t>{1, 1}));
  EXPECT_EQ(one.ifact, (std::vector<int32_t>{1, 1}));
  EXPECT_EQ(one.pow2, (std::vector<int32_t>{1, 2}));
}

TEST(FactorialTables, SizesOutsideTheLimitFailAsAMemoryRequest) {
  for (const int64_t n : {int64_t{-2}, int64_t{-3000000000}, modular::max_table_entries,
                          int64_t{3} * 2147483647}) {
    EXPECT_THROW(modular::build_tables(n), std::bad_alloc) << n;
  }
}

TEST(Binom, ReadsTheTablesAndIsZeroOutsideTheTriangle) {
  const modular::Tables t = modular::build_tables(10);
  EXPECT_EQ(t.binom(10, 3), 120);
  EXPECT_EQ(t.binom(10, 0), 1);
  EXPECT_EQ(t.binom(3, 4), 0);
  EXPECT_EQ(t.binom(-1, 0), 0);
  EXPECT_THROW(t.binom(11, 1), std::out_of_range);
}

}  // namespace
