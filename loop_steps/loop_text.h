// Reading of the loop test: white-space separated pieces up to one that is exactly
// "}", joined without separator; every byte that is not a digit becomes a blank,
// and the runs of digits are read as 32-bit numbers: 0, n, then the jump rules as
// pairs of start and target.
// Time: O(length of the text).
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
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

// The pieces up to and including the first that is exactly "}", joined; nothing
// after that piece is read. A read that fails first (the input ends) fails the
// check `TextCheck::piece_read`.
std::string read_joined_text(std::istream& in);

// Every byte that is not one of "0" to "9" becomes a blank; the length stays.
void filter_digits(std::string& text);

// The runs of digits of `text`, in order, until the end of the text or a run whose
// value exceeds 2147483647 (that run and all after it are dropped). Anything
// between runs separates them.
std::vector<int32_t> read_numbers(std::string_view text);

// The whole reading, with its checks; a failed check throws
// failed_check::Failure<TextCheck>.
LoopTest read_loop_test(std::istream& in);

}  // namespace loop_steps
