// Formatted integer extraction from a stream buffer taken in large blocks: each
// extraction gives the value and the stream state that `stream >> value` gives on a
// stream in the classic locale with the default flags, and leaves the same
// characters unread. Characters come from the buffer by `sgetn`, so a
// synchronised standard input is read a block at a time rather than a character
// at a time.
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
// Time: O(1) per character, one `sgetn` per block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ios>
#include <memory>
#include <streambuf>
#include <string>

namespace rides {

class BlockReader {
 public:
  static constexpr size_t default_block_size = size_t{1} << 16;

  // Reads `source` from where it stands, starting from the stream state `state`.
  explicit BlockReader(std::streambuf& source, std::ios_base::iostate state = std::ios_base::goodbit,
                       size_t block_size = default_block_size);

  BlockReader& operator>>(int32_t& value);
  BlockReader& operator>>(uint32_t& value);

  std::ios_base::iostate rdstate() const { return state_; }
  bool good() const { return state_ == std::ios_base::goodbit; }

  // Takes every character not yet extracted, to the end of input.
  std::string rest();

 private:
  static constexpr int end_of_input = -1;

  // The next character as an unsigned byte, or `end_of_input`; it stays unread.
  int peek() {
    if (next_ == end_ && !refill()) return end_of_input;
    return static_cast<unsigned char>(*next_);
  }
  bool refill();
  // Skips white space; false (with eofbit and failbit) when the input ends first.
  bool skip_white_space();
  // Takes a sign and digits: whether there was a digit, the magnitude (capped
  // just above `largest`) and the sign.
  struct Digits {
    bool found = false;
    bool negative = false;
    uint64_t magnitude = 0;
  };
  Digits take_digits(uint64_t largest_positive, uint64_t largest_negative);
  template <class Integer>
  void extract(Integer& value);

  std::streambuf& source_;
  size_t block_size_;
  std::unique_ptr<char[]> block_;
  const char* next_ = nullptr;
  const char* end_ = nullptr;
  std::ios_base::iostate state_;
};

}  // namespace rides
