// The fast passes over all state indices against the plain forms they stand
// for, on every index: the orphan choice against the model's tests, and the
// mate-distance table against the build written straight from its rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <vector>

#include "endgame/distance_table.h"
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

// The first pass's rows against the model's functions.
TEST(DistanceTableFastPath, RowsAgreeWithTheModelOnEveryIndex) {
  for (uint32_t row = 0; row < index_count >> 6; ++row) {
    const RowStandings found = row_standings(row);
    for (uint32_t wazir = 0; wazir < 64; ++wazir) {
      const uint32_t h = row << 6 | wazir;
      const Standing standing = standing_of(h);
      ASSERT_EQ(found.standing[wazir], standing) << h << ": " << text_of(decode_index(h));
      if (standing == Standing::invalid) continue;
      if (standing == Standing::in_play) {
        ASSERT_EQ(found.successors[wazir], count_successors(h)) << h << ": " << text_of(decode_index(h));
      }
    }
  }
}

struct PlainEntry {
  uint32_t index;
  uint8_t value;
};

// The table build as its rules read: one pass that queues the terminal
// positions and counts successors, then a plain first-in first-out queue whose
// first entry of an index settles it, spreading along the model's un-moves.
DistanceTable plain_distance_table(QueueCounts& counts) {
  DistanceTable mate_distance(index_count, UNRESOLVED);
  std::vector<uint8_t> pending(index_count, 1);
  std::deque<PlainEntry> queue;
  const auto push = [&](uint32_t index, uint8_t value) {
    queue.push_back({index, value});
    counts.peak = std::max<uint64_t>(counts.peak, queue.size());
  };
  for (uint32_t h = 0; h < index_count; ++h) {
    switch (standing_of(h)) {
      case Standing::invalid:
        mate_distance[h] = INVALID;
        break;
      case Standing::capture:
      case Standing::stalemate:
        push(h, DRAW);
        break;
      case Standing::mate:
        push(h, 0);
        break;
      case Standing::in_play:
        pending[h] = static_cast<uint8_t>(count_successors(h));
        break;
    }
  }
  counts.first_pass_queued = queue.size();
  IndexList predecessors;
  while (!queue.empty()) {
    const PlainEntry c = queue.front();
    queue.pop_front();
    if (mate_distance[c.index] != UNRESOLVED) {
      ++counts.dropped;
      continue;
    }
    mate_distance[c.index] = c.value;
    ++counts.settled;
    const bool white_moved = decode_index(c.index).black_to_move;
    const bool draw = c.value == DRAW;
    predecessor_indices(c.index, predecessors);
    for (const uint32_t p : predecessors) {
      if (mate_distance[p] != UNRESOLVED) continue;
      const bool last = --pending[p] == 0;
      if (white_moved && !draw) push(p, static_cast<uint8_t>(c.value + 1));
      if (!white_moved && draw) push(p, DRAW);
      if ((white_moved == draw) && last) push(p, c.value);
    }
  }
  std::replace(mate_distance.begin(), mate_distance.end(), UNRESOLVED, DRAW);
  return mate_distance;
}

// Both tables in one test: each build is the heaviest work of the suite.
TEST(DistanceTableFastPath, SameTableAndQueueAsThePlainBuild) {
  QueueCounts plain_counts{}, counts{};
  const DistanceTable plain = plain_distance_table(plain_counts);
  const DistanceTable table = build_distance_table(counts);
  ASSERT_EQ(table.size(), plain.size());
  const auto differ = std::mismatch(table.begin(), table.end(), plain.begin());
  if (differ.first != table.end()) {
    const uint64_t h = static_cast<uint64_t>(differ.first - table.begin());
    FAIL() << h << ": " << text_of(decode_index(h)) << " holds " << int{*differ.first} << ", not "
           << int{*differ.second};
  }
  // The totals of the queue, which the order of its entries decides.
  EXPECT_EQ(plain_counts.first_pass_queued, 106999u);
  EXPECT_EQ(plain_counts.settled, 6521526u);
  EXPECT_EQ(plain_counts.dropped, 3890783u);
  EXPECT_EQ(plain_counts.peak, 788068u);
  EXPECT_EQ(counts.first_pass_queued, plain_counts.first_pass_queued);
  EXPECT_EQ(counts.settled, plain_counts.settled);
  EXPECT_EQ(counts.dropped, plain_counts.dropped);
  EXPECT_EQ(counts.peak, plain_counts.peak);
}

}  // namespace
