// The fast passes over all state indices against the plain model functions they
// stand for, on every index.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "endgame/moves.h"
#include "endgame/orphans.h"
#include "endgame/position.h"
#include "tests/endgame/test_positions.h"

namespace {

using namespace endgame;
using endgame_test::text_of;

TEST(OrphansFastPath, AgreesWithTheModelOnEveryIndex) {
  std::vector<uint64_t> plain;
  for (uint64_t h = 0; h < index_count; ++h) {
    const bool orphan = standing_of(h) == Standing::in_play && !has_predecessor(h);
    ASSERT_EQ(is_orphan(h), orphan) << h << ": " << text_of(decode_index(h));
    if (orphan) plain.push_back(h);
  }
  EXPECT_EQ(collect_orphans(), plain);
}

}  // namespace
