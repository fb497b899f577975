#include "arrangements/segments.h"

#include "arrangements/table_entry.h"

namespace arrangements {
namespace {

using modular::add;
using modular::mult;

struct SegmentCounter {
  const modular::Tables& tables;
  OddGapChoice odd_gap_choice;
  int64_t b;
  int64_t c;
  int64_t d;  // |b - c|: the odd gaps that the surplus of one kind needs

  // remain_balls = b + c - 2m + odd_count grows with odd_count, and an odd_count
  // that leaves it negative counts nothing: the walk starts at the first odd_count
  // of the parity of d that leaves it non-negative.
  int64_t first_odd_count(int64_t m) const {
    const int64_t lowest = 2 * m - b - c;
    return lowest <= d ? d : d + (lowest - d + 1) / 2 * 2;
  }

  int32_t segment_ways(int64_t m) const {
    int32_t sum = 0;
    for (int64_t odd_count = first_odd_count(m); odd_count <= m; odd_count += 2) {
      const int64_t extra_odd = odd_count - d;
      failed_check::require(extra_odd % 2 == 0, SegmentCheck::extra_odd_even);
      const int64_t remain_balls = b + c - (odd_count + 2 * (m - odd_count));
      failed_check::require(remain_balls % 2 == 0, SegmentCheck::remain_balls_even);
      if (remain_balls < 0) continue;
      const int64_t h = remain_balls / 2;
      const int64_t q = m - 1 + h;
      if (q < 0 || h > q) continue;
      int32_t term = tables.binom(odd_count, extra_odd / 2);
      if (odd_gap_choice == OddGapChoice::counted) term = mult(term, tables.binom(m, odd_count));
      term = mult(term, entry(tables.pow2, m - odd_count));
      term = mult(term, tables.binom(q, h));
      add(sum, term);
    }
    return sum;
  }
};

}  // namespace

int32_t count_by_segments(int32_t a, int32_t b, int32_t c, OddGapChoice odd_gap_choice) {
  const int64_t n = int64_t{a} + b + c;
  const modular::Tables tables = modular::build_tables(n);
  const int64_t d = int64_t{b} > c ? int64_t{b} - c : int64_t{c} - b;
  const SegmentCounter counter{tables, odd_gap_choice, b, c, d};

  const int64_t first = a;
  int32_t answer = 0;
  if (first + 1 >= d) answer = counter.segment_ways(first + 1);
  if (first >= d) add(answer, mult(2, counter.segment_ways(first)));
  if (first - 1 >= d) add(answer, counter.segment_ways(first - 1));
  return answer;
}

}  // namespace arrangements
