// Accepted solution of the arrangement problem by the segment method (0 for the
// counts 0 0 0 and 1 0 0, where the reference writes 1).
#include <cstdint>
#include <iostream>

#include "arrangements/counts.h"
#include "arrangements/segments.h"
#include "common/console_frame.h"

namespace {

using arrangements::SegmentCheck;
using modular::TableCheck;

constexpr std::string_view source = "tarno5_segments_ok.cpp";
constexpr auto table_sites = console_frame::sites<TableCheck>({
    {TableCheck::inverse, {source, 43, "mult(i, inv[i]) == 1"}},
    {TableCheck::factorial, {source, 45, "mult(fact[i], ifact[i]) == 1"}},
});
constexpr auto segment_sites = console_frame::sites<SegmentCheck>({
    {SegmentCheck::extra_odd_even, {source, 68, "extra_odd % 2 == 0"}},
    {SegmentCheck::remain_balls_even, {source, 75, "remain_balls % 2 == 0"}},
});

void solve_test(std::istream& in, std::ostream& out) {
  const arrangements::Counts n = arrangements::read_counts(in);
  // `counted` keeps the factor binom(M, odd_count). For the counts 1 2 1, segment_ways(2) is 4 and
  // segment_ways(1) is 1, so the answer is 4 + 2 * 1 = 6; `missing` would halve the first to 2 and
  // give 4.
  console_frame::write_answer_line(
      out, arrangements::count_by_segments(n.a, n.b, n.c, arrangements::OddGapChoice::counted));
}

}  // namespace

// Both site tables are passed because `count_by_segments` can throw a failure of either check
// type, from the table set-up or from a term.
int main() { return console_frame::main(solve_test, table_sites, segment_sites); }
