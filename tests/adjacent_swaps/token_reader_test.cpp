#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "adjacent_swaps/token_reader.h"

namespace {

using line_reader::ByteSource;
using line_reader::ReadResult;
using adjacent_swaps::TokenReader;

constexpr stop_report::Location line_read{"reader_test", 1, 1};

std::vector<std::string> all_tokens(TokenReader& reader) {
  std::vector<std::string> tokens;
  while (std::optional<std::string> token = reader.next_token()) tokens.push_back(*token);
  return tokens;
}

// Hands out `text` a few bytes per read, so that lines and characters straddle reads;
// then fails every further read with `error_after` (0: the end of the input).
ByteSource chunked_source(std::string text, size_t chunk, int error_after = 0, int* reads = nullptr) {
  return [text, chunk, error_after, reads, offset = size_t{0}](std::span<char> into) mutable -> ReadResult {
    if (reads) ++*reads;
    if (offset == text.size()) return {0, error_after};
    const size_t count = std::min({chunk, into.size(), text.size() - offset});
    text.copy(into.data(), count, offset);
    offset += count;
    return {count, 0};
  };
}

TEST(SplitLineTokens, CutsAtEachOfTheWhiteSpaceCharactersAndNowhereElse) {
  const char* white_space[] = {"\t", "\n", "\v", "\f", "\r", " ", "\xC2\x85", "\xC2\xA0", "\xE1\x9A\x80",
                               "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82", "\xE2\x80\x83", "\xE2\x80\x84",
                               "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89",
                               "\xE2\x80\x8A", "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F",
                               "\xE3\x80\x80"};
  for (const char* separator : white_space) {
    EXPECT_EQ(adjacent_swaps::split_line_tokens(std::string("12") + separator + "3"),
              (std::vector<std::string>{"12", "3"}))
        << testing::PrintToString(separator);
  }
  // Neighbours of the white-space characters that are not white space.
  const char* not_white_space[] = {"\x1C", "\x1F", "\x7F", "\xC2\x84", "\xC2\xAD", "\xE1\xA0\x8E",
                                   "\xE2\x80\x8B", "\xE2\x80\x8C", "\xE2\x81\xA0", "\xEF\xBB\xBF",
                                   "\xE3\x80\x81"};
  for (const char* joiner : not_white_space) {
    const std::string token = std::string("12") + joiner + "3";
    EXPECT_EQ(adjacent_swaps::split_line_tokens(token), std::vector<std::string>{token})
        << testing::PrintToString(joiner);
  }
}

TEST(SplitLineTokens, DropsEmptyPieces) {
  struct Case {
    std::string line;
    std::vector<std::string> tokens;
  };
  const Case cases[] = {
      {"", {}},
      {" \t \xE3\x80\x80 ", {}},
      {"  321 \t 2  ", {"321", "2"}},
      {"a\rb", {"a", "b"}},
      {"\xE3\x80\x80x\xC2\xA0\xC2\xA0y\xE3\x80\x80", {"x", "y"}},
      {"single", {"single"}},
  };
  for (const Case& c : cases) EXPECT_EQ(adjacent_swaps::split_line_tokens(c.line), c.tokens) << testing::PrintToString(c.line);
}

TEST(ParseNumber, UnsignedCount) {
  struct Case {
    const char* token;
    std::optional<uint64_t> value;
  };
  const Case cases[] = {
      {"0", 0},
      {"3", 3},
      {"+3", 3},
      {"0003", 3},
      {"+0", 0},
      {"18446744073709551615", UINT64_MAX},
      {"18446744073709551616", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"-3", std::nullopt},
      {"-0", std::nullopt},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {"++3", std::nullopt},
      {"+-3", std::nullopt},
      {"3.0", std::nullopt},
      {"0x3", std::nullopt},
      {"3a", std::nullopt},
      {" 3", std::nullopt},
      {"\xEF\xBC\x93", std::nullopt},  // a full-width "3"
      {"\xEF\xBB\xBF" "3", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(adjacent_swaps::parse_number<uint64_t>(c.token), c.value) << c.token;
}

TEST(ParseNumber, SignedBudget) {
  struct Case {
    const char* token;
    std::optional<int64_t> value;
  };
  const Case cases[] = {
      {"5", 5},
      {"-5", -5},
      {"+5", 5},
      {"007", 7},
      {"-007", -7},
      {"-0", 0},
      {"9223372036854775807", INT64_MAX},
      {"-9223372036854775808", INT64_MIN},
      {"9223372036854775808", std::nullopt},
      {"-9223372036854775809", std::nullopt},
      {"-", std::nullopt},
      {"+", std::nullopt},
      {"--5", std::nullopt},
      {"-+5", std::nullopt},
      {"+-5", std::nullopt},
      {"5-", std::nullopt},
      {"1e3", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(adjacent_swaps::parse_number<int64_t>(c.token), c.value) << c.token;
}

TEST(ParseDigits, MapsEachCharacterNotEachByte) {
  struct Case {
    const char* token;
    std::vector<uint8_t> digits;
  };
  const Case cases[] = {
      {"123456789", {0, 1, 2, 3, 4, 5, 6, 7, 8}},
      {"0", {255}},
      {"a", {48}},
      {"\xC4\xB1", {0}},                  // U+0131 wraps onto "1"
      {"\xE2\x82\xAC" "9", {0x7B, 8}},     // U+20AC: 0xAC - 0x31
      {"\xF0\x9F\x98\x80", {0xCF}},       // U+1F600: 0x00 - 0x31 wraps
  };
  for (const Case& c : cases) EXPECT_EQ(adjacent_swaps::parse_digits(c.token), c.digits) << c.token;
}

TEST(TokenReader, TokensSpreadOverLinesAndReads) {
  const std::string input = "2\n321 1\n\n  321\t2\r\n\xC2\xA0" "5\xE3\x80\x80" "6\r";
  for (const size_t chunk : {size_t{1}, size_t{2}, size_t{3}, size_t{1000}}) {
    TokenReader reader(line_read, chunked_source(input, chunk));
    EXPECT_EQ(all_tokens(reader), (std::vector<std::string>{"2", "321", "1", "321", "2", "5", "6"})) << chunk;
  }
}

TEST(TokenReader, LineLongerThanTheReadBufferIsOneToken) {
  const std::string long_token(200'000, '7');
  TokenReader reader(line_read, adjacent_swaps::text_source("1 " + long_token + " 0\n"));
  EXPECT_EQ(all_tokens(reader), (std::vector<std::string>{"1", long_token, "0"}));
}

TEST(TokenReader, InvalidLineStopsOnlyWhenItIsRead) {
  TokenReader reader(line_read, chunked_source("1 2\n\xFF\n", 64));
  EXPECT_EQ(reader.next_token(), "1");
  EXPECT_EQ(reader.next_token(), "2");
  testing::internal::CaptureStderr();
  EXPECT_THROW(reader.next_token(), stop_report::Stopped);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "thread 'main' panicked at reader_test:1:1:\n"
            "called `Result::unwrap()` on an `Err` value: stream did not contain valid UTF-8\n");
}

TEST(TokenReader, FailedReadStopsWithTheErrorDescription) {
  TokenReader reader(line_read, chunked_source("7\n", 64, EIO));
  EXPECT_EQ(reader.next_token(), "7");
  testing::internal::CaptureStderr();
  EXPECT_THROW(reader.next_token(), stop_report::Stopped);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "thread 'main' panicked at reader_test:1:1:\n"
            "called `Result::unwrap()` on an `Err` value: Input/output error (os error 5)\n");
}

TEST(TokenReader, ReadsNothingMoreOnceTheInputHasEnded) {
  int reads = 0;
  TokenReader reader(line_read, chunked_source("x\n", 64, 0, &reads));
  EXPECT_EQ(reader.next_token(), "x");
  EXPECT_EQ(reader.next_token(), std::nullopt);
  const int reads_at_end = reads;
  EXPECT_EQ(reader.next_token(), std::nullopt);
  EXPECT_EQ(reader.next_token(), std::nullopt);
  EXPECT_EQ(reads, reads_at_end);
}

TEST(ReadToken, StopsOnAMissingOrMalformedToken) {
  const adjacent_swaps::TokenLocations where{{"reader_test", 2, 3}, {"reader_test", 4, 5}};
  TokenReader reader(line_read, adjacent_swaps::text_source("+18 -4 -4"));
  EXPECT_EQ(adjacent_swaps::read_token<uint64_t>(reader, where), 18u);
  EXPECT_EQ(adjacent_swaps::read_token<int64_t>(reader, where), -4);
  testing::internal::CaptureStderr();
  EXPECT_THROW(adjacent_swaps::read_token<uint64_t>(reader, where), stop_report::Stopped);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "thread 'main' panicked at reader_test:4:5:\nparse failed\n");
  testing::internal::CaptureStderr();
  EXPECT_THROW(adjacent_swaps::read_token<int64_t>(reader, where), stop_report::Stopped);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "thread 'main' panicked at reader_test:2:3:\ncalled `Option::unwrap()` on a `None` value\n");
}

}  // namespace
