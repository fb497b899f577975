// Triangular index: for each line of a set in braces, the index k of the
// triangular number k(k + 1) / 2 nearest to the set's element count (the number
// of commas plus one), the larger index on a tie, and 0 for the line "{}".
//
// Time: O(length) per line.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string_view>

#include "common/output_buffer.h"

namespace triangular {

// The line without the white space at its two ends: ASCII blank, tab, line feed,
// vertical tab, form feed and carriage return, and the UTF-8 encodings of the other
// Unicode white space characters (U+0085, U+00A0, U+1680, U+2000 .. U+200A, U+2028,
// U+2029, U+202F, U+205F, U+3000). A byte that does not start one of those ends the
// trimming at the start, and likewise at the end.
std::string_view trim(std::string_view line);

// The index of the triangular number nearest to n: (sqrt(8n + 1) - 1) / 2 rounded
// half away from zero, with 8n + 1 in double and the rest in extended precision.
int32_t nearest_triangle_index(uint32_t n);

// The answer for a trimmed line: 0 for exactly "{}", else the nearest index for the
// number of "," bytes plus one, as an unsigned 32-bit number.
int32_t triangle_index(std::string_view line);

// Reads lines from `in_fd` up to the first that is empty once trimmed, or the end
// of input, and writes each answer and a line feed to `out`, then flushes it.
// Returns the exit status: 0, or 1 after a report on `err` when reading, writing
// or the final flush fails.
int answer_sets(int in_fd, output_buffer::OutputBuffer& out, std::ostream& err);

}  // namespace triangular
