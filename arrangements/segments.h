// The arrangement count by splitting the row at the items of the first kind.
//
// The a items of the first kind leave a + 1 gaps: a - 1 inner gaps that hold at
// least one item and two end gaps that may be empty. The b + c other items fill the
// used gaps, alternating kind inside each gap. `segment_ways`(M) counts the fillings
// of M used gaps; the row count is segment_ways(a + 1) + 2 segment_ways(a) +
// segment_ways(a - 1). segment_ways(0) is 0 even with nothing left to place, so the
// counts 0 0 0 and 1 0 0 give 0.
// Time: O(a + b + c) for the tables, O(a) for the three passes.
#pragma once

#include <cstdint>

#include "common/modular.h"

namespace arrangements {

// Whether each term carries the factor binom(M, odd_count) that chooses which of
// the M gaps have odd length. Without it the count is wrong: that is the fault of
// the wrong-answer variant, kept on purpose.
enum class OddGapChoice { counted, missing };

// The two checks of each term of segment_ways; by the step of 2 and the parity of
// b + c + |b - c| neither can fail.
enum class SegmentCheck {
  extra_odd_even,     // "extra_odd % 2 == 0"
  remain_balls_even,  // "remain_balls % 2 == 0"
};

// A failed check throws failed_check::Failure<SegmentCheck>, or, in the table
// set-up, failed_check::Failure<modular::TableCheck>.
int32_t count_by_segments(int32_t a, int32_t b, int32_t c, OddGapChoice odd_gap_choice);

}  // namespace arrangements
