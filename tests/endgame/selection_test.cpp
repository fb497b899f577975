/*
 * Checks the path from command line items to chosen positions: number parsing, argument reading,
 * the distance filters and the orphan search. Failures arrive as typed exceptions, whose id names
 * the check and whose detail carries the message, so the tests catch them and compare both.
 * Expected positions are written as text and turned into table indices by the shared helpers.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/failed_check.h"
#include "endgame/deep_selection.h"
#include "endgame/orphans.h"
#include "endgame/position.h"
#include "endgame/state_index.h"
#include "tests/endgame/test_positions.h"

namespace {

using namespace endgame;
using endgame_test::index_of;
using endgame_test::text_of;

// Digits are read from the left and the first problem decides the error, so the order of checks
// matters. A lone "+" is an invalid digit rather than an empty number, and a minus sign is refused
// even before 0. Leading zeros do not count towards overflow: 2^64 - 1 with a zero in front still
// parses.
TEST(ParseUnsigned, FormsAndErrors) {
  const struct {
    const char* item;
    uint64_t maximum;
    uint64_t value;
    // An empty view means success. With an error the value must be 0.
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

TEST(ReadArguments, ReadsKThenN) {
  // Item 0 is the program name, so k is item 1 and n is item 2; the fourth item must not disturb
  // either.
  const std::vector<std::string_view> items{"deep_positions", "+076", "0216", "ignored"};
  const DeepArguments arguments = read_arguments(items);
  EXPECT_EQ(arguments.k, 76);
  EXPECT_EQ(arguments.n, 216u);
}

// The order is k present, k valid, n present, n valid. A lone "x" therefore reports bad_k although
// n is missing as well, and "256" with "x" reports k, not n.
TEST(ReadArguments, FailsAtTheFirstItemThatFails) {
  const std::string unwrap = "called `Result::unwrap()` on an `Err` value: ";
  const struct {
    std::vector<std::string_view> items;
    ArgumentCheck check;
    std::string detail;
  } cases[] = {
      {{"deep_positions"}, ArgumentCheck::missing_k, "index out of bounds: the len is 1 but the index is 1"},
      {{}, ArgumentCheck::missing_k, "index out of bounds: the len is 0 but the index is 1"},
      {{"deep_positions", "x"}, ArgumentCheck::bad_k, unwrap + "invalid digit found in string"},
      {{"deep_positions", "5"},
       ArgumentCheck::missing_n,
       "index out of bounds: the len is 2 but the index is 2"},
      {{"deep_positions", "5", ""}, ArgumentCheck::bad_n, unwrap + "cannot parse integer from empty string"},
      {{"deep_positions", "256", "x"},
       ArgumentCheck::bad_k,
       unwrap + "number too large to fit in target type"},
  };
  for (const auto& c : cases) {
    try {
      read_arguments(c.items);
      // Reached only when no exception was thrown; without it a call that wrongly succeeds would
      // pass unnoticed.
      ADD_FAILURE() << "read " << c.items.size() << " items";
    } catch (const failed_check::Failure<ArgumentCheck>& failure) {
      EXPECT_EQ(failure.id, c.check) << c.items.size();
      EXPECT_EQ(failure.detail, c.detail) << c.items.size();
    }
  }
}

// The table entry of an index outside the table fails each filter's own check.
TEST(Selection, AnEntryOutsideTheTableFails) {
  // With 16 entries the last index inside is 15, so 16 tests the first index past the end and 20
  // one further out.
  const DistanceTable short_table(16, 1);
  const struct {
    // Both filters share this signature, which lets one loop run them while each must still report
    // its own check.
    bool (*filter)(uint64_t, uint8_t, const DistanceTable&);
    uint64_t index;
    SelectionCheck check;
    std::string detail;
  } cases[] = {
      {has_longer_distance, 16, SelectionCheck::longer_entry,
       "index out of bounds: the len is 16 but the index is 16"},
      {has_distance, 20, SelectionCheck::exact_entry,
       "index out of bounds: the len is 16 but the index is 20"},
  };
  for (const auto& c : cases) {
    try {
      c.filter(c.index, 0, short_table);
      ADD_FAILURE() << c.index;
    } catch (const failed_check::Failure<SelectionCheck>& failure) {
      EXPECT_EQ(failure.id, c.check);
      EXPECT_EQ(failure.detail, c.detail);
    }
  }
}

TEST(Orphans, TheChosenPositions) {
  const std::vector<uint64_t> q = collect_orphans();
  ASSERT_EQ(q.size(), 14264u);
  size_t black = 0;
  // The bool adds as 0 or 1, so this counts the positions with black to move; the other 240 have
  // white to move.
  for (const uint64_t h : q) black += decode_index(h).black_to_move;
  EXPECT_EQ(black, 14024u);
  EXPECT_EQ(text_of(decode_index(q.front())), "a3 a1 b1 a4 w");
  EXPECT_EQ(text_of(decode_index(q.back())), "d4 h8 g5 h7 b");

  // Neither the camel nor the wazir slides, so no move can uncover an attack by another piece, and
  // one white move gives check only with the piece that moved. A black king attacked by both
  // pieces therefore has no predecessor.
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
    EXPECT_EQ(is_orphan(index_of(c.position)), c.orphan) << c.position;
  }
  // Index 0 puts all four pieces on a1, which is not a valid position and so must not count as an
  // orphan.
  EXPECT_FALSE(is_orphan(0));
}

}  // namespace
