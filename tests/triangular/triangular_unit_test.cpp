#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "triangular/triangular.h"

namespace {

using namespace std::string_view_literals;

TEST(Trim, RemovesWhiteSpaceFromBothEnds) {
  struct Row {
    std::string_view line;
    std::string_view trimmed;
  };
  const Row table[] = {
      {"", ""},
      {" \t\n\v\f\r", ""},
      {"  {1, 2}\r\n", "{1, 2}"},
      {"a b", "a b"},
      {"\xC2\x85\xC2\xA0x\xC2\xA0\xC2\x85", "x"},
      {"\xE1\x9A\x80\xE2\x80\x80\xE2\x80\x8Ax\xE2\x80\xA8\xE2\x80\xA9\xE2\x80\xAF\xE2\x81\x9F\xE3\x80\x80", "x"},
      {"\xE3\x80\x80", ""},
      // Not white space: U+200B, U+180E, U+FEFF, U+0084, an emoji.
      {"\xE2\x80\x8Bx\xE2\x80\x8B", "\xE2\x80\x8Bx\xE2\x80\x8B"},
      {"\xE1\xA0\x8Ex\xEF\xBB\xBF", "\xE1\xA0\x8Ex\xEF\xBB\xBF"},
      {"\xC2\x84x\xF0\x9F\x98\x80", "\xC2\x84x\xF0\x9F\x98\x80"},
      // Malformed: cut, overlong or with a stray byte; trimming stops there.
      {"\xE2\x80 x \xE2\x80", "\xE2\x80 x \xE2\x80"},
      {"\xC2", "\xC2"},
      {"\x85 x \xA0", "\x85 x \xA0"},
      {"\xE0\x82\x85x\xC0\xA0", "\xE0\x82\x85x\xC0\xA0"},
      {"\xF0\x80\x80\x80x", "\xF0\x80\x80\x80x"},
      {" \xFF x", "\xFF x"},
      // A well-formed space at the end counts even after a stray lead byte.
      {"x\xE2\xC2\xA0", "x\xE2"},
      {"x\xF0\xE2\x80\x80", "x\xF0"},
      // Commas and NUL bytes stay.
      {", ,", ", ,"},
      {"\0x\0"sv, "\0x\0"sv},
  };
  for (const Row& r : table) EXPECT_EQ(triangular::trim(r.line), r.trimmed) << "line \"" << r.line << "\"";
}

TEST(TriangleIndex, CountsCommasAndKnowsTheEmptySet) {
  struct Row {
    std::string_view line;
    int32_t index;
  };
  const Row table[] = {
      {"{}", 0},       {"{ }", 1},     {"{1}", 1},       {"{1,2}", 2},   {"{1,2,3}", 2}, {"{1,2,3,4}", 2},
      {"{1,2,3,4,5}", 3}, {"a,b,c", 2}, {",", 2},         {"{}{}", 1},    {"{},", 2},     {"x", 1},
  };
  for (const Row& r : table) EXPECT_EQ(triangular::triangle_index(r.line), r.index) << r.line;
}

// T(k) = k(k + 1) / 2.
uint64_t triangle(uint64_t k) { return k * (k + 1) / 2; }

// The index of the triangular number nearest n, by integers alone, the larger on a tie.
int32_t exact_nearest_index(uint32_t n) {
  uint64_t k = static_cast<uint64_t>(std::sqrt(2.0 * n));
  while (triangle(k) > n) --k;
  while (triangle(k + 1) <= n) ++k;
  // T(k) <= n < T(k + 1)
  return static_cast<int32_t>(triangle(k + 1) - n <= n - triangle(k) ? k + 1 : k);
}

TEST(NearestTriangleIndex, MatchesTheExactIndexUpToAMillion) {
  for (uint32_t n = 1; n <= 1'000'000; ++n) {
    ASSERT_EQ(triangular::nearest_triangle_index(n), exact_nearest_index(n)) << n;
  }
}

TEST(NearestTriangleIndex, MatchesTheExactIndexAtTheTopOfTheRange) {
  for (uint32_t n = 4294967295u; n >= 4294967295u - 1'000'000; --n) {
    ASSERT_EQ(triangular::nearest_triangle_index(n), exact_nearest_index(n)) << n;
  }
}

TEST(NearestTriangleIndex, MatchesTheExactIndexAroundEveryTriangleAndMidpoint) {
  // The answer changes only near the halfway points; check them and the triangles.
  for (uint64_t k = 1; triangle(k + 1) <= 4294967295u; ++k) {
    const uint64_t low = triangle(k);
    const uint64_t halfway = (low + triangle(k + 1)) / 2;
    for (const uint64_t n : {low - 1, low, low + 1, halfway - 1, halfway, halfway + 1, halfway + 2}) {
      ASSERT_EQ(triangular::nearest_triangle_index(static_cast<uint32_t>(n)),
                exact_nearest_index(static_cast<uint32_t>(n)))
          << n;
    }
  }
}

TEST(NearestTriangleIndex, CountThatWrappedToZero) {
  // 2^32 - 1 commas give n = 0 in 32 bits.
  EXPECT_EQ(triangular::nearest_triangle_index(0), 0);
}

}  // namespace
