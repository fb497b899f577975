// The integer reader over both of its sources against `operator>>` of a standard
// stream: values, states and unread characters, on hostile inputs and on random
// ones, with blocks small enough to split every number.
#include <gtest/gtest.h>

#include <random>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "tests/rides/extraction_reference.h"

namespace {

using extraction_reference::Outcome;

const size_t block_sizes[] = {1, 2, 3, 5, 8, 13, rides::StreamBlocks::default_block_size};

// Extraction patterns: more extractions than most inputs hold, so that every
// input is also read past its end and past a failure.
const char* const patterns[] = {"iiii", "uuuu", "iuiu", "uiui"};

std::string shown(const std::string& text) {
  std::string out;
  for (const unsigned char c : text) {
    if (c >= 0x20 && c < 0x7f) {
      out += static_cast<char>(c);
    } else {
      out += "\\x" + std::string(1, "0123456789abcdef"[c >> 4]) + "0123456789abcdef"[c & 15];
    }
  }
  return out;
}

std::string describe(const Outcome& outcome) {
  std::ostringstream out;
  for (const auto& e : outcome.extractions) out << e.value << "/" << e.state << " ";
  out << "rest \"" << shown(outcome.rest) << "\"";
  return out.str();
}

// The reader over stream blocks of each of `sizes`, and over a C stream, against
// the standard stream.
void expect_same_as_stream(const std::string& text, const std::string& kinds, std::span<const size_t> sizes) {
  const Outcome expected = extraction_reference::by_stream(text, kinds);
  const auto expect = [&](const Outcome& got, const std::string& source) {
    EXPECT_EQ(got, expected) << "input \"" << shown(text) << "\" kinds " << kinds << " from " << source
                             << "\n got      " << describe(got) << "\n expected " << describe(expected);
  };
  for (const size_t size : sizes) {
    expect(extraction_reference::by_stream_blocks(text, kinds, size), "blocks of " + std::to_string(size));
  }
  expect(extraction_reference::by_stdio(text, kinds), "a C stream");
}

std::vector<std::string> hostile_inputs() {
  std::vector<std::string> inputs{
      "",
      " ",
      "+",
      "-",
      "+ 1",
      "- 1",
      "+-1",
      "-+1",
      "++1",
      "--1",
      "+\n",
      "-x 5",
      // The edges of both types, and one beyond.
      "2147483647",
      "2147483648",
      "-2147483648",
      "-2147483649",
      "4294967295",
      "4294967296",
      "-4294967295",
      "-4294967296",
      "18446744073709551615",
      "18446744073709551616",
      "-9223372036854775808",
      "-9223372036854775809",
      "99999999999999999999999999999 3",
      "-99999999999999999999999999999 3",
      // Leading zeros, and what is not part of a decimal integer.
      "0000000000000000000000004294967295",
      "-0",
      "+0",
      "00",
      "0x1f",
      "1e5",
      "12.5",
      ".5",
      "7,8",
      "0012abc 3",
      "abc 1",
      "1 2 3 4 5",
      "7",
      "7 ",
      " 7",
      "-7\n",
      "3 -1 -2147483648 4294967295",
      // Bytes that are not white space in the classic locale, NUL among them.
      std::string("\0 1", 3),
      std::string("1\0 2", 4),
      std::string("1 \0", 3),
      "\x85 1",
      "\xa0 1",
      "\xff"
      "1",
      "1\xff",
      "\x80",
      "\x1c 1",
      "\x1f\x1e\x1d\x1c",
      "\x7f 1",
  };
  // Each white-space byte alone, before a number, and between two numbers.
  for (const char space : std::string(" \t\n\v\f\r")) {
    const std::string alone(1, space);
    inputs.push_back(alone);
    inputs.push_back(alone + alone + alone + "42");
    inputs.push_back("1" + alone + "-2" + alone);
  }
  return inputs;
}

TEST(IntegerReader, SameAsTheStreamOnHostileInputs) {
  for (const std::string& text : hostile_inputs()) {
    for (const char* kinds : patterns) expect_same_as_stream(text, kinds, block_sizes);
  }
}

TEST(IntegerReader, NumbersSplitAcrossEveryBlockBoundary) {
  // Every cut of a long number, and of white space, falls on a block boundary for
  // one of the block sizes.
  for (const std::string text :
       {"  -2147483648 4294967295  000000000000017 +99999999999", "\t\t\t\t\t\t\t\t\t\t\t1"}) {
    const Outcome expected = extraction_reference::by_stream(text, "iuiuu");
    for (size_t block_size = 1; block_size <= text.size() + 1; ++block_size) {
      EXPECT_EQ(extraction_reference::by_stream_blocks(text, "iuiuu", block_size), expected) << block_size;
    }
  }
}

TEST(IntegerReader, StartsFromTheStateItIsGiven) {
  for (const std::ios_base::iostate start :
       {std::ios_base::failbit, std::ios_base::eofbit, std::ios_base::badbit}) {
    const Outcome expected = extraction_reference::by_stream("12 34", "iu", start);
    EXPECT_EQ(extraction_reference::by_stream_blocks("12 34", "iu", 4, start), expected) << start;
    EXPECT_EQ(extraction_reference::by_stdio("12 34", "iu", start), expected) << start;
    EXPECT_EQ(expected.rest, "12 34");
  }
}

TEST(IntegerReader, SameAsTheStreamOnRandomInputs) {
  // Mostly digits, signs and white space, so that most pieces are near-numbers.
  const std::string alphabet = "0123456789012345678999999+-+-    \t\n\r\v\f" + std::string("x.\0\xff\x80", 5);
  std::mt19937 rng(20261221);
  for (int round = 0; round < 20000; ++round) {
    std::string text(rng() % 40, ' ');
    for (char& c : text) c = alphabet[rng() % alphabet.size()];
    std::string kinds(1 + rng() % 8, 'i');
    for (char& kind : kinds) kind = rng() % 2 == 0 ? 'i' : 'u';
    const size_t block_size[] = {1 + rng() % 12};
    expect_same_as_stream(text, kinds, block_size);
    if (HasFailure()) return;
  }
}

}  // namespace
