#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "common/utf8.h"

namespace {

TEST(Utf8, ValidityFollowsTheEncodingRules) {
  struct Case {
    std::string text;
    bool valid;
  };
  const Case cases[] = {
      {"", true},
      {"plain ascii\n", true},
      {"\xC2\xA0\xE3\x80\x80\xF0\x9F\x98\x80", true},  // U+00A0, U+3000, U+1F600
      {"\xEF\xBB\xBF", true},                          // U+FEFF
      {"\xF4\x8F\xBF\xBF", true},                      // U+10FFFF
      {"\xED\x9F\xBF", true},                          // U+D7FF
      {"\xFF", false},
      {"\x80", false},              // a continuation byte alone
      {"\xC0\xAF", false},          // overlong "/"
      {"\xC1\xBF", false},          // overlong
      {"\xE0\x80\xAF", false},      // overlong
      {"\xF0\x8F\xBF\xBF", false},  // overlong
      {"\xED\xA0\x80", false},      // surrogate U+D800
      {"\xF4\x90\x80\x80", false},  // above U+10FFFF
      {"\xF5\x80\x80\x80", false},
      {"\xE3\x80", false},   // cut short at the end
      {"\xE3\x80 ", false},  // cut short before a blank
      {"\xC2", false},
      {"ok\xC2\xA0ok\xE2\x82", false},  // valid start, broken end
  };
  for (const Case& c : cases) EXPECT_EQ(utf8::is_valid(c.text), c.valid) << testing::PrintToString(c.text);
}

TEST(Utf8, DecodesEachLengthAndNeverLooksPastTheBytes) {
  struct Case {
    std::string bytes;
    std::optional<char32_t> code_point;
    size_t length;
  };
  const Case cases[] = {
      {"A", U'A', 1},
      {"\xC2\xA0rest", 0xA0, 2},
      {"\xE3\x80\x80", 0x3000, 3},
      {"\xF0\x9F\x98\x80", 0x1F600, 4},
      {"", std::nullopt, 0},
      {"\xE3\x80", std::nullopt, 0},      // cut off
      {"\xF0\x9F\x98", std::nullopt, 0},  // cut off
      {"\xC2"
       "A",
       std::nullopt, 0},  // no continuation
  };
  for (const Case& c : cases) {
    // A copy without a terminator, so that a read past its end shows under the sanitizers.
    const std::unique_ptr<char[]> exact(new char[c.bytes.size()]);
    c.bytes.copy(exact.get(), c.bytes.size());
    const std::optional<utf8::Character> got = utf8::decode({exact.get(), c.bytes.size()});
    ASSERT_EQ(got.has_value(), c.code_point.has_value()) << testing::PrintToString(c.bytes);
    if (!got) continue;
    EXPECT_EQ(got->code_point, *c.code_point);
    EXPECT_EQ(got->length, c.length);
  }
}

}  // namespace
