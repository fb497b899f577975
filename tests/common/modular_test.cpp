/*
 * Checks the modular arithmetic and the tables of factorials, inverses, inverse factorials and
 * powers of two built on it. Small cases are compared with known numbers; larger ones with a
 * second, plain build of the same tables that uses modular::mult alone. That makes the tests of
 * mult the base on which the table comparisons rest.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <random>
#include <stdexcept>
#include <vector>

#include "common/modular.h"

namespace {

using modular::MOD;

TEST(ModularArithmetic, AddAndSubCorrectOnce) {
  int32_t a = MOD - 1;
  // The sum 2 * MOD - 2 still fits in 32 bits, and one subtraction of MOD brings it to MOD - 2.
  modular::add(a, MOD - 1);
  EXPECT_EQ(a, MOD - 2);
  int32_t b = 3;
  // The sum is exactly MOD, which must become 0 and not stay as it is.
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
  // Both factors are -1 modulo MOD, so the result is 1, though the product is near 10^18.
  EXPECT_EQ(modular::mult(MOD - 1, MOD - 1), 1);
  // 2^31 - 2 * MOD = 150994942; the first factor is itself above MOD, so factors need not be
  // reduced.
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
  // Starts at 1 because 0 has no inverse.
  for (int i = 1; i <= 10; ++i) {
    EXPECT_EQ(modular::mult(i, t.inv[static_cast<size_t>(i)]), 1) << i;
    EXPECT_EQ(modular::mult(t.fact[static_cast<size_t>(i)], t.ifact[static_cast<size_t>(i)]), 1) << i;
  }
}

TEST(FactorialTables, ReduceFactorialsAndPowersOfTwo) {
  const modular::Tables t = modular::build_tables(31);
  EXPECT_EQ(t.fact[12], 479001600);
  // 13! = 6227020800 is the first factorial above MOD, and taking away 6 * MOD leaves 237554682.
  EXPECT_EQ(t.fact[13], 237554682);
  EXPECT_EQ(t.pow2[30], 75497471);
  EXPECT_EQ(t.pow2[31], 150994942);
}

TEST(FactorialTables, SmallestSizes) {
  // A table for n has n + 1 entries, so -1 is a valid request for empty tables.
  const modular::Tables none = modular::build_tables(-1);
  EXPECT_TRUE(none.fact.empty() && none.inv.empty() && none.ifact.empty() && none.pow2.empty());
  const modular::Tables zero = modular::build_tables(0);
  EXPECT_EQ(zero.fact, modular::Table{1});
  EXPECT_EQ(zero.pow2, modular::Table{1});
  const modular::Tables one = modular::build_tables(1);
  EXPECT_EQ(one.fact, (modular::Table{1, 1}));
  EXPECT_EQ(one.inv, (modular::Table{1, 1}));
  EXPECT_EQ(one.ifact, (modular::Table{1, 1}));
  EXPECT_EQ(one.pow2, (modular::Table{1, 2}));
}

TEST(FactorialTables, SizesOutsideTheLimitFailAsAMemoryRequest) {
  // Cut to 32 bits, the two widest values would become the positive 1294967296 and 2147483645, so
  // the range has to be judged on all 64 bits.
  for (const int64_t n :
       {int64_t{-2}, int64_t{-3000000000}, modular::max_table_entries, int64_t{3} * 2147483647}) {
    EXPECT_THROW(modular::build_tables(n), std::bad_alloc) << n;
  }
}

TEST(Binom, ReadsTheTablesAndIsZeroOutsideTheTriangle) {
  const modular::Tables t = modular::build_tables(10);
  EXPECT_EQ(t.binom(10, 3), 120);
  EXPECT_EQ(t.binom(10, 0), 1);
  EXPECT_EQ(t.binom(3, 4), 0);
  EXPECT_EQ(t.binom(-1, 0), 0);
  // Here k lies within the triangle but n is past the tables, which is an error and not a zero.
  EXPECT_THROW(t.binom(11, 1), std::out_of_range);
}

TEST(ModularArithmetic, MultOfNonNegativeResiduesIsMult) {
  // Several edges are above MOD, up to the largest int32_t: the fast form must agree for every
  // non-negative factor, reduced or not.
  const int32_t edges[] = {0, 1, 2, MOD - 1, MOD - 2, MOD / 2, 1 << 30, 2147483647};
  for (const int32_t a : edges) {
    for (const int32_t b : edges)
      EXPECT_EQ(modular::mult_non_negative(a, b), modular::mult(a, b)) << a << " " << b;
  }
  std::mt19937 random(3);
  std::uniform_int_distribution<int32_t> residue(0, 2147483647);
  for (int i = 0; i < 100000; ++i) {
    const int32_t a = residue(random);
    const int32_t b = residue(random);
    ASSERT_EQ(modular::mult_non_negative(a, b), modular::mult(a, b)) << a << " " << b;
  }
}

// The set-up as plainly written: every table filled with 1 first, then each entry
// from the recurrences with the signed remainder.
struct PlainTables {
  std::vector<int32_t> fact, inv, ifact, pow2;
};

PlainTables plain_tables(size_t size) {
  PlainTables t;
  t.fact.assign(size, 1);
  t.inv.assign(size, 1);
  t.ifact.assign(size, 1);
  for (size_t i = 2; i < size; ++i) {
    const auto value = static_cast<int32_t>(i);
    t.fact[i] = modular::mult(t.fact[i - 1], value);
    // From MOD = q * i + r follows inv[i] = -q * inv[r], and r < i is already filled. For i = 3, q
    // = 332748117 and r = 2, the product reduces to 665496235 and the entry is 332748118.
    t.inv[i] = MOD - modular::mult(MOD / value, t.inv[static_cast<size_t>(MOD % value)]);
    t.ifact[i] = modular::mult(t.ifact[i - 1], t.inv[i]);
  }
  t.pow2.assign(size, 1);
  // Starts at 1, unlike the loop above, because pow2[1] is 2 and not the filled-in 1.
  for (size_t i = 1; i < size; ++i) t.pow2[i] = modular::mult(t.pow2[i - 1], 2);
  return t;
}

bool same(const modular::Table& table, const std::vector<int32_t>& plain) {
  // Passing both ends makes a difference in length count as a mismatch.
  return std::equal(table.begin(), table.end(), plain.begin(), plain.end());
}

TEST(FactorialTables, MatchThePlainSetUp) {
  // Sizes around the huge-page storage of 2 MiB (524288 entries) and the read-ahead
  // of the inverses, and a table of many huge pages.
  for (const int64_t n :
       {int64_t{-1}, int64_t{0}, int64_t{1}, int64_t{2}, int64_t{64}, int64_t{65}, int64_t{66}, int64_t{1000},
        int64_t{524286}, int64_t{524287}, int64_t{524288}, int64_t{3'000'000}}) {
    const modular::Tables t = modular::build_tables(n);
    const PlainTables plain = plain_tables(static_cast<size_t>(n + 1));
    EXPECT_TRUE(same(t.fact, plain.fact)) << n;
    EXPECT_TRUE(same(t.inv, plain.inv)) << n;
    EXPECT_TRUE(same(t.ifact, plain.ifact)) << n;
    EXPECT_TRUE(same(t.pow2, plain.pow2)) << n;
  }
}

}  // namespace
