#include "loop_steps/loop_text.h"

#include <istream>
#include <limits>
#include <new>

#include "common/failed_check.h"

namespace loop_steps {
namespace {

constexpr std::string_view end_piece = "}";

bool is_digit(char c) { return static_cast<unsigned char>(c - '0') <= 9; }

// Restores a stream's exception mask when it goes out of scope.
struct ExceptionMask {
  std::istream& in;
  std::ios_base::iostate saved = in.exceptions();
  ~ExceptionMask() { in.exceptions(saved); }
};

// One formatted string extraction; false when it fails. Extraction turns every
// exception on its way into a failed stream, so a memory request that cannot be met
// would pass for the end of the input: with badbit in the mask the stream rethrows
// it, and only what the input itself does (its end, a read error) counts as failing.
bool read_piece(std::istream& in, std::string& piece) {
  const ExceptionMask mask{in};
  try {
    in.exceptions(std::ios_base::badbit);
    return static_cast<bool>(in >> piece);
  } catch (const std::bad_alloc&) {
    throw;
  } catch (...) {
    return false;
  }
}

}  // namespace

std::string read_joined_text(std::istream& in) {
  std::string joined;
  std::string piece;
  while (piece != end_piece) {
    failed_check::require(read_piece(in, piece), TextCheck::piece_read);
    joined += piece;
  }
  return joined;
}

void filter_digits(std::string& text) {
  for (char& c : text) {
    if (!is_digit(c)) c = ' ';
  }
}

std::vector<int32_t> read_numbers(std::string_view text) {
  constexpr int64_t largest = std::numeric_limits<int32_t>::max();
  std::vector<int32_t> nums;
  size_t i = 0;
  while (true) {
    while (i < text.size() && !is_digit(text[i])) ++i;
    if (i == text.size()) return nums;
    int64_t value = 0;
    for (; i < text.size() && is_digit(text[i]); ++i) {
      value = value * 10 + (text[i] - '0');
      if (value > largest) return nums;
    }
    nums.push_back(static_cast<int32_t>(value));
  }
}

LoopTest read_loop_test(std::istream& in) {
  std::string text = read_joined_text(in);
  filter_digits(text);
  const std::vector<int32_t> nums = read_numbers(text);
  failed_check::require(nums.size() % 2U == 0, TextCheck::even_count);
  failed_check::require(nums.size() >= 2U, TextCheck::two_numbers);
  failed_check::require(nums[0] == 0, TextCheck::first_zero);

  LoopTest test;
  test.n = nums[1];
  const size_t m = (nums.size() - 2) / 2;
  test.starts.reserve(m);
  test.targets.reserve(m);
  for (size_t i = 0; i < m; ++i) {
    test.starts.push_back(nums[2 + 2 * i]);
    test.targets.push_back(nums[3 + 2 * i]);
  }
  return test;
}

}  // namespace loop_steps
