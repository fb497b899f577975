#include "seven_segment/display.h"

#include <algorithm>
#include <istream>
#include <new>
#include <ostream>
#include <string>

#include "common/console_frame.h"

namespace seven_segment {
namespace {

constexpr size_t token_length = 7;

// Readings of a position besides the digits 0 to 9.
constexpr int32_t blank = -1;       // no segment lights
constexpr int32_t unreadable = -2;  // what lights is no digit

bool is_digit(int32_t reading) { return reading >= 0; }

int32_t read_digit(int32_t lit, const DigitMasks& table) {
  if (lit == 0) return blank;
  const auto digit = std::find(table.begin(), table.end(), lit);
  return digit == table.end() ? unreadable : static_cast<int32_t>(digit - table.begin());
}

struct Display {
  const Masks& masks;
  const DigitMasks& table;
  Variant variant;

  // What the display shows for x in 1 .. 99 is read as: a number, or `unreadable`.
  // A number below 10 shows no tens digit.
  int32_t read_display(int32_t x) const {
    const int32_t fst = x <= 9 ? blank : read_digit(table[x / 10] & masks[0], table);
    const int32_t snd = read_digit(table[x % 10] & masks[1], table);
    if (snd == unreadable) return unreadable;
    if (snd == blank) return variant == Variant::wa && is_digit(fst) ? fst : unreadable;
    if (fst == unreadable || fst == 0) return unreadable;
    if (variant == Variant::wa) {
      failed_check::require(0 <= snd && snd <= 9, SearchCheck::units);
    } else {
      failed_check::require(0 <= snd && snd < 9, SearchCheck::units);
    }
    int32_t value = snd;
    if (fst != blank) {
      failed_check::require(1 <= fst && fst <= 9, SearchCheck::tens);
      value += 10 * fst;
    }
    return value == 0 ? unreadable : value;
  }
};

// The next token by formatted string extraction, empty when there is none. The
// extraction turns any error inside it into a failed stream, a token that memory
// cannot hold included; that one must end the program as the failed memory request
// it is, so the extraction runs with badbit in the stream's exception mask and lets
// std::bad_alloc through. A failed read leaves the stream bad, as without the mask.
std::string read_token(std::istream& in) {
  std::string s;
  if (in.bad()) return s;  // nothing more can be read; the mask would throw at once
  const std::ios_base::iostate mask = in.exceptions();
  in.exceptions(mask | std::ios_base::badbit);
  try {
    in >> s;
  } catch (const std::bad_alloc&) {
    in.exceptions(mask);
    throw;
  } catch (...) {
    // A failed read: the stream is bad, which is all the caller looks at.
  }
  in.exceptions(mask);
  return s;
}

}  // namespace

Masks read_masks(std::istream& in) {
  Masks masks{0, 0};
  for (int32_t& mask : masks) {
    const std::string s = read_token(in);
    failed_check::require(s.size() == token_length, TokenCheck::length);
    for (size_t j = 0; j < token_length; ++j) {
      failed_check::require(s[j] == '0' || s[j] == '1', TokenCheck::character);
      if (s[j] == '1') mask |= take(static_cast<int32_t>(j));
    }
  }
  return masks;
}

int32_t good_check(const Masks& masks, const DigitMasks& table, Variant variant) {
  const Display display{masks, table, variant};
  int32_t best = 0;
  for (int32_t i = 1; i <= 99; ++i) {
    const int32_t r = display.read_display(i);
    for (int32_t j = 1; i - j >= 1; ++j) {
      if (display.read_display(i - j) != r + j) break;
      best = std::max(best, j);
    }
  }
  return best;
}

void solve_test(std::istream& in, std::ostream& out, Variant variant) {
  const Masks masks = read_masks(in);
  console_frame::write_answer_line(out, good_check(masks, base_masks, variant));
}

}  // namespace seven_segment
