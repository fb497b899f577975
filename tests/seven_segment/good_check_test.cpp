#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "seven_segment/display.h"
#include "seven_segment/segment_masks.h"

namespace {

using seven_segment::Variant;

const seven_segment::TokenChecks token_checks{{"tokens", 1, "length"}, {"tokens", 2, "character"}};
const seven_segment::SearchChecks search_checks{{"search", 3, "units"}, {"search", 4, "tens"}};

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
    return seven_segment::good_check(masks, seven_segment::base_masks, search_checks, variant);
  } catch (const console_frame::CheckFailed& failed) {
    EXPECT_EQ(failed.site.line, search_checks.units.line);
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
      const seven_segment::Masks masks = seven_segment::read_masks(in, token_checks);
      ASSERT_EQ(masks, (seven_segment::Masks{tens, units}));

      const int wa = answer(masks, Variant::wa);
      const int re = answer(masks, Variant::re);
      const bool shared_one = second == "1101111";
      EXPECT_EQ(wa, shared_one || (first == "1101111" && second == "0000000") ? 1 : 0) << first << " " << second;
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
