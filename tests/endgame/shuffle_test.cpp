#include <gtest/gtest.h>

#include <cstdint>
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

}  // namespace
