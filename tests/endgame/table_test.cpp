/*
 * Builds the full distance table once and checks it from three sides: how many entries hold each
 * value, the entries of known positions, and the lists chosen from it. The tests share one table
 * and only read it, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "endgame/deep_selection.h"
#include "endgame/distance_table.h"
#include "endgame/position.h"
#include "tests/endgame/test_positions.h"

namespace {

using namespace endgame;
using endgame_test::position_of;

// The build is the heaviest work of the project: once for the whole suite.
class DistanceTableTest : public testing::Test {
 protected:
  // Runs once before the first test of the suite; the matching teardown frees the table after the
  // last one.
  static void SetUpTestSuite() { table = std::make_unique<DistanceTable>(build_distance_table()); }
  static void TearDownTestSuite() { table.reset(); }
  static std::unique_ptr<DistanceTable> table;
};

std::unique_ptr<DistanceTable> DistanceTableTest::table;

TEST_F(DistanceTableTest, Totals) {
  ASSERT_EQ(table->size(), index_count);
  std::array<std::array<uint64_t, 256>, 2> count{};  // by side to move and value
  // Bit 22 of an index is the side to move, so the shift gives 0 for white and 1 for black:
  // 4718785 >> 22 is 1.
  for (uint64_t h = 0; h < index_count; ++h) ++count[h >> 22][(*table)[h]];
  const auto both = [&](int value) { return count[0][value] + count[1][value]; };
  // The totals account for every index: 1865948 invalid, 84 mates, 848503 draws, 2971716 white and
  // 2702357 black distances add up to 8388608.
  EXPECT_EQ(both(INVALID), 1865948u);
  EXPECT_EQ(count[0][0], 0u);
  EXPECT_EQ(count[1][0], 84u);
  EXPECT_EQ(both(DRAW), 848503u);
  EXPECT_EQ(both(UNRESOLVED), 0u);
  uint64_t white = 0, black = 0;
  for (int d = 1; d <= 77; ++d) {
    white += count[0][d];
    black += count[1][d];
  }
  EXPECT_EQ(white, 2971716u);
  EXPECT_EQ(black, 2702357u);
  for (int d = 78; d <= 252; ++d) EXPECT_EQ(both(d), 0u) << d;
  EXPECT_EQ(count[0][1], 171u);
  EXPECT_EQ(count[1][1], 18u);
  EXPECT_EQ(count[0][76], 12u);
  EXPECT_EQ(count[1][76], 30u);
  EXPECT_EQ(count[0][77], 2u);
  EXPECT_EQ(count[1][77], 10u);
}

TEST_F(DistanceTableTest, NamedEntries) {
  const struct {
    const char* position;
    uint64_t index;
    uint8_t value;
  } cases[] = {
      {"a3 a1 a4 a2 b", 4718785, 0}, {"a3 a1 a4 b2 w", 524489, 1},     {"a3 a1 b4 a2 b", 4719297, 1},
      {"a1 a3 a2 a3 w", 8258, DRAW}, {"b4 h1 d6 g1 b", 6260592, DRAW}, {"a1 c1 a3 d2 b", 4259993, DRAW},
      {"a1 d6 f8 e7 w", 121830, 77}, {"a1 f4 h6 g5 w", 180084, 77},    {"a1 c5 f8 e7 b", 4279270, 77},
  };
  for (const auto& c : cases) {
    // Stops if the index and the text disagree, since the value below would then belong to another
    // position.
    ASSERT_EQ(decode_index(c.index), position_of(c.position)) << c.position;
    EXPECT_EQ((*table)[c.index], c.value) << c.position;
  }
  EXPECT_EQ((*table)[0], INVALID);
  EXPECT_EQ((*table)[index_count - 1], INVALID);
}

TEST_F(DistanceTableTest, Selections) {
  const auto choose = [&](uint8_t k, uint64_t n) { return choose_deep_positions({k, n}, *table); };
  EXPECT_EQ(choose(77, 8), (std::vector<uint64_t>{121830, 180084}));
  EXPECT_EQ(choose(77, 1000).size(), 12u);
  // 216 lines allow 54 positions: the 12 at distance 77, then all 42 (12 white, 30 black) at 76.
  const std::vector<uint64_t> deep = choose(76, 216);
  ASSERT_EQ(deep.size(), 54u);
  // The longer group first, then the exact group, each in index order.
  for (size_t i = 0; i < deep.size(); ++i) EXPECT_EQ((*table)[deep[i]], i < 12 ? 77 : 76) << i;
  EXPECT_TRUE(std::is_sorted(deep.begin(), deep.begin() + 12));
  EXPECT_TRUE(std::is_sorted(deep.begin() + 12, deep.end()));
  // A smaller budget keeps the smallest indices of the longer group.
  EXPECT_EQ(choose(76, 40), std::vector<uint64_t>(deep.begin(), deep.begin() + 10));
  // This equals the white and black distances from 1 to 77 together; the 84 mates at distance 0
  // are not chosen.
  EXPECT_EQ(choose(0, UINT64_MAX).size(), 5674073u);
  const std::vector<uint64_t> drawn = choose(DRAW, UINT64_MAX);
  // Of the 848503 draw entries, the 104978 captures and 1937 stalemates are left out.
  ASSERT_EQ(drawn.size(), 741588u);
  EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(), [](uint64_t h) { return h >> 22 == 0; }), 30820);
  for (const uint8_t k : {uint8_t{78}, uint8_t{252}, INVALID, UNRESOLVED})
    EXPECT_TRUE(choose(k, UINT64_MAX).empty());
}

}  // namespace
