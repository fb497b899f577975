/*
 * Checks how input text becomes tokens, numbers and digit lists. The first tests call the cutting
 * and parsing functions directly, on heap buffers of exactly the input's size where a read past
 * the end matters. The later ones pull tokens through a TokenReader, fed by a source that deals
 * out text in chunks and can end in an error, or by a whole string. Expected stops arrive as typed
 * failures, whose id and detail text are compared exactly.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "adjacent_swaps/token_reader.h"

namespace {

using adjacent_swaps::ReaderCheck;
using adjacent_swaps::TokenCheck;
using adjacent_swaps::TokenReader;
using line_reader::ByteSource;
using line_reader::ReadResult;

// Drains the reader up to its first empty result. Each view is copied into a string before the
// next call, so the list does not depend on how long the viewed bytes stay in place.
std::vector<std::string> all_tokens(TokenReader& reader) {
  std::vector<std::string> tokens;
  while (std::optional<std::string_view> token = reader.next_token()) tokens.emplace_back(*token);
  return tokens;
}

// The tokens that split_line_tokens leaves in a copy of `line` held in a buffer of
// exactly its size, so that a read past the end is an error the sanitizers see.
std::vector<std::string> split(const std::string& line) {
  const auto bytes = std::make_unique<char[]>(line.size());
  line.copy(bytes.get(), line.size());
  // The split works in place: the first `kept` bytes of the buffer hold the tokens, with a line
  // feed between neighbours.
  const size_t kept = adjacent_swaps::split_line_tokens(std::span<char>(bytes.get(), line.size()));
  EXPECT_LE(kept, line.size());
  std::vector<std::string> tokens;
  const std::string_view rest(bytes.get(), kept);
  for (size_t start = 0; start < rest.size();) {
    // Without a further line feed, find gives npos and min turns it into the end, so the last
    // token needs no terminator. For "12\n3" the feeds are 2 and 4, and start goes 0, 3, 5. Two
    // feeds in a row would yield an empty token here, so a piece that should have been dropped
    // shows up in the comparison.
    const size_t feed = std::min(rest.find('\n', start), rest.size());
    tokens.emplace_back(rest.substr(start, feed - start));
    start = feed + 1;
  }
  return tokens;
}

// The digit list of `token`, read from a buffer of exactly its size.
std::vector<uint8_t> digits_of(const std::string& token) {
  // The buffer has no terminating zero, so parse_digits has to go by the length of the view alone.
  const auto bytes = std::make_unique<char[]>(token.size());
  token.copy(bytes.get(), token.size());
  return adjacent_swaps::parse_digits(std::string_view(bytes.get(), token.size()));
}

// Runs `body` and returns the id and detail of the failure it throws.
template <class Id, class Body>
failed_check::Failure<Id> failure_of(const Body& body) {
  // Only Failure<Id> is caught. An exception of another type leaves this function and fails the
  // test that called it.
  try {
    body();
  } catch (const failed_check::Failure<Id>& failure) {
    return failure;
  }
  // Reached only when the body returned normally. The failure is recorded without ending the test,
  // so the caller still needs a value to compare.
  ADD_FAILURE() << "no failure";
  return {};
}

// Hands out `text` a few bytes per read, so that lines and characters straddle reads;
// then fails every further read with `error_after` (0: the end of the input).
ByteSource chunked_source(std::string text, size_t chunk, int error_after = 0, int* reads = nullptr) {
  // The text and the offset live in the closure, which is why it is mutable: each call continues
  // where the last one stopped. The counter behind `reads` belongs to the caller and must outlive
  // the source.
  return [text, chunk, error_after, reads, offset = size_t{0}](std::span<char> into) mutable -> ReadResult {
    if (reads) ++*reads;
    // Tested before copying, so the whole text is handed out before an error appears, and every
    // later call gives the same result again.
    if (offset == text.size()) return {0, error_after};
    // With 7 bytes of text, a chunk of 3 and a roomy buffer, the counts are 3, 3, 1 and then 0.
    const size_t count = std::min({chunk, into.size(), text.size() - offset});
    text.copy(into.data(), count, offset);
    offset += count;
    return {count, 0};
  };
}

TEST(SplitLineTokens, CutsAtEachOfTheWhiteSpaceCharactersAndNowhereElse) {
  // Encoded in one byte (tab to carriage return, and the blank), two bytes (U+0085, U+00A0) or
  // three bytes (the rest, with U+2000 to U+200A as one run).
  const char* white_space[] = {
      "\t",           "\n",           "\v",           "\f",           "\r",           " ",
      "\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82",
      "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88",
      "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F",
      "\xE3\x80\x80"};
  for (const char* separator : white_space) {
    // A separator has to vanish whole: a byte of it left behind would show at the end of "12" or
    // the start of "3".
    EXPECT_EQ(split(std::string("12") + separator + "3"), (std::vector<std::string>{"12", "3"}))
        << testing::PrintToString(separator);
  }
  // Neighbours of the white-space characters that are not white space.
  const char* not_white_space[] = {"\x1C",         "\x1F",         "\x7F",         "\xC2\x84",
                                   "\xC2\xAD",     "\xE1\xA0\x8E", "\xE2\x80\x8B", "\xE2\x80\x8C",
                                   "\xE2\x81\xA0", "\xEF\xBB\xBF", "\xE3\x80\x81"};
  // Several of these share their leading bytes with a white-space character: U+200B is E2 80 8B,
  // right after U+200A, E2 80 8A. Only the complete sequence may decide.
  for (const char* joiner : not_white_space) {
    const std::string token = std::string("12") + joiner + "3";
    EXPECT_EQ(split(token), std::vector<std::string>{token}) << testing::PrintToString(joiner);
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
  for (const Case& c : cases) EXPECT_EQ(split(c.line), c.tokens) << testing::PrintToString(c.line);
}

// Bytes that are not UTF-8 are characters of their own and never white space,
// and nothing past the given bytes is looked at, also where a sequence is cut off
// at the end and its continuation follows in memory.
TEST(SplitLineTokens, TakesAnyBytesAndNeverLooksPastThem) {
  struct Case {
    std::string line;
    std::vector<std::string> tokens;
  };
  const Case cases[] = {
      {"12\xE3", {"12\xE3"}},
      {"12\xE3\x80", {"12\xE3\x80"}},
      {"\xE3 3", {"\xE3", "3"}},  // a lead byte does not swallow the blank after it
      {"\xE3\x80\t3", {"\xE3\x80", "3"}},
      {"1\xFF 2\x80", {"1\xFF", "2\x80"}},
      {"\xED\xA0\x80 \xC0\xA0", {"\xED\xA0\x80", "\xC0\xA0"}},  // a surrogate; an overlong blank
      {"x\xE2\x80\xA8\xE2\x80", {"x", "\xE2\x80"}},             // a line separator, then the same cut off
  };
  for (const Case& c : cases) EXPECT_EQ(split(c.line), c.tokens) << testing::PrintToString(c.line);
  // The literal is in two parts because a hex escape takes in every hex digit after it, so a "3"
  // directly behind \x80 would become part of the escape.
  const std::string memory =
      "12\xE3\x80\x80"
      "3";  // an ideographic space inside
  // Length 3 stops after E3 and length 4 after E3 80, while the remaining bytes of the space
  // follow in the same string. Taking them into account would cut off the incomplete sequence.
  for (const size_t length : {size_t{3}, size_t{4}}) {
    std::string copy = memory;
    const size_t kept = adjacent_swaps::split_line_tokens(std::span<char>(copy.data(), length));
    EXPECT_EQ(copy.substr(0, kept), memory.substr(0, length)) << length;
    // Bytes behind the span must also stay unwritten.
    EXPECT_EQ(copy.substr(length), memory.substr(length)) << length;
  }
}

TEST(ParseNumber, UnsignedCount) {
  struct Case {
    const char* token;
    std::optional<uint64_t> value;
  };
  // UINT64_MAX is the last value accepted; one more would wrap to 0 in 64 bits and has to give
  // nullopt instead. A single plus sign is allowed, but a minus sign is refused even before zero.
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
      {"\xEF\xBB\xBF"
       "3",
       std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(adjacent_swaps::parse_number<uint64_t>(c.token), c.value) << c.token;
}

TEST(ParseNumber, SignedBudget) {
  struct Case {
    const char* token;
    std::optional<int64_t> value;
  };
  // The negative side reaches one further: 9223372036854775808 is refused, yet with a minus sign
  // it is INT64_MIN. A parser that built the positive value first and then negated it would lose
  // that case. Here "-0" is accepted, unlike for unsigned numbers.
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
  // Each entry is the low byte of the code point minus 0x31, modulo 256: "0" is 0x30 and gives
  // 255, "a" is 0x61 and gives 48. A three-byte character gives one entry, while the two bytes of
  // a cut-off sequence give one each.
  const Case cases[] = {
      {"123456789", {0, 1, 2, 3, 4, 5, 6, 7, 8}},
      {"0", {255}},
      {"a", {48}},
      {"\xC4\xB1", {0}},  // U+0131 wraps onto "1"
      {"\xE2\x82\xAC"
       "9",
       {0x7B, 8}},                   // U+20AC: 0xAC - 0x31
      {"\xF0\x9F\x98\x80", {0xCF}},  // U+1F600: 0x00 - 0x31 wraps
      // A byte that starts no well-formed character counts as U+FFFD: 0xFD - 0x31.
      {"1\xE2\x82", {0, 0xCC, 0xCC}},
      {"\xC4", {0xCC}},
      {"\xFF"
       "9",
       {0xCC, 8}},
  };
  for (const Case& c : cases) EXPECT_EQ(digits_of(c.token), c.digits) << c.token;
}

TEST(TokenReader, TokensSpreadOverLinesAndReads) {
  // Covers an empty line, a CR LF ending, a no-break space at the start of a line, and a last line
  // that ends without a line feed.
  const std::string input =
      "2\n321 1\n\n  321\t2\r\n\xC2\xA0"
      "5\xE3\x80\x80"
      "6\r";
  // A chunk of 1 splits every multi-byte character between reads; 1000 exceeds the whole input.
  for (const size_t chunk : {size_t{1}, size_t{2}, size_t{3}, size_t{1000}}) {
    TokenReader reader(chunked_source(input, chunk));
    EXPECT_EQ(all_tokens(reader), (std::vector<std::string>{"2", "321", "1", "321", "2", "5", "6"})) << chunk;
  }
}

TEST(TokenReader, LineLongerThanTheReadBufferIsOneToken) {
  const std::string long_token(200'000, '7');
  TokenReader reader(adjacent_swaps::text_source("1 " + long_token + " 0\n"));
  EXPECT_EQ(all_tokens(reader), (std::vector<std::string>{"1", long_token, "0"}));
}

TEST(TokenReader, InvalidLineStopsOnlyWhenItIsRead) {
  // All six bytes fit in one chunk, so the bad byte may already be buffered while "1" and "2" are
  // handed out. The failure must still wait for the third call.
  TokenReader reader(chunked_source("1 2\n\xFF\n", 64));
  EXPECT_EQ(reader.next_token(), "1");
  EXPECT_EQ(reader.next_token(), "2");
  const auto failure = failure_of<ReaderCheck>([&] { reader.next_token(); });
  EXPECT_EQ(failure.id, ReaderCheck::line_read);
  EXPECT_EQ(failure.detail,
            "called `Result::unwrap()` on an `Err` value: stream did not contain valid UTF-8");
}

TEST(TokenReader, FailedReadStopsWithTheErrorDescription) {
  TokenReader reader(chunked_source("7\n", 64, EIO));
  EXPECT_EQ(reader.next_token(), "7");
  const auto failure = failure_of<ReaderCheck>([&] { reader.next_token(); });
  EXPECT_EQ(failure.id, ReaderCheck::line_read);
  // EIO is 5 on Linux; both the number and the system's description of it are part of the expected
  // text.
  EXPECT_EQ(failure.detail, "called `Result::unwrap()` on an `Err` value: Input/output error (os error 5)");
}

TEST(TokenReader, ReadsNothingMoreOnceTheInputHasEnded) {
  int reads = 0;
  TokenReader reader(chunked_source("x\n", 64, 0, &reads));
  EXPECT_EQ(reader.next_token(), "x");
  EXPECT_EQ(reader.next_token(), std::nullopt);
  // Taken after the first empty result, because the number of reads needed to find the end is left
  // open. Only reads made after that point fail the test.
  const int reads_at_end = reads;
  EXPECT_EQ(reader.next_token(), std::nullopt);
  EXPECT_EQ(reader.next_token(), std::nullopt);
  EXPECT_EQ(reads, reads_at_end);
}

TEST(ReadToken, StopsOnAMissingOrMalformedToken) {
  TokenReader reader(adjacent_swaps::text_source("+18 -4 -4"));
  EXPECT_EQ(adjacent_swaps::read_token<uint64_t>(reader), 18u);
  EXPECT_EQ(adjacent_swaps::read_token<int64_t>(reader), -4);
  // The same text "-4" was just accepted as a signed number. The refused token is used up as well:
  // the next call reports an absent token instead of meeting "-4" again.
  const auto bad = failure_of<TokenCheck>([&] { adjacent_swaps::read_token<uint64_t>(reader); });
  EXPECT_EQ(bad.id, TokenCheck::parse_failed);
  EXPECT_EQ(bad.detail, "parse failed");
  const auto absent = failure_of<TokenCheck>([&] { adjacent_swaps::read_token<int64_t>(reader); });
  EXPECT_EQ(absent.id, TokenCheck::absent);
  EXPECT_EQ(absent.detail, "called `Option::unwrap()` on a `None` value");
}

}  // namespace
