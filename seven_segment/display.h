// The display problem: which segments of a two-digit display work, and the longest
// stretch in which the display, told to count down from some start in 1 .. 99, is
// read as counting up. Shared by the two display programs, which differ in two
// steps of reading a number (`Variant`).
// Time: O(99^2) readings.
#pragma once

#include <cstdint>
#include <iosfwd>

#include "common/failed_check.h"
#include "seven_segment/segment_masks.h"

namespace seven_segment {

// The two programs' own way of reading a number. Both faults are intended.
enum class Variant {
  // A dark units position reads as the tens digit alone (0 included); the units
  // check "0 <= snd && snd <= 9" always holds.
  wa,
  // A dark units position is unreadable; the units check "0 <= snd && snd < 9"
  // fails on every units digit that reads as 9.
  re,
};

// The checks of each token of the display input.
enum class TokenCheck {
  length,     // "s.size() == 7U"
  character,  // "s[j] == '0' || s[j] == '1'"
};

// Two tokens of seven characters "0" or "1", tens first: character j tells whether
// segment j can light. Nothing after the second token is read. A failed check
// throws failed_check::Failure<TokenCheck>; a token that memory cannot hold throws
// std::bad_alloc.
Masks read_masks(std::istream& in);

// The checks of reading a number during the search.
enum class SearchCheck {
  units,  // the units check, its text as the variant's
  tens,   // "1 <= fst && fst <= 9"
};

// The longest count-down read as a count-up, 0 or more. A failed check throws
// failed_check::Failure<SearchCheck>.
int32_t good_check(const Masks& masks, const DigitMasks& table, Variant variant);

// The `solve_test` of both programs: reads the masks and writes the answer line.
void solve_test(std::istream& in, std::ostream& out, Variant variant);

}  // namespace seven_segment
