/*
 * Pins a shuffle that must give the same order on every run. The generator's first values are
 * fixed, then whole permutations, and finally the result is compared with a simple reference loop
 * over many lengths.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "endgame/shuffle.h"

namespace {

using endgame::shuffle;
using endgame::ShuffleRng;
using List = std::vector<uint64_t>;

TEST(ShuffleRng, FirstValuesFromTheFixedState) {
  ShuffleRng rng;
  EXPECT_EQ(rng.next(), 0x3005f2678ebec5b2u);
  EXPECT_EQ(rng.next(), 0x03a1d9014f70aaccu);
  EXPECT_EQ(rng.next(), 0xdcbfe063027b5b08u);
  EXPECT_EQ(rng.next(), 0x0488c795a307285bu);
}

TEST(Shuffle, FixedPermutations) {
  const struct {
    List in, out;
  } cases[] = {
      {{}, {}},
      {{7}, {7}},
      {{10, 20}, {20, 10}},
      {{0, 1, 2, 3, 4}, {3, 0, 2, 1, 4}},
      {{0, 1, 2, 3, 4, 5, 6, 7}, {3, 5, 2, 1, 6, 7, 4, 0}},
  };
  for (const auto& c : cases) {
    List list = c.in;
    shuffle(list);
    EXPECT_EQ(list, c.out) << c.in.size();
  }
}

TEST(Shuffle, EveryRunStartsFromTheSameState) {
  List first{0, 1, 2, 3, 4, 5, 6, 7}, second = first;
  shuffle(first);
  shuffle(second);
  EXPECT_EQ(first, second);
}

// The shuffle as stated, one draw a swap: the reference of the shuffle, which
// draws ahead of its swaps.
void plain_shuffle(List& list) {
  if (list.size() < 2) return;
  ShuffleRng rng;
  // With {10, 20}, j is 2 and the first draw, 0x3005f2678ebec5b2, is even, so list[1] swaps with
  // list[0] and gives {20, 10}.
  for (uint64_t j = 2; j <= list.size(); ++j) std::swap(list[j - 1], list[rng.next() % j]);
}

TEST(Shuffle, SameAsOneDrawASwap) {
  for (const size_t m : {2, 3, 15, 16, 17, 18, 19, 33, 1000, 100003}) {
    List list(m), expected(m);
    // The values are all distinct, so any misplaced item shows up in the comparison.
    for (size_t i = 0; i < m; ++i) list[i] = expected[i] = 3 * i + 1;
    shuffle(list);
    plain_shuffle(expected);
    ASSERT_EQ(list, expected) << m;
  }
}

}  // namespace
