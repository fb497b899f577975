/*
 * Parses 32-bit integers from a stream buffer through a private block of characters. Both
 * operators run extract, which skips white space, collects a sign and digits, then fits the
 * magnitude to the type. These steps look ahead with peek, which refills a used-up block, and
 * advance next_ only past characters they accept. Once state_ is not good, further extractions
 * leave input and value alone.
 */
#include "rides/block_reader.h"

#include <limits>
#include <type_traits>

namespace rides {
namespace {

// White space of the classic locale.
bool is_space(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool is_digit(int c) { return c >= '0' && c <= '9'; }

}  // namespace

BlockReader::BlockReader(std::streambuf& source, std::ios_base::iostate state, size_t block_size)
    : source_(source), block_size_(block_size), block_(new char[block_size]), state_(state) {}

// Overwrites the block, so it may run only when next_ has reached end_; unread characters would be
// lost otherwise.
bool BlockReader::refill() {
  const std::streamsize got = source_.sgetn(block_.get(), static_cast<std::streamsize>(block_size_));
  next_ = block_.get();
  end_ = next_ + (got > 0 ? got : 0);
  return next_ != end_;
}

bool BlockReader::skip_white_space() {
  int c = peek();
  while (is_space(c)) {
    ++next_;
    c = peek();
  }
  if (c != end_of_input) return true;
  state_ |= std::ios_base::eofbit | std::ios_base::failbit;
  return false;
}

BlockReader::Digits BlockReader::take_digits(uint64_t largest_positive, uint64_t largest_negative) {
  Digits digits;
  int c = peek();
  if (c == '-' || c == '+') {
    digits.negative = c == '-';
    ++next_;
    c = peek();
  }
  const uint64_t largest = digits.negative ? largest_negative : largest_positive;
  // The cap rules out overflow: even 4294967295 * 10 + 9 fits easily in 64 bits.
  while (is_digit(c)) {
    digits.found = true;
    // Past `largest` the digits are still taken, but the magnitude stays where it
    // first went beyond: it only has to tell that the value does not fit.
    if (digits.magnitude <= largest) digits.magnitude = digits.magnitude * 10 + static_cast<uint64_t>(c - '0');
    ++next_;
    c = peek();
  }
  // "42" ending the input still yields 42, but eofbit makes the next extraction fail.
  if (c == end_of_input) state_ |= std::ios_base::eofbit;
  return digits;
}

template <class Integer>
void BlockReader::extract(Integer& value) {
  using limits = std::numeric_limits<Integer>;
  if (!good()) {
    state_ |= std::ios_base::failbit;
    return;
  }
  if (!skip_white_space()) return;
  const uint64_t largest_positive = static_cast<uint64_t>(limits::max());
  // For int32_t this is 2147483648, so "-2147483648" fits while "2147483648" does not.
  const uint64_t largest_negative = std::is_signed_v<Integer> ? largest_positive + 1 : largest_positive;
  const Digits digits = take_digits(largest_positive, largest_negative);
  if (!digits.found) {
    value = 0;
    state_ |= std::ios_base::failbit;
  } else if (digits.magnitude > (digits.negative ? largest_negative : largest_positive)) {
    // A negative unsigned value can land here too: "-5000000000" gives 4294967295.
    value = std::is_signed_v<Integer> && digits.negative ? limits::min() : limits::max();
    state_ |= std::ios_base::failbit;
  } else {
    // Modulo the type's range: an unsigned type takes "-x" as 0 - x.
    value = static_cast<Integer>(digits.negative ? 0 - digits.magnitude : digits.magnitude);
  }
}

BlockReader& BlockReader::operator>>(int32_t& value) {
  extract(value);
  return *this;
}

BlockReader& BlockReader::operator>>(uint32_t& value) {
  extract(value);
  return *this;
}

// Ignores state_ and leaves it unchanged, so it works after a failed extraction as well.
std::string BlockReader::rest() {
  std::string text;
  while (peek() != end_of_input) {
    text.append(next_, end_);
    next_ = end_;
  }
  return text;
}

}  // namespace rides
