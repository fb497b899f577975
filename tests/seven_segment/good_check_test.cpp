#include <gtest/gtest.h>

#include <ios>
#include <new>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>

#include "seven_segment/display.h"
#include "seven_segment/segment_masks.h"

namespace {

using seven_segment::SearchCheck;
using seven_segment::TokenCheck;
using seven_segment::Variant;

// The token of seven characters whose character j is "1" when bit j of `mask` is set.
std::string token(int mask) {
  std::string s(7, '0');
  for (int j = 0; j < 7; ++j) {
    if (mask >> j & 1) s[j] = '1';
  }
  return s;
}

// good_check's answer, or -1 when one of its checks fails (the units check, as
// the only one that can).
int answer(const seven_segment::Masks& masks, Variant variant) {
  try {
    return seven_segment::good_check(masks, seven_segment::base_masks, variant);
  } catch (const failed_check::Failure<SearchCheck>& failed) {
    EXPECT_EQ(failed.id, SearchCheck::units);
    return -1;
  }
}

TEST(GoodCheck, AllTokenPairs) {
  int wa_ones = 0;
  int re_failing = 0;
  int differing = 0;
  for (int tens = 0; tens < 128; ++tens) {
    for (int units = 0; units < 128; ++units) {
      const std::string first = token(tens);
      const std::string second = token(units);
      std::istringstream in(first + " " + second);
      const seven_segment::Masks masks = seven_segment::read_masks(in);
      ASSERT_EQ(masks, (seven_segment::Masks{tens, units}));

      const int wa = answer(masks, Variant::wa);
      const int re = answer(masks, Variant::re);
      const bool shared_one = second == "1101111";
      EXPECT_EQ(wa, shared_one || (first == "1101111" && second == "0000000") ? 1 : 0)
          << first << " " << second;
      if (second == "1111011" || second == "1111111") {
        EXPECT_EQ(re, -1) << first << " " << second;
      } else {
        EXPECT_EQ(re, shared_one ? 1 : 0) << first << " " << second;
      }
      wa_ones += wa == 1;
      re_failing += re == -1;
      differing += wa != re;
    }
  }
  EXPECT_EQ(wa_ones, 129);
  EXPECT_EQ(re_failing, 256);
  EXPECT_EQ(differing, 257);
}

// The check that `read_masks` fails on `input`.
TokenCheck failed_token_check(std::istream& in) {
  try {
    seven_segment::read_masks(in);
  } catch (const failed_check::Failure<TokenCheck>& failed) {
    return failed.id;
  }
  ADD_FAILURE() << "no check failed";
  return TokenCheck::length;
}

TEST(ReadMasks, MalformedTokensFailTheirChecks) {
  const std::pair<const char*, TokenCheck> table[] = {
      {"", TokenCheck::length},
      {"1111111", TokenCheck::length},
      {"111111 1111111", TokenCheck::length},
      {"1111111 11111111", TokenCheck::length},
      {"1111121 1111111", TokenCheck::character},
      {"1111111 111111x", TokenCheck::character},
  };
  for (const auto& [input, check] : table) {
    std::istringstream in(input);
    EXPECT_EQ(failed_token_check(in), check) << input;
  }
}

// A stream buffer that hands out `text`, then throws `Error` where the next byte
// would be read.
template <class Error>
class FailingBuffer : public std::streambuf {
 public:
  explicit FailingBuffer(std::string text) : text_(std::move(text)) {
    setg(text_.data(), text_.data(), text_.data() + text_.size());
  }

 protected:
  int_type underflow() override { throw Error(); }

 private:
  std::string text_;
};

struct ReadError : std::ios_base::failure {
  ReadError() : std::ios_base::failure("read error") {}
};

TEST(ReadMasks, AFailedMemoryRequestIsNoFailedCheck) {
  // String extraction swallows the errors inside it; a failed memory request must
  // come through as itself, while a failed read still leaves an empty token.
  for (const std::string& before : {std::string(), std::string("1111111 11"), std::string("11111")}) {
    FailingBuffer<std::bad_alloc> buffer(before);
    std::istream in(&buffer);
    EXPECT_THROW(seven_segment::read_masks(in), std::bad_alloc) << before;
    EXPECT_EQ(in.exceptions(), std::ios_base::goodbit) << before;
  }
  {
    FailingBuffer<ReadError> buffer("1111111 11");
    std::istream in(&buffer);
    EXPECT_EQ(failed_token_check(in), TokenCheck::length);
    EXPECT_TRUE(in.bad());
    EXPECT_EQ(in.exceptions(), std::ios_base::goodbit);
  }
  {
    // The first token ends at the failed read; the second finds the stream bad.
    FailingBuffer<ReadError> buffer("1101111");
    std::istream in(&buffer);
    EXPECT_EQ(failed_token_check(in), TokenCheck::length);
  }
}

TEST(SegmentMasks, ShowTheDigitsSegmentBySegment) {
  // Segments top, upper left, upper right, middle, lower left, lower right, bottom.
  const char* const shown[10] = {"1110111", "0010010", "1011101", "1011011", "0111010",
                                 "1101011", "1101111", "1010010", "1111111", "1111011"};
  for (int digit = 0; digit < 10; ++digit) {
    int mask = 0;
    for (int j = 0; j < 7; ++j) {
      EXPECT_EQ(seven_segment::bit(seven_segment::base_masks[digit], j), shown[digit][j] - '0') << digit;
      if (shown[digit][j] == '1') mask |= seven_segment::take(j);
    }
    EXPECT_EQ(seven_segment::base_masks[digit], mask) << digit;
  }
}

}  // namespace
