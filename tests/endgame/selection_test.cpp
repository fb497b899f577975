#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "endgame/deep_selection.h"
#include "endgame/orphans.h"
#include "endgame/position.h"
#include "tests/endgame/test_positions.h"

namespace {

using namespace endgame;
using endgame_test::position_of;
using endgame_test::test_site;
using endgame_test::text_of;

TEST(ParseUnsigned, FormsAndErrors) {
  const struct {
    const char* item;
    uint64_t maximum;
    uint64_t value;
    std::string_view error;
  } cases[] = {
      {"76", 255, 76, {}},
      {"+76", 255, 76, {}},
      {"076", 255, 76, {}},
      {"+0", 255, 0, {}},
      {"255", 255, 255, {}},
      {"256", 255, 0, number_too_large},
      {"99999", 255, 0, number_too_large},
      {"", 255, 0, empty_number},
      {"+", 255, 0, invalid_digit},
      {"-1", 255, 0, invalid_digit},
      {"-0", 255, 0, invalid_digit},
      {" 5", 255, 0, invalid_digit},
      {"5 ", 255, 0, invalid_digit},
      {"++5", 255, 0, invalid_digit},
      {"0x10", 255, 0, invalid_digit},
      {"25x6", 255, 0, invalid_digit},
      {"2560x", 255, 0, number_too_large},  // read from the left: too large before the x
      {"18446744073709551615", UINT64_MAX, UINT64_MAX, {}},
      {"018446744073709551615", UINT64_MAX, UINT64_MAX, {}},
      {"18446744073709551616", UINT64_MAX, 0, number_too_large},
      {"99999999999999999999", UINT64_MAX, 0, number_too_large},
  };
  for (const auto& c : cases) {
    const ParsedNumber parsed = parse_unsigned(c.item, c.maximum);
    EXPECT_EQ(parsed.error, c.error) << '"' << c.item << '"';
    EXPECT_EQ(parsed.value, c.value) << '"' << c.item << '"';
  }
}

constexpr ArgumentSites argument_sites{{"deep_positions", 487, 19}, {"deep_positions", 487, 31},
                                       {"deep_positions", 488, 26}, {"deep_positions", 488, 38}};

// The report of `read_arguments` on a command line, or "" when it reads it.
std::string stop_of(std::vector<std::string_view> items) {
  testing::internal::CaptureStderr();
  try {
    read_arguments(items, argument_sites);
  } catch (const stop_report::Stopped&) {
  }
  return testing::internal::GetCapturedStderr();
}

TEST(ReadArguments, ReadsKThenN) {
  const std::vector<std::string_view> items{"deep_positions", "+076", "0216", "ignored"};
  const DeepArguments arguments = read_arguments(items, argument_sites);
  EXPECT_EQ(arguments.k, 76);
  EXPECT_EQ(arguments.n, 216u);
}

TEST(ReadArguments, StopsAtTheFirstItemThatFails) {
  const std::string prefix = "thread 'main' panicked at deep_positions:";
  const std::string unwrap = "called `Result::unwrap()` on an `Err` value: ";
  const struct {
    std::vector<std::string_view> items;
    std::string report;
  } cases[] = {
      {{"deep_positions"}, prefix + "487:19:\nindex out of bounds: the len is 1 but the index is 1\n"},
      {{}, prefix + "487:19:\nindex out of bounds: the len is 0 but the index is 1\n"},
      {{"deep_positions", "x"}, prefix + "487:31:\n" + unwrap + "invalid digit found in string\n"},
      {{"deep_positions", "5"}, prefix + "488:26:\nindex out of bounds: the len is 2 but the index is 2\n"},
      {{"deep_positions", "5", ""}, prefix + "488:38:\n" + unwrap + "cannot parse integer from empty string\n"},
      {{"deep_positions", "256", "x"}, prefix + "487:31:\n" + unwrap + "number too large to fit in target type\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(stop_of(c.items), c.report) << c.items.size();
}

TEST(Orphans, TheChosenPositions) {
  const std::vector<uint64_t> q = collect_orphans();
  ASSERT_EQ(q.size(), 14264u);
  size_t black = 0;
  for (const uint64_t h : q) black += decode_index(h).black_to_move;
  EXPECT_EQ(black, 14024u);
  EXPECT_EQ(text_of(decode_index(q.front())), "a3 a1 b1 a4 w");
  EXPECT_EQ(text_of(decode_index(q.back())), "d4 h8 g5 h7 b");

  const struct {
    const char* position;
    bool orphan;
  } cases[] = {
      {"a1 e5 f8 e4 b", true},   // camel and wazir both give check
      {"c3 a1 b4 a2 b", true},   // double check; black can still move
      {"a1 e5 f8 h1 b", false},  // only the camel gives check
      {"a1 b5 a8 d7 b", false},  // its predecessor is the capture a1 b5 b5 d7 w
      {"b3 a1 b1 h8 w", true},   // the black king came from nowhere
      {"a3 a1 b1 a1 w", false},  // no predecessor, but a capture position
  };
  for (const auto& c : cases) {
    EXPECT_EQ(is_orphan(encode_index(position_of(c.position), test_site)), c.orphan) << c.position;
  }
  EXPECT_FALSE(is_orphan(0));
}

}  // namespace
