// The display problem: which segments of a two-digit display work, and the longest
// stretch in which the display, told to count down from some start in 1 .. 99, is
// read as counting up. Shared by the two display programs, which differ in two
// steps of reading a number (`Variant`).
// Time: O(99^2) readings.
#pragma once

#include <cstdint>
#include <iosfwd>

#include "common/console_frame.h"
#include "seven_segment/segment_masks.h"

namespace seven_segment {

struct TokenChecks {
  console_frame::CheckSite length;     // "s.size() == 7U"
  console_frame::CheckSite character;  // "s[j] == '0' || s[j] == '1'"
};

struct SearchChecks {
  console_frame::CheckSite units;  // the units check, its text as the variant's
  console_frame::CheckSite tens;   // "1 <= fst && fst <= 9"
};

// The two programs' own way of reading a number. Both faults are intended.
enum class Variant {
  // A dark units position reads as the tens digit alone (0 included); the units
  // check "0 <= snd && snd <= 9" always holds.
  wa,
  // A dark units position is unreadable; the units check "0 <= snd && snd < 9"
  // fails on every units digit that reads as 9.
  re,
};

// Two tokens of seven characters "0" or "1", tens first: character j tells whether
// segment j can light. Nothing after the second token is read. A failed check
// throws console_frame::CheckFailed.
Masks read_masks(std::istream& in, const TokenChecks& checks);

// The longest count-down read as a count-up, 0 or more. A failed check throws
// console_frame::CheckFailed.
int32_t good_check(const Masks& masks, const DigitMasks& table, const SearchChecks& checks, Variant variant);

// The `solve_test` of both programs: reads the masks and writes the answer line.
void solve_test(std::istream& in, std::ostream& out, const TokenChecks& token_checks,
                const SearchChecks& search_checks, Variant variant);

}  // namespace seven_segment
