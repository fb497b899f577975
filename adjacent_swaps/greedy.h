// The greedy step of `vostrel_u16_overflow_xq`: the answer grows from the left,
// each position taking the smallest digit whose next unplaced occurrence can be
// moved in front of the unplaced characters with the swaps left; a zero-based
// Fenwick tree over the placed positions prices each move.
//
// The per-digit counters of placed occurrences are 16 bits wide and wrap from
// 65535 to 0 unchecked: that is the fault this program exists to show. Once a
// digit has been placed 65536 times its counter points at an occurrence already
// placed, and the program stops on a check or writes a string that is not the
// smallest one.
// Time: O(9 n log n) per test, whatever k; O(n) memory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/stop_report.h"

namespace greedy {

inline constexpr size_t digit_count = 9;

// Where each stop of the step is reported.
struct Checks {
  stop_report::Location digit_index;       // a character other than "1" to "9"
  stop_report::Location unplaced_search;   // no unplaced position left (never)
  stop_report::Location unplaced_i;        // "!used[i]" (never)
  stop_report::Location j_from_i;          // "j >= i"
  stop_report::Location j_below_n;         // "j < n" (never)
  stop_report::Location distance_between;  // "distance >= between"
  stop_report::Location digit_up_to_cur;   // "digit <= cur"
  stop_report::Location no_digit_chosen;   // absent value: k < 0 and cur is "9"
};

std::string smallest_reachable(const std::vector<uint8_t>& s, int64_t k, const Checks& checks);

}  // namespace greedy
