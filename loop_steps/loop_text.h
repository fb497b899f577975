// Reading of the loop test: white-space separated pieces up to one that is exactly
// "}", joined without separator; every byte that is not a digit becomes a blank,
// and the runs of digits are read as 32-bit numbers: 0, n, then the jump rules as
// pairs of start and target.
//
// The joined text is never built: the pieces are scanned a character at a time
// through the stream's own buffer, and each number is taken as its run of digits
// ends, so that memory holds the rules only, however long a piece is.
// Time: O(length of the text).
#pragma once

#include <cstdint>
#include <iosfwd>
#include <vector>

namespace loop_steps {

// The checks of the reading, in the order they are made.
enum class TextCheck {
  piece_read,   // the input ends (or fails) before the "}" piece
  even_count,   // the numbers are of an even count
  two_numbers,  // there are at least two numbers
  first_zero,   // the first number is 0
};

// n and the rules, both rule lists in input order.
struct LoopTest {
  int32_t n = 0;
  std::vector<int32_t> starts;
  std::vector<int32_t> targets;
};

// The whole reading, with its checks; a failed check throws
// failed_check::Failure<TextCheck>. Nothing after the "}" piece is taken from `in`.
// A memory request that cannot be met ends it with std::bad_alloc; any other
// failure of the stream counts as the input ending.
LoopTest read_loop_test(std::istream& in);

}  // namespace loop_steps
