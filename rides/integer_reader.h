// Formatted integer extraction over a fast source of characters: each extraction
// gives the value and the stream state that `stream >> value` gives on a stream
// in the classic locale with the default flags, and leaves the same characters
// unread.
//
// What an extraction does, as the standard streams do it:
// - on a state that is not good it only adds failbit, and the value is untouched;
// - it skips white space (blank, tab, line feed, vertical tab, form feed, carriage
//   return); the end of input there adds eofbit and failbit, value untouched;
// - an optional "+" or "-", then decimal digits up to the first character that
//   cannot continue them, which stays unread; reaching the end of input adds eofbit;
// - no digit: value 0 and failbit (a sign alone is taken all the same);
// - a magnitude outside the type: the type's largest value (its smallest for a
//   negative one of a signed type) and failbit; an unsigned type takes "-x" as
//   0 - x modulo its range.
//
// The sources never wait for more input than the next character needs, so that
// a test on a pipe that stays open is answered as soon as it has arrived.
//
// Time: O(1) per character.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <ios>
#include <limits>
#include <memory>
#include <streambuf>
#include <string>
#include <type_traits>

#include "common/white_space.h"

namespace rides {

inline constexpr int end_of_input = -1;

// The characters of a stream buffer, taken in blocks of what it holds ready (a
// string's whole text, a file buffer's last read), at most `block_size` at once.
class StreamBlocks {
 public:
  static constexpr size_t default_block_size = size_t{1} << 16;

  explicit StreamBlocks(std::streambuf& source, size_t block_size = default_block_size);

  // The next character as an unsigned byte, or `end_of_input`; it stays unread.
  int peek() {
    if (next_ == end_ && !refill()) return end_of_input;
    return static_cast<unsigned char>(*next_);
  }
  void take() { ++next_; }
  // Takes every character not yet taken, to the end of input.
  std::string rest();

 private:
  bool refill();

  std::streambuf& source_;
  size_t block_size_;
  std::unique_ptr<char[]> block_;
  const char* next_ = nullptr;
  const char* end_ = nullptr;
};

// The characters of a C stream through its own buffer, one at a time by the
// inlined getc_unlocked. The one character looked at and not taken goes back to
// the stream at the end, so that it stays unread there as well.
class StdioCharacters {
 public:
  explicit StdioCharacters(std::FILE* file) : file_(file) {}
  ~StdioCharacters();
  StdioCharacters(const StdioCharacters&) = delete;
  StdioCharacters& operator=(const StdioCharacters&) = delete;

  int peek() {
    if (pending_ == none) pending_ = getc_unlocked(file_);
    return pending_ == EOF ? end_of_input : pending_;
  }
  void take() { pending_ = none; }

 private:
  static constexpr int none = -2;
  std::FILE* file_;
  int pending_ = none;  // the character looked at, EOF once the input has ended
};

template <class Characters>
class IntegerReader {
 public:
  // Reads from `characters` where they stand, starting from the stream state `state`.
  explicit IntegerReader(Characters& characters, std::ios_base::iostate state = std::ios_base::goodbit)
      : characters_(characters), state_(state) {}

  IntegerReader& operator>>(int32_t& value) {
    extract(value);
    return *this;
  }
  IntegerReader& operator>>(uint32_t& value) {
    extract(value);
    return *this;
  }

  std::ios_base::iostate rdstate() const { return state_; }
  bool good() const { return state_ == std::ios_base::goodbit; }

 private:
  static bool is_digit(int c) { return c >= '0' && c <= '9'; }

  // Skips white space; false (with eofbit and failbit) when the input ends first.
  bool skip_white_space() {
    int c = characters_.peek();
    while (white_space::is_stream_space(c)) {
      characters_.take();
      c = characters_.peek();
    }
    if (c != end_of_input) return true;
    state_ |= std::ios_base::eofbit | std::ios_base::failbit;
    return false;
  }

  struct Digits {
    bool found = false;
    bool negative = false;
    uint64_t magnitude = 0;  // stops growing once beyond the largest one that fits
  };

  // A sign and the digits after it; `largest_positive` and `largest_negative`
  // are the largest magnitudes that fit for either sign.
  Digits take_digits(uint64_t largest_positive, uint64_t largest_negative) {
    Digits digits;
    int c = characters_.peek();
    if (c == '-' || c == '+') {
      digits.negative = c == '-';
      characters_.take();
      c = characters_.peek();
    }
    const uint64_t largest = digits.negative ? largest_negative : largest_positive;
    while (is_digit(c)) {
      digits.found = true;
      // Past `largest` the digits are still taken, but the magnitude only has to
      // tell that the value does not fit.
      if (digits.magnitude <= largest)
        digits.magnitude = digits.magnitude * 10 + static_cast<uint64_t>(c - '0');
      characters_.take();
      c = characters_.peek();
    }
    if (c == end_of_input) state_ |= std::ios_base::eofbit;
    return digits;
  }

  template <class Integer>
  void extract(Integer& value) {
    using limits = std::numeric_limits<Integer>;
    if (!good()) {
      state_ |= std::ios_base::failbit;
      return;
    }
    if (!skip_white_space()) return;
    const uint64_t largest_positive = static_cast<uint64_t>(limits::max());
    const uint64_t largest_negative = std::is_signed_v<Integer> ? largest_positive + 1 : largest_positive;
    const Digits digits = take_digits(largest_positive, largest_negative);
    if (!digits.found) {
      value = 0;
      state_ |= std::ios_base::failbit;
    } else if (digits.magnitude > (digits.negative ? largest_negative : largest_positive)) {
      value = std::is_signed_v<Integer> && digits.negative ? limits::min() : limits::max();
      state_ |= std::ios_base::failbit;
    } else {
      // Modulo the type's range: an unsigned type takes "-x" as 0 - x.
      value = static_cast<Integer>(digits.negative ? 0 - digits.magnitude : digits.magnitude);
    }
  }

  Characters& characters_;
  std::ios_base::iostate state_;
};

}  // namespace rides
