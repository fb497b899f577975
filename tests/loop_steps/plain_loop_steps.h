// The plain reading and walk that the program's fast paths replaced, kept as the
// reference that the differential tests and the fuzz target compare them with:
// the pieces joined into one string, filtered and read number by number; the
// chains, the next stops and the walk over sorted arrays with a binary search per
// look-up. The same checks as the fast paths, by the same ids.
// Time: O(length of the text) to read, O(m log m) to walk.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "loop_steps/loop_text.h"

namespace loop_steps::plain {

// The pieces up to and including the first that is exactly "}", joined.
std::string read_joined_text(std::istream& in);

// Every byte that is not one of "0" to "9" becomes a blank.
void filter_digits(std::string& text);

// The runs of digits of `text` until the end or a run above 2147483647.
std::vector<int32_t> read_numbers(std::string_view text);

LoopTest read_loop_test(std::istream& in);

int64_t work(int32_t n, const std::vector<int32_t>& starts, const std::vector<int32_t>& targets);

}  // namespace loop_steps::plain
